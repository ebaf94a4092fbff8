/*
 * Builds the command lines for the device, and reads lines and answers for what they mean. The
 * one-value builders take their text as given; rangeProblem and holdsLineBreak are separate tests,
 * to be run before them. For a line that is sent, readBackRequests names the frames it changes and
 * laterReadBack those to ask for after a delay, both going by commandWord. The only state carried
 * from call to call is the unfinished line in ErrorLines.
 */
#include "pages/command_lines_core.h"

#include "decode/settings_core.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

QByteArray numberList(const QList<int> &numbers)
{
    QByteArray list;
    for (int n : numbers) {
        if (!list.isEmpty())
            list += ',';
        list += QByteArray::number(n);
    }
    return list;
}

QByteArray withDelay(QByteArrayView list, QByteArrayView delay)
{
    QByteArray line = list.toByteArray();
    if (!delay.isEmpty())
        line += ",t" + delay.toByteArray();
    return line;
}

QByteArray outputSwitchLine(int output, bool on)
{
    return (on ? "on=" : "off=") + QByteArray::number(output) + '\r';
}

QList<QByteArray> inputListLines(QByteArrayView onWord, QByteArrayView offWord,
                                 const QList<bool> &checked, int firstNumber)
{
    QList<int> on, off;
    // With firstNumber 1 and the first and third boxes checked, on becomes 1, 3 and off becomes 2,
    // 4.
    for (int i = 0; i < checked.size(); ++i)
        (checked[i] ? on : off).append(firstNumber + i);
    QList<QByteArray> lines;
    if (!on.isEmpty())
        lines << onWord.toByteArray() + numberList(on) + "\r\n";
    if (!off.isEmpty())
        lines << offWord.toByteArray() + numberList(off) + "\r\n";
    return lines;
}

QByteArray vinmonLine(bool on)
{
    return on ? "vinmon=1\r\n" : "vinmon=0\r\n";
}

QByteArray notificationTextLine(QByteArrayView prefix, int first, int choice, QByteArrayView text)
{
    return prefix.toByteArray() + QByteArray::number(first) + ':' + QByteArray::number(choice) + ':'
           + text.toByteArray() + "\r\n";
}

QStringList callResponseGaps(int choice, const QList<int> &outputs, QByteArrayView delay)
{
    // The gaps are collected rather than stopping at the first: choice -1 without outputs names
    // two. The delay matters for reboot alone.
    QStringList gaps;
    if (choice < 0 || choice > 2)
        gaps << QCoreApplication::translate("CommandLines", "choose reboot, on or off");
    if (outputs.isEmpty())
        gaps << QCoreApplication::translate("CommandLines", "tick at least one output");
    if (choice == 0 && !allDigits(delay))
        gaps << QCoreApplication::translate("CommandLines", "enter the reboot delay in whole seconds");
    return gaps;
}

std::optional<QByteArray> callResponse(int choice, const QList<int> &outputs, QByteArrayView delay)
{
    // Asking the same function that words the gaps keeps message and command in step. Past this
    // point choice is 0, 1 or 2, so what is neither reboot nor 1 below is "off=".
    if (!callResponseGaps(choice, outputs, delay).isEmpty())
        return std::nullopt;
    const QByteArray list = numberList(outputs);
    if (choice == 0)
        return CallWord.toByteArray() + "reboot=" + withDelay(list, delay);
    return CallWord.toByteArray() + (choice == 1 ? "on=" : "off=") + list;
}

QByteArray gprsapnValue(QByteArrayView apn, QByteArrayView user, QByteArrayView password)
{
    return '"' + apn.toByteArray() + "\",\"" + user.toByteArray() + "\",\"" + password.toByteArray()
           + '"';
}

QByteArray gprsapnLine(QByteArrayView apn, QByteArrayView user, QByteArrayView password)
{
    return "gprsapn=" + gprsapnValue(apn, user, password) + "\r\n";
}

QString urlTemplate()
{
    return QString::fromLatin1(UrlHost) + u"/update?key="_s;
}

QString urlBase(const QString &url)
{
    // The "?" or "&" before the word keeps a parameter such as "monkey=" from being taken for the
    // key; the cut falls just after the "=".
    static const QRegularExpression key(u"[?&]key="_s);
    if (const QRegularExpressionMatch found = key.match(url); found.hasMatch())
        return url.left(found.capturedEnd());
    static const QRegularExpression query(u"[?&]"_s);
    // indexOf gives -1 without a query, and left(-1) returns the whole string.
    const QString server = url.left(url.indexOf(query));  // all of it when there is no query
    return server.trimmed().isEmpty() ? urlTemplate() : server + u"?key="_s;
}

