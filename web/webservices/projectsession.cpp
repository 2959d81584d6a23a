// ProjectOpen with its related projects, and ProjectClose.
#include "application.h"

#include "com/error.h"

namespace vlwebservices {

namespace {

constexpr int32_t kOpenByPath = 1;
// Passed with both OpenProject calls in this file; related projects are opened one at a time by
// openRelatedProjects, which can then collect their errors.
constexpr int32_t kOpenNoRelated = 2;
constexpr int32_t kRelatedAll = 1;
// The default of projectOpen: only contexts whose AutoConnect is true are opened, while
// kRelatedAll leaves that property unread.
constexpr int32_t kRelatedAutoConnect = 3;
constexpr int32_t kLookupByPosition = 2;

// Runs `step`, passing over a failure of the repository: every step of opening the related projects
// goes on whatever the one before it did.
template <class Step>
void passingOver(Step&& step) {
    // Only com::Error is swallowed; any other exception still leaves the function.
    try {
        step();
    } catch (const com::Error&) {
    }
}

// The items of a collection reached by name, by position from 1.
std::vector<com::LateBound> itemsByPosition(const com::LateBound& collection) {
    // The items are gathered before the caller acts on them, so closing projects cannot disturb a
    // walk by position through the live collection.
    std::vector<com::LateBound> items;
    const int32_t count = collection.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        items.push_back(collection.object("Item", i, kLookupByPosition));
    return items;
}

}  // namespace

// Only a failure to reach the repository or to open the main project itself is raised as a
// com::Error from the repository's calls handled here; trouble with related projects comes back as
// text in relatedErrors.
com::Ptr<com::Dispatchable> Application::projectOpen(const com::Variant& value, const QString&, std::optional<int32_t> optionType,
                                                     std::optional<QString> user, std::optional<QString> password,
                                                     std::optional<int32_t> flags, std::optional<int32_t> relatedOption,
                                                     com::Variant& relatedErrors) {
    const com::LateBound ylx = repository();
    relatedErrors = QStringLiteral("");
    com::LateBound project;
    try {
        project = ylx.object("OpenProject", value, optionType.value_or(kOpenByPath), user.value_or(QString()),
                             password.value_or(QString()), flags.value_or(0), kOpenNoRelated);
    } catch (const com::Error& e) {
        // Number and description are kept, and only the source is replaced, so callers see
        // "ProjectOpen" wherever the error arose.
        throw com::Error(e.number(), QStringLiteral("ProjectOpen"), e.description());
    }
    // A repository that refuses this setting does not stop the opening.
    try {
        ylx.object("Errors").let("ShowCallStack", true);
    } catch (const com::Error&) {
    }
    QString errors = QStringLiteral("");
    openRelatedProjects(project, relatedOption.value_or(kRelatedAutoConnect), user, password, errors);
    relatedErrors = errors;
    return project.ptr();
}

void Application::openRelatedProjects(const com::LateBound& project, int32_t relatedOption, const std::optional<QString>& user,
                                      const std::optional<QString>& password, QString& errors) {
    // Any other option opens nothing and leaves `errors` as it was.
    if (relatedOption != kRelatedAll && relatedOption != kRelatedAutoConnect)
        return;
    const com::LateBound ylx = repository();
    QString ownGuid;
    // If this fails, ownGuid stays empty, and a context that has a GUID is no longer recognised as
    // the project itself.
    passingOver([&] { ownGuid = project.get("GUID").toString(); });
    com::LateBound contexts;
    int32_t count = 0;
    // count is assigned last, so after a failure it is still 0: the loop is skipped, but the
    // synchronising step at the end is still tried.
    passingOver([&] {
        contexts = project.object("RelatedProjectContexts");
        count = contexts.get("Count").toLong();
    });
    for (int32_t i = 1; i <= count; ++i) {
        QString path;
        try {
            const com::LateBound context = contexts.object("Item", i, kLookupByPosition);
            if (!context || context.get("GUID").toString() == ownGuid)
                continue;
            if (relatedOption == kRelatedAutoConnect && !context.get("AutoConnect").toBool())
                continue;
            // The path is read before the context is closed, since the project is opened again
            // from it below with the caller's user and password.
            path = context.get("FullPath").toString();
            if (context.get("IsOpen").toBool())
                context.call("CloseProject");
        } catch (const com::Error&) {
            // A context that cannot be examined or closed is skipped without an entry in `errors`.
            continue;
        }
        try {
            // The reference is kept in m_relatedOpen until projectClose clears the list.
            m_relatedOpen.push_back(ylx.object("OpenProject", path, kOpenByPath, user.value_or(QString()),
                                               password.value_or(QString()), 0, kOpenNoRelated));
        } catch (const com::Error& e) {
            // Failure codes such as 0x80040000 + n are negative as signed 32-bit numbers; errors
            // with other numbers are passed over in silence.
            if (e.number() < 0) {
                // The line break goes between messages only: "A" and "B" become "A<BR>\r\nB<BR>".
                if (!errors.isEmpty())
                    errors += QStringLiteral("\r\n");
                errors += e.description() + QStringLiteral("<BR>");
            }
        }
    }
    passingOver([&] { project.call("SyncRelatedProjectContexts"); });
}

bool Application::projectClose(com::Variant& errorInfo) {
    errorInfo = QStringLiteral("");
    QString errors = QStringLiteral("");
    bool closed = true;
    try {
        for (const com::LateBound& project : itemsByPosition(repository().object("Projects"))) {
            // The inner handler keeps one project that fails to close from stopping the rest; the
            // result is then false, with the description in errorInfo.
            try {
                project.call("CloseProject");
            } catch (const com::Error& e) {
                errors += e.description();
                closed = false;
            }
        }
        // Reached even when some projects failed to close, but not when the list of projects could
        // not be obtained.
        m_relatedOpen.clear();
    } catch (const com::Error& e) {
        errors += e.description();
        closed = false;
    }
    errorInfo = errors;
    return closed;
}

}  // namespace vlwebservices
