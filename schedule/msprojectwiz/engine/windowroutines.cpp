/*
 * Locks and restores the wizard's own window, and brings forward, activates or blocks the schedule
 * application's main window. The lock keeps the enabled states in one file-level array, and
 * buttonsDisabled in the shared wizard state decides whether a call locks, restores or does
 * nothing. The other application is reached through its automation object and through window
 * calls. Its window is looked up anew on each call, by class or by caption, so no handle is kept
 * that could go stale.
 */
#include "windowroutines.h"

#include "modreqmsprj.h"
#include "wizardstate.h"
#include "wizardwindow.h"

#include "com/error.h"
#include "ui/windowfunctions.h"

#include <array>

namespace msprojectwiz::modReqMSPrj {

namespace {

constexpr std::array kLockedControls = {WizardControl::cmdNavHelp, WizardControl::cmdNavBack,  WizardControl::cmdNavNext,
                                        WizardControl::cmdNavCancel, WizardControl::cmdBrowse, WizardControl::cmdNew,
                                        WizardControl::cmdRefresh,  WizardControl::Command1};

// The states the lock kept: the controls in order, then the form.
std::array<bool, kLockedControls.size() + 1> g_savedStates{};

qint32 scheduleWindow() { return ui::winapi::FindWindowA(QString::fromLatin1(kScheduleWindowClass), QString()); }

}  // namespace

void DisableWizardButtons(bool disable) {
    ScheduleWizardState& state = wizardState();
    // Without this check a second lock would save the already disabled states over the real ones,
    // and the restore would leave everything disabled.
    if (disable == state.buttonsDisabled)
        return;
    reportForm(QStringLiteral("DisableWizardButtons"), [&] {
        WizardWindow& window = state.wizard();
        state.buttonsDisabled = disable;
        if (disable) {
            for (size_t i = 0; i < kLockedControls.size(); ++i)
                g_savedStates[i] = window.isControlEnabled(kLockedControls[i]);
            g_savedStates.back() = window.isEnabled();
            for (WizardControl control : kLockedControls)
                window.setControlEnabled(control, false);
            window.setEnabled(false);
        } else {
            for (size_t i = 0; i < kLockedControls.size(); ++i)
                window.setControlEnabled(kLockedControls[i], g_savedStates[i]);
            window.setEnabled(g_savedStates.back());
        }
        // Frame states are not kept: a restore enables every frame, even one that was disabled
        // before the lock.
        for (int32_t frame = 0; frame < window.stepFrameCount(); ++frame)
            window.setStepFrameEnabled(frame, !disable);
    });
}

void ShowMSProject() {
    guard(QStringLiteral("ShowMSProject"));
    const com::LateBound& app = wizardState().msProject;
    checkStep([&] { app.call("AppExecute", QStringLiteral("Microsoft Project")); });
    checkStep([&] { app.call("AppRestore"); });
    checkStep([] {
        const qint32 window = scheduleWindow();
        // The zeros for position and size are ignored because of the two flags; only the stacking
        // order changes.
        if (window > 0)
            ui::winapi::SetWindowPos(window, ui::winapi::HWND_NOTOPMOST, 0, 0, 0, 0,
                                     ui::winapi::SWP_NOMOVE | ui::winapi::SWP_NOSIZE);
    });
}

void AppActivate(const QString& title) {
    qint32 exact = 0;
    qint32 beginning = 0;
    // Every window text begins with the empty string, so an empty title skips the search and ends
    // in the error.
    if (!title.isEmpty()) {
        ui::winapi::EnumWindows([&](qint32 hwnd) {
            const QString text = ui::winapi::GetWindowTextA(hwnd);
            if (text.compare(title, Qt::CaseInsensitive) == 0) {
                exact = hwnd;
                return false;
            }
            // The walk goes on after a partial match, since an exact one may follow: for "Plan -
            // a.xml", a window "Plan - a.xml (2)" in front is only remembered until the exact
            // title turns up.
            if (beginning == 0 && text.startsWith(title, Qt::CaseInsensitive))
                beginning = hwnd;
            return true;
        });
    }
    const qint32 window = exact != 0 ? exact : beginning;
    if (window == 0)
        throw com::Error(com::kErrInvalidProcedureCall);
    ui::winapi::SetForegroundWindow(window);
}

void ActivateMSProject() { AppActivate(wizardState().msProject.get("Caption").toString()); }

void BringWindowToFront(int32_t handle) {
    if (handle <= 0)
        return;
    constexpr quint32 kInPlace = ui::winapi::SWP_NOMOVE | ui::winapi::SWP_NOSIZE;
    // Going top-most lifts the window over the others; the second call takes that rank away at
    // once but leaves it in front of the ordinary windows.
    ui::winapi::SetWindowPos(handle, ui::winapi::HWND_TOPMOST, 0, 0, 0, 0, kInPlace);
    ui::winapi::SetWindowPos(handle, ui::winapi::HWND_NOTOPMOST, 0, 0, 0, 0, kInPlace);
}

int32_t FindFirstEmptyNode(int32_t first, int32_t last, const QStringList& tree) {
    for (int32_t position = first; position <= last; ++position) {
        // With 4 nodes and a walk from 4 to 10, the first position is already past the end and 3
        // is returned, whatever that node's text. A result other than -1 therefore need not be an
        // empty node.
        if (position < 0 || position >= tree.size())
            return position - 1;  // the walk ran out of nodes
        if (tree[position].isEmpty())
            return position;
    }
    return -1;
}

void EnableMSProjectWindow(bool enable) {
    reportForm(QStringLiteral("ShowMSProject"), [&] {
        const qint32 window = scheduleWindow();
        if (window > 0)
            ui::winapi::EnableWindow(window, enable);
    });
}

}  // namespace msprojectwiz::modReqMSPrj
