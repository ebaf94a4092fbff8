// What a user does on the tab pages: bring a page to the front, retype an
// edit, click a list entry or a group item; and the settings frame a device
// would send (device_frames.h).
#pragma once

#include "device_frames.h"
#include "rig.h"

#include <QAbstractButton>
#include <QHash>
#include <QListWidget>
#include <QTest>

// Opens the port and brings a page to the front, which sends the page's
// request; then closes the port again unless portOpen.
inline void openOnPage(Rig &rig, QWidget *page, QByteArrayView request, bool portOpen = true)
{
    rig.open();
    rig.form.PageControl->setCurrentWidget(page);
    QCOMPARE(rig.device.readAvailable(), request.toByteArray());
    if (!portOpen)
        rig.form.OpenComBtn->click();
}

// Replaces an edit's text as a user does: select all, then type or delete.
inline void retype(QWidget *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A mouse click on a list entry.
inline void clickEntry(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A click on item `index` of a check group or radio group.
inline void clickItem(QWidget *group, int index)
{
    using namespace Qt::StringLiterals;
    auto *item = group->findChild<QAbstractButton *>(group->objectName() + u"_item"_s
                                                     + QString::number(index));
    QVERIFY2(item, qPrintable(group->objectName()));
    item->click();
}
