// Application::Command, LockProject and UnlockProject: opening for trusted callers and the
// project locks of schedule tools.
#include "repository/model/application.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/projectopener.h"
#include "repository/model/trustedcallers.h"

namespace repository {

namespace {

// Opens projects for admitted callers without a password, and takes and gives back project locks.
// Command checks its argument array, has TrustedCallers turn caller and key into a login, and
// passes a trusted request to ProjectOpener. The lock methods resolve their project through
// projectOf and leave the locking to m_locks. Malformed input and unusable settings raise errors,
// while a caller that is not admitted just gets Nothing.
constexpr int32_t kOpenReadWrite = 1;

[[noreturn]] void badArguments(const QString& why) {
    raiseModelError(com::kErrInvalidProcedureCall, "Application", "Command", why);
}

}  // namespace

com::Ptr<Project> Application::command(const QString& name, const com::Variant& arguments, std::optional<QString>) {
    requireAlive("Command");
    if (!name.isEmpty())
        badArguments(QStringLiteral("The command \"%1\" is not known.").arg(name));
    // The order matters: the value is read as an array only once it is known to be one.
    if (!arguments.isArray() || arguments.toArray().rank() != 1 || arguments.toArray().elementCount() < 3)
        badArguments(QStringLiteral("Command takes an array of the caller key, the project file and the caller name."));
    const com::SafeArray& list = arguments.toArray();
    // Elements are counted from the array's own lower bound, so in an array that starts at 1 the
    // mode is at index 4.
    const int32_t first = list.lowerBound();
    const QString key = list.get(first).toString();
    const QString path = list.get(first + 1).toString();
    const QString caller = list.get(first + 2).toString();
    const int32_t mode = list.elementCount() > 3 ? list.get(first + 3).toLong() : kOpenReadWrite;

    QString error;
    const std::optional<TrustedCallers> callers = TrustedCallers::load(error);
    if (!callers)
        raiseModelError(modelerr::LogonRefused, "Application", "Command", error);
    const std::optional<QString> login = callers->admit(caller, key);
    if (!login)
        return {};
    ProjectOpener::Request request;
    request.path = path;
    request.user = *login;
    request.trusted = true;
    // Mode 1, also assumed when the fourth element is absent, opens for writing; any other value,
    // such as 0, adds the read-only flag.
    request.flags = ProjectOpener::kFlagNoInterface | (mode == kOpenReadWrite ? 0 : ProjectOpener::kFlagReadOnly);
    request.relatedOption = 2;
    return ProjectOpener(com::Ptr<Application>(this)).open(request);
}

QString Application::lockProject(const com::Variant& project, int32_t kind) {
    requireAlive("LockProject");
    const com::Ptr<Project> target = projectOf(project, kind, "LockProject");
    if (!target || !target->isProjectOpen())
        raiseModelError(modelerr::NotFound, "Application", "LockProject", QStringLiteral("The project is not open."));
    // An injected refusal comes before the lock is taken, so it leaves no new lock behind.
    if (const auto& refusal = m_faults.lockRefusal())
        raiseModelError(refusal->number, "Application", "LockProject",
                        refusal->description.isEmpty() ? QStringLiteral("The project cannot be locked.") : refusal->description);
    return m_locks.lock(*target);
}

void Application::unlockProject(const QString& id, const com::Variant& project, int32_t kind) {
    requireAlive("UnlockProject");
    if (const com::Ptr<Project> target = projectOf(project, kind, "UnlockProject"))
        m_locks.unlock(id, *target);
}

}  // namespace repository
