/*
 * Turns a wizard action into a run of the console setup tool. toolArguments chooses the argument
 * vector by action type, executeAction runs the tool with it and reports the outcome, and
 * executeModify chains two such runs. The change-request password travels on standard input alone,
 * so the shown parameters, which are built from the arguments, do not receive it. writeResultsFile
 * stands apart and saves a finished results text.
 */
#include "actionexecuter.h"

#include "dviaction.h"
#include "seftonadminterface.h"
#include "wizardmodule.h"

#include "resultsfile.h"

#include "win/codepage.h"
#include "win/process.h"

#include <QFile>

namespace setupwizard {
namespace {

constexpr int kToolTimeoutMs = 30000;
constexpr qsizetype kMaxCommandLine = 10000;

// Quotes for display only: an empty value shows as "" so that its place stays visible, and a title
// of two words is kept together. Quotes inside the value are not doubled, so the text is not meant
// to be parsed again; the tool gets the plain values.
QString displayed(const QString& value) {
    return value.trimmed().isEmpty() || value.contains(u' ') ? u'"' + value + u'"' : value;
}

QString parameterText(const QStringList& arguments) {
    QString text;
    for (const QString& argument : arguments)
        text += u' ' + displayed(argument);
    return text;
}

}  // namespace

QStringList toolArguments(const DVIAction& action, const SeftonAdmInterface& admin) {
    switch (action.actionType()) {
    case DVIAction::Create:
        // The values go by position. The empty one before the repository user holds the password's
        // place; without it the user would move up by one.
        return {QStringLiteral("-c"), QStringLiteral("-f"), admin.dvUID(), admin.dvDBName(), action.dvEntityDefName(),
                action.dvReqListField(), action.dvBackReqListField(), action.dvKAProjRefField(), action.dvAction(),
                action.dvDialogTitle(), action.helpFile(), QString::number(action.dvHelpContext()), admin.vlProjName(),
                admin.vlProjPath(), action.ylReqTypePrefix(), action.ylAttrLabel(), QString::number(action.ylHelpContext()),
                admin.dvDBSetName(), QString(), admin.ylUID()};
    case DVIAction::Remove:
        // A remove names its association by database id, so the action must carry the id of the
        // stored record.
        return {QStringLiteral("-r"), QStringLiteral("-f"), admin.dvUID(), admin.dvDBName(), QString::number(action.dbId()),
                admin.dvDBSetName(), QString(), admin.ylUID()};
    // The empty vector tells executeAction that there is nothing to run.
    default:
        return {};
    }
}

ActionRun executeAction(const DVIAction& action, const QString& logFile, const SeftonAdmInterface& admin) {
    ActionRun run;
    const QStringList arguments = toolArguments(action, admin);
    run.parameterText = parameterText(arguments) + QStringLiteral(" -o ") + logFile;
    // The tool is not started here, and exitedWithZero stays false. The failure text contains the
    // parameter text, which already begins with text 10051.
    if (arguments.isEmpty()) {
        run.parameterText = text(10051) + run.parameterText;
        run.failure = text(10050) + run.parameterText;
        return run;
    }
    win::ProcessOptions options;
    options.standardInput = win::toAnsi(admin.dvPWD()) + "\r\n";
    options.timeoutMs = kToolTimeoutMs;
    const win::ProcessResult result =
        win::runProcess(admin.toolPath(), arguments + QStringList{QStringLiteral("-o"), logFile}, options);
    run.exitedWithZero = result.succeeded();
    // A tool that ends by itself with another exit code than 0 leaves failure empty, so callers
    // have to look at exitedWithZero as well.
    if (!result.started || result.timedOut || result.crashed) {
        const QString commandLine = (u'"' + admin.toolPath() + QStringLiteral("\" ") + run.parameterText).left(kMaxCommandLine).trimmed();
        run.failure = text(10052) + commandLine;
    }
    return run;
}

std::unique_ptr<DVIAction> copyActionForCreate(const DVIAction& modify, const SeftonAdmInterface& admin) {
    // The database id is not copied: the new action keeps its initial -1, as it stands for no
    // stored record yet.
    auto create = std::make_unique<DVIAction>(admin);
    create->setActionType(DVIAction::Create);
    create->resetReqTypeToPrefix(modify.ylReqTypePrefix());
    create->resetAttrToLabel(modify.ylAttrLabel());
    create->resetEDToName(modify.dvEntityDefName());
    create->setDVReqListField(modify.dvReqListField());
    create->setDVBackReqListField(modify.dvBackReqListField());
    create->setDVAction(modify.dvAction());
    create->setDVDialogTitle(modify.dvDialogTitle());
    create->setDVHelpContext(modify.dvHelpContext());
    create->setYLHelpContext(modify.ylHelpContext());
    create->setHelpFile(modify.helpFile());
    return create;
}

std::pair<ActionRun, ActionRun> executeModify(const DVIAction& remove, const DVIAction& create, const QString& logFile,
                                               const SeftonAdmInterface& admin) {
    ActionRun created = executeAction(create, logFile, admin);
    ActionRun removed;
    // The setup storage rewrites the stored record of an association with the same requirement
    // type, record type and list field (the project and database are the wizard's own): the
    // forced create then modified that record, and removing it would delete the association.
    const bool rewrittenInPlace = !remove.reqTypeGuid().isEmpty() && remove.reqTypeGuid() == create.reqTypeGuid() &&
                                  remove.dvEntityDefName() == create.dvEntityDefName() &&
                                  remove.dvReqListField() == create.dvReqListField();
    // Two empty GUIDs would compare equal, hence the isEmpty test above: a remove that knows no
    // requirement type is not taken for a rewritten record.
    if (created.exitedWithZero && !rewrittenInPlace)
        removed = executeAction(remove, logFile, admin);
    // When the remove was left out, its run is still default: the empty parameterText tells this
    // apart from a remove that failed.
    return {std::move(created), std::move(removed)};
}

bool writeResultsFile(const QString& results, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray record = common::resultsfile::record(results);
    // Compared in bytes of the finished record, so a partial write also gives false.
    return file.write(record) == record.size();
}

}  // namespace setupwizard
