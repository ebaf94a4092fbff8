// The command lines that follow rules: output and input lists, the delay
// part, the notification texts, the call response, the GPRS parameters and
// the URL fields. Plain functions over bytes; no widgets.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// {0, 2, 4} -> "0,2,4"; the numbers in the order given, no comma at the end.
QByteArray numberList(const QList<int> &numbers);

// "0,2" + "3" -> "0,2,t3"; an empty delay adds nothing.
QByteArray withDelay(QByteArrayView list, QByteArrayView delay);

// "on=3\r" or "off=3\r": an output switch ends in CR alone.
QByteArray outputSwitchLine(int output, bool on);

// The lines for a group of four inputs: the checked ones after onWord, the
// others after offWord, numbered from firstNumber; the "on" line first, a
// line only where its list is not empty. Each line ends in CR LF.
QList<QByteArray> inputListLines(QByteArrayView onWord, QByteArrayView offWord,
                                 const QList<bool> &checked, int firstNumber);

// The input lists' words: the active level (inputs numbered 0 to 3) and the
// monitored inputs (1 to 4).
inline constexpr char UpinpdWord[] = "upinpd=";
inline constexpr char DowninpdWord[] = "downinpd=";
inline constexpr char MonitoronWord[] = "monitoron=";
inline constexpr char MonitoroffWord[] = "monitoroff=";

// "vinmon=1" or "vinmon=0", CR LF: VIN monitoring on or off.
QByteArray vinmonLine(bool on);

// prefix + first + ":" + choice + ":" + text + CR LF
// ("desanalog=0:0:Power back", "desinpd=3:1:Door open").
QByteArray notificationTextLine(QByteArrayView prefix, int first, int choice, QByteArrayView text);

// What the call response still lacks, in words for the user, in the order
// of the page: a choice, an output, the delay for reboot in whole seconds.
// Empty when the choice makes a command. choice: 0 reboot, 1 on, 2 off, -1 none.
QStringList callResponseGaps(int choice, const QList<int> &outputs, QByteArrayView delay);

// The call response's command word; the device keeps what follows it.
inline constexpr QByteArrayView CallWord = "call=";

// The response to an incoming call, without line end: "call=reboot=0,2,t3",
// "call=on=4", "call=off=0,1,2,3,4". Nothing when callResponseGaps names a gap.
std::optional<QByteArray> callResponse(int choice, const QList<int> &outputs, QByteArrayView delay);

// The range of a value the device takes: a whole number from min to max,
// or, with digits above 0, exactly that many digits (a PIN).
struct ValueRange {
    qint64 min = 0;
    qint64 max = 0;
    int digits = 0;
};
inline constexpr ValueRange SmsCountRange{1, 4};
inline constexpr ValueRange VoltageRange{0, 99999};  // hundredths of a volt
inline constexpr ValueRange HysteresisRange{0, 999};
inline constexpr ValueRange IntervalRange{0, 999999};  // seconds
inline constexpr ValueRange PinRange{0, 0, 4};
inline constexpr ValueRange UrlFieldRange{1, 8};
inline constexpr ValueRange SensorRange{0, 999};

// Why a typed value is not one the device takes, in words for the user
// ("what" names it; a secret is not repeated); empty when it is.
QString rangeProblem(QByteArrayView value, const ValueRange &range, const QString &what,
                     bool secret = false);

// The access parameters as the device stores them: "apn","user","password".
QByteArray gprsapnValue(QByteArrayView apn, QByteArrayView user, QByteArrayView password);

// gprsapn= + gprsapnValue + CR LF
QByteArray gprsapnLine(QByteArrayView apn, QByteArrayView user, QByteArrayView password);

// The host of the channel-update service that the URL builder starts from.
inline constexpr char UrlHost[] = "api.thingspeak.com";

// The URL builder's template: the host and the update path, up to the key.
QString urlTemplate();

