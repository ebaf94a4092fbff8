// A port name that stays while the device behind it changes, as a USB serial
// port comes back under its name after a device restart: a link whose
// target is replaced.
#pragma once

#include "pty_device.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct PortLink {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("ttyPelmora"));

    void pointTo(const QString &target)
    {
        QFile::remove(path);
        QVERIFY(QFile::link(target, path));
    }
    // Hangs up the device and points the link nowhere at once: the freed
    // pseudo-terminal number may be handed to another process at any time.
    void pull(PtyDevice &device)
    {
        device.hangUp();
        pointTo(dir.filePath(QStringLiteral("absent")));
    }
};
