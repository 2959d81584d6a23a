#include "ui/controlerror.h"

namespace ui {

ControlError::ControlError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

QString ControlError::standardDescription(int number) {
    switch (number) {
    case ElementDoesNotExist: return QStringLiteral("Control array element doesn't exist");
    case AlreadyLoaded: return QStringLiteral("Object already loaded");
    case CannotUnloadDesigned: return QStringLiteral("Can't unload controls created at design time");
    case FormAlreadyDisplayed: return QStringLiteral("Form already displayed; can't show modally");
    case InvalidPropertyValue: return QStringLiteral("Invalid property value");
    case InvalidPropertyIndex: return QStringLiteral("Invalid property array index");
    case IndexOutOfBounds: return QStringLiteral("Index out of bounds");
    case ElementNotFound: return QStringLiteral("Element not found");
    case KeyNotUnique: return QStringLiteral("Key is not unique in collection");
    case InvalidKey: return QStringLiteral("Invalid key");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void ControlError::raise(int number) { throw ControlError(number, standardDescription(number)); }

}  // namespace ui
