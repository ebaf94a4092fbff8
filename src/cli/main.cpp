// pelmora-cli: the Pelmora from scripts. The command line, its errors and
// the exit codes.
#include "cli/commands.h"
#include "cli/platform.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>

#include <cstdio>

using namespace Qt::StringLiterals;

// Turns the arguments into a CliOptions, a command name and that command's own arguments, then
// hands them to listPorts or runDeviceCommand and returns their result as the process's exit code.
// Checks run from general to specific: the syntax, help and version, the option numbers, the
// command with its argument count, and last the port. A failed check throws CliError, as the
// commands may, and the one handler at the end of main prints it and returns its code. The help
// text below repeats by hand the commands, options and exit codes, so a change to those in code
// has to be made here too.
static const char Description[] =
    "The Pelmora GSM controller from the command line.\n"
    "\n"
    "Commands:\n"
    "  ports                 the serial ports, with what the system knows of each\n"
    "  state [--with-secrets]\n"
    "                        the settings (by name), the input states and the numbers\n"
    "  save FILE             a device profile, as PelmoraTools' Profile > Save writes it\n"
    "                        (\"-\" for standard output)\n"
    "  compare FILE          the fields where the profile and the device differ\n"
    "  apply FILE [--with-secrets] [--dry-run]\n"
    "                        sends the lines for the fields that differ, one at a time,\n"
    "                        and confirms them by reading the settings back; the code\n"
    "                        and PIN only with --with-secrets\n"
    "  send LINE             one command line; prints the device's answer\n"
    "  monitor [--every S] [--count N]\n"
    "                        input-state readings as CSV rows, until N rows or Ctrl+C\n"
    "  provision FILE [--count N]\n"
    "                        a station: applies the profile to the device on the port\n"
    "                        and reads it back, prints one line for it, waits for it\n"
    "                        to go and the next to come on the port, and so on, until\n"
    "                        N devices or Ctrl+C; with --json one JSON object a line\n"
    "\n"
    "Every command but ports needs --port. The device's code comes from\n"
    "--code-file (readable by its owner only), from PELMORA_CODE, or on a\n"
    "terminal from a prompt; it is sent only when the device asks for it.\n"
    "\n"
    "Exit codes:\n"
    "  0  done (also --dry-run)\n"
    "  1  differences found (compare), or not every line confirmed (apply),\n"
    "     or not every device provisioned (provision)\n"
    "  2  usage error, or no usable code\n"
    "  3  the port cannot be opened or was lost (provision: only for the first\n"
    "     device; later ports that fail are said on the device's line)\n"
    "  4  the code was refused, or the device did not answer in time (provision:\n"
    "     said on the device's line)\n"
    "  5  a bad or missing profile file (compare, apply, provision); nothing was sent";

static void printError(const CliError &error)
{
    // Only the message gets the program's name in front; a hint follows on a line of its own.
    // Errors go to stderr, which keeps them out of output that a script reads from stdout.
    QString text = u"pelmora-cli: "_s + error.message + u'\n';
    if (!error.hint.isEmpty())
        text += error.hint + u'\n';
    std::fputs(text.toLocal8Bit().constData(), stderr);
}

// The number of an option, or a usage error.
static double numberOf(const QCommandLineParser &parser, const QString &name, double min)
{
    bool ok = false;
    const double value = parser.value(name).toDouble(&ok);
    // The user's text is filled in last, because an earlier arg() would let a "%2" typed there be
    // taken for a placeholder. With --every 0 the message reads "--every wants a number of at
    // least 0.1, not 0".
    if (!ok || value < min)
        throw CliError{ExitUsage, u"--%1 wants a number of at least %2, not %3"_s.arg(name).arg(min).arg(
                                      parser.value(name))};
    return value;
}

