// What pelmora-cli needs of the system it runs on: its terminal, and who may
// read a file.
#pragma once

#include <QString>

#include <cstdio>
#include <functional>
#include <optional>

// Standard output passes the bytes as written, with no line-end conversion.
void setUpStandardOutput();
// Whether stream (stdin or stderr) is a terminal that a person uses.
bool isTerminal(FILE *stream);
// Shows or hides what is typed on the terminal of stdin.
void setTerminalEcho(bool on);

// Who other than the owner may read the file at path ("mode 0644", or the
// accounts its access list names): empty when nobody; nullopt when the file
// cannot be examined.
std::optional<QString> othersWhoMayRead(const QString &path);
// How to make the file at path its owner's only.
QString ownerOnlyHint(const QString &path);

// Whether the serial port is there (a device plugged in), opened or not.
bool portPresent(const QString &port);

// From now on Ctrl+C, and a request to end (SIGTERM; on Windows Ctrl+Break
// or the console closed), run stop from the event loop instead of ending
// the program; an empty stop brings the usual ending back.
void onInterrupt(const std::function<void()> &stop);
