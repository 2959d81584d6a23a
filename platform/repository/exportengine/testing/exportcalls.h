/*
 * Wraps late-bound calls in short helpers and builds on them the sequence of a whole export. A
 * source is opened first, addBaselineRequest then fills a request collection with it, and
 * runScheduler executes the collection; loadFile reads a written file back for checking. The
 * collection carries the state between these steps, so the caller must pass the same one to both
 * adding and running. Members are found by name at run time, so a misspelt one is not noticed by
 * the compiler.
 */
#pragma once

// The calls callers make on the export engine, late-bound on objects created by class id after
// the component library was registered, for the tests.

#include "repository/exportengine/classids.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "xml/document.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace repository::exporttest {

inline com::Variant object(const com::Guid& clsid) {
    return com::Variant(com::createObject(clsid));
}

// The arguments are taken by value, which lets callers write them as a braced list; the vector
// handed to invoke is this call's own.
inline com::Variant call(const com::Variant& target, const char* member, std::vector<com::Variant> args = {}) {
    return target.toObject()->invoke(com::MemberName(member), com::InvokeKind::Method, args);
}

inline com::Variant get(const com::Variant& target, const char* member) {
    std::vector<com::Variant> none;
    return target.toObject()->invoke(com::MemberName(member), com::InvokeKind::PropertyGet, none);
}

// For plain values; a property that takes an object reference goes through set instead, as
// automation keeps the two kinds of assignment apart.
inline void let(const com::Variant& target, const char* member, com::Variant value) {
    com::letProperty(*target.toObject(), com::MemberName(member), std::move(value));
}

// The value must hold an object, because its object pointer is what gets assigned.
inline void set(const com::Variant& target, const char* member, const com::Variant& value) {
    com::setProperty(*target.toObject(), com::MemberName(member), value.toObject());
}

// A project source opened on a project file.
inline com::Variant openSource(const QString& projectFile) {
    com::Variant source = object(kClsidProjectSource);
    call(source, "Open", {com::Variant(projectFile), com::Variant(1), com::Variant(true)});
    return source;
}

// One request as the baseline writer builds it: options in its order, the target file, the
// two ends; added under the key Count + 1.
struct BaselineRequest {
    com::Variant project;  // Veltra40.Project
    int32_t projectKey = 0;
    int32_t exportType = 0;
    QString elementGuid;
    int32_t elementKey = 0;
    bool history = false;
    bool discussion = false;
    bool cpt = false;
    bool traceability = false;
    QString label;
    QString description;
    QStringList projectSettings;  // given with Project.XML (code 1), as a String array
};

// Creates a new request, target and options object on every call, so queued requests share only
// the source and the project.
inline void addBaselineRequest(const com::Variant& requests, const com::Variant& source, const BaselineRequest& r,
                               const QString& filePath) {
    const com::Variant request = object(kClsidExportRequest);
    const com::Variant target = object(kClsidElementSource);
    const com::Variant options = object(kClsidExportOptions);
    let(target, "FilePath", com::Variant(filePath));
    set(options, "Project", r.project);
    let(options, "ElementGUID", com::Variant(r.elementGuid));
    let(options, "ElementKey", com::Variant(r.elementKey));
    let(options, "ProjectKey", com::Variant(r.projectKey));
    let(options, "ExportType", com::Variant(r.exportType));
    let(options, "Mode", com::Variant(0));
    let(options, "History", com::Variant(r.history));
    let(options, "Discussion", com::Variant(r.discussion));
    let(options, "CPT", com::Variant(r.cpt));
    let(options, "Traceability", com::Variant(r.traceability));
    let(options, "Label", com::Variant(r.label));
    let(options, "BaselineDesc", com::Variant(r.description));
    // Asked of the target itself, after its FilePath was given, and not taken from the
    // BaselineRequest.
    let(options, "TargetKind", get(target, "Kind"));
    // Settings on a request with any other code are left out without notice.
    if (r.exportType == 1 && !r.projectSettings.isEmpty()) {
        // Both bounds are inclusive: three settings give 0 to 2. The check for an empty list above
        // keeps the upper bound from becoming -1.
        com::SafeArray settings(com::VarType::String, {com::Bounds{0, int32_t(r.projectSettings.size()) - 1}});
        for (qsizetype i = 0; i < r.projectSettings.size(); ++i)
            settings.put({int32_t(i)}, com::Variant(r.projectSettings[i]));
        let(options, "ProjectSettings", com::Variant(std::move(settings)));
    }
    set(request, "Options", options);
    set(request, "Target", target);
    set(request, "Source", source);
    // Read before Add, so the keys run from "1" upwards: with two requests present the new one
    // gets "3". The key is passed as text, while Execute is given a number.
    const int32_t count = get(requests, "Count").toLong();
    call(requests, "Add", {request, com::Variant(QString::number(count + 1))});
}

// Count, Reset, Execute(1..n), Reset.
inline void runScheduler(const com::Variant& requests) {
    // The number is fixed before the first Reset, so the loop covers what was queued at entry.
    // With nothing queued only the two Resets are called.
    const int32_t n = get(requests, "Count").toLong();
    call(requests, "Reset");
    for (int32_t i = 1; i <= n; ++i)
        call(requests, "Execute", {com::Variant(i)});
    call(requests, "Reset");
}

// Each call fills a new document, so two loads of one path can be compared without sharing nodes.
inline com::Ptr<xml::Document> loadFile(const QString& path) {
    auto document = com::makeObject<xml::Document>();
    document->load(com::Variant(path));
    return document;
}

}  // namespace repository::exporttest
