/*
 * Holds the program's one shared state and keeps its project in step with the desktop client.
 * Texts and message boxes go through the resource service, with plain fallbacks while it is
 * absent. VerifyCurrentProject is the gate before a command goes on: it either confirms the held
 * project, or warns, offers to save and moves the state and the window to the client's project.
 * RefreshCurrentProject re-reads the project with no prompt and leaves the window alone.
 */
#include "metricsstate.h"

#include "metricstexts.h"
#include "metricswindow.h"
#include "modgeneral.h"

#include "com/error.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "vb/datefunctions.h"

#include <QLoggingCategory>

namespace metrics {

namespace {
Q_LOGGING_CATEGORY(lcMetrics, "vl.metrics")

constexpr int32_t kCancelAnswer = 2;

// The reason behind an answer that does not give it: the check, what it answers and the failure.
void logFailure(const char* check, const char* answer, const com::Error& error) {
    // The description is filled in last, so a "%1" inside an error text is printed as it stands
    // and not taken for a placeholder.
    qCWarning(lcMetrics).noquote() << QStringLiteral("%1 %2 (error %3): %4")
                                          .arg(QLatin1String(check), QLatin1String(answer))
                                          .arg(error.number())
                                          .arg(error.description());
}
}  // namespace

MetricsState::MetricsState() {
    resetTimeSettings();
}

void MetricsState::resetTimeSettings() {
    relativeInterval = true;
    relativePeriod = 0;
    absoluteInterval = false;
    dateOperator = QStringLiteral("=");
    // date2 is set first because date1 is counted back from it: on 15 March the pair is 14 March
    // and 15 March.
    date2 = vb::date();
    date1 = vb::dateAdd(QStringLiteral("d"), -1, date2);
    ticksValue = 0;
    tickSize = 0;
    ticks = false;
    dailyTicks = true;
    cumulativeCount = false;
}

QString MetricsState::text(int32_t id) const {
    if (!resource)
        return QStringLiteral("Message %1").arg(id);
    return com::callMethod(*resource, "ResourceString", id, 0).toString();
}

QString MetricsState::textS(int32_t id, const QString& value) const {
    // The fallback keeps the value readable: id 5015 with "a.vlm" gives "Message 5015: a.vlm".
    if (!resource)
        return QStringLiteral("Message %1: %2").arg(id).arg(value);
    return com::callMethod(*resource, "ResourceStringS", id, value, QStringLiteral("|"), 0).toString();
}

// Without the resource service this gives the program name, where text() would give "Message 100".
QString MetricsState::title() const {
    return resource ? text(res::kTitle) : QStringLiteral("VlMetricsGUI");
}

int MetricsState::showMessage(const QString& prompt, int style) const {
    return ui::Services::current().messageBoxes().show(prompt, style, title());
}

MetricsState& state() {
    // Built on first use. Assigning a new MetricsState to it resets the values in place, so
    // references held elsewhere stay valid.
    static MetricsState s;
    return s;
}

// False also after a successful switch: the window has then been reset to the new project, so the
// caller must drop its command and not carry on with the old report.
bool VerifyCurrentProject(MetricsState& s, int32_t windowHandle) {
    try {
        if (s.project && com::getProperty(*s.project, "VLSFilepath").toString() == s.projectPath)
            return true;
        if (!s.guiApp)
            return false;
        // The client's project is adopted whole (application, project and path together)
        // only after the save prompt; a cancelled prompt leaves the old project in force.
        com::Ptr<com::Dispatchable> current = com::callMethod(*s.guiApp, "CurrentProject").toObject();
        if (!current)
            return false;
        SetTopMost(windowHandle);
        s.showMessage(s.text(res::kProjectSwitched), ui::msgbox::Exclamation);
        // With no window there is nothing to save; 0 differs from the cancel answer, so the new
        // project is adopted.
        const int32_t answer = s.window ? s.window->save(s.reportChanged, true) : 0;
        if (answer != kCancelAnswer) {
            com::Variant app = com::getProperty(*current, "Application");
            s.veltraApp = app.isObject() ? app.toObject() : com::Ptr<com::Dispatchable>();
            s.project = current;
            s.projectPath = com::getProperty(*current, "VLSFilepath").toString();
            if (s.veltraApp)
                com::letProperty(*s.veltraApp, "EventRaiseEnabled", com::Variant(true));
            if (s.window)
                s.window->ResetForm();
        }
        ClearTopMost(windowHandle);
        return false;
    } catch (const com::Error& error) {
        // The warning says the project cannot be used; why goes to the log.
        logFailure("The project check", "finds no usable project", error);
        s.showMessage(s.text(res::kNoProject), ui::msgbox::Exclamation);
        if (s.window)
            s.window->ProjectClosed();
        return false;
    }
}

bool RefreshCurrentProject(MetricsState& s) {
    if (!s.guiApp)
        return false;
    try {
        com::Ptr<com::Dispatchable> current = com::callMethod(*s.guiApp, "CurrentProject").toObject();
        if (!current) {
            s.project = {};
            return false;
        }
        // The path is read before the project is replaced: if that read fails, the old project and
        // its old path stay together.
        s.projectPath = com::getProperty(*current, "VLSFilepath").toString();
        s.project = current;
        return true;
    } catch (const com::Error& error) {
        logFailure("The project refresh", "keeps the held project", error);
        return false;
    }
}

}  // namespace metrics
