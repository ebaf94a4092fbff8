/*
 * Drives the main window from both sides: as the user, through widgets and the focused widget's
 * keys, and as the device, through the pseudo-terminal. The waiting helpers run the event loop
 * until a condition holds, and on a time-out warn and return false.
 */
#include "rig.h"

#include "app/background_save.h"
#include "link/lazserial.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

Rig::Rig()
{
    form.show();
    (void)QTest::qWaitForWindowActive(&form);  // as on a desktop; offscreen windows activate at once
}

QByteArray Rig::open()
{
    QCoreApplication::processEvents();
    form.ComBox->setCurrentText(device.path());
    form.OpenComBtn->click();
    // Waits for as many bytes as the state request has: 9 + 9 + 11 = 29.
    return device.read(StateRequestBytes.size());
}

bool Rig::deviceSays(QByteArrayView bytes, int timeoutMs)
{
    // Measured before writing, because write() may run the event loop and the console may grow
    // before it returns.
    const qsizetype before = form.Memo->bytes().size();
    device.write(bytes);
    if (QTest::qWaitFor([&] { return form.Memo->bytes().size() >= before + bytes.size(); }, timeoutMs))
        return true;
    qWarning("the console grew by %lld of the %lld bytes the device sent, in %d ms",
             qlonglong(form.Memo->bytes().size() - before), qlonglong(bytes.size()), timeoutMs);
    return false;
}

bool savesEnded(QObject *window, int timeoutMs)
{
    // A running save is found as a child object of the window, at any depth.
    if (QTest::qWaitFor([&] { return !window->findChild<TBackgroundSave *>(); }, timeoutMs))
        return true;
    qWarning("a save of %s was still running after %d ms", qPrintable(window->objectName()), timeoutMs);
    return false;
}

bool typeKeys(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClicks(focus, text);
    // Tells whether a widget had the focus before the keys, which may themselves move it.
    return focus;
}

bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClick(focus, key, modifiers);
    return focus;
}

bool keysReach(QWidget *window, int timeoutMs)
{
    const auto inside = [window] {
        QWidget *focus = QApplication::focusWidget();
        // isAncestorOf() is false for the widget itself and stops at window borders, so focus in a
        // child dialog does not count.
        return focus && (focus == window || window->isAncestorOf(focus));
    };
    if (QTest::qWaitFor(inside, timeoutMs))
        return true;
    QWidget *focus = QApplication::focusWidget();
    qWarning("the keyboard focus did not reach \"%s\" in %d ms; it is on %s",
             qPrintable(window->windowTitle()), timeoutMs,
             focus
                 ? qPrintable(focus->objectName() + u" in \""_s + focus->window()->windowTitle() + u'"')
                 : "no widget");
    return false;
}
