// The main window wired to a pseudo-terminal device and a dialog answerer.
#pragma once

#include "app/form_program.h"
#include "app/language.h"
#include "modals.h"
#include "pty_device.h"

#include <QByteArray>
#include <QString>

inline const QByteArray StateRequestBytes = "inpread\r\nsetread\r\nnumread=1\r\n";

// The program's English catalogue (its singular forms: "1 sample"), loaded
// as main() loads it on an English system, before the window is built.
struct EnglishCatalogue {
    EnglishCatalogue() { loadLanguage(QStringLiteral("en")); }
};

struct Rig {
    EnglishCatalogue english;
    TFormProgram form;
    PtyDevice device;
    Modals modals;

    Rig();
    // Opens the device's port as a user would: its path typed into the port
    // entry, then "OPEN/CLOSE COM port". Returns what the device received.
    QByteArray open();
    // Sends bytes from the device and waits until the console has grown by
    // them; on a time-out warns how far it grew.
    bool deviceSays(QByteArrayView bytes, int timeoutMs = 20000);
};

// Waits (running the event loop) until the saves started in window have
// ended, written or not; warns on a time-out.
bool savesEnded(QObject *window, int timeoutMs = 30000);

// The user's keyboard: keys go to whichever widget has the focus, as they do
// on screen. False when no widget has it.
bool typeKeys(const QString &text);
bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Waits until the keyboard focus is inside `window` (a dialog that has just
// come up, a window activated again); warns where it is on a time-out.
bool keysReach(QWidget *window, int timeoutMs = 20000);
