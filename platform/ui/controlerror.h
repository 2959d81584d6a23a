#pragma once

#include <QString>

#include <stdexcept>

namespace ui {

// A failure of a form or control operation, carrying the run time's error
// number so that callers can turn it into the error their interface raises.
class ControlError : public std::runtime_error {
public:
    // The run time's numbers for the failures the controls report.
    enum Number : int {
        ElementDoesNotExist = 340,   // control array element does not exist
        AlreadyLoaded = 360,         // control array element already loaded
        CannotUnloadDesigned = 362,  // element 0 of a control array
        FormAlreadyDisplayed = 400,  // a visible modeless form shown modally
        InvalidPropertyValue = 380,
        InvalidPropertyIndex = 381,
        IndexOutOfBounds = 35600,
        ElementNotFound = 35601,
        KeyNotUnique = 35602,
        InvalidKey = 35603,
    };

    ControlError(int number, const QString& description);

    int number() const { return m_number; }
    QString description() const { return m_description; }

    // The standard description of one of the numbers above.
    static QString standardDescription(int number);
    // Throws the error with its standard description.
    [[noreturn]] static void raise(int number);

private:
    int m_number;
    QString m_description;
};

}  // namespace ui
