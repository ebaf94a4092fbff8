// Where simulated devices publish their ports, so the port list can offer them.
#pragma once

#include <QString>
#include <QStringList>

// The folder in which each running simulator keeps one symbolic link to its
// port ("sim-<pid>" -> /dev/pts/N), in the user's runtime folder; Qt creates
// that when it is missing. Empty when the system gives no runtime folder.
QString simulatorPortFolder();

// Where that folder is or would be, worked out without creating anything;
// empty when the system gives no runtime folder.
QString simulatorPortFolderName();

// The links in that folder, sorted by name. Looks only where the folder
// already exists: creates nothing and prints nothing.
QStringList simulatorPorts();
