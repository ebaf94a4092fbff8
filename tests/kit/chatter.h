// A device that talks by itself, as the Pelmora does with its periodic
// printout: a reading line every few hundred milliseconds from the event
// loop, while the test types, clicks and answers boxes.
#pragma once

#include "pty_device.h"

#include <QTimer>

class Chatter {
public:
    explicit Chatter(PtyDevice *device, int periodMs = 150) : device_(device)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (device_)
                device_->write("VIN=12.3 PT1000=21.5\r\n");  // nothing once it has hung up
            ++lines_;
        });
        timer_.start(periodMs);
    }
    // Talks through another device from now on (the port came back as a new one).
    void talkThrough(PtyDevice *device) { device_ = device; }
    int lines() const { return lines_; }

private:
    PtyDevice *device_;
    QTimer timer_;
    int lines_ = 0;
};
