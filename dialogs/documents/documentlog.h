#pragma once

#include "utilities/resumedfailure.h"

#include <QLoggingCategory>
#include <QString>

#include <utility>

namespace vldocumentgui {

// The component's log: the failures a step passes over, with their reasons.
Q_DECLARE_LOGGING_CATEGORY(lcDocumentGui)

template <class F>
void passingOver(const QString& where, F&& step) {
    dialogs::passingOver(lcDocumentGui(), where, std::forward<F>(step));
}

}  // namespace vldocumentgui
