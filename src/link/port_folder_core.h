// Where simulated devices publish their ports, so the port list can offer them.
#pragma once

#include <QString>

// The folder in which each running simulator keeps one symbolic link to its
// port ("sim-<pid>" -> /dev/pts/N). Empty when the system gives no runtime
// folder for this user.
QString simulatorPortFolder();
