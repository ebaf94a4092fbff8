// The main window against a running simulated Pelmora, with a dialog answerer.
#pragma once

#include "app/form_program.h"
#include "modals.h"
#include "sim_process.h"

#include <QCoreApplication>
#include <QTest>

struct SimRig {
    SimProcess sim;
    TFormProgram form;
    Modals modals;

    explicit SimRig(const QStringList &args) : sim(args)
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
        return QTest::qWaitFor([&] {
            return !form.StringGrid1->Cells(1, 1).isEmpty() && form.ListBoxNumRead1->count() == 4
                && !form.Settings.HTTPURL.isEmpty() && form.CheckOUT->count() == 5;
        }, 8000);
    }
};
