#include "desktopcontrol.h"

#include "desktopprocess.h"

#include "com/error.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/requirement.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace desktop {

void DesktopControl::script(const QString& request, bool accept, int32_t passes, const QString& errorText,
                            const QString& refusalText) {
    repository::RequestScript script;
    script.accept = accept;
    script.refusalText = refusalText;
    script.passes = passes == kNeverCompletes ? std::nullopt : std::optional<int>(passes);
    script.errorText = errorText;
    DesktopProcess::current().desktop()->script().set(request, std::move(script));
}

QString DesktopControl::calls() const { return DesktopProcess::current().desktop()->calls().join(u'\n'); }

QString DesktopControl::currentProjectPath() const { return DesktopProcess::current().desktop()->currentProjectPath(); }

com::Variant DesktopControl::callAddin(const QString& controller, const QString& member, int32_t requirementKey,
                                       const com::Variant& argument) const {
    const com::Ptr<repository::DesktopApplication>& desktop = DesktopProcess::current().desktop();
    const com::Ptr<repository::Project> project = desktop->currentProject();
    if (!project)
        throw com::Error(com::kErrObjectNotSet, QStringLiteral("VlDesktop.Control.CallAddin"),
                         QStringLiteral("No project is open."));
    const com::Ptr<com::Dispatchable> requirement = project->getRequirement(com::Variant(requirementKey), 1);
    std::vector<com::Variant> arguments{com::Variant(requirement)};
    if (!argument.isMissing())
        arguments.push_back(argument);
    return desktop->callAddin(controller, member.toLatin1().constData(), std::move(arguments));
}

int32_t DesktopControl::processId() const { return int32_t(QCoreApplication::applicationPid()); }

void DesktopControl::quit() { DesktopProcess::current().quit(); }

const com::DispatchTable& DesktopControl::dispatchTable() {
    static const auto table = com::DispatchTable::of<DesktopControl>()
        .method("Script", &DesktopControl::script)
        .get("Calls", &DesktopControl::calls)
        .get("CurrentProjectPath", &DesktopControl::currentProjectPath)
        .method("CallAddin", &DesktopControl::callAddin)
        .get("ProcessId", &DesktopControl::processId)
        .method("Quit", &DesktopControl::quit);
    return table;
}

}  // namespace desktop
