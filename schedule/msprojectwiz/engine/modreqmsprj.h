#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace msprojectwiz::modReqMSPrj {

// Every CR, LF and TAB a blank, cut to 255 characters.
QString FlattenLineBreaks(const QString& text);

bool IsMSProjectLoaded();

// The error report of a failed operation: 462 ends the program (message 8094); else the
// connection check runs, then the error is shown under the operation's name.
void ReportError(const QString& name, const com::Error& error);
// The guard's message: the operation's name and the pending error (none: 0 and "").
void ShowErrorMessage(const QString& name, const com::Error* pending = nullptr);
// Waits for the schedule the wizard names to be open and active, repeats what the busy
// schedule application turned away after the user's OK, ends the program when it is gone.
void CheckMSProjectConnection();

// Whether an error says that the schedule application or its connection is gone, or busy.
bool isGoneError(const com::Error& error);
bool isBusyError(const com::Error& error);

// The three handler forms.
// Report form: a failure is reported under `name` and ends the operation.
template <class Body>
void reportForm(const QString& name, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const com::Error& e) {
        ReportError(name, e);
    }
}
// Check-and-continue form, one step: a failure runs the connection check and the caller goes on
// with its next step. Whether the step ran through.
template <class Step>
bool checkStep(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const com::Error&) {
        CheckMSProjectConnection();
        return false;
    }
}
// Guard: the operation needs the schedule application; it goes on all the same.
void guard(const QString& name);

// Progress callbacks, forwarded to the wizard's progress log.
void L_Message(const QString& text);
void L_Max(int32_t maximum);
void L_Position(int32_t position);
void L_Complete();

}  // namespace msprojectwiz::modReqMSPrj
