// The system's serial ports as the port list and pelmora-cli show them.
#pragma once

#include "link/port_list_core.h"

#include <optional>

// The system's serial ports with what it knows of each, the stable names
// of its adapters, and the ports of the running simulators; nullopt when
// the system gives no list (on Windows, a registry key that does not open).
std::optional<QList<SerialPortEntry>> systemPorts();
