/*
 * Turns query texts into definitions and key tables for late-bound callers. Validate, Validate2
 * and Build share check(), which reports invalid text as a result code and a message; Fetch also
 * runs the query and lets errors through as exceptions. Several calls leave an entry in a log that
 * the engine objects of the process share under a mutex.
 */
#include "repository/queryengine/queryengine.h"

#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/query/querydefinitiondata.h"
#include "repository/query/queryerrors.h"

#include "com/error.h"
#include "com/safearray.h"

#include <QMutex>

namespace repository {

namespace {

// Results of check(). The code 39 goes out only when the caller asks for it with tellMissing;
// otherwise a missing element counts as 1.
constexpr int32_t kValid = 0;
constexpr int32_t kInvalid = 1;
constexpr int32_t kElementMissing = 39;

QString source(const char* member) {
    return QStringLiteral("VlQueryEngine.QueryEngine.%1").arg(QLatin1String(member));
}

struct Log {
    QMutex mutex;
    QStringList calls;
};

Log& log() {
    // Built on first use, which C++ makes thread-safe, so record() and callLog() may come in any
    // order.
    static Log l;
    return l;
}

void record(const QString& call) {
    const QMutexLocker lock(&log().mutex);
    log().calls << call;
}

// A value that is no object becomes a null pointer, and the cast of null is null, so one test
// covers wrong kind, null and foreign objects. The local pointer lets go on return: the reference
// is good only while the caller's Variant keeps the project alive.
Project& projectOf(const com::Variant& project, const char* member) {
    const com::Ptr<com::Dispatchable> object = project.value().isObject() ? project.value().toObject() : com::Ptr<com::Dispatchable>();
    auto* p = dynamic_cast<Project*>(object.get());
    if (!p)
        throw com::Error(com::kErrInvalidProcedureCall, source(member), QStringLiteral("A project of this process is expected."));
    return *p;
}

QueryForm formOf(int32_t form, const char* member) {
    // Guards the cast below, which would take any number: 0 and 4 throw.
    if (form < 1 || form > 3)
        throw com::Error(com::kErrInvalidProcedureCall, source(member), QStringLiteral("Query text form %1 is not 1, 2 or 3.").arg(form));
    return QueryForm(form);
}

}  // namespace

int32_t QueryEngine::check(const char* member, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                           com::Variant& queryDef, bool tellMissing) {
    // Recorded before the project is looked at, so a call refused for its project is logged too.
    // The text goes in last: a "%1" inside it, as a Like pattern may hold, would be replaced by a
    // later arg().
    record(QStringLiteral("%1(%2, %3)").arg(QLatin1String(member)).arg(form).arg(text));
    Project& p = projectOf(project, member);
    errorText.clear();
    // Reset before parsing, so a failure leaves a null object and not the definition of an earlier
    // call.
    queryDef.assign(com::Variant(com::Ptr<com::Dispatchable>()));
    try {
        queryDef.assign(com::Variant(makeQueryDef(ProjectQuery::parse(p, text, formOf(form, member), source(member), true))));
        return kValid;
    } catch (const QueryElementMissing& e) {
        errorText = e.description();
        // For the same text Validate returns 1 here, Validate2 and Build return 39.
        return tellMissing ? kElementMissing : kInvalid;
    } catch (const com::Error& e) {
        // Only the number for invalid query text becomes a result code; other errors go on to the
        // caller as exceptions.
        if (e.number() != kQueryTextInvalid)
            throw;
        errorText = e.description();
        return kInvalid;
    }
}

int32_t QueryEngine::validate(int32_t, int32_t form, com::Variant& project, const QString& text, QString& errorText, com::Variant& queryDef) {
    return check("Validate", form, project, text, errorText, queryDef, false);
}

int32_t QueryEngine::validate2(int32_t, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                               com::Variant& queryDef) {
    return check("Validate2", form, project, text, errorText, queryDef, true);
}

int32_t QueryEngine::build(int32_t, int32_t form, com::Variant& project, const QString& text, QString& errorText, com::Variant& queryDef) {
    return check("Build", form, project, text, errorText, queryDef, true);
}

// Has no try, so invalid text raises an error here. The results and the definition are assigned
// after the query has run, so an error in parsing or running leaves both as they were. Returns the
// number of keys, 0 when nothing matches.
int32_t QueryEngine::fetch(int32_t, int32_t form, com::Variant& project, const QString& text, QString& errorText, com::Variant& results,
                           com::Variant& queryDef, bool hierarchyFormat) {
    record(QStringLiteral("Fetch(%1, %2)").arg(form).arg(text));
    Project& p = projectOf(project, "Fetch");
    errorText.clear();
    const ProjectQuery query = ProjectQuery::parse(p, text, formOf(form, "Fetch"), source("Fetch"));
    const std::vector<int32_t> keys = query.keys(hierarchyFormat);
    results.assign(keyTable(keys));
    queryDef.assign(com::Variant(makeQueryDef(query)));
    return int32_t(keys.size());
}

void QueryEngine::closeQueryEngine() {
    record(QStringLiteral("CloseQueryEngine()"));
}

int32_t QueryEngine::opStringToEnum(QString& text) {
    return queryenum::opOfText(text);
}

QString QueryEngine::opEnumToString(int32_t& value) {
    return queryenum::opText(value);
}

// Returns 0 on success and 1 for a text that names no order; in that case the value is left as it
// was.
int32_t QueryEngine::ordStringToEnum(const QString& text, int32_t& value) {
    const int32_t order = queryenum::orderOfText(text);
    if (order == 0)
        return 1;
    value = order;
    return 0;
}

QString QueryEngine::ordEnumToString(int32_t value) {
    return queryenum::orderText(value);
}

QString QueryEngine::addBaseReqFilter(QString& text, bool& hierarchy) {
    // Both texts go in with one arg() call, which replaces the places in a single pass, so a "%2"
    // inside the text stays as it is.
    record(QStringLiteral("AddBaseReqFilter(%1, %2)").arg(text, hierarchy ? QStringLiteral("True") : QStringLiteral("False")));
    return text;
}

// Copies the entries under the lock, oldest first, so the array is a snapshot that later calls do
// not change. Reading it adds no entry.
com::Variant QueryEngine::callLog() const {
    const QMutexLocker lock(&log().mutex);
    std::vector<com::Variant> calls;
    for (const QString& c : log().calls)
        calls.emplace_back(c);
    return com::Variant(com::SafeArray::fromVector(std::move(calls)));
}

const com::DispatchTable& QueryEngine::dispatchTable() {
    using E = QueryEngine;
    static const auto t = table()
        .method("Validate", &E::validate)
        .method("Validate2", &E::validate2)
        .method("Build", &E::build)
        .method("Fetch", &E::fetch)
        .get("ClassName", &E::className)
        .get("ClassVersion", &E::classVersion)
        .method("CloseQueryEngine", &E::closeQueryEngine)
        .method("OpStringToEnum", &E::opStringToEnum)
        .method("OpEnumToString", &E::opEnumToString)
        .method("OrdStringToEnum", &E::ordStringToEnum)
        .method("OrdEnumToString", &E::ordEnumToString)
        .method("AddBaseReqFilter", &E::addBaseReqFilter)
        .get("CallLog", &E::callLog);
    return t;
}

}  // namespace repository
