#include "sim/free_pty.h"

#include <QSerialPort>

#include <pty.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int Tries = 16;

// Opened and closed as the program opens it: lock file and all.
bool openableNow(const QByteArray &path)
{
    QSerialPort port(QString::fromLocal8Bit(path));
    if (!port.open(QIODevice::ReadWrite))
        return false;
    port.close();
    return true;
}

}  // namespace

bool openFreePty(int &master, int &slave, QByteArray &name, const termios *settings)
{
    std::vector<std::pair<int, int>> aside;  // held so that openpty hands out other numbers
    bool opened = false;
    for (int i = 0; i < Tries; ++i) {
        if (opened)
            aside.emplace_back(master, slave);
        char path[256] = {};
        if (::openpty(&master, &slave, path, settings, nullptr) != 0) {
            if (!opened)
                return false;
            std::tie(master, slave) = aside.back();  // the last one opened is kept
            aside.pop_back();
            break;
        }
        opened = true;
        name = path;
        if (openableNow(name))
            break;
    }
    for (const auto &[m, s] : aside) {
        ::close(m);
        ::close(s);
    }
    return true;
}
