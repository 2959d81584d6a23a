/*
 * Builds the texts a move shows and records them in its MoveContext. Texts come from a resource
 * library loaded on first use, and the lookups turn a com::Error into a plain fallback, so that
 * reporting one failure does not raise another. Failures pass through report, which marks the move
 * as failed; notices and warnings pass through showText, which leaves that state alone. Both
 * append to the reports before any message box appears.
 */
#include "modprojectmove.h"

#include "repository/resources/resourceservices.h"

#include "com/module.h"

#include <QFileInfo>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kTitle = 106;
constexpr int32_t kFailed = 5045;
constexpr int32_t kTableFailed = 5046;
constexpr int32_t kDescription = 5047;
constexpr int32_t kNumber = 5048;
constexpr int32_t kSource = 5049;
constexpr int32_t kSeveralSteps = 5050;
constexpr int32_t kProcedure = 5051;
// An operation of several steps failed (the provider's error).
constexpr int32_t kMultipleStepError = int32_t(0x80040E21);
const QString kLineBreak = QStringLiteral("\r\n");

const repository::ResourceServices& resources() {
    // Initialised once, by the first caller. If the load throws, the static stays unset and the
    // next call tries again.
    static const com::Ptr<repository::ResourceServices> texts = [] {
        // Its address lies in the module holding this code, so the library is looked for in that
        // module's folder, whatever the working directory.
        static const char anchor = 0;
        auto loaded = com::makeObject<repository::ResourceServices>();
        loaded->load(repository::ComponentName{QStringLiteral("VlDataTransportWiz")},
                    repository::LibraryPath{QFileInfo(com::module::libraryPath(&anchor)).absolutePath() +
                                            QStringLiteral("\\VlDataTransportRes.dll")});
        return loaded;
    }();
    return *texts;
}

// Heading, an empty line, then description, number (signed decimal) and source, one a line.
QString errorText(const QString& heading, int32_t number, const QString& description, const QString& source) {
    // Codes with the high bit set come out negative: 0x80040E21 is shown as -2147217887.
    return heading + kLineBreak + kLineBreak + ResourceText(kDescription, {description}) + kLineBreak +
           ResourceText(kNumber, {QString::number(number)}) + kLineBreak + ResourceText(kSource, {source});
}

// The text becomes the move's error text and is shown; every shown text is kept in order.
void report(MoveContext& move, const QString& text) {
    move.moveFailed = true;
    // Kept without the general heading, which only the shown text and the reports carry. A later
    // failure replaces it.
    move.errorText = text;
    const QString shown = ResourceText(kFailed) + kLineBreak + kLineBreak + text;
    move.reports.append(shown);
    // Without a window the function is empty, and calling it would throw std::bad_function_call.
    if (move.showMessage)
        move.showMessage(ResourceText(kTitle), shown, ui::msgbox::Information);
}

// Every shown text is kept in order.
void showText(MoveContext& move, const QString& text, int style) {
    move.reports.append(text);
    if (move.showMessage)
        move.showMessage(ResourceText(kTitle), text, style);
}

}  // namespace

void ShowInformation(MoveContext& move, const QString& text) {
    showText(move, text, ui::msgbox::Information);
}

void ShowWarning(MoveContext& move, const QString& text) {
    showText(move, text, ui::msgbox::Exclamation);
}

QString JoinResourceText(int32_t id) {
    try {
        return resources().joinedText(id);
    } catch (const com::Error&) {
        // Falls back to the single text, which has its own fallback to the bare id.
        return ResourceText(id);
    }
}

QString ResourceFontName() {
    try {
        return resources().getFontName();
    } catch (const com::Error&) {
        return {};
    }
}

QString ResourceText(int32_t id, const QStringList& values) {
    try {
        return resources().text(id, values);
    } catch (const com::Error&) {
        // Id 5051 with the value ExecuteMove gives "5051 ExecuteMove", so the values still reach
        // the user.
        return QStringLiteral("%1 %2").arg(id).arg(values.join(QStringLiteral(" ")));
    }
}

void ReportError(MoveContext& move, const QString& procedure, const com::Error& error) {
    report(move, errorText(ResourceText(kProcedure, {procedure}), error.number(), error.description(), error.source()));
}

void ReportDataServiceErrors(MoveContext& move, const QString& procedure, const QString& detail, const com::Error& error) {
    // Before the destination is open there is no provider to ask, so the list is empty and the
    // caught error is reported instead.
    const std::vector<repository::Database::ErrorRecord> errors =
        move.destData ? move.destData->lastErrors() : std::vector<repository::Database::ErrorRecord>{};
    if (errors.empty()) {
        ReportError(move, procedure, error);
        return;
    }
    const repository::Database::ErrorRecord& first = errors.front();
    // The marker is removed from a copy, since detail is const.
    QString text = errorText(ResourceText(kTableFailed, {procedure, QString(detail).remove(marker())}), first.number,
                             first.description, first.source);
    if (first.number == kMultipleStepError)
        text += kLineBreak + kLineBreak + ResourceText(kSeveralSteps);
    report(move, text);
}

void ReportNotice(MoveContext& move, const QString& procedure, const com::Error& error) {
    // Same layout as a failure, but moveFailed and errorText stay as they are.
    const QString text = errorText(ResourceText(kProcedure, {procedure}), error.number(), error.description(), error.source());
    ShowInformation(move, text);
}

}  // namespace datatransport::modProjectMove
