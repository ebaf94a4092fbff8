// The system's serial ports with what it knows of each.
#include "link/system_ports.h"

#include "link/port_folder_core.h"

#include <QSerialPortInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

static SerialPortEntry entryOf(const QSerialPortInfo &info)
{
    SerialPortEntry port{info.systemLocation(), info.description(), info.manufacturer(),
                         info.serialNumber()};
    if (info.hasVendorIdentifier())
        port.vendorId = info.vendorIdentifier();
    if (info.hasProductIdentifier())
        port.productId = info.productIdentifier();
    return port;
}

#ifdef Q_OS_WIN

// The port names ("COM3") that Windows lists as the string values of
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM; nullopt when the key does not open.
// Read with the registry's own calls: the value names ("\Device\Serial0")
// hold backslashes, which QSettings takes for key separators.
static std::optional<QStringList> serialCommPorts()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return std::nullopt;
    QStringList names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256], data[256];
        DWORD nameSize = std::size(name), dataSize = sizeof(data), type = 0;
        const LONG result = ::RegEnumValueW(key, i, name, &nameSize, nullptr, &type,
                                            reinterpret_cast<BYTE *>(data), &dataSize);
        if (result == ERROR_MORE_DATA)
            continue;  // no port name is that long
        if (result != ERROR_SUCCESS)
            break;
        if (type == REG_SZ)
            names << QString::fromWCharArray(data, qsizetype(dataSize / sizeof(wchar_t)))
                         .section(QChar(0), 0, 0);
    }
    ::RegCloseKey(key);
    return names;
}

std::optional<QList<SerialPortEntry>> systemPorts()
{
    const std::optional<QStringList> names = serialCommPorts();
    if (!names)
        return std::nullopt;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    QList<SerialPortEntry> ports;
    for (const QString &name : *names) {
        SerialPortEntry port{name};
        for (const QSerialPortInfo &info : infos)
            if (info.portName() == name)
                port = entryOf(info);
        port.path = name;  // "COM3", as the registry names it
        ports << port;
    }
    return ports;
}

#else

std::optional<QList<SerialPortEntry>> systemPorts()
{
    QList<SerialPortEntry> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        ports << entryOf(info);
    for (const QString &path : simulatorPorts())
        ports << SerialPortEntry{.path = path, .simulator = true};
    return withStableNames(ports, StableNameFolder.toString());
}

#endif
