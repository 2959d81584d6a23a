/*
 * Starts the metrics tool, either with its window or as a batch run, and turns the outcome into an
 * exit code. Main fills the shared MetricsState with the window and the text resource, then hands
 * a command line that is not blank to RunBatch; otherwise it attaches to the running desktop
 * application, takes its current project and loads the window. RunBatch splits the line into
 * tokens, loads the report file they name and then runs the report. The helpers for splitting,
 * joining, centring and closing dialogs keep no state of their own.
 */
#include "metricsmain.h"

#include "metricsstate.h"
#include "metricstexts.h"
#include "metricswindow.h"
#include "reportfile.h"
#include "reportrun.h"
#include "shownworkbooks.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/runningobjects.h"
#include "ui/msgboxstyle.h"
#include "ui/services.h"
#include "ui/waitcursor.h"
#include "win/process.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace metrics {

namespace {

// Must stay above kBatchTokens: splitting stops at this count, and RunBatch can refuse a line with
// too many tokens only if the surplus is still there to be counted.
constexpr int kMaxTokens = 10;
// One each for user, password, save path and report file.
constexpr int kBatchTokens = 4;
// The length of "user:=", "pass:=" and "save:=". A keyword of another length would never match the
// part RunBatch cuts off.
constexpr int kKeywordLength = 6;
constexpr int kExitFailed = 1;
const QString kResourceLibrary = QStringLiteral("vlMetricsRes.dll");
const QString kComponentName = QStringLiteral("vlMetricsGUI");

void warn(const MetricsState& s, const QString& text) {
    s.showMessage(text, ui::msgbox::Exclamation);
}

QString batchFailure(const MetricsState& s) {
    return s.text(res::kBatchRunFailed) + QLatin1Char(' ') + s.text(res::kBatchFailed);
}

// Half-way values to the even neighbour, then halved toward zero.
int centred(double difference) {
    return int(std::nearbyint(difference)) / 2;
}

}  // namespace

// Quotes are dropped and only keep blanks from ending a token, so they may open in the middle of
// one: save:="C:\My Reports\a.xlsx" gives the single token save:=C:\My Reports\a.xlsx. A quote
// left open runs to the end of the line. Gives nullopt when no token results.
std::optional<QStringList> SplitCommandLine(const QString& commandLine) {
    QStringList tokens;
    bool inQuotes = false;
    bool inToken = false;
    for (const QChar ch : commandLine) {
        if (ch == u'"') {
            inQuotes = !inQuotes;
            continue;
        }
        const bool blank = ch == u' ' || ch == u'\t';
        if (!blank) {
            if (!inToken) {
                if (tokens.size() == kMaxTokens)
                    break;
                inToken = true;
                tokens << QString();
            }
            tokens.back() += ch;
        } else if (!inQuotes) {
            inToken = false;
        } else {
            // A quoted blank is added to the last token; with none begun, back() on the empty list
            // would be undefined.
            if (tokens.isEmpty())
                return std::nullopt;
            tokens.back() += ch;
        }
    }
    if (tokens.isEmpty())
        return std::nullopt;
    return tokens;
}

