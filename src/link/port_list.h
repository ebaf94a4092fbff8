// The port list of the port entry: where it comes from and how the
// drop-down shows it.
#pragma once

#include "link/system_ports.h"

#include <QStandardItemModel>

// The item list of the port entry. Each item's text is the bare path, which
// the entry shows and the program opens; the drop-down shows its label.
class PortListModel : public QStandardItemModel {
public:
    static constexpr int LabelRole = Qt::UserRole + 1;

    using QStandardItemModel::QStandardItemModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};
