#pragma once
// Text fields of the stay windows that take what is typed in upper case, as it is typed.
#include <QValidator>

namespace stay::ui {

class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace stay::ui
