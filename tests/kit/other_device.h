// Simulator options for a device set up otherwise than the simulator's
// defaults.
#pragma once

#include <QStringList>

// A device set up differently in every field a profile sets, and in a few
// it only compares.
inline const QStringList OtherDevice = [] {
    using namespace Qt::StringLiterals;
    return QStringList{
        u"--code"_s, u"4321"_s,
        u"--set"_s,  u"NAME=Barn"_s,
        u"--set"_s,  u"PIN=2222"_s,
        u"--set"_s,  u"ACNUMBER=4"_s,
        u"--set"_s,  u"GPRSAPN=\"apn.b\",\"bob\",\"pw\""_s,
        u"--set"_s,  u"HTTPURL=b.example.org/u?k=9"_s,
        u"--set"_s,  u"HTTPAUTOSEND=30"_s,
        u"--set"_s,  u"VIN_COMPARE=1000"_s,
        u"--set"_s,  u"VINHIS=20"_s,
        u"--set"_s,  u"INPD1DES_H=b1h"_s,
        u"--set"_s,  u"INPD1DES_L=b1l"_s,
        u"--set"_s,  u"INPD2DES_H=b2h"_s,
        u"--set"_s,  u"INPD2DES_L=b2l"_s,
        u"--set"_s,  u"INPD3DES_H=b3h"_s,
        u"--set"_s,  u"INPD3DES_L=b3l"_s,
        u"--set"_s,  u"INPD4DES_H=b4h"_s,
        u"--set"_s,  u"INPD4DES_L=b4l"_s,
        u"--set"_s,  u"VIN_UP=bu"_s,
        u"--set"_s,  u"VIN_DOWN=bd"_s,
        u"--set"_s,  u"number1=+1111"_s,
        u"--set"_s,  u"number2="_s,
        u"--set"_s,  u"number3=+3333"_s,
        u"--set"_s,  u"number4=+4444"_s,
        u"--set"_s,  u"CONFIRM=1"_s,
        u"--set"_s,  u"VERSION=HW 2.0 SW 2.0"_s,
    };
}();
