#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace setupwizard {

class DVIAction;
class SeftonAdmInterface;

// One run of the console setup tool for an action.
struct ActionRun {
    // The parameters as the review shows them: each value after a blank, quoted when it is
    // blank or holds a blank (the password's place is an empty value), then " -o " and the log file.
    QString parameterText;
    // Empty, or why the run could not be built, started or finished (10050, 10051, 10052).
    QString failure;
    bool exitedWithZero = false;
};

// The tool's argument vector for a create (type 2) or remove (type 3) action; empty for
// another type. The change-request password is never among them.
QStringList toolArguments(const DVIAction& action, const SeftonAdmInterface& admin);
// Runs the tool for the action with its argument vector and the password plus CR LF on its
// standard input; a run still going after 30 s is killed.
ActionRun executeAction(const DVIAction& action, const QString& logFile, const SeftonAdmInterface& admin);
// A new create action with the modify action's data (type 2, no database id).
std::unique_ptr<DVIAction> copyActionForCreate(const DVIAction& modify, const SeftonAdmInterface& admin);
// A modify split into `remove` (type 3) and `create`: the create runs first, the remove only
// when the create exited with 0, so a refused create keeps the stored association; a create of
// the same association rewrote its record, and the remove is then left out.
std::pair<ActionRun, ActionRun> executeModify(const DVIAction& remove, const DVIAction& create, const QString& logFile,
                                               const SeftonAdmInterface& admin);
// The text as one quoted record ("text" CR LF), replacing the file; false when it cannot be written.
bool writeResultsFile(const QString& results, const QString& fileName);

}  // namespace setupwizard
