/*
 * Shows the licence text, the program version and a drawn picture of the controller in a small
 * non-modal box of fixed size. Its close button only hides it, so the same object can be shown
 * again, centred anew.
 */
#include "app/form_licencje.h"

#include "ui_form_licencje.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

using namespace Qt::StringLiterals;

namespace {

// A small drawing of the controller: a board with its five output terminals.
QPixmap devicePicture(const QSize &size)
{
    QPixmap pix(size);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF board(10.5, 14.5, size.width() - 21.0, size.height() - 29.0);
    p.setPen(QPen(QColor(0x20, 0x40, 0x20), 1.5));
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawRoundedRect(board, 6, 6);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    // Six steps put five terminals evenly between the edges: a picture 120 wide has a board 99
    // wide, a step of 16.5 and centres from 27 to 93.
    const qreal step = board.width() / 6.0;
    for (int i = 1; i <= 5; ++i)
        p.drawRect(QRectF(board.left() + i * step - 5, board.top() - 6, 10, 8));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(board, Qt::AlignCenter, u"Pelmora"_s);
    return pix;
}

}  // namespace

TFormLicencje::TFormLicencje(QWidget *parent) : QDialog(parent), ui(new Ui::FormLicencje)
{
    ui->setupUi(this);
    setModal(false);
    setFixedSize(320, 207);
    ui->Label2->setText(ui->Label2->text().arg(QString::fromLatin1(PELMORA_VERSION)));
    // Must follow setupUi, which creates the label and gives it the size drawn here.
    ui->Image1->setPixmap(devicePicture(ui->Image1->contentsRect().size()));
    ui->Image1->setAccessibleName(tr("Picture of the controller"));
    ui->MemoBiblioteki->setAccessibleName(tr("Licence text"));
    connect(ui->BtnZamknijBiblioteki, &QPushButton::clicked, this,
            &TFormLicencje::BtnZamknijBibliotekiClick);
}

TFormLicencje::~TFormLicencje()
{
    // Frees only the struct of pointers; the widgets are children of the dialog.
    delete ui;
}

void TFormLicencje::BtnZamknijBibliotekiClick()
{
    hide();
}

void TFormLicencje::showEvent(QShowEvent *event)
{
    // Centre on the desktop each time the window appears.
    if (!event->spontaneous()) {
        // A spontaneous show, such as a restore from minimised, skips this and keeps the user's
        // position. The parent's screen comes first, for desktops with several.
        QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    QDialog::showEvent(event);
}
