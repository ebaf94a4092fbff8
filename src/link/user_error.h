// An error that ends a user action (a port that cannot be opened, a file
// that cannot be written). Thrown inside handlers and shown once, at their
// edge, by the error box. QtCore only, so that the serial layer can throw it.
#pragma once

#include <QString>
#include <stdexcept>

class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &message, const QString &detail = {})
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail)
    {
    }
    const QString &message() const { return message_; }
    const QString &detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

// Ends a user action whose failure the user has already been told about
// (the port was lost under it): no second box.
class ActionEnded : public std::exception {};