// Quotes are put only around arguments that are empty or hold a blank, so a path such as C:\My
// Reports\a is read as one token by SplitCommandLine.
QString joinCommandLine(const QStringList& arguments) {
    QStringList parts;
    for (const QString& a : arguments)
        parts << (a.isEmpty() || a.contains(u' ') || a.contains(u'\t') ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return parts.join(QLatin1Char(' '));
}

void CenterForm(QWidget* window) {
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(centred(area.width() - window->width()), centred(area.height() - window->height()));
}

// Swallows every exception, so a dialog that fails to close cannot stop the caller.
void UnloadFilterDialogs(MetricsState& s) {
    try {
        if (s.window)
            s.window->closeFilterDialogs();
    } catch (...) {
    }
}

int RunBatch(MetricsState& s, const QString& commandLine) {
    // The window is closed and the pointer restored on every path; a failure ends non-zero.
    ui::WaitCursor wait(ui::Services::current().cursor());
    // Declared after the wait cursor and so destroyed before it: the window closes while the
    // cursor still shows waiting.
    struct CloseWindow {
        MetricsState& s;
        ~CloseWindow() {
            if (s.window && s.window->isLoaded())
                s.window->close();
        }
    } closeWindow{s};
    const std::optional<QStringList> tokens = SplitCommandLine(commandLine);
    s.batchMode = false;
    if (!tokens) {
        warn(s, batchFailure(s));
        return kExitFailed;
    }
    if (tokens->size() > kBatchTokens) {
        warn(s, s.text(res::kTooManyTokens));
        return kExitFailed;
    }
    s.batchMode = true;
    QString user;
    QString password;
    QString save;
    QString reportPath;
    try {
        // Tokens may come in any order, and a repeated keyword overwrites the earlier value.
        // Keywords are compared with case, so "User:=ann" is treated as a file path.
        for (const QString& token : *tokens) {
            const QString keyword = token.left(kKeywordLength);
            const QString value = token.mid(kKeywordLength).trimmed();
            if (keyword == u"user:=") {
                user = value;
            } else if (keyword == u"pass:=") {
                password = value;
            } else if (keyword == u"save:=") {
                if (value.isEmpty()) {
                    warn(s, s.text(res::kEmptySavePath));
                    return kExitFailed;
                }
                s.saveWorkbook = true;
                save = value;
            } else {
                // A token without a known keyword is the report file. It is checked here, before
                // anything is loaded.
                if (!QFileInfo(token).isFile()) {
                    warn(s, batchFailure(s) + QLatin1Char(' ') + s.textS(res::kReportFileMissing, token));
                    return kExitFailed;
                }
                reportPath = token;
            }
        }
        if (reportPath.isEmpty()) {
            warn(s, batchFailure(s));
            return kExitFailed;
        }
        // A password counts only together with a user name; otherwise a null string is passed on.
        const QString logonPassword = !user.isEmpty() && !password.isEmpty() ? password : QString();
        if (!LoadReportFile(s, reportPath, user, logonPassword))
            return kExitFailed;
        // Written on every run, so a path left in the state does not survive when no save:= token
        // was given.
        s.savePath = save;
        return RunReport(s) ? 0 : kExitFailed;
    } catch (const com::Error&) {
        warn(s, batchFailure(s));
        return kExitFailed;
    }
}

int Main(MetricsState& s, MetricsWindow& window, const QString& commandLine) {
    // Names the phase under way for the error message, so it has to be raised before the calls of
    // that phase.
    int step = 1;
    try {
        s.excelCreated = false;
        s.window = &window;
        step = 2;
        try {
            s.resource = com::createObject(u"VlResourceServices.Resource");
        } catch (const com::Error&) {
            // The run goes on without the resource component. A failure of LoadResources, by
            // contrast, reaches the outer handler as step 2.
            s.resource = {};
        }
        if (s.resource)
            com::callMethod(*s.resource, "LoadResources", QDir(win::applicationFolder()).filePath(kResourceLibrary), kComponentName);
        step = 3;
        if (!commandLine.trimmed().isEmpty()) {
            step = 8;
            s.veltraApp = com::createObject(u"Veltra40.Application");
            if (s.veltraApp)
                com::letProperty(*s.veltraApp, "EventRaiseEnabled", com::Variant(true));
            return RunBatch(s, commandLine);
        }
        step = 4;
        RemoveShownWorkbooks();
        try {
            // Attaches to an instance that is already running. Finding none is not an error here;
            // step 6 reports it.
            s.guiApp = com::getActiveObject(u"Veltra40.GUIApp");
        } catch (const com::Error&) {
            s.guiApp = {};
        }
        step = 5;
        if (s.guiApp) {
            try {
                s.project = com::callMethod(*s.guiApp, "CurrentProject").toObject();
            } catch (const com::Error&) {
                s.project = {};
            }
            if (s.project) {
                const com::Variant app = com::getProperty(*s.project, "Application");
                s.veltraApp = app.isObject() ? app.toObject() : com::Ptr<com::Dispatchable>();
                s.projectPath = com::getProperty(*s.project, "VLSFilepath").toString();
                if (s.veltraApp)
                    com::letProperty(*s.veltraApp, "EventRaiseEnabled", com::Variant(true));
            }
        }
        step = 6;
        // The message depends on whether the desktop application or just its project is absent.
        // Both end with 0, without loading the window.
        if (!s.project) {
            warn(s, s.text(s.guiApp ? res::kNoProject : res::kNoDesktop));
            return 0;
        }
        step = 7;
        window.load();
        return 0;
    } catch (const com::Error& e) {
        if (e.number() > 0 || s.batchMode)
            warn(s, QStringLiteral("%1 %2 %3\n%4 %5")
                        .arg(e.number())
                        .arg(s.text(res::kErrorNumberIntro), e.description(), s.text(res::kFailureStep))
                        .arg(step));
        // The command line is tested too, since batchMode is set only inside RunBatch: a failure
        // to create the application in step 8 comes earlier and must still give a non-zero code.
        return s.batchMode || !commandLine.trimmed().isEmpty() ? kExitFailed : 0;
    }
}

}  // namespace metrics
