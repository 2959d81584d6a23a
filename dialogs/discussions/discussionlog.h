#pragma once

#include "utilities/resumedfailure.h"

#include <QLoggingCategory>
#include <QString>

#include <utility>

namespace vldiscussiongui {

// The component's log: the failures a step passes over, with their reasons.
Q_DECLARE_LOGGING_CATEGORY(lcDiscussionGui)

template <class F>
void passingOver(const QString& where, F&& step) {
    dialogs::passingOver(lcDiscussionGui(), where, std::forward<F>(step));
}

}  // namespace vldiscussiongui
