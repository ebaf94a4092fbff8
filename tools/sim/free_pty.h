// A pseudo-terminal whose slave a serial program can open at once.
//
// A serial program that closes a port keeps its lock file, named after the
// port, until just after the port is closed. In that moment the terminal's
// number is already free, and the next terminal opened on the machine gets
// it while the name still reads as locked: a program that opens it then is
// refused. Such a terminal is held aside while another one is opened.
#pragma once

#include <QByteArray>

#include <termios.h>

// Like openpty: master and slave descriptors and the slave's path. False
// (errno set) when no terminal can be opened. When every terminal tried
// reads as locked, the last one is kept, and opening it reports why.
bool openFreePty(int &master, int &slave, QByteArray &name, const termios *settings);
