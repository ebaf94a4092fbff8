#include "rig.h"

#include "link/lazserial.h"

#include <QTest>

Rig::Rig()
{
    form.show();
    QCoreApplication::processEvents();
}

QByteArray Rig::open()
{
    QCoreApplication::processEvents();
    form.ComBox->setCurrentText(device.path());
    form.OpenComBtn->click();
    return device.read(StateRequestBytes.size());
}

bool Rig::deviceSays(QByteArrayView bytes)
{
    const qsizetype before = form.Memo->bytes().size();
    device.write(bytes);
    return QTest::qWaitFor([&] { return form.Memo->bytes().size() >= before + bytes.size(); }, 3000);
}