int main(int argc, char *argv[])
{
    // Comes before anything is printed, so that help and version text also pass through the stream
    // as set up here.
    setUpStandardOutput();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"pelmora-cli"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(PELMORA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Options with a value name take a value, the others are plain flags. The parser accepts each
    // of them with whichever command is given; the descriptions say which command uses it.
    parser.addOptions({
        {u"port"_s, u"The device's serial port."_s, u"PORT"_s},
        {u"code-file"_s, u"Read the device's code from FILE (its first line)."_s, u"FILE"_s},
        {u"json"_s, u"Print one JSON document for scripts."_s},
        {u"with-secrets"_s,
         u"state: show the code, PIN and GPRS password; apply, provision: send them too."_s},
        {u"dry-run"_s, u"apply: list the lines and send nothing."_s},
        {u"every"_s, u"monitor: read the inputs every S seconds (1)."_s, u"S"_s, u"1"_s},
        {u"count"_s, u"monitor: stop after N rows; provision: after N devices."_s, u"N"_s, u"0"_s},
    });
    parser.addPositionalArgument(u"command"_s,
                                 u"ports, state, save, compare, apply, send, monitor or provision."_s);
    try {
        // parse() only reports a failure, where process() would print the error and exit by itself
        // with its own code. That keeps usage errors at exit code 2, but leaves help and version
        // to be handled here.
        if (!parser.parse(app.arguments()))
            throw CliError{ExitUsage, parser.errorText(), u"See pelmora-cli --help."_s};
        // addHelpOption also registers --help-all but returns only the --help option, hence the
        // lookup by name. Both are answered before a command is required.
        if (parser.isSet(help) || parser.isSet(u"help-all"_s)) {
            std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
            return ExitDone;
        }
        // showVersion prints and ends the process itself, so nothing after it runs.
        if (parser.isSet(version))
            parser.showVersion();
        CliOptions options;
        options.port = parser.value(u"port"_s);
        options.codeFile = parser.value(u"code-file"_s);
        options.json = parser.isSet(u"json"_s);
        options.withSecrets = parser.isSet(u"with-secrets"_s);
        options.dryRun = parser.isSet(u"dry-run"_s);
        // Both numbers are checked whatever the command: "state --every 0" is a usage error too.
        options.every = numberOf(parser, u"every"_s, 0.1);
        // The conversion drops a fraction, so --count 2.9 stops after 2.
        options.count = int(numberOf(parser, u"count"_s, 0));

        QStringList args = parser.positionalArguments();
        if (args.isEmpty())
            throw CliError{ExitUsage, u"no command given"_s, u"See pelmora-cli --help."_s};
        // Taking the command off leaves only its own arguments in args, which is what argCounts
        // counts.
        const QString command = args.takeFirst();
        static const QHash<QString, int> argCounts = {
            {u"ports"_s, 0}, {u"state"_s, 0}, {u"save"_s, 1},    {u"compare"_s, 1},
            {u"apply"_s, 1}, {u"send"_s, 1},  {u"monitor"_s, 0}, {u"provision"_s, 1}};
        // Has to come before the count check, since value() gives 0 for an unknown name and a
        // mistyped command without arguments would pass.
        if (!argCounts.contains(command))
            throw CliError{ExitUsage, u"unknown command %1"_s.arg(command),
                           u"See pelmora-cli --help."_s};
        // The count must match exactly: "save" alone has 0 instead of 1, and a line for send that
        // contains spaces must be quoted in the shell to arrive as one argument.
        if (args.size() != argCounts.value(command))
            throw CliError{ExitUsage,
                           u"%1 wants %2 argument(s), not %3"_s.arg(command)
                               .arg(argCounts.value(command))
                               .arg(args.size()),
                           u"See pelmora-cli --help."_s};
        // Leaves before the port check, as listing the ports needs none.
        if (command == u"ports")
            return listPorts(options);
        if (options.port.isEmpty())
            throw CliError{ExitUsage, u"%1 wants --port PORT"_s.arg(command),
                           u"pelmora-cli ports lists the ports."_s};
        return runDeviceCommand(command, args, options);
    } catch (const CliError &error) {
        printError(error);
        return error.code;
    }
}
