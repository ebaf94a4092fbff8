// The serial ports as the user knows them: each path with what the system
// knows of the adapter behind it, and the test for "the same adapter".
#pragma once

#include <QList>
#include <QString>

#include <optional>

struct SerialPortEntry {
    QString path;  // what the entry shows and the program opens
    QString description = {};
    QString manufacturer = {};
    QString serialNumber = {};
    std::optional<quint16> vendorId = {};
    std::optional<quint16> productId = {};
    bool simulator = false;  // a port of pelmora-sim

    bool operator==(const SerialPortEntry &) const = default;
};

// The folder of the system's stable names, one link per adapter that tells
// it apart (vendor, product, serial number).
inline constexpr QStringView StableNameFolder = u"/dev/serial/by-id/";

bool isStableName(const QString &path);

// The ports followed by the links in `folder` (the stable names), each of
// which says of itself what is known of the port it leads to.
QList<SerialPortEntry> withStableNames(QList<SerialPortEntry> ports, const QString &folder);

// "/dev/ttyUSB0 — FT232R USB UART (FTDI, A50285BI)"; the bare path when
// nothing is known of the port.
QString portLabel(const SerialPortEntry &port);

// The number of a Windows port name ("COM10", "\\\\.\\COM10": 10).
std::optional<int> comNumber(const QString &path);

// The order of the drop-down: the short names as the system gave them, COM
// ports by number (COM3, COM4, COM10), then the stable names.
QList<SerialPortEntry> listOrder(QList<SerialPortEntry> ports);

// Whether the port is a USB adapter that can be known again under another
// name: one with a serial number, vendor and product.
bool knownAdapter(const SerialPortEntry &port);

// Whether both ports are the same known adapter.
bool sameAdapter(const SerialPortEntry &a, const SerialPortEntry &b);

// The sentence that says that a lost port came back under another name.
QString cameBackNote(const QString &lostPath, const SerialPortEntry &now);
