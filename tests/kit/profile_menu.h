// The Profile menu as a user works it: its items by their text, the profile
// window it opens, and the boxes that come meanwhile answered.
#pragma once

#include "app/form_program.h"
#include "app/profile_window.h"
#include "modals.h"

#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QTest>

// Profile windows and waits stay open for the test; a file dialog takes
// `path`; any other box is closed and recorded.
inline void answerBoxes(Modals &modals, const QString &path)
{
    modals.expectAny([path](QWidget *dialog) {
        if (qobject_cast<QProgressDialog *>(dialog) || qobject_cast<TProfileWindow *>(dialog))
            return;
        if (qobject_cast<QFileDialog *>(dialog))
            return Modals::saveAs(path)(dialog);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
    });
}

inline QAction *menuItem(TFormProgram &form, const QString &text)
{
    auto *menu = form.MainMenu->findChild<QMenu *>(QStringLiteral("MenuProfile"));
    for (QAction *action : menu->actions()) {
        if (action->text().remove(u'&') == text)  // without its Alt letter
            return action;
    }
    return nullptr;
}

inline TProfileWindow *openWindow(TFormProgram &form, const QString &item)
{
    menuItem(form, item)->trigger();
    TProfileWindow *window = nullptr;
    (void)QTest::qWaitFor([&] { return (window = form.findChild<TProfileWindow *>()) != nullptr; },
                          15000);
    return window;
}
