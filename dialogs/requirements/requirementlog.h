#pragma once

#include "utilities/resumedfailure.h"

#include <QLoggingCategory>
#include <QString>

#include <utility>

namespace vlrequirementgui {

// The component's log: the failures a step passes over, with their reasons.
Q_DECLARE_LOGGING_CATEGORY(lcRequirementGui)

template <class F>
void passingOver(const QString& where, F&& step) {
    dialogs::passingOver(lcRequirementGui(), where, std::forward<F>(step));
}

}  // namespace vlrequirementgui