// What a new key or "Clear" keeps of a URL: its server and path up to and
// including "key=" ("my.host/update?key=ABC&field1=#2" -> "my.host/update?key=").
// A URL without a key gets one in place of its query ("my.host/u?a=1" ->
// "my.host/u?key="); one without a server is the template.
QString urlBase(const QString &url);

// "&field1=#2"
QByteArray urlField(int field, int sensor);

// True when the URL has a field of this number already ("field07=" counts as 7).
bool hasUrlField(const QString &url, int field);

// A whole number as typed ("07" -> 7, "-3" -> -3); nothing for any other text.
std::optional<int> wholeNumber(const QString &text);

// The URL as the device keeps it: without the command word, if it starts with it.
QByteArrayView httpurlValue(QByteArrayView url);

// httpurl=URL CR LF; a URL that already starts with the command word does
// not get it twice.
QByteArray httpurlLine(QByteArrayView url);

// The settings lines that carry one value as typed: "name=" + value + CR LF.
QByteArray nameLine(QByteArrayView name);
QByteArray pinLine(QByteArrayView pin);
QByteArray codeLine(QByteArrayView code);
QByteArray acnumberLine(QByteArrayView count);
QByteArray httpautosendLine(QByteArrayView seconds);
QByteArray vinsetLine(QByteArrayView value);
QByteArray vinhisLine(QByteArrayView value);

// number=position:number CR LF; an empty number clears the position.
QByteArray numberLine(int position, QByteArrayView number);

// The notification texts: "desinpd=" for the logic inputs (1 to 4, state 0
// high, 1 low), "desanalog=" for the analog ones (channel 0 VIN, direction 0
// rising, 1 falling).
inline constexpr char DesinpdWord[] = "desinpd=";
inline constexpr char DesanalogWord[] = "desanalog=";

// The line without its line end (CR, LF or both).
QByteArrayView lineBody(QByteArrayView line);

// True when the text holds CR or LF: the device would end the command there
// and take the rest as a command of its own.
bool holdsLineBreak(QByteArrayView text);

// The text as one line, as an editor keeps it: line breaks (CR, LF and the
// Unicode line and paragraph separators) at either end are left out, and each
// run of them between two pieces of text becomes one space. *cursor, a
// position in text, moves to the same place in the result.
QString oneLine(QStringView text, qsizetype *cursor = nullptr);

// The requests that ask the device for its frames.
inline constexpr char InputStateRequest[] = "inpread\r\n";
inline constexpr char SettingsRequest[] = "setread\r\n";
inline constexpr char NumbersRequest[] = "numread=1\r\n";

// The requests for the frames a line changes on the device, to read them
// again: "name=Gate" -> setread, "on=1" -> inpread, "number=2:+48..." ->
// numread=1, the factory defaults both setread and numread=1; nothing for
// a query, a request or a line the device does not know. The command word
// decides, in any case, whatever the line end.
QList<QByteArray> readBackRequests(QByteArrayView line);

// The request a line is ("SETREAD\r" -> "setread\r\n"); nothing for any other line.
std::optional<QByteArray> requestOf(QByteArrayView line);

// How long a restarted device takes to answer again.
inline constexpr int RestartSeconds = 5;

// A line whose effect ends later: outputs rebooted ("reboot=0,2,t5"), on
// again after their delay (without one, after the device's deviceDelay),
// and a restart. The seconds until then, and the requests to send then.
struct LaterReadBack {
    int seconds;
    QList<QByteArray> requests;
};
std::optional<LaterReadBack> laterReadBack(QByteArrayView line, QByteArrayView deviceDelay);

// True for a line in which the device reports an error: "ERROR: ..." or
// "HTTPSEND: ERROR, ...", in any case.
bool isErrorLine(QByteArrayView line);

// Picks the device's error lines out of its bytes as they come, however
// the reads cut them.
class ErrorLines {
public:
    // The error lines that these bytes complete, without their line ends.
    QList<QByteArray> append(QByteArrayView bytes);

private:
    static constexpr qsizetype MaxLine = 1000;  // a longer line keeps its start
    QByteArray line_;
};
