// The settings frame a device would send. QtCore only.
#pragma once

#include "decode/settings_core.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>

// A settings frame with the given fields by name ("NAME", "PIN", ...), the
// others empty; the access parameters, unless given, three empty values
// (the program fills its edits only from a frame that holds all three).
inline QByteArray settingsFrame(const QHash<QByteArray, QByteArray> &values)
{
    QByteArrayList fields;
    for (const SettingsField &field : SettingsFields)
        fields << values.value(field.name, field.name == QByteArrayView("GPRSAPN") ? R"("","","")" : "");
    return '*' + fields.join('\x1E') + "####\r\n";
}
