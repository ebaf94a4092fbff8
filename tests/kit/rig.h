// The main window wired to a pseudo-terminal device and a dialog answerer.
#pragma once

#include "app/form_program.h"
#include "modals.h"
#include "pty_device.h"

#include <QByteArray>

inline const QByteArray StateRequestBytes = "inpread\r\nsetread\r\nnumread=1\r\n";

struct Rig {
    TFormProgram form;
    PtyDevice device;
    Modals modals;

    Rig();
    // Opens the device's port as a user would: its path typed into the port
    // entry, then "OPEN/CLOSE COM port". Returns what the device received.
    QByteArray open();
    // Sends bytes from the device and waits until the console has grown by them.
    bool deviceSays(QByteArrayView bytes);
};
