// A device that talks by itself: a reading line every few hundred
// milliseconds, as the device's periodic printout sends, while the test
// types and clicks. The lines hold no marker character, so the frame last
// received stays the one the console ends in.
#pragma once

#include "pty_device.h"

#include <QObject>
#include <QTimer>

class Talker : public QObject {
public:
    explicit Talker(PtyDevice &device, int periodMs = 150)
    {
        QObject::connect(&timer_, &QTimer::timeout, this, [this, &device] {
            device.write("VIN=1234 PT=215 INP1A=0 n=" + QByteArray::number(++lines) + "\r\n");
        });
        timer_.start(periodMs);
    }
    void stop() { timer_.stop(); }
    int lines = 0;

private:
    QTimer timer_;
};
