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

// Whether a port named by a simulator's link ("sim-<pid>" in that folder)
// still leads to that simulator: the process runs and holds the pseudo-
// terminal the link points to. A link left by a killed simulator may point
// to a terminal that the system has given to another program since. True
// for any other path.
bool leadsToItsSimulator(const QString &path);
