#include "link/port_folder_core.h"

#include <QStandardPaths>

QString simulatorPortFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return {};
    return runtime + QStringLiteral("/pelmora-ports");
}
