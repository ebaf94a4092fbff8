// The port entry's list: every port with what the system knows of it, and
// the lost port's adapter found again under another name.
#include "link/port_list.h"

#include "app/form_program.h"
#include "app/widgets.h"
#include "link/lazserial.h"
#include "link/port_folder_core.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;

QVariant PortListModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole) {
        const QVariant label = QStandardItemModel::data(index, LabelRole);
        if (label.isValid())
            return label;
    }
    return QStandardItemModel::data(index, role);  // the edit role is the path
}

#ifdef Q_OS_WIN
// Windows tells of no folder: the list is read again when the drop-down opens.
static QStringList portFolders()
{
    return {};
}

#else

// The folders in which ports come and go: the device files, the stable
// names, the simulators' links, and the runtime folder that the simulators'
// folder is made in.
static QStringList portFolders()
{
    const QString simulators = simulatorPortFolderName();
    QStringList folders{u"/dev"_s, StableNameFolder.toString()};
    if (!simulators.isEmpty())
        folders << QFileInfo(simulators).path() << simulators;
    return folders;
}

#endif

static QStringList entryPaths(const QComboBox *entry)
{
    QStringList paths;
    for (int i = 0; i < entry->count(); ++i)
        paths << entry->itemText(i);
    return paths;
}

void TFormProgram::wirePortList()
{
    ListPorts = systemPorts;
    ComBox->setModel(new PortListModel(ComBox));
    // The drop-down shows the ports there are when it opens.
    connect(ComBox, &TDropDownBox::aboutToShowPopup, this, guarded(this, [this] {
                refreshPortList(false);
                OfferedPorts = entryPaths(ComBox);
            }));
    // The list follows the ports that come and go in the folders that the
    // system keeps of them; it is read a moment after the last change, as an
    // adapter plugged in makes several entries. A folder made later is
    // watched from the next change.
    auto *watcher = new QFileSystemWatcher(this);
    auto *settled = new QTimer(this);
    settled->setSingleShot(true);
    settled->setInterval(200);
    const auto watchFolders = [watcher] {
        QStringList missing;
        for (const QString &folder : portFolders())
            if (QFileInfo(folder).isDir() && !watcher->directories().contains(folder))
                missing << folder;
        if (!missing.isEmpty())
            watcher->addPaths(missing);
    };
    watchFolders();
    connect(watcher, &QFileSystemWatcher::directoryChanged, settled, qOverload<>(&QTimer::start));
    connect(settled, &QTimer::timeout, this, guarded(this, [this, watchFolders] {
                watchFolders();
                if (!ComBox->view()->isVisible())  // an open drop-down keeps its rows
                    refreshPortList(false);
            }));
}

// Reads the port list again. On the window's activation (`offerNew`) a port
// not offered before becomes the choice (at start: the last port listed); a
// stable name only repeats a port listed already, so it is never chosen for
// the user; and while a port is open, the entry shows that port. Otherwise
// the entry keeps what the user chose or typed, and where the cursor is.
void TFormProgram::refreshPortList(bool offerNew)
{
    const QString typed = ComBox->currentText();
    const int cursor = ComBox->lineEdit()->cursorPosition();
    QString choice = typed;
    if (const std::optional<QList<SerialPortEntry>> listed = ListPorts()) {
        const QList<SerialPortEntry> ports = listOrder(*listed);
        QStringList shownLabels, labels;
        for (int i = 0; i < ComBox->count(); ++i)
            shownLabels << ComBox->itemData(i, Qt::DisplayRole).toString();
        for (const SerialPortEntry &port : ports) {
            labels << portLabel(port);
            if (offerNew && !isStableName(port.path) && !OfferedPorts.contains(port.path))
                choice = port.path;
        }
        if (labels != shownLabels) {
            ComBox->clear();
            for (qsizetype i = 0; i < ports.size(); ++i) {
                ComBox->addItem(ports[i].path);
                ComBox->setItemData(int(i), labels[i], PortListModel::LabelRole);
            }
            QAbstractItemView *list = ComBox->view();
            list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                                  + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        }
    }
    if (offerNew) {
        OfferedPorts = entryPaths(ComBox);
        if (LazSerial->Active())
            choice = LazSerial->Device;
    }
    if (ComBox->currentText() != choice) {
        ComBox->setCurrentIndex(ComBox->findData(choice, Qt::EditRole));
        ComBox->setEditText(choice);
        if (choice == typed)
            ComBox->lineEdit()->setCursorPosition(cursor);
    }
}

// The listed port that `device` names: by its path, else by the device file
// it leads to (a link of the user's own). Just the path when none is listed.
SerialPortEntry TFormProgram::listedPort(const QString &device) const
{
    const QString path = TLazSerial::systemPath(device);
    const QList<SerialPortEntry> ports = ListPorts().value_or(QList<SerialPortEntry>());
    for (const SerialPortEntry &port : ports)
        if (port.path == path)
            return port;
    const QString file = QFileInfo(path).canonicalFilePath();
    for (const SerialPortEntry &port : ports)
        if (!file.isEmpty() && QFileInfo(port.path).canonicalFilePath() == file)
            return port;
    return {path};
}

// Opens the lost port again: under its own name, or, for a USB adapter
// known by its serial number, under whatever name that adapter has now. A
// simulator's link is opened only while it leads to the same simulator.
bool TFormProgram::reopenLostPort()
{
    if (!leadsToItsSimulator(TLazSerial::systemPath(LazSerial->Device)))
        return false;
    if (LazSerial->TryOpen())
        return true;
    if (!knownAdapter(OpenedPort))
        return false;
    const QString lost = LazSerial->Device;
    for (const SerialPortEntry &port : listOrder(ListPorts().value_or(QList<SerialPortEntry>()))) {
        if (port.path == TLazSerial::systemPath(lost) || !sameAdapter(port, OpenedPort))
            continue;
        LazSerial->Device = port.path;
        if (LazSerial->TryOpen()) {
            OpenedPort = port;
            return true;
        }
    }
    LazSerial->Device = lost;
    return false;
}

// The lost port's adapter is open again under another name: the entry shows
// that name, and the status bar and the session log say so.
void TFormProgram::portCameBack(const QString &lostPath)
{
    refreshPortList();
    const QString note = cameBackNote(TLazSerial::systemPath(lostPath), OpenedPort);
    PanelReconnect->setText(tr("Back as %1").arg(OpenedPort.path));
    PanelReconnect->setToolTip(note);
    PanelReconnect->show();
    logPortEvent(note);
}
