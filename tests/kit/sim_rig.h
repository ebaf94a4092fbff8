// The main window against a running simulated Pelmora, with a dialog answerer.
// Its waits warn what the console holds when they time out.
#pragma once

#include "app/form_program.h"
#include "decode/frames_core.h"
#include "modals.h"
#include "sim_process.h"

#include <QCoreApplication>
#include <QTest>

// Starts the simulator, shows the main window and works it as a user would, through the port box,
// the command entry and the page tabs. The constructor leaves the port closed, so open() comes
// before send() and the waits. Each wait polls the console or the tab widgets while events run; on
// a timeout it ends in timedOut(), whose false the test has to check. sim is declared before form,
// so it is constructed first and destroyed after the window.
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
    bool consoleHas(QByteArrayView text, int timeoutMs = 20000)
    {
        if (QTest::qWaitFor([&] { return form.Memo->bytes().contains(text); }, timeoutMs))
            return true;
        return timedOut(QStringLiteral("\"") + QString::fromLatin1(text)
                            + QStringLiteral("\" in the console"),
                        timeoutMs);
    }
    // Waits until the device's three frames have filled the tabs.
    bool tabsFilled(int timeoutMs = 20000)
    {
        // Worked out anew at each poll, so a timeout names just the parts still absent then.
        const auto missing = [&] {
            QStringList out;
            if (form.StringGrid1->Cells(1, 1).isEmpty())
                out << QStringLiteral("the input states");
            if (form.ListBoxNumRead1->count() != 4)
                out << QStringLiteral("the numbers");
            if (form.Settings.HTTPURL.isEmpty())
                out << QStringLiteral("the settings");
            if (form.CheckOUT->count() != 5)
                out << QStringLiteral("the outputs");
            return out;
        };
        if (QTest::qWaitFor([&] { return missing().isEmpty(); }, timeoutMs))
            return true;
        return timedOut(missing().join(QStringLiteral(", ")) + QStringLiteral(" in the tabs"),
                        timeoutMs);
    }
    // Brings a page to the front and waits for the frame it asks for.
    bool showPage(QWidget *page, ReplyKind kind, int timeoutMs = 20000)
    {
        // The console may already end in this kind's marker from an earlier frame, so it must also
        // have grown since before the switch. A page already in front makes no tab change, hence
        // no request to wait for.
        const qsizetype before = form.Memo->bytes().size();
        form.PageControl->setCurrentWidget(page);
        if (QTest::qWaitFor(
                [&] {
                    const QByteArray &console = form.Memo->bytes();
                    return console.size() > before && console.endsWith(endMarker(kind) + "\r\n");
                },
                timeoutMs))
            return true;
        return timedOut(QStringLiteral("the frame of page ") + page->objectName(), timeoutMs);
    }

private:
    bool timedOut(const QString &awaited, int timeoutMs)
    {
        // Percent-encoding keeps control bytes and line ends visible and the warning on one line.
        qWarning("no %s after %d ms; the console ends: \"%s\"", qPrintable(awaited), timeoutMs,
                 form.Memo->bytes().right(300).toPercentEncoding(" \\/=:*#!^&@-").constData());
        return false;
    }
};
