/*
 * Picks the advice for a COM port that did not open from the kind of error alone, asking the
 * system nothing, so the same arguments give the same text in a given language.
 */
#include "link/open_failure_core.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

QString windowsOpenFailure(const QString &port, OpenError error, const QString &systemReason)
{
    switch (error) {
    case OpenError::NotFound:
        return QCoreApplication::translate(
                   "OpenFailure",
                   "%1 does not exist. If the device is connected through a USB adapter, the adapter "
                   "may be unplugged or its driver missing: plug it in, look for its COM number in "
                   "Device Manager under \"Ports (COM & LPT)\", then choose that port.")
            .arg(port);
    case OpenError::Denied:
        // Windows opens a COM port for one program at a time and refuses
        // every other with "access denied".
        return QCoreApplication::translate(
                   "OpenFailure",
                   "%1 is in use by another program: close other terminal programs and try again. "
                   "(Windows: access denied.)")
            .arg(port);
    // Other leaves the switch instead of returning, so the caller gets systemReason back
    // untouched, even when it is empty.
    case OpenError::Other:
        break;
    }
    return systemReason;
}
