// QueryFetch, QueryBuild and the keys of a fetch.
#include "application.h"

#include "com/error.h"
#include "com/safearray.h"

namespace vlwebservices {

namespace {

constexpr int32_t kLookupByGuid = 3;

}  // namespace

// Both members stay empty when no project is found. engineCall relies on this and tests the
// project before the engine to tell its results 0 and -1 apart.
Application::QueryTarget Application::queryTarget(const QString& projectGuid) const {
    QueryTarget target;
    target.project = repository().object("Projects").object("Item", projectGuid, kLookupByGuid);
    if (target.project) {
        // QueryEngine needs the instance, which is read from the server information of the
        // project's own application.
        const com::Variant instance = target.project.object("Application").object("ServerInformation").get("Instance");
        target.engine = target.project.object("QueryEngine", instance);
    }
    return target;
}

// The engine's member `member`(returnType, lookupType, project, query, errorInfo, extra..., queryDef[, flag]) on
// the open project of `projectGuid`: 0 without that project, -1 without its engine, 0 when the call fails
// (with its description for a positive number).
template <class... Extra>
int32_t Application::engineCall(const char* member, int32_t returnType, int32_t lookupType, const QString& projectGuid,
                                const QString& query, QString& errorInfo, Extra&&... extra) const {
    // This stands outside the try below, so an error raised while looking up the project or engine
    // reaches the caller instead of becoming 0.
    const QueryTarget target = queryTarget(projectGuid);
    if (!target.project)
        return 0;
    if (!target.engine)
        return -1;
    try {
        // Passing by reference needs variants that outlive the call. These are local, so whatever
        // the engine writes to `project` is dropped, and `error` reaches the caller only through
        // the copy after a successful call.
        com::Variant project = target.project.variant();
        com::Variant error(errorInfo);
        const com::Variant result = target.engine.call(member, returnType, lookupType,
                                                       com::Variant::byRef(project), query, com::Variant::byRef(error),
                                                       std::forward<Extra>(extra)...);
        errorInfo = error.toString();
        return result.toLong();
    } catch (const com::Error& e) {
        // For a negative number errorInfo keeps the text the caller passed in, so a result of 0
        // does not guarantee a message.
        if (e.number() > 0)
            errorInfo = e.description();
        return 0;
    }
}

// results and queryDef go by reference straight to the caller's variants, so the engine fills them
// in place.
int32_t Application::queryFetch(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query,
                                QString& errorInfo, com::Variant& results, com::Variant& queryDef, bool hierFormat) {
    return engineCall("Fetch", returnType, lookupType, projectGuid, query, errorInfo, com::Variant::byRef(results),
                      com::Variant::byRef(queryDef), hierFormat);
}

int32_t Application::queryBuild(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query,
                                QString& errorInfo, com::Variant& queryDef) {
    return engineCall("Build", returnType, lookupType, projectGuid, query, errorInfo, com::Variant::byRef(queryDef));
}

// The count from queryFetch is not looked at; what decides is whether results holds an array. A
// missing project or engine leaves it empty and so ends in the type mismatch error.
QString Application::getQueryFetchReqKeys(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query,
                                          QString& errorInfo, bool hierFormat) {
    com::Variant results;
    com::Variant queryDef;
    queryFetch(returnType, lookupType, projectGuid, query, errorInfo, results, queryDef, hierFormat);
    if (!results.isArray())
        throw com::Error(com::kErrTypeMismatch);
    // The array has two dimensions, and the keys lie along the second at first index 0.
    // upperBound(2) is the last index, not a count, hence `<=`: with a bound of 2 the cells (0,0),
    // (0,1) and (0,2) give "a,b,c".
    const com::SafeArray keys = results.toArray();
    QStringList texts;
    for (int32_t i = 0; i <= keys.upperBound(2); ++i)
        texts << keys.get(0, i).toString();
    return texts.join(QLatin1Char(','));
}

}  // namespace vlwebservices
