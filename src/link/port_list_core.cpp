/*
 * Turns what the system tells of serial ports into list entries, labels and a sort order, and
 * compares adapters. Nothing is kept between calls: comNumber and isStableName supply the sort key
 * of listOrder, and knownAdapter guards sameAdapter.
 */
#include "link/port_list_core.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

bool isStableName(const QString &path)
{
    return path.startsWith(StableNameFolder);
}

QList<SerialPortEntry> withStableNames(QList<SerialPortEntry> ports, const QString &folder)
{
    // Fixed before the loop appends, so a link is matched against the given ports and not against
    // links added earlier.
    const qsizetype shortNames = ports.size();
    for (const QFileInfo &link : QDir(folder).entryInfoList(QDir::System | QDir::Files, QDir::Name)) {
        // A dangling link resolves to an empty path, so it matches no named port and is listed
        // with its path alone.
        const QString target = link.canonicalFilePath();
        SerialPortEntry port;
        for (qsizetype i = 0; i < shortNames; ++i)
            if (ports[i].path == target)
                port = ports[i];
        port.path = link.absoluteFilePath();
        ports << port;
    }
    return ports;
}

QString portLabel(const SerialPortEntry &port)
{
    if (port.simulator)
        return QCoreApplication::translate("PortList", "%1 — Pelmora simulator (pelmora-sim)")
            .arg(port.path);
    QStringList known;
    for (const QString &detail : {port.description, port.manufacturer, port.serialNumber})
        if (!detail.isEmpty() && !known.contains(detail))
            known << detail;
    if (known.isEmpty())
        return port.path;
    const QString first = known.takeFirst();
    return port.path + u" — "_s + first
           + (known.isEmpty() ? QString() : u" ("_s + known.join(u", "_s) + u')');
}

std::optional<int> comNumber(const QString &path)
{
    QStringView name(path);
    if (name.startsWith(u"\\\\.\\"))
        name = name.mid(4);
    if (!name.startsWith(u"COM", Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    // toInt fails on "COM" and "COM3x"; zero is refused too, which leaves 0 free for listOrder to
    // rank other names first.
    const int number = name.mid(3).toInt(&ok);
    return ok && number > 0 ? std::optional(number) : std::nullopt;
}

QList<SerialPortEntry> listOrder(QList<SerialPortEntry> ports)
{
    // Other names keep the system's order, ahead of the COM ports.
    const auto key = [](const SerialPortEntry &port) {
        // false sorts before true: "/dev/ttyUSB0" gives (false, 0) and comes before "COM10" with
        // (false, 10).
        return std::pair(isStableName(port.path), comNumber(port.path).value_or(0));
    };
    std::stable_sort(
        ports.begin(), ports.end(),
        [&](const SerialPortEntry &a, const SerialPortEntry &b) { return key(a) < key(b); });
    return ports;
}

bool knownAdapter(const SerialPortEntry &port)
{
    // The identifiers are tested for presence, so a value of 0 still counts.
    return !port.serialNumber.isEmpty() && port.vendorId && port.productId;
}

bool sameAdapter(const SerialPortEntry &a, const SerialPortEntry &b)
{
    // Testing a is enough, as equality gives b the same values. Two ports without a serial number
    // do not match, though their empty fields are equal.
    return knownAdapter(a) && a.serialNumber == b.serialNumber && a.vendorId == b.vendorId
           && a.productId == b.productId;
}

QString cameBackNote(const QString &lostPath, const SerialPortEntry &now)
{
    return QCoreApplication::translate("PortList",
                                       "The adapter of %1 (serial number %2) came back as %3; the "
                                       "connection goes on there.")
        .arg(lostPath, now.serialNumber, now.path);
}
