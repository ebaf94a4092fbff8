// The About window: licences of the libraries the program is built with, the
// maker and the author. One instance lives hidden for the whole run; closing
// it only hides it, so it keeps the tab last chosen.
#pragma once

#include <QDialog>

namespace Ui {
class FormLicencje;
}

class TFormLicencje : public QDialog {
    Q_OBJECT
public:
    explicit TFormLicencje(QWidget *parent = nullptr);
    ~TFormLicencje() override;

public slots:
    void BtnZamknijBibliotekiClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Ui::FormLicencje *ui;
};
