// The main window against a running simulated Pelmora, with a dialog answerer.
#pragma once

#include "app/form_program.h"
#include "decode/frames_core.h"
#include "modals.h"
#include "sim_process.h"

#include <QCoreApplication>
#include <QTest>

struct SimRig {
    SimProcess sim;
    TFormProgram form;
    Modals modals;

    explicit SimRig(const QStringList &args, const QString &runtimeDir = {}) : sim(args, runtimeDir)
    {
        form.show();
        QCoreApplication::processEvents();
    }
    void open()
    {
        QCoreApplication::processEvents();
        form.ComBox->setCurrentText(sim.port);
        form.OpenComBtn->click();
    }
    void send(const QString &line)
    {
        form.ComboBox->setEditText(line);
        form.SendBtn->click();
    }
    bool consoleHas(QByteArrayView text, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return form.Memo->bytes().contains(text); }, timeoutMs);
    }
    // Waits until the device's three frames have filled the tabs.
    bool tabsFilled()
    {
        return QTest::qWaitFor(
            [&] {
                return !form.StringGrid1->Cells(1, 1).isEmpty() && form.ListBoxNumRead1->count() == 4
                       && !form.Settings.HTTPURL.isEmpty() && form.CheckOUT->count() == 5;
            },
            8000);
    }
    // Brings a page to the front and waits for the frame it asks for.
    bool showPage(QWidget *page, ReplyKind kind)
    {
        const qsizetype before = form.Memo->bytes().size();
        form.PageControl->setCurrentWidget(page);
        return QTest::qWaitFor(
            [&] {
                const QByteArray &console = form.Memo->bytes();
                return console.size() > before && console.endsWith(endMarker(kind) + "\r\n");
            },
            5000);
    }
};
