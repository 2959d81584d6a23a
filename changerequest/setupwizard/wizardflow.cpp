/*
 * Decides where Next and Back lead in the wizard, and derives the help pages, log file names and
 * action texts that go with it. The functions keep no state: the two step functions work from the
 * current step and the caller's FlowState, and an empty answer means there is no move. Back
 * retraces Next only while the caller passes the same setup type and URL page flag to both.
 */
#include "wizardflow.h"

#include "wizardmodule.h"

#include <array>

namespace setupwizard {
namespace {

bool isFolderSeparator(QChar c) { return c == u'\\' || c == u'/' || c == u':'; }

// Searches from the end and stops at a folder separator, so a dot in a folder name is not taken:
// "/data/a.adm" gives 7, "/data.v1/a" gives -1.
qsizetype extensionPoint(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == u'.')
            return i;
        if (isFolderSeparator(path[i]))
            break;
    }
    return -1;
}

}  // namespace

std::optional<Step> nextStep(Step current, const FlowState& state) {
    switch (current) {
    case Step::Welcome: return state.showUrlPage ? Step::WebUrls : Step::ChooseSetup;
    case Step::WebUrls: return Step::ChooseSetup;
    case Step::ChooseSetup:
        switch (state.setupType) {
        case SetupType::OutOfBox: return Step::Review;
        case SetupType::Custom: return Step::ConfigureAssociations;
        case SetupType::IntegrationStatus: return Step::IntegrationStatus;
        // With no type chosen the answer is the same step, not an empty one, so the user stays on
        // the choice.
        case SetupType::None: return Step::ChooseSetup;
        }
        return Step::ChooseSetup;
    case Step::ConfigureAssociations: return Step::Review;
    case Step::Review: return state.anythingToExecute ? std::optional(Step::Results) : std::nullopt;
    case Step::IntegrationStatus:
    case Step::Results: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Step> previousStep(Step current, const FlowState& state) {
    switch (current) {
    case Step::Welcome:
    case Step::Results: return std::nullopt;
    case Step::WebUrls: return Step::Welcome;
    case Step::ChooseSetup: return state.showUrlPage ? Step::WebUrls : Step::Welcome;
    case Step::IntegrationStatus:
    case Step::ConfigureAssociations: return Step::ChooseSetup;
    // The out-of-box path skips the associations on the way forward, so Back must skip them too.
    case Step::Review: return state.setupType == SetupType::OutOfBox ? Step::ChooseSetup : Step::ConfigureAssociations;
    }
    return std::nullopt;
}

QString helpTopic(Step step) {
    // Indexed by the step's numeric value, so the order must match the enum; at() throws for a
    // value beyond the list.
    static const std::array<const char*, 7> names{"welcome", "web_urls", "choose_setup", "integ_status", "config_assoc", "review", "results"};
    return QStringLiteral("com.kordan.veltra.help/dvi/r_dvi_wiz_") + QLatin1String(names.at(size_t(step))) + QStringLiteral(".html");
}

QString getFileExtension(const QString& path) {
    const QString trimmed = path.trimmed();
    const qsizetype point = extensionPoint(trimmed);
    return point < 0 ? QString() : trimmed.mid(point + 1);
}

QString removeFileExtension(const QString& path) {
    const QString trimmed = path.trimmed();
    const qsizetype point = extensionPoint(trimmed);
    return point < 0 ? trimmed : trimmed.left(point);
}

// The stamp replaces the extension, so "/data/a.adm" gives a log beside the project starting
// "/data/a.". It is exact to the second; two calls within one second give the same name.
QString getLogFileName(const QString& adminProjectPath, const QDateTime& now) {
    return removeFileExtension(adminProjectPath) + u'.' + now.toString(QStringLiteral("yyMMdd.HHmmss")) + QStringLiteral(".dvisetup.log");
}

// Type 3 gives text 12043; a value outside 1 to 5 falls back to 12040.
QString actionTypeText(int32_t type) { return text(type >= 1 && type <= 5 ? 12040 + type : 12040); }

QString actionStatusText(int32_t status) { return text(status >= 1 && status <= 3 ? 12030 + status : 12030); }

// Compares with the resource texts, ignoring case, so it must be given text from the same
// resources. The first match in this order wins, and 0 means none matched.
int32_t actionTypeFromText(const QString& value) {
    for (const int32_t type : {2, 3, 1, 5})
        if (value.compare(actionTypeText(type), Qt::CaseInsensitive) == 0)
            return type;
    return 0;
}

}  // namespace setupwizard
