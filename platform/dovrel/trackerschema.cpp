/*
 * Defines the tracker's record types and packages in a store, and adds its accounts. Small helpers
 * build the field definitions, and the two change-request types share one builder. write has to
 * run before addUser, which inserts a record of the "users" type defined there. Links between
 * requirements and change requests are declared from both ends, so their field names have to
 * agree.
 */
#include "dovrel/trackerschema.h"

#include "dovrel/dovrelstore.h"

#include "repository/model/passwordform.h"

namespace dovrel::trackerschema {
namespace {

// These helpers fill FieldDef by position, so they depend on its member order; required and unique
// keep their false defaults.
FieldDef text(const char* name, int32_t maxBytes = 254) { return {QString::fromLatin1(name), FieldKind::Text, {}, maxBytes}; }
FieldDef number(const char* name) { return {QString::fromLatin1(name), FieldKind::Integer, {}, 0}; }
FieldDef flag(const char* name) { return {QString::fromLatin1(name), FieldKind::Boolean, {}, 0}; }
FieldDef list(const char* name, const QString& type) { return {QString::fromLatin1(name), FieldKind::ReferenceList, type, 0}; }

const std::vector<ActionDef> kActions{{QStringLiteral("Modify"), kActionModify}, {QStringLiteral("Delete"), kActionDelete}};

// backReference names the list field on the requirement type that is the other end of
// Requirements_List.
RecordType changeRequest(const QString& name, const char* backReference) {
    // KAProject is both the field's name and the type it refers to; its limit of 128 equals that
    // of the type's display field, Name.
    return {name, 1, kIdField, QString::fromLatin1(backReference),
            {text("Headline", 128), text("RepoProject", 128), list("Requirements_List", kRequirement),
             {QStringLiteral("KAProject"), FieldKind::Reference, kRepositoryProject, 128}},
            kActions};
}

}  // namespace

void write(DovrelStore& store) {
    // text() leaves unique false, so the field is completed here before it is copied into the
    // definition.
    FieldDef guid = text("Req_GUID", 64);
    guid.unique = true;  // one proxy per requirement
    store.defineRecordType({kRequirement, 2, kDbIdField, {},
                            {guid, number("Req_Key"), text("Req_Text"), text("Req_Tag", 64),
                             text("Name", 128), text("Req_Project"), text("Req_TypeName", 128),
                             text("Req_TypeGUID", 64), text("Req_Version", 32), text("Req_VersionDate", 32),
                             text("Req_AdminProject"), text("Req_ID", 64), list("Defects_List", kDefect),
                             list("EnhancementRequests_list", kEnhancementRequest)},
                            kActions});
    store.defineRecordType({kSetup, 2, kDbIdField, {},
                            {text("DVDatabase", 64), text("DVDatabasePath"), text("DVEntityDefName", 128),
                             text("DVReqListAttName", 128), text("DVBackReqListAttName", 128),
                             text("DVRepoProjectAttName", 128), text("DVModifyAction", 128), text("DVDialogTitle"),
                             text("HelpFileName"), number("DVHelpContextID"), text("YLProjectName"),
                             text("YLProjectPath"), text("YLReqTypeGUID", 64), text("YLAttrGUID", 64),
                             number("YLHelpContextID")},
                            kActions});
    RecordType project{kRepositoryProject, 2, QStringLiteral("Name"), {},
                       {text("Name", 128), text("KA_Project_Path"), text("YLProjectPath"), flag("is_active"),
                        text("YLUsername", 128), text("YLPassword"), text("DunmoreURL")},
                       kActions};
    // front() is Name, the type's display field; a field placed ahead of it would become the
    // required one instead.
    project.fields.front().required = true;
    store.defineRecordType(project);
    store.defineRecordType({QStringLiteral("repoproject"), 2, QStringLiteral("Name"), {},
                            {text("Name", 128), text("QK_Repo")}, kActions});
    store.defineRecordType(changeRequest(kDefect, "Defects_List"));
    // The lower-case "list" has to match the field of the requirement type, since
    // RecordType::field compares with case.
    store.defineRecordType(changeRequest(kEnhancementRequest, "EnhancementRequests_list"));
    store.defineRecordType({kUsers, 2, QStringLiteral("login_name"), {},
                            {text("login_name", 128), flag("is_superuser"), flag("is_active")}, kActions});
    store.addPackage({QStringLiteral("Repository"), QStringLiteral("2.1")});
    store.addPackage({QStringLiteral("Veltra"), QStringLiteral("2.0")});
}

void addUser(DovrelStore& store, const QString& login, const QString& password, bool superUser) {
    // The account and the "users" record are two separate writes that carry the same login and
    // super-user flag; the password goes into the account alone, in its stored form.
    store.addUser({login, repository::makeStoredPassword(password), superUser, true});
    StoredRecord record;
    record.type = kUsers;
    record.values.insert(QStringLiteral("login_name"), {login});
    // Boolean fields hold the texts 1 and 0.
    record.values.insert(QStringLiteral("is_superuser"), {superUser ? QStringLiteral("1") : QStringLiteral("0")});
    record.values.insert(QStringLiteral("is_active"), {QStringLiteral("1")});
    store.insert(record);
}

}  // namespace dovrel::trackerschema
