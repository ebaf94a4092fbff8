/*
 * Drives the main window through its widgets and waits by running the event loop, because window,
 * device and dialog answerer share one thread. The waits return false when time runs out.
 */
#include "rig.h"

#include "app/background_save.h"
#include "link/lazserial.h"

#include <QApplication>
#include <QTest>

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
    return device.read(StateRequestBytes.size());
}

bool Rig::deviceSays(QByteArrayView bytes)
{
    // Taken before the write, which may itself run the event loop: with 100 bytes shown and 22
    // sent, the wait is for 122.
    const qsizetype before = form.Memo->bytes().size();
    device.write(bytes);
    return QTest::qWaitFor([&] { return form.Memo->bytes().size() >= before + bytes.size(); }, 3000);
}

bool savesEnded(QObject *window, int timeoutMs)
{
    return QTest::qWaitFor([&] { return !window->findChild<TBackgroundSave *>(); }, timeoutMs);
}

bool typeKeys(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClicks(focus, text);
    return focus;
}

bool pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClick(focus, key, modifiers);
    return focus;
}

bool keysReach(QWidget *window)
{
    return QTest::qWaitFor(
        [window] {
            // isAncestorOf() is false for the widget itself and stops at window borders, so focus
            // in a separate dialog over window does not count.
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == window || window->isAncestorOf(focus));
        },
        5000);
}
