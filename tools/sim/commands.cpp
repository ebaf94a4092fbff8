// The command table of the simulated device: what each command line does and
// answers. Values arrive after the command word ("name=" + value).
#include "device.h"

#include <algorithm>

namespace {

// Checked against the whole number as well as its digits, so there is room for 20 digits without a
// plus sign or 19 after one.
constexpr int NumberLimit = 20;  // bytes of one telephone number, '+' included

// Empty text, signs and spaces fail. The length limit also bounds the value: callers that convert
// the text with toInt() pass at most 6, which cannot overflow an int. Telephone numbers use a
// longer limit but stay text.
bool isDigits(QByteArrayView text, int maxLength)
{
    return !text.isEmpty() && text.size() <= maxLength
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "0,2,3" -> {0, 2, 3} when every item is a number from low to high.
std::optional<QList<int>> parseList(const QByteArray &text, int low, int high)
{
    // An accepted list therefore holds at least one number, and handlers need no case for an empty
    // one.
    if (text.isEmpty())
        return std::nullopt;
    QList<int> numbers;
    // One bad item refuses the whole list, so a command is carried out in full or not at all.
    // "0,,2" and "0,2," fail too, because split() yields an empty item for them.
    for (const QByteArray &item : text.split(',')) {
        if (!isDigits(item, 2) || item.toInt() < low || item.toInt() > high)
            return std::nullopt;
        // Repeats are dropped and the result is sorted below, so "2,0,2" becomes {0, 2} and
        // answers name an output once, in ascending order.
        if (!numbers.contains(item.toInt()))
            numbers << item.toInt();
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// "OUT0, OUT2" for {0, 2} with the prefix "OUT".
QByteArray names(const QList<int> &numbers, const char *prefix, const char *suffix = "")
{
    QByteArrayList parts;
    for (int n : numbers)
        parts << prefix + QByteArray::number(n) + suffix;
    return parts.join(", ");
}

// The logic inputs by the names the device gives them: upinpd and downinpd
// count them from 0, and 0 is INP1D.
QByteArray inputNamesFromZero(const QList<int> &numbers)
{
    // Adding one turns command numbers into input names: {0, 3} is printed as "INP1D, INP4D".
    QList<int> fromOne;
    for (int n : numbers)
        fromOne << n + 1;
    return names(fromOne, "INP", "D");
}

// An output list with an optional delay: "0,2,t3" -> outputs {0, 2}, delay 3.
struct OutputAction {
    QList<int> outputs;
    // Empty when the command gave no delay, which differs from a delay of 0; reboot= then falls
    // back to the TIME setting.
    std::optional<int> delayS;
};

std::optional<OutputAction> parseOutputAction(const QByteArray &text, bool withDelay)
{
    QByteArray list = text;
    OutputAction action;
    // In "0,2,t3" the match is at 3, so the delay is the text from 5, "3", and the list is the
    // first three bytes, "0,2". A bare "t3" has no comma before it, stays in the list and is
    // refused there.
    const qsizetype t = text.lastIndexOf(",t");
    if (withDelay && t >= 0) {
        const QByteArray delay = text.mid(t + 2);
        // Five digits keep the later conversion to milliseconds within an int: 99999 s is
        // 99,999,000 ms.
        if (!isDigits(delay, 5))
            return std::nullopt;
        action.delayS = delay.toInt();
        list = text.left(t);
    }
    // Without withDelay a ",t3" is still part of the text here and fails as a list item, which is
    // how call=on= and call=off= refuse a delay.
    const auto outputs = parseList(list, 0, 4);
    if (!outputs)
        return std::nullopt;
    action.outputs = *outputs;
    return action;
}

// Puts the flag itself in front of its explanation. Any value other than "1", an empty one
// included, gets the off text.
QByteArray onOff(const QByteArray &flag, const char *on, const char *off)
{
    return flag + (flag == "1" ? on : off);
}

// Written by hand and not built from the table, so a command added, renamed or given another range
// below has to be changed here as well.
const char *const HelpText =
    "Commands (end each line with CR LF or CR):\r\n"
    "  <code>                 log in with the authorization code\r\n"
    "  inpread setread numread=1   input state, settings, numbers as frames\r\n"
    "  on=N off=N             switch output N (0..4)\r\n"
    "  reboot=0,2,t3          outputs off, on again after t seconds\r\n"
    "  inp4con=1|0            count pulses on INP4D | reset the counter\r\n"
    "  adcprint=0..3          periodic printout every 2 s (0 stops it)\r\n"
    "  code? code=NNNN name? name=TEXT pin? pin=NNNN time?\r\n"
    "  version uptime help signal outs inpd inp4con? inp4count?\r\n"
    "  vinread vinset? vinset=N vinhis? vinhis=N vinmon=1|0\r\n"
    "  ptread? dthtread dthhread dsread inp1aread inp2aread inp3aread\r\n"
    "  desanalog=C:D:TEXT (C 0 VIN, D 0 up 1 down) desinpd=I:S:TEXT (I 1..4, S 0 high 1 low)\r\n"
    "  upinpd? upinpd=LIST downinpd=LIST (inputs 0..3)\r\n"
    "  monitoron? monitoron=LIST monitoroff=LIST (inputs 1..4)\r\n"
    "  confirm? confirm=1|0 acnumber? acnumber=N number=P:NUMBER\r\n"
    "  call=reboot=LIST,tN call=on=LIST call=off=LIST\r\n"
    "  gprsapn? gprsapn=\"apn\",\"user\",\"password\" gprsstart gprsstop\r\n"
    "  httpurl? httpurl=URL httpver? httpver=0|1 httpautosend? httpautosend=N httpsend\r\n"
    "  settingsreset? settingsreset=1|0 settingsseret (factory defaults) restart upgrade cusd=CODE";

}  // namespace

// Stores a setting that may only be "0" or "1". On a bad value it has already sent the error, so a
// caller must answer only when this returns true; otherwise one command would get two answers.
bool PelmoraDevice::storeFlag(QByteArray TSettings::*field, const QByteArray &arg)
{
    if (arg != "0" && arg != "1") {
        answer("ERROR: send 0 or 1");
        return false;
    }
    store(field, arg);
    return true;
}

// Maps a command word, with its "=" or "?" where it has one, to its handler. Handlers get the
// device as an argument and capture nothing, so the one table, built on the first call, serves
// every device. Those for commands without a value ignore the second argument. A refused value is
// answered with an ERROR line and changes nothing.
const QHash<QByteArray, PelmoraDevice::Handler> &PelmoraDevice::commandTable()
{
    using D = PelmoraDevice;
    using S = TSettings;
    using A = const QByteArray &;
    static const QHash<QByteArray, Handler> table = {
        // Frames
        {"inpread", [](D &d, A) { emit d.reply(d.inputStateFrame()); }},
        {"setread", [](D &d, A) { emit d.reply(d.settingsFrame()); }},
        {"numread=",
         [](D &d, A a) {
             // Frames go out through the reply signal as they are, while text lines go through
             // answer().
             if (a == "1")
                 emit d.reply(d.numberListFrame());
             else
                 d.answer("ERROR: numread=1 is the only number list");
         }},

        // Queries
        {"code?", [](D &d, A) { d.answer("CODE: " + d.m_settings.CODE); }},
        {"name?", [](D &d, A) { d.answer("NAME: " + d.m_settings.NAME); }},
        {"version", [](D &d, A) { d.answer("VERSION: " + d.m_settings.VERSION); }},
        {"help", [](D &d, A) { d.answer(HelpText); }},
        {"uptime",
         [](D &d, A) {
             // Whole seconds are split by division and remainder: 93784 s gives 1 day, then 26 %
             // 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, printed as "1 d 02:03:04".
             const qint64 s = d.m_uptime.elapsed() / 1000;
             d.answer(QByteArray("UPTIME: %1 d %2:%3:%4")
                          .replace("%1", QByteArray::number(s / 86400))
                          .replace("%2", QByteArray::number(s / 3600 % 24).rightJustified(2, '0'))
                          .replace("%3", QByteArray::number(s / 60 % 60).rightJustified(2, '0'))
                          .replace("%4", QByteArray::number(s % 60).rightJustified(2, '0')));
         }},
        {"time?", [](D &d, A) { d.answer("TIME: " + d.m_settings.TIME); }},
        {"pin?", [](D &d, A) { d.answer("PIN: " + d.m_settings.PIN); }},
        {"acnumber?", [](D &d, A) { d.answer("ACNUMBER: " + d.m_settings.ACNUMBER); }},
        {"confirm?",
         [](D &d, A) {
             d.answer("CONFIRM: "
                      + onOff(d.m_settings.CONFIRM, " (SMS after reboot, on, off)", " (no SMS)"));
         }},
        {"gprsapn?", [](D &d, A) { d.answer("GPRSAPN: " + d.m_settings.GPRSAPN); }},
        {"signal",
         [](D &d, A) {
             // The raw signal figure is turned into dBm in steps of 2 from -113, so 20 is shown as
             // -73 dBm.
             d.answer("SIGNAL: " + QByteArray::number(d.m_signal) + " ("
                      + QByteArray::number(-113 + 2 * d.m_signal) + " dBm)");
         }},
        {"httpurl?", [](D &d, A) { d.answer("HTTPURL: " + d.m_settings.HTTPURL); }},
        {"settingsreset?",
         [](D &d, A) {
             // This flag is a member of the device and not a field of the settings, so it is read
             // directly.
             d.answer(d.m_resetAfterRebootCounter
                          ? "SETTINGSRESET: 1 (defaults after the reboot counter runs out)"
                          : "SETTINGSRESET: 0 (settings kept)");
         }},
        {"httpver?",
         [](D &d, A) { d.answer(d.m_settings.HTTPVER == "1" ? "HTTPVER: 1.1" : "HTTPVER: 1.0"); }},
        {"httpautosend?",
         [](D &d, A) {
             // The comparison is with the exact text "0". It holds for "000" sent by the user
             // because httpautosend= rewrites the value as a plain number before storing it.
             const QByteArray &s = d.m_settings.HTTPAUTOSEND;
             d.answer(s == "0" ? "HTTPAUTOSEND: 0 (off)" : "HTTPAUTOSEND: every " + s + " s");
         }},
        {"httpsend",
         [](D &d, A) {
             // Needs gprsstart first. The exchange is only text: the configured URL is printed
             // with a fixed 200 OK, and the handler makes no network request.
             if (!d.m_gprsUp)
                 d.answer("HTTPSEND: ERROR, GPRS not connected (send gprsstart)");
             else
                 d.answer("HTTPSEND: GET " + d.m_settings.HTTPURL + "\r\nHTTPSEND: 200 OK");
         }},
        {"vinread", [](D &d, A) { d.answer("VIN: " + QByteArray::number(d.vin())); }},
        {"vinset?", [](D &d, A) { d.answer("VINSET: " + d.m_settings.VIN_COMPARE); }},
        {"vinhis?", [](D &d, A) { d.answer("VINHIS: " + d.m_settings.VINHIS); }},
        {"ptread?", [](D &d, A) { d.answer("PT1000: " + QByteArray::number(d.pt())); }},
        {"dthtread", [](D &d, A) { d.answer("DTHT: " + QByteArray::number(d.m_dhtT)); }},
        {"dthhread", [](D &d, A) { d.answer("DTHH: " + QByteArray::number(d.m_dhtH)); }},
        {"dsread",
         [](D &d, A) {
             // The eight readings are joined into a single answer of eight lines; index 0 is
             // printed as DS1.
             QByteArrayList lines;
             for (int i = 0; i < 8; ++i)
                 lines << "DS" + QByteArray::number(i + 1) + ": " + d.ds(i);
             d.answer(lines.join("\r\n"));
         }},
        {"inp1aread", [](D &d, A) { d.answer("INP1A: " + QByteArray::number(d.inpA(0))); }},
        {"inp2aread", [](D &d, A) { d.answer("INP2A: " + QByteArray::number(d.inpA(1))); }},
        {"inp3aread", [](D &d, A) { d.answer("INP3A: " + QByteArray::number(d.inpA(2))); }},
        {"inpd", [](D &d, A) { d.answer("INPD: " + d.inputsText()); }},
        {"outs", [](D &d, A) { d.answer("OUTS: " + d.outputsText()); }},
        {"inp4con?",
         [](D &d, A) {
             d.answer("INP4CON: "
                      + onOff(d.m_settings.INP4CON, " (counting pulses on INP4D)", " (not counting)"));
         }},
        {"inp4count?", [](D &d, A) { d.answer("INP4COUNT: " + QByteArray::number(d.m_inp4Count)); }},
        {"monitoron?",
         [](D &d, A) {
             QByteArrayList parts;
             // The mask has one character per input, the first for INP1D: "1010" reads on, off,
             // on, off. mid() past the end gives an empty array, so a short mask shows the missing
             // inputs as off.
             for (int i = 0; i < 4; ++i)
                 parts << "INP" + QByteArray::number(i + 1)
                              + "D=" + (d.m_settings.MONITOR_ONOFF.mid(i, 1) == "1" ? "on" : "off");
             d.answer("MONITORON: " + parts.join(", "));
         }},
        {"upinpd?",
         [](D &d, A) {
             // The order of the pointers ties index 0 to INP1D, so it must match the numbers
             // printed in the loop.
             const QByteArray *levels[] = {&d.m_settings.INPD1D_UPDOWN, &d.m_settings.INPD2D_UPDOWN,
                                           &d.m_settings.INPD3D_UPDOWN, &d.m_settings.INPD4D_UPDOWN};
             QByteArrayList parts;
             for (int i = 0; i < 4; ++i)
                 parts << "INP" + QByteArray::number(i + 1)
                              + "D=" + (*levels[i] == "1" ? "high" : "low");
             d.answer("UPINPD: " + parts.join(", "));
         }},

        // Outputs and inputs
        {"on=",
         [](D &d, A a) {
             const auto outputs = parseList(a, 0, 4);
             // Returning the call to answer() ends the handler before any output is switched. The
             // other handlers refuse bad values in the same way.
             if (!outputs)
                 return d.answer("ERROR: on=<output 0..4>");
             d.setOutputs(*outputs, true);
             d.answer(names(*outputs, "OUT") + ": on");
         }},
        {"off=",
         [](D &d, A a) {
             const auto outputs = parseList(a, 0, 4);
             if (!outputs)
                 return d.answer("ERROR: off=<output 0..4>");
             d.setOutputs(*outputs, false);
             d.answer(names(*outputs, "OUT") + ": off");
         }},
        {"reboot=",
         [](D &d, A a) {
             const auto action = parseOutputAction(a, true);
             if (!action)
                 return d.answer("ERROR: reboot=<outputs 0..4, comma separated>[,t<seconds>]");
             // A delay in the command wins over the TIME setting. If TIME is not a number toInt()
             // gives 0, and the outputs come back on at the next pass of the event loop.
             const int delayS = action->delayS.value_or(d.m_settings.TIME.toInt());
             const QByteArray which = names(action->outputs, "OUT");
             d.setOutputs(action->outputs, false);
             d.answer("REBOOT: " + which + " off for " + QByteArray::number(delayS) + " s");
             // The value is copied now and compared when the timer fires. If m_generation has
             // changed in between, the switching on belongs to an earlier state of the device and
             // is dropped without a message.
             const int generation = d.m_generation;
             // The timer runs long after this handler has returned, so the lambda needs its own
             // copy of the list and not a reference to the local action.
             const QList<int> outputs = action->outputs;
             // Passing the device as context object makes Qt drop the call if the device is
             // destroyed first; without it the captured reference could dangle.
             QTimer::singleShot(delayS * 1000, &d, [&d, generation, outputs, which] {
                 if (generation != d.m_generation)
                     return;
                 d.setOutputs(outputs, true);
                 // The command was answered when the outputs went off, so this later line goes out
                 // as a notice.
                 d.notice("REBOOT: " + which + " on");
             });
         }},
        {"inp4con=",
         [](D &d, A a) {
             if (!d.storeFlag(&S::INP4CON, a))
                 return;
             // Only 0 clears the counter. Sending 1, even repeatedly, leaves the count as it is.
             if (a == "0")
                 d.m_inp4Count = 0;
             d.answer(a == "1" ? "INP4CON: 1, counting pulses on INP4D"
                               : "INP4CON: 0, INP4D counter reset");
         }},
        {"upinpd=",
         [](D &d, A a) {
             // Inputs count from 0 here but from 1 in monitoron=, monitoroff= and desinpd=:
             // upinpd=0,3 means INP1D and INP4D.
             const auto inputs = parseList(a, 0, 3);
             if (!inputs)
                 return d.answer("ERROR: upinpd=<inputs 0..3, comma separated>");
             QByteArray S::*fields[] = {&S::INPD1D_UPDOWN, &S::INPD2D_UPDOWN, &S::INPD3D_UPDOWN,
                                        &S::INPD4D_UPDOWN};
             // Inputs not in the list keep their level, so one set high goes back to low only when
             // downinpd= names it or the setting is changed some other way.
             for (int i : *inputs)
                 d.store(fields[i], "1");
             d.answer("UPINPD: " + inputNamesFromZero(*inputs) + " active high");
         }},
        {"downinpd=",
         [](D &d, A a) {
             const auto inputs = parseList(a, 0, 3);
             if (!inputs)
                 return d.answer("ERROR: downinpd=<inputs 0..3, comma separated>");
             // Same order as in upinpd=; the two lists must agree or the commands would act on
             // different inputs for the same number.
             QByteArray S::*fields[] = {&S::INPD1D_UPDOWN, &S::INPD2D_UPDOWN, &S::INPD3D_UPDOWN,
                                        &S::INPD4D_UPDOWN};
             for (int i : *inputs)
                 d.store(fields[i], "0");
             d.answer("DOWNINPD: " + inputNamesFromZero(*inputs) + " active low");
         }},
        {"monitoron=",
         [](D &d, A a) {
             const auto inputs = parseList(a, 1, 4);
             if (!inputs)
                 return d.answer("ERROR: monitoron=<inputs 1..4, comma separated>");
             // Padding and cutting to exactly four characters makes the index i - 1 valid for
             // inputs 1 to 4. A stored "1" becomes "1000", and monitoron=3 then turns it into
             // "1010".
             QByteArray mask = d.m_settings.MONITOR_ONOFF.leftJustified(4, '0', true);
             for (int i : *inputs)
                 mask[i - 1] = '1';
             d.store(&S::MONITOR_ONOFF, mask);
             d.answer("MONITORON: " + names(*inputs, "INP", "D") + " monitored");
         }},
        {"monitoroff=",
         [](D &d, A a) {
             const auto inputs = parseList(a, 1, 4);
             if (!inputs)
                 return d.answer("ERROR: monitoroff=<inputs 1..4, comma separated>");
             // Brought to four characters as in monitoron=. With "1111" stored, monitoroff=2,4
             // leaves "1010".
             QByteArray mask = d.m_settings.MONITOR_ONOFF.leftJustified(4, '0', true);
             for (int i : *inputs)
                 mask[i - 1] = '0';
             d.store(&S::MONITOR_ONOFF, mask);
             d.answer("MONITOROFF: " + names(*inputs, "INP", "D") + " not monitored");
         }},
        {"adcprint=",
         [](D &d, A a) {
             if (a != "0" && a != "1" && a != "2" && a != "3")
                 return d.answer("ERROR: adcprint=0..3");
             // Stored before the branch, so switching the printout off is recorded in the settings
             // too.
             d.store(&S::ACDPRINT, a);
             if (a == "0") {
                 d.m_adcTimer.stop();
                 return d.answer("ADCPRINT: off");
             }
             // The interval is the same for 1, 2 and 3. Starting a timer that already runs begins
             // its 2 s anew.
             d.m_adcTimer.start(2000);
             d.answer("ADCPRINT: " + a + ", every 2 s");
         }},

        // Notifications
        {"vinset=",
         [](D &d, A a) {
             // The value is in hundredths of a volt, so 1250 means 12.50 V.
             if (!isDigits(a, 5))
                 return d.answer("ERROR: vinset=<voltage in hundredths of a volt>");
             d.store(&S::VIN_COMPARE, a);
             d.answer("VINSET: " + d.m_settings.VIN_COMPARE);
         }},
        {"vinhis=",
         [](D &d, A a) {
             if (!isDigits(a, 3))
                 return d.answer("ERROR: vinhis=<0..999>");
             d.store(&S::VINHIS, a);
             d.answer("VINHIS: " + d.m_settings.VINHIS);
         }},
        {"vinmon=",
         [](D &d, A a) {
             if (d.storeFlag(&S::VIN_MONITOR, a))
                 d.answer("VINMON: " + onOff(a, " (monitoring VIN)", " (not monitoring VIN)"));
         }},
        {"desanalog=",
         [](D &d, A a) {
             // Channel 0 VIN, 1 PT1000, 2..4 INP1A..INP3A; direction 0 rises above, 1 falls below.
             static const std::pair<QByteArray S::*, QByteArray S::*> channels[] = {
                 {&S::VIN_UP, &S::VIN_DOWN},
                 {&S::PT100DES_UP, &S::PT100DES_DOWN},
                 {&S::INP1ADES_UP, &S::INP1ADES_DOWN},
                 {&S::INP2ADES_UP, &S::INP2ADES_DOWN},
                 {&S::INP3ADES_UP, &S::INP3ADES_DOWN}};
             const QByteArrayList parts = a.split(':');
             // The text is everything after the second colon, so it may hold colons itself:
             // "0:1:Low: 11 V" gives "Low: 11 V". With fewer than two colons the search returns -1
             // and mid(0) is the whole argument, which the size check below refuses.
             const QByteArray text = a.mid(a.indexOf(':', a.indexOf(':') + 1) + 1);
             // The size is tested first because parts[1] does not exist when there is no colon.
             // The limit of 4 keeps the index into channels in range.
             if (parts.size() < 3 || !isDigits(parts[0], 1) || parts[0].toInt() > 4
                 || (parts[1] != "0" && parts[1] != "1") || text.isEmpty())
                 return d.answer("ERROR: desanalog=<channel 0..4>:<0 rises above|1 falls below>:<text>");
             const auto &[up, down] = channels[parts[0].toInt()];
             QByteArray S::*field = parts[1] == "0" ? up : down;
             d.store(field, text);
             // The text is read back from the setting, so the answer shows what was stored and not
             // merely what was sent.
             d.answer("DESANALOG " + parts[0] + ":" + parts[1] + ": " + d.m_settings.*field);
         }},
        {"desinpd=",
         [](D &d, A a) {
             static const std::pair<QByteArray S::*, QByteArray S::*> inputs[] = {
                 {&S::INPD1DES_H, &S::INPD1DES_L},
                 {&S::INPD2DES_H, &S::INPD2DES_L},
                 {&S::INPD3DES_H, &S::INPD3DES_L},
                 {&S::INPD4DES_H, &S::INPD4DES_L}};
             const QByteArrayList parts = a.split(':');
             const QByteArray text = a.mid(a.indexOf(':', a.indexOf(':') + 1) + 1);
             // Inputs count from 1, so 0 has to be refused or the index below would be -1.
             if (parts.size() < 3 || !isDigits(parts[0], 1) || parts[0].toInt() < 1
                 || parts[0].toInt() > 4 || (parts[1] != "0" && parts[1] != "1") || text.isEmpty())
                 return d.answer("ERROR: desinpd=<input 1..4>:<0 high|1 low>:<text>");
             const auto &[high, low] = inputs[parts[0].toInt() - 1];
             // State 0 is high and 1 is low, the reverse of the levels that upinpd= and downinpd=
             // store. "1:1:Door open" therefore puts "Door open" into INPD1DES_L.
             QByteArray S::*field = parts[1] == "0" ? high : low;
             d.store(field, text);
             d.answer("DESINPD " + parts[0] + ":" + parts[1] + ": " + d.m_settings.*field);
         }},

        // General
        {"code=",
         [](D &d, A a) {
             if (!isValidCode(a))
                 return d.answer("ERROR: the code is 1 to 4 digits");
             d.store(&S::CODE, a);
             // The code is held both in the settings and in the options; updating just one would
             // leave the two disagreeing.
             d.m_options.code = a;
             d.answer("CODE: changed");
         }},
        {"name=",
         [](D &d, A a) {
             if (a.isEmpty())
                 return d.answer("ERROR: name=<text>");
             d.store(&S::NAME, a);
             d.answer("NAME: " + d.m_settings.NAME);
         }},
        {"httpver=",
         [](D &d, A a) {
             if (d.storeFlag(&S::HTTPVER, a))
                 d.answer(a == "1" ? "HTTPVER: 1.1" : "HTTPVER: 1.0");
         }},
        {"httpurl=",
         [](D &d, A a) {
             if (a.isEmpty())
                 return d.answer("ERROR: httpurl=<url>");
             d.store(&S::HTTPURL, a);
             d.answer("HTTPURL: " + d.m_settings.HTTPURL);
         }},
        {"httpautosend=",
         [](D &d, A a) {
             if (!isDigits(a, 6))
                 return d.answer("ERROR: httpautosend=<seconds, 0 off>");
             // Going through a number drops leading zeros: "0060" is stored as "60" and "000" as
             // "0", the form httpautosend? compares with. Six digits fit an int.
             d.store(&S::HTTPAUTOSEND, QByteArray::number(a.toInt()));
             d.answer("HTTPAUTOSEND: " + d.m_settings.HTTPAUTOSEND);
         }},
        {"settingsreset=",
         [](D &d, A a) {
             if (a != "0" && a != "1")
                 return d.answer("ERROR: send 0 or 1");
             // This only sets the flag. The settings stay as they are here, unlike with
             // settingsseret, which resets them at once.
             d.m_resetAfterRebootCounter = a == "1";
             d.answer(a == "1" ? "SETTINGSRESET: 1, defaults after the reboot counter runs out"
                               : "SETTINGSRESET: 0, settings kept");
         }},
        {"settingsseret",
         [](D &d, A) {
             d.resetSettings();
             d.answer("SETTINGS: factory defaults restored");
         }},
        {"restart",
         [](D &d, A) {
             // Answered first, so that the line goes out before restart() changes the state of the
             // device.
             d.answer("RESTART: restarting");
             d.restart();
         }},
        {"upgrade",
         [](D &d, A) { d.answer("UPGRADE: no upgrade mode in the simulator, staying in normal mode"); }},

        // GSM
        {"pin=",
         [](D &d, A a) {
             // isDigits() sets only an upper limit, so the exact length is checked separately. The
             // PIN is stored as text, which keeps leading zeros: "0042" stays "0042".
             if (a.size() != 4 || !isDigits(a, 4))
                 return d.answer("ERROR: the PIN is 4 digits");
             d.store(&S::PIN, a);
             d.answer("PIN: changed");
         }},
        {"confirm=",
         [](D &d, A a) {
             if (d.storeFlag(&S::CONFIRM, a))
                 d.answer("CONFIRM: " + onOff(a, " (SMS after reboot, on, off)", " (no SMS)"));
         }},
        {"gprsstart",
         [](D &d, A) {
             // Kept outside the settings; in this table it decides whether httpsend succeeds.
             d.m_gprsUp = true;
             d.answer("GPRS: connected, IP 10.64.12.7");
         }},
        {"gprsstop",
         [](D &d, A) {
             d.m_gprsUp = false;
             d.answer("GPRS: disconnected");
         }},
        {"gprsapn=",
         [](D &d, A a) {
             if (a.isEmpty())
                 return d.answer("ERROR: gprsapn=\"apn\",\"user\",\"password\"");
             // Only an empty value is refused. The rest is stored whole, with its quotes and
             // commas, and is not split into its three parts.
             d.store(&S::GPRSAPN, a);
             d.answer("GPRSAPN: changed");  // the answer does not repeat the password
         }},
        {"cusd=",
         [](D &d, A a) {
             if (a.isEmpty())
                 return d.answer("ERROR: cusd=<operator code>");
             // A canned reply: the code is echoed and the balance is the same for any code.
             d.answer("CUSD: " + a + ": Your balance is 12.34, valid until 2030.12.31");
         }},

        // Numbers and calls
        {"number=",
         [](D &d, A a) {
             const qsizetype colon = a.indexOf(':');
             const QByteArray position = a.left(colon);
             const QByteArray number = a.mid(colon + 1);
             // An empty number is valid and clears the position. A lone "+" is not, since nothing
             // is left after the sign for isDigits().
             const bool numberOk = number.isEmpty()
                                   || (number.size() <= NumberLimit
                                       && isDigits(number.startsWith('+') ? number.mid(1) : number,
                                                   NumberLimit));
             if (colon < 0 || !isDigits(position, 1) || position.toInt() < 1 || position.toInt() > 4
                 || !numberOk)
                 return d.answer("ERROR: number=<position 1..4>:<+digits, empty clears>");
             // Positions count from 1 and the list from 0, so "2:+48111222333" is written to index
             // 1. The numbers are not fields of TSettings, so store() does not apply to them.
             d.m_numbers[position.toInt() - 1] = number;
             // The explicit QByteArray gives both branches of the conditional the same type; with
             // a bare literal the conversion would be ambiguous.
             d.answer("NUMBER " + position + ": " + (number.isEmpty() ? QByteArray("cleared") : number));
         }},
        {"acnumber=",
         [](D &d, A a) {
             // The size test comes first so that a[0] is read only when there is exactly one
             // character.
             if (a.size() != 1 || a[0] < '1' || a[0] > '4')
                 return d.answer("ERROR: acnumber=<1..4>");
             d.store(&S::ACNUMBER, a);
             d.answer("ACNUMBER: " + a);
         }},
        {"call=",
         [](D &d, A a) {
             // The argument has an "=" of its own: for "reboot=0,t5" the kind is "reboot" and the
             // rest is "0,t5". Without one eq is -1, and with nothing before it eq is 0; both are
             // refused by eq > 0.
             const qsizetype eq = a.indexOf('=');
             const QByteArray kind = a.left(eq);
             const bool ok = eq > 0
                             && ((kind == "reboot" && parseOutputAction(a.mid(eq + 1), true))
                                 || ((kind == "on" || kind == "off")
                                     && parseOutputAction(a.mid(eq + 1), false)));
             if (!ok)
                 return d.answer(
                     "ERROR: call=reboot=<outputs>,t<seconds> | call=on=<outputs> | call=off=<outputs>");
             // The parsing above only checks the form. The text is stored as sent and no output is
             // switched now.
             d.store(&S::CALL_FUNCTION, a);
             d.answer("CALL: " + d.m_settings.CALL_FUNCTION);
         }},
    };
    return table;
}
