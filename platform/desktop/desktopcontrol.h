#pragma once

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>

namespace desktop {

// VlDesktop.Control: what tests in other processes set and read of the desktop application
// of this process.
//   Script(request, accept, passes, errorText, refusalText): how the request answers from now
//     on: refused with refusalText, or completed after `passes` event-loop passes (-1: never),
//     failing with errorText when it is not empty.
//   Calls: what the desktop application was asked, one call a line ("OpenProject(...)",
//     passwords masked).
//   CurrentProjectPath: the project file it has open ("" when none).
//   CallAddin(controller, member, requirementKey[, argument]): what the desktop application asks
//     an add-in, as a person's command there would: `member` of the controller registered under
//     that name in the user's running-object table, given the requirement of that key of the
//     open project (and the argument when one is given); its answer.
//   CallAddinForDocument(controller, member, documentKey[, argument]): the same for a member
//     that takes a document: given the document of that key of the open project.
//   WindowText: what the main window shows, its project line and its last-shown line ("" without
//     a window).
//   ProcessId, Quit (leaves the running-object table; the program ends once no client
//   holds it).
class DesktopControl final : public com::AutomationObject<DesktopControl> {
public:
    static constexpr int kNeverCompletes = -1;

    void script(const QString& request, bool accept, int32_t passes, const QString& errorText,
                const QString& refusalText);
    QString calls() const;
    QString currentProjectPath() const;
    com::Variant callAddin(const QString& controller, const QString& member, int32_t requirementKey,
                           const com::Variant& argument) const;
    com::Variant callAddinForDocument(const QString& controller, const QString& member, int32_t documentKey,
                                      const com::Variant& argument) const;
    QString windowText() const;
    int32_t processId() const;
    void quit();

    static const com::DispatchTable& dispatchTable();
};

}  // namespace desktop
