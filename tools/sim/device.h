// The simulated Pelmora: settings, outputs, inputs, drifting sensor values,
// telephone numbers and the login, driven by one command line at a time.
//
//   line -> login gate -> command table -> state change -> plain answer or frame
//
// Plain answers go out with marker runs broken; frames go out as built.
#pragma once

#include "decode/settings_core.h"
#include "text.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <array>
#include <optional>

class PelmoraDevice : public QObject {
    Q_OBJECT
public:
    struct Options {
        QByteArray code = "1234";  // authorisation code, 1 to 4 digits
        bool loggedIn = false;     // start logged in
        int logoutAfterS = 0;      // idle logout; 0: never
        bool noise = false;        // unrelated modem lines now and then
        int downMs = 2000;         // how long a restart keeps the device down
    };

    PelmoraDevice(const Options &options, QRandomGenerator &rng, QObject *parent = nullptr);

    // One received line, without its line end.
    void receiveLine(const QByteArray &line);

    static bool isValidCode(QByteArrayView code);  // 1 to 4 digits

    // Sets a start value: a settings field by its record name ("NAME") or a
    // telephone position ("number2"). False for an unknown name.
    bool preset(QByteArrayView name, const QByteArray &value);
    static bool isPresetName(QByteArrayView name);
    // Every field and telephone position as FIELD=VALUE lines, by the names
    // preset takes.
    QByteArray presetLines() const;

    // Goes down for downMs (deaf and silent), then comes up with boot noise,
    // logged out, and greets a moment later.
    void restart();

signals:
    void reply(const QByteArray &bytes);    // answers and the logout marker: always sent
    void chatter(const QByteArray &bytes);  // printouts and notices: may be dropped
    void poweredOff();                      // a restart begins
    void poweredOn();                       // the restart is over; boot noise follows

private:
    using Handler = void (*)(PelmoraDevice &device, const QByteArray &arg);
    static const QHash<QByteArray, Handler> &commandTable();  // commands.cpp

    // Login
    bool passLoginGate(const QByteArray &line, bool isCommand);
    void logOut();

    // Output
    void answer(const QByteArray &text);  // plain reply, marker runs broken
    void notice(const QByteArray &text);  // plain line of chatter
    QByteArray inputStateFrame() const;
    QByteArray settingsFrame() const;
    QByteArray numberListFrame() const;

    // State
    void store(QByteArray TSettings::*field, const QByteArray &value);
    bool storeFlag(QByteArray TSettings::*field, const QByteArray &arg);  // "0" or "1"
    void resetSettings();
    void setOutputs(const QList<int> &outputs, bool on);
    QByteArray bootNoise();
    QByteArray outputsText() const;
    QByteArray inputsText() const;

    // Sensors
    void drift();
    void printAdc();
    void makeNoise();
    int vin() const;             // hundredths of a volt
    int pt() const;              // tenths of a degree
    int inpA(int i) const;       // hundredths of a volt
    QByteArray ds(int i) const;  // tenths of a degree, "-600" when absent

    Options m_options;
    const QByteArray m_factoryCode;
    QRandomGenerator &m_rng;
    QElapsedTimer m_uptime;

    // Login state. m_markerDue: the next refused command gets the logout
    // marker; set at start and by every code attempt, cleared once sent.
    bool m_loggedIn = false;
    bool m_markerDue = true;
    bool m_down = false;  // restarting: lines are ignored, nothing is sent
    QTimer m_idleTimer;

    TSettings m_settings;
    bool m_resetAfterRebootCounter = false;
    bool m_gprsUp = false;
    int m_generation = 0;             // counts restarts; pending output reboots of an older one are void
    std::array<QByteArray, 5> m_out;  // OUT0..OUT4, "0" or "1"
    std::array<QByteArray, 4> m_inp;  // INP1D..INP4D, "0" or "1"
    std::array<QByteArray, 4> m_numbers;  // telephone positions 1 to 4
    int m_inp4Count = 0;

    // Sensors: raw converter readings (0..4096) and scaled values.
    int m_vinRaw = 3150;
    int m_ptRaw = 1900;
    std::array<int, 3> m_inpARaw{512, 1024, 2048};
    int m_dhtT = 231;                        // 23.1 C
    int m_dhtH = 456;                        // 45.6 %
    std::array<int, 3> m_ds{215, 198, 240};  // DS1..DS3 fitted, DS4..DS8 absent
    int m_signal = 18;

    QTimer m_driftTimer;
    QTimer m_adcTimer;
    QTimer m_noiseTimer;
};
