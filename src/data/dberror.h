#pragma once
#include <QString>
#include <stdexcept>

namespace data {

// The one exception type of the program: engine errors, conversion errors and refusals of the
// data layer all travel as this, carrying the message the error handler logs.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace data
