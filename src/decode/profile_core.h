// Device profiles: a device's 42 settings and its four telephone numbers in
// a JSON file, the comparison of two such sets, and the command lines that
// make a device take a profile's values.
//
//   settings frame + number list -> TProfile -> writeProfile -> file
//   file -> readProfile -> TProfile -> compareProfiles(wanted, device)
//   -> one row per field and number, with the line that sets it
#pragma once

#include "decode/settings_core.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

inline constexpr char ProfileFormatName[] = "pelmora-device-profile";
inline constexpr int ProfileFormatVersion = 2;
inline constexpr int ProfileNumberCount = 4;  // telephone positions 1 to 4

struct TProfile {
    TSettings settings;
    std::array<QByteArray, ProfileNumberCount> numbers;  // position 1 first; empty when free
};

// What the file says besides the values.
struct ProfileInfo {
    QString program;  // "PelmoraTools 1.42"
    QString saved;    // ISO 8601
};

// A profile from the device's last frames: a field the frame carried as one
// space (an empty one) becomes empty; numbers beyond the fourth are dropped.
TProfile profileFromDevice(const TSettings &settings, const QList<QByteArray> &numberFields);

// The file's text: indented JSON, the record's fields in frame order. A
// value is its text where its bytes are UTF-8; a byte that is not is
// written as the escape "\udc80" to "\udcff" (for 0x80 to 0xFF), so that
// every byte comes back. Version 1 files, whose characters are the bytes
// (Latin-1), are read as well.
QByteArray writeProfile(const TProfile &profile, const QString &programVersion, const QDateTime &saved);

// The profile in a file's text, or what is wrong with it (one sentence).
struct ProfileRead {
    std::optional<TProfile> profile;
    ProfileInfo info;
    QString error;
};
ProfileRead readProfile(const QByteArray &text);

// One comparable item: a settings field (0..41) or a number position (42..45).
inline constexpr int ProfileItemCount = SettingsFieldCount + ProfileNumberCount;
QString itemTitle(int item);  // "Device name (NAME)", "Telephone number 2"
QByteArray itemValue(const TProfile &profile, int item);
bool isSecretItem(int item);  // CODE and PIN: not shown, not ticked by default

// The lines that give a device the value of one item (most items one, the
// monitored inputs up to two), each ending in CR LF; or why there are none.
struct SetLine {
    QList<QByteArray> lines;
    QString whyNot;
};
SetLine setLine(int item, const QByteArray &value);

struct ProfileRow {
    int item = 0;
    QByteArray wanted, device;  // the profile's value and the device's
    bool differs = false;
    SetLine set;  // for the wanted value
};

// One row per item, in frame order, numbers last.
QList<ProfileRow> compareProfiles(const TProfile &wanted, const TProfile &device);

// A value as the window shows it: bytes as the tabs show them (UTF-8),
// secrets (code, PIN, the GPRS password) as dots, an empty value in words.
QString shownValue(int item, const QByteArray &value);
// A command line as the window lists it, its secret as dots.
QString shownLine(int item, const QByteArray &line);
