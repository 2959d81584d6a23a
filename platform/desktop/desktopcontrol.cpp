#include "desktopcontrol.h"

#include "desktopprocess.h"
#include "desktopwindow.h"

#include "com/error.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/document.h"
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

namespace {

// The open project of this process's desktop application; 91 when none is open.
com::Ptr<repository::Project> openProject(const char* member) {
    const com::Ptr<repository::Project> project = DesktopProcess::current().desktop()->currentProject();
    if (!project)
        throw com::Error(com::kErrObjectNotSet, QStringLiteral("VlDesktop.Control.") + QLatin1String(member),
                         QStringLiteral("No project is open."));
    return project;
}

// Asks the add-in's controller for `member` with the subject and the argument when one is given.
com::Variant askAddin(const QString& controller, const QString& member, const com::Ptr<com::Dispatchable>& subject,
                      const com::Variant& argument) {
    std::vector<com::Variant> arguments{com::Variant(subject)};
    if (!argument.isMissing())
        arguments.push_back(argument);
    return DesktopProcess::current().desktop()->callAddin(controller, member.toLatin1().constData(),
                                                          std::move(arguments));
}

}  // namespace

com::Variant DesktopControl::callAddin(const QString& controller, const QString& member, int32_t requirementKey,
                                       const com::Variant& argument) const {
    const com::Ptr<repository::Project> project = openProject("CallAddin");
    return askAddin(controller, member, project->getRequirement(com::Variant(requirementKey), 1), argument);
}

com::Variant DesktopControl::callAddinForDocument(const QString& controller, const QString& member,
                                                  int32_t documentKey, const com::Variant& argument) const {
    const com::Ptr<repository::Project> project = openProject("CallAddinForDocument");
    return askAddin(controller, member, project->document(com::Variant(documentKey), 1), argument);
}

QString DesktopControl::windowText() const {
    DesktopWindow* window = DesktopProcess::current().window();
    if (!window)
        return QString();
    window->refresh();
    return window->projectText() + u'\n' + window->lastShownText();
}

int32_t DesktopControl::processId() const { return int32_t(QCoreApplication::applicationPid()); }

void DesktopControl::quit() { DesktopProcess::current().quit(); }

const com::DispatchTable& DesktopControl::dispatchTable() {
    static const auto table = com::DispatchTable::of<DesktopControl>()
        .method("Script", &DesktopControl::script)
        .get("Calls", &DesktopControl::calls)
        .get("CurrentProjectPath", &DesktopControl::currentProjectPath)
        .method("CallAddin", &DesktopControl::callAddin)
        .method("CallAddinForDocument", &DesktopControl::callAddinForDocument)
        .get("WindowText", &DesktopControl::windowText)
        .get("ProcessId", &DesktopControl::processId)
        .method("Quit", &DesktopControl::quit);
    return table;
}

}  // namespace desktop
