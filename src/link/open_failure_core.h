// What a failed open of a Windows COM port means to the user, as a pure
// mapping from the kind of failure to the advice.
#pragma once

#include <QString>

enum class OpenError {
    NotFound,  // no such port
    Denied,    // access denied
    Other,
};

// The advice for `port` ("COM3") that could not be opened; `systemReason`
// is Windows' own text, kept where the cause is not known.
QString windowsOpenFailure(const QString &port, OpenError error, const QString &systemReason);
