#pragma once

#include "com/guid.h"

#include <QString>
#include <QStringList>

class QObject;

namespace repository {

// The product's form services: a window hands itself over once it is localised. The class and
// interface identifiers are the product's.
inline constexpr com::Guid kClsidFormServices = com::Guid::literal("{A0CED89C-48C0-4DC0-ACC9-AB1D3E558A4C}");
inline constexpr com::Guid kIidFormServices = com::Guid::literal("{F9CBC93A-57C5-40E6-8EAC-0DB3A4A88E21}");

// Prepares nothing here: each window handed over is recorded (its object name, or its class name
// when it has none) for the whole process, in call order, so tests see which windows were
// handed over. The answer is empty; callers do not use it.
class FormHelper {
public:
    QString PrepareForm(const QObject& window) const;

    static QStringList preparedForms();
    static void clearPreparedForms();
};

}  // namespace repository
