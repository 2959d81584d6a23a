#pragma once

#include "com/error.h"
#include "ui/controlerror.h"
#include "utilities/currenterror.h"

#include <QLoggingCategory>
#include <QString>

#include <utility>

namespace dialogs {

// Writes the failure a step passes over to the component's log: where it happened, what the
// step answers instead, the number and the text.
void logResumedFailure(const QLoggingCategory& category, const QString& where, const QString& answer, const com::Error& error);

// Runs one step whose failure (of the repository or of a control) is passed over; the log says
// where and why. The code's own mistakes reach the caller.
template <class F>
void passingOver(const QLoggingCategory& category, const QString& where, F&& step) {
    const QString answer = QStringLiteral("passes over a failed step");
    try {
        std::forward<F>(step)();
    } catch (const com::Error& error) {
        logResumedFailure(category, where, answer, error);
    } catch (const ui::ControlError&) {
        logResumedFailure(category, where, answer, currentError());
    }
}

}  // namespace dialogs
