// Project members for saved views and queries and the requirement bucket.
#include "repository/model/project.h"

#include "repository/model/modelerrors.h"
#include "repository/model/projectquery.h"
#include "repository/model/queries.h"
#include "repository/model/query.h"
#include "repository/model/requirementbucket.h"
#include "repository/model/view.h"
#include "repository/model/views.h"

#include "com/guid.h"

namespace repository {

namespace {
constexpr const char* kClass = "Project";
}  // namespace

com::Ptr<Views> Project::views() {
    requireOpen(kClass, "Views");
    return com::makeObject<Views>(com::Ptr<Project>(this));
}

com::Ptr<View> Project::view(const com::Variant& value, int32_t kind) {
    requireOpen(kClass, "View");
    // Checked here so that the error names Project.View and not the Item of the collection the
    // call is passed on to.
    if (kind != 1 && kind != 3 && kind != 7)
        raiseBadLookupKind(kClass, "View", kind);
    return views()->item(value, kind);
}

com::Ptr<Queries> Project::queries() {
    requireOpen(kClass, "Queries");
    return com::makeObject<Queries>(com::Ptr<Project>(this));
}

com::Ptr<Query> Project::query(const com::Variant& value, int32_t kind) {
    requireOpen(kClass, "Query");
    if (kind != 7)
        raiseBadLookupKind(kClass, "Query", kind);
    const com::Ptr<Queries> saved = queries();
    // A numeric variant is taken as a key, so 12 finds the query with key 12, not the twelfth one.
    if (value.isNumeric())
        return saved->item(value, 1);
    const QString text = value.toString().trimmed();
    bool isKey = false;
    text.toInt(&isKey);
    // Text that reads as a whole number, such as " 12 ", is a key as well.
    if (isKey)
        return saved->item(text, 1);
    // The brace is required: a GUID written without braces goes on to be treated as query text.
    if (com::Guid::tryParse(text) && text.startsWith(u'{'))
        return saved->item(text, 7);
    // A saved query with the same text is preferred, so the caller gets its key and name and can
    // save it.
    if (com::Ptr<Query> stored = saved->withText(text))
        return stored;
    // The result is dropped; the call is there to raise on text that does not parse, before a
    // transient query is made from it.
    ProjectQuery::parse(*this, text, QueryForm::Stored, errorSource(kClass, "Query"));
    QueryRow row;
    row.text = text;
    return com::makeObject<Query>(com::Ptr<Project>(this), std::move(row));
}

com::Ptr<RequirementBucket> Project::requirementsBucket() {
    requireOpen(kClass, "RequirementsBucket");
    return com::makeObject<RequirementBucket>(com::Ptr<Project>(this));
}

}  // namespace repository