QByteArray urlField(int field, int sensor)
{
    return "&field" + QByteArray::number(field) + "=#" + QByteArray::number(sensor);
}

bool hasUrlField(const QString &url, int field)
{
    static const QRegularExpression fields(u"[?&]field(-?\\d+)="_s);
    // Comparing as numbers makes "field07=" match 7; digits too large for an int give nullopt,
    // which equals no field.
    for (const QRegularExpressionMatch &found : fields.globalMatch(url))
        if (wholeNumber(found.captured(1)) == field)
            return true;
    return false;
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? std::optional<int>(n) : std::nullopt;
}

static constexpr QByteArrayView HttpurlWord = "httpurl=";

QByteArrayView httpurlValue(QByteArrayView url)
{
    // The result is a view into the caller's bytes, so it must not outlive them.
    return url.startsWith(HttpurlWord) ? url.sliced(HttpurlWord.size()) : url;
}

QByteArray httpurlLine(QByteArrayView url)
{
    return HttpurlWord.toByteArray() + httpurlValue(url).toByteArray() + "\r\n";
}

bool holdsLineBreak(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

static bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Copies the text character by character and handles each run of line breaks as one piece.
// "a\r\nb\n" becomes "a b": the run after "a" has text on both sides and leaves a space, the last
// one leaves nothing. A cursor at 3, before "b", moves to 2.
QString oneLine(QStringView text, qsizetype *cursor)
{
    QString line;
    line.reserve(text.size());
    // -1 means that the cursor has no place in the result yet; the first place found is kept.
    qsizetype movedCursor = cursor ? -1 : 0;
    for (qsizetype i = 0; i < text.size();) {
        if (cursor && movedCursor < 0 && i >= *cursor)
            movedCursor = line.size();
        if (!isLineBreak(text[i])) {
            line += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isLineBreak(text[end]))
            ++end;
        // False for a run at the start, where line is still empty, and for one that reaches the
        // end of the text.
        const bool between = !line.isEmpty() && end < text.size();
        if (between)
            line += u' ';
        if (cursor && movedCursor < 0 && *cursor < end)
            movedCursor = line.size();  // inside the run: after its space, if any
        i = end;
    }
    // A cursor at the end of the text is not met in the loop and goes to the end of the result.
    if (cursor)
        *cursor = movedCursor < 0 ? line.size() : movedCursor;
    return line;
}

static QByteArray valueLine(QByteArrayView word, QByteArrayView value)
{
    return word.toByteArray() + value.toByteArray() + "\r\n";
}

QByteArray nameLine(QByteArrayView name)
{
    return valueLine("name=", name);
}

QByteArray pinLine(QByteArrayView pin)
{
    return valueLine("pin=", pin);
}

QByteArray codeLine(QByteArrayView code)
{
    return valueLine("code=", code);
}

QByteArray acnumberLine(QByteArrayView count)
{
    return valueLine("acnumber=", count);
}

QByteArray httpautosendLine(QByteArrayView seconds)
{
    return valueLine("httpautosend=", seconds);
}

QByteArray vinsetLine(QByteArrayView value)
{
    return valueLine("vinset=", value);
}

QByteArray vinhisLine(QByteArrayView value)
{
    return valueLine("vinhis=", value);
}

QByteArray numberLine(int position, QByteArrayView number)
{
    return "number=" + QByteArray::number(position) + ':' + number.toByteArray() + "\r\n";
}

// --- Ranges ----------------------------------------------------------------------

QString rangeProblem(QByteArrayView value, const ValueRange &range, const QString &what, bool secret)
{
    // The leading space belongs to the quoted value, so that a secret leaves no gap in the
    // sentence.
    const QString shown = secret ? QString() : u" \"%1\""_s.arg(QString::fromUtf8(value));
    // With digits set, min and max are ignored and the length counts: for PinRange "0042" passes
    // and "42" does not.
    if (range.digits > 0) {
        if (value.size() == range.digits && allDigits(value))
            return {};
        return QCoreApplication::translate("CommandLines", "The %1%2 must be %n digits.", nullptr,
                                           range.digits)
            .arg(what, shown);
    }
    // ok stays false when allDigits refuses the value or it overflows 64 bits, so the 0 in n
    // cannot pass for a typed zero in a range that starts at 0.
    bool ok = false;
    const qint64 n = allDigits(value) ? value.toLongLong(&ok) : 0;
    if (ok && n >= range.min && n <= range.max)
        return {};
    return QCoreApplication::translate("CommandLines", "The %1%2 must be a whole number from %3 to %4.")
        .arg(what, shown)
        .arg(range.min)
        .arg(range.max);
}

// --- What a line changes on the device --------------------------------------------

QByteArrayView lineBody(QByteArrayView line)
{
    // Takes off every CR and LF at the end, not just one pair; the bytes themselves stay as they
    // are, since only the view shrinks.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// The line's command word in lower case: up to and including "=", or the
// whole line without its line end.
static QByteArray commandWord(QByteArrayView line)
{
    line = lineBody(line);
    // The first "=" decides: "call=reboot=0,2,t3" gives "call=", a stored setting, and not
    // "reboot=", which would switch outputs now.
    const qsizetype eq = line.indexOf('=');
    return (eq < 0 ? line : line.first(eq + 1)).toByteArray().toLower();
}

QList<QByteArray> readBackRequests(QByteArrayView line)
{
    static const QByteArrayList SettingsWords = {
        "name=",       "pin=",       "code=",    "acnumber=", "httpautosend=", "vinset=",   "vinhis=",
        "vinmon=",     "httpver=",   "httpurl=", "confirm=",  "upinpd=",       "downinpd=", "monitoron=",
        "monitoroff=", "desanalog=", "desinpd=", "call=",     "gprsapn=",      "inp4con=",  "adcprint="};
    const QByteArray word = commandWord(line);
    if (word == "on=" || word == "off=" || word == "reboot=")
        return {InputStateRequest};
    if (word == "number=")
        return {NumbersRequest};
    if (word == "settingsseret")  // the factory defaults
        return {SettingsRequest, NumbersRequest};
    if (SettingsWords.contains(word))
        return {SettingsRequest};
    // The requests themselves end here too, so reading back does not set off another read-back. So
    // does "restart", which laterReadBack handles.
    return {};
}

std::optional<QByteArray> requestOf(QByteArrayView line)
{
    // The whole body is compared, not just the command word, so "numread=2" is no request. What is
    // returned is the constant's own spelling with CR LF.
    for (const char *request : {InputStateRequest, SettingsRequest, NumbersRequest})
        if (lineBody(line).compare(lineBody(request), Qt::CaseInsensitive) == 0)
            return QByteArray(request);
    return std::nullopt;
}

std::optional<LaterReadBack> laterReadBack(QByteArrayView line, QByteArrayView deviceDelay)
{
    const QByteArray word = commandWord(line);
    if (word == "restart")
        return LaterReadBack{RestartSeconds, {InputStateRequest, SettingsRequest, NumbersRequest}};
    if (word != "reboot=")
        return std::nullopt;
    const QByteArrayView text = lineBody(line);
    // In "reboot=0,2,t5" the last ",t" is at 10, and the text from 12 on is the delay "5".
    const qsizetype t = text.lastIndexOf(",t");
    const QByteArrayView delay = t < 0 ? deviceDelay : text.sliced(t + 2);
    // Five digits at most keep toInt within range. Without a usable delay there is no time to wait
    // for, and no later request is given.
    if (!allDigits(delay) || delay.size() > 5)
        return std::nullopt;
    return LaterReadBack{delay.toInt(), {InputStateRequest}};
}

// --- The device's answers ------------------------------------------------------

bool isErrorLine(QByteArrayView line)
{
    // One word with a colon may stand before ERROR, as in "HTTPSEND: ERROR, ..."; other text
    // before it, or a longer word such as "ERRORS", does not match.
    static const QRegularExpression error(u"^\\s*(\\w+:\\s*)?ERROR\\b"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    return error.match(QString::fromUtf8(line)).hasMatch();
}

// line_ keeps the unfinished line between calls: "ERR" returns nothing, and a following "OR:
// x\r\n" returns "ERROR: x". CR ends the line and the LF after it ends an empty one, which is no
// error.
QList<QByteArray> ErrorLines::append(QByteArrayView bytes)
{
    QList<QByteArray> errors;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') {
            // Bytes beyond MaxLine are dropped until the line ends, which bounds the memory;
            // isErrorLine still finds its word, as it looks at the start.
            if (line_.size() < MaxLine)
                line_ += c;
            continue;
        }
        if (isErrorLine(line_))
            errors << line_;
        line_.clear();
    }
    return errors;
}
