// The device's 42 settings as last decoded from a settings frame, each cut
// to its byte limit, and the split of the GPRS access parameters.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

struct TSettings {
    QByteArray VERSION, CODE, PIN, TIME, REMOUNTS, ACNUMBER, NAME, CALL_FUNCTION, MONITOR_ONOFF, CONFIRM,
        ACDPRINT, INP4CON, INPD1D_UPDOWN, INPD2D_UPDOWN, INPD3D_UPDOWN, INPD4D_UPDOWN, VIN_MONITOR,
        VIN_COMPARE, VINHIS, GPRSAPN, HTTPAUTOSEND, HTTPVER, DEBUGMODEM, INPD1DES_H, INPD1DES_L,
        INPD2DES_H, INPD2DES_L, INPD3DES_H, INPD3DES_L, INPD4DES_H, INPD4DES_L, VIN_UP, VIN_DOWN,
        PT100DES_UP, PT100DES_DOWN, INP1ADES_UP, INP1ADES_DOWN, INP2ADES_UP, INP2ADES_DOWN, INP3ADES_UP,
        INP3ADES_DOWN, HTTPURL;
};

struct SettingsField {
    const char *name;  // "VERSION", ...
    QByteArray TSettings::*member;
    int limit;          // bytes
    const char *title;  // the plain name: "Device name", "SIM PIN", ...
};

inline constexpr int SettingsFieldCount = 42;

// The fields in frame order, with their plain names.
extern const std::array<SettingsField, SettingsFieldCount> SettingsFields;

// A field's plain name in the user's language.
QString fieldTitle(const SettingsField &field);

// The byte limit of a record field: how much of a value the device keeps.
int fieldLimit(QByteArray TSettings::*member);

// Why a value cannot go to the device as it is: it is longer than the field
// keeps, which the device would cut in silence. Says how many bytes of how
// many ("The name is 40 bytes long; the device keeps at most 32 bytes.").
// Empty when the value fits.
QString overLimit(QByteArray TSettings::*member, QByteArrayView value, const QString &what);

// Stores fields[0..41] into the record, each cut to its limit; stops at the
// first missing field. Returns how many record fields were written.
int storeSettings(TSettings &settings, const QList<QByteArray> &fields);

// Splits a stored GPRSAPN field into access point name, user name, password:
// the first and last byte are dropped, quotes removed, commas split.
QList<QByteArray> splitAccessParams(QByteArrayView gprsapn);

// A telephone number from the number list: the device sends an empty
// position as a single space (or, last in the list, as nothing).
bool isEmptyNumber(QByteArrayView field);

// How the number list shows a position: "2: +48600100200", "3: (empty)".
QString numberListEntry(int position, const QString &number);

// The choices the device reports, as the tabs show them. A field the device
// fills in a form not known here gives nothing (nullopt), and the control
// is left empty.

// Active level of the four logic inputs (INPD1D_UPDOWN ... INPD4D_UPDOWN):
// true for "1" (active high), false for "0".
std::optional<QList<bool>> inputLevels(const TSettings &settings);

// The monitored logic inputs (MONITOR_ONOFF): one "1" or "0" per input,
// INP1D first ("1010").
std::optional<QList<bool>> monitoredInputs(QByteArrayView field);

// VIN monitoring (VIN_MONITOR): "1" on, "0" off.
std::optional<bool> vinMonitoring(QByteArrayView field);

// True for a text of one or more digits 0 to 9, and nothing else.
bool allDigits(QByteArrayView text);

// The response to an incoming call (CALL_FUNCTION), as set by "call=":
// "reboot=0,2,t3", "on=4", "off=0,1": the response (0 reboot, 1 on, 2 off),
// the outputs 0 to 4 and, for reboot, the delay in seconds ("3").
struct CallResponse {
    int choice;
    QList<int> outputs;
    QByteArray delay;
};
std::optional<CallResponse> callResponseOf(QByteArrayView field);

// The call response in words: "reboot OUT0, OUT2 (off for 3 s, then on)",
// "switch on OUT4", "switch off OUT0, OUT1". A form not known here is
// given as the device sent it, an empty field as "(empty)".
QString callResponseText(QByteArrayView field);
