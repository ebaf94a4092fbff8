// The port list of the port entry: where it comes from and how the
// drop-down shows it.
#pragma once

#include "link/port_list_core.h"

#include <QStandardItemModel>

// The system's serial ports with what it knows of each, the stable names
// of its adapters, and the ports of the running simulators; nullopt when
// the system gives no list (on Windows, a registry key that does not open).
std::optional<QList<SerialPortEntry>> systemPorts();

// The item list of the port entry. Each item's text is the bare path, which
// the entry shows and the program opens; the drop-down shows its label.
class PortListModel : public QStandardItemModel {
public:
    static constexpr int LabelRole = Qt::UserRole + 1;

    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
