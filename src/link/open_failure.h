// Why a serial port could not be opened, told so that the user knows what to
// do: an unplugged adapter, a port held by another program (named when its
// lock file says which), or a port the user's groups give no access to. On
// Windows the same in Windows' terms (open_failure_core.h).
#pragma once

#include <QSerialPort>
#include <QString>

// The detail for the open-failure message of the port at `path`, given the
// port's error after the failed open. Falls back to `systemReason` where
// the cause is not known.
QString openFailureDetail(const QString &path, QSerialPort::SerialPortError error,
                          const QString &systemReason);
