/*
 * Holds the engine's error reports, the check of the schedule application and the progress calls.
 * An error caught by reportForm goes to ReportError, one caught by checkStep straight to
 * CheckMSProjectConnection, which ReportError also runs before showing its message. The check asks
 * the user until the schedule named in the wizard is open and active, and throws ProgramEnd on
 * Cancel or when the application is gone. Messages and progress go through the window held by
 * wizardState(), so that must be set first.
 */
#include "modreqmsprj.h"

#include "enginetexts.h"
#include "programend.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/hresult.h"
#include "com/remote/busycalls.h"
#include "ui/msgboxstyle.h"

#include <chrono>

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr int kFlattenedLength = 255;
constexpr int32_t kConnectionLostNumber = 462;
// The call failed on the way, and the server ended the connection (besides the platform's
// RPC_E_SERVER_UNAVAILABLE).
constexpr com::Hresult kRpcCallFailed = com::makeHresult(0x800706BF);
constexpr com::Hresult kRpcServerDisconnected = com::makeHresult(0x80010012);
constexpr auto kBusyTimeout = std::chrono::milliseconds(5000);

QString title() { return wizardState().title; }

int32_t box(int32_t text, int32_t style) {
    return wizardState().wizard().messageBox(resourceText(text), style, title());
}

// Steps 4 and 5 of the connection check: the schedule the wizard names is open and active.
void waitForSchedule() {
    ScheduleWizardState& state = wizardState();
    WizardWindow& window = state.wizard();
    const auto prompt = [&] {
        const QString text = resourceText(texts::kOpenScheduleBefore) + window.txtProjectName() +
                             resourceText(texts::kOpenScheduleAfter);
        if (window.messageBox(text, ui::msgbox::OKCancel + ui::msgbox::Information, title()) == ui::msgbox::AnswerCancel)
            throw ProgramEnd();
    };
    while (state.msProject.object("Projects").get("Count").toLong() == 0)
        prompt();
    // With no schedule named in the wizard, one open schedule of whatever name is enough.
    if (window.txtProjectName().isEmpty())
        return;
    // Read anew on every pass, so OK only repeats the test; the full names must match exactly,
    // including case.
    while (window.txtProjectName() != state.msProject.object("ActiveProject").get("FullName").toString())
        prompt();
}

}  // namespace

QString FlattenLineBreaks(const QString& text) {
    QString flat = text.left(kFlattenedLength);
    // Replaces one for one after the cut, so the length stays: "a\r\nb" becomes "a", two blanks,
    // "b".
    for (QChar& c : flat)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return flat;
}

bool IsMSProjectLoaded() { return !wizardState().msProject.isNothing(); }

bool isGoneError(const com::Error& error) {
    const com::Hresult hresult = error.hresult();
    return error.number() == kConnectionLostNumber || hresult == com::RPC_E_SERVER_UNAVAILABLE ||
           hresult == kRpcCallFailed || hresult == kRpcServerDisconnected;
}

bool isBusyError(const com::Error& error) {
    return error.hresult() == com::RPC_E_CALL_REJECTED || error.description() == QLatin1String("Automation error");
}

void ReportError(const QString& name, const com::Error& error) {
    if (error.number() == kConnectionLostNumber) {
        box(texts::kConnectionLost, ui::msgbox::Information);
        throw ProgramEnd();
    }
    // Runs even for error number 0, which then shows no message; it may throw ProgramEnd, and then
    // the error itself is not shown.
    CheckMSProjectConnection();
    if (error.number() == 0)
        return;
    const QString text = resourceText(texts::kErrorIn) + name + QLatin1Char('\r') + resourceText(texts::kErrorNumber) +
                         QString::number(error.number()) + QLatin1String(".  - ") + error.description();
    wizardState().wizard().messageBox(text, ui::msgbox::OKOnly, title());
}

void ShowErrorMessage(const QString& name, const com::Error* pending) {
    const QString text = resourceText(texts::kGuardBefore) + name + resourceText(texts::kGuardAfter) +
                         QString::number(pending ? pending->number() : 0) + QLatin1Char(' ') +
                         (pending ? pending->description() : QString()) + QLatin1Char('.');
    wizardState().wizard().messageBox(text, ui::msgbox::OKOnly, title());
}

void CheckMSProjectConnection() {
    // Set on every call, even when no schedule application is held and the check ends right after.
    com::setServerBusyTimeout(kBusyTimeout);
    if (!IsMSProjectLoaded())
        return;
    for (;;) {
        try {
            waitForSchedule();
            return;
        } catch (const com::Error& e) {
            // Tested before the busy case: a lost connection described as "Automation error" would
            // otherwise be taken for busy and asked about again and again.
            if (isGoneError(e)) {
                box(texts::kScheduleToolGone, ui::msgbox::Information);
                throw ProgramEnd();
            }
            // Another kind of error ends the check quietly; the caller goes on as if it had
            // passed.
            if (!isBusyError(e))
                return;
            box(texts::kScheduleToolBusy, ui::msgbox::Information);
            // Lets the window handle waiting events, then the loop repeats the whole check from
            // the count of open schedules.
            wizardState().wizard().processEvents();
        }
    }
}

void guard(const QString& name) {
    if (!IsMSProjectLoaded())
        ShowErrorMessage(name);
}

void L_Message(const QString& text) {
    // A failed status text is not reported under a name as in the calls below; only the connection
    // check runs.
    checkStep([&] { wizardState().wizard().log().status(text); });
}

void L_Max(int32_t maximum) {
    reportForm(QStringLiteral("L_Max"), [&] {
        ProgressLog& log = wizardState().wizard().log();
        // The maximum is set before the position goes back to 0, so a new run starts at the
        // beginning of its own range.
        log.maxProgress(maximum);
        log.position(0);
    });
}

void L_Position(int32_t position) {
    reportForm(QStringLiteral("L_Position"), [&] { wizardState().wizard().log().position(position); });
}

void L_Complete() {
    reportForm(QStringLiteral("L_Complete"), [] { wizardState().wizard().log().complete(); });
}

}  // namespace msprojectwiz::modReqMSPrj
