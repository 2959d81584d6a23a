// Each member table of ../slots against the dispatch table of the model class that answers its
// interface: every member is there, and in the table's order.
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalues.h"
#include "repository/model/customtype.h"
#include "repository/model/customtypes.h"
#include "repository/model/discussion.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/discussions.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/listitem.h"
#include "repository/model/listitems.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/permission.h"
#include "repository/model/permissions.h"
#include "repository/model/project.h"
#include "repository/model/projects.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/requirement.h"
#include "repository/model/package.h"
#include "repository/model/packageableelement.h"
#include "repository/model/requirementbucket.h"
#include "repository/model/requirements.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/serverinformation.h"
#include "repository/model/ldap.h"
#include "repository/model/resource.h"
#include "repository/model/tlogmap.h"
#include "repository/model/tlogtransaction.h"
#include "repository/smallcomponents/templatemanager.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/user.h"
#include "repository/model/context.h"
#include "repository/model/connector.h"
#include "repository/model/catalog.h"
#include "repository/model/catalogitem.h"
#include "repository/model/errors.h"
#include "repository/model/email.h"
#include "repository/model/properties.h"
#include "repository/model/property.h"
#include "repository/model/gui.h"
#include "repository/model/veltracollection.h"
#include "repository/model/calderitems.h"
#include "repository/model/calderitem.h"
#include "repository/model/views.h"
#include "repository/model/view.h"
#include "repository/model/queries.h"
#include "repository/model/query.h"
#include "repository/model/documents.h"
#include "repository/model/document.h"
#include "repository/model/doctypes.h"
#include "repository/model/doctype.h"
#include "repository/model/users.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace repository {
namespace {

// Names tableMembers leaves out of its list, so firstMismatch ignores them in the dispatch table
// too. They are compared with their exact case, unlike the test for repeated names: a row spelled
// "classname" would stay in the list.
constexpr const char* kIdentity[] = {"ClassName", "ClassID", "ClassVersion", "ClassDescription"};

// The members of a table's rows in slot order, each once, without the identity members
// (modelTable puts those first) and without unwrapped slots.
QStringList tableMembers(const QString& table) {
    // VL_SLOTS_DIR is joined to "/" by the preprocessor and compiler, so the build has to define
    // it as a quoted string literal, not as a bare path.
    QFile file(QStringLiteral(VL_SLOTS_DIR "/") + table);
    // An unreadable table gives an empty list. firstMismatch finds nothing wrong with an empty
    // list, so a caller has to check for emptiness first, as the test over kFamilies does;
    // otherwise a misspelled file name would pass.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList members;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // A row with a pipe at both ends and six columns splits into eight cells, the first and
        // last empty: "| 7 | x | Count | a | b | c |" has 7 in cells[1] and Count in cells[3].
        // Prose and rows of another width are skipped by the count.
        const QStringList cells = line.trimmed().split(u'|');
        if (cells.size() != 8)
            continue;
        // Only a row whose first column is a whole number describes a slot, which drops a heading
        // row and the dashes under it. The number itself is not kept: the order of the result is
        // the order of the rows in the file, so the file has to list its slots in ascending order.
        bool slot = false;
        cells[1].trimmed().toInt(&slot);
        if (!slot)
            continue;
        const QString member = cells[3].trimmed();
        if (cells[2].trimmed() == u"-")
            continue;  // an unwrapped slot: its member is the implementer's
        // The first row of a name fixes its place and later ones are dropped, so a property with
        // one row for reading and another for writing counts once. Case is ignored here, as it is
        // in firstMismatch.
        if (!members.contains(member, Qt::CaseInsensitive) &&
            std::none_of(std::begin(kIdentity), std::end(kIdentity), [&](const char* id) { return member == QLatin1String(id); }))
            members.append(member);
    }
    return members;
}

// The first member out of order or missing ("" when the dispatch table follows the list).
QString firstMismatch(const QStringList& members, const com::DispatchTable& table) {
    // The dispatch table cut down to the names in the list. Members that no slot names drop out
    // wherever they stand, so a class may declare more than its table holds without failing. Names
    // are not made unique here: one that members() gave twice would shift everything after it.
    QStringList declared;
    for (const com::DispatchTable::Member& member : table.members())
        if (members.contains(member.name, Qt::CaseInsensitive))
            declared.append(member.name);
    // Both lists are walked by position. With A, B, C in the file and A, C declared, index 1
    // compares C with B and returns B. The size check comes first because a missing member leaves
    // declared shorter, and a missing last one is noticed by that check alone. After a swap, the
    // name returned is the one the file expects at the first differing place, which need not be
    // the one that was moved.
    for (qsizetype i = 0; i < members.size(); ++i)
        if (i >= declared.size() || declared[i].compare(members[i], Qt::CaseInsensitive) != 0)
            return members[i];
    // A null QString, which compares equal to an empty one and becomes "" through toStdString, the
    // value the tests look for.
    return {};
}

// Pairs a member table's file name with the class that answers it. The function's address is
// stored instead of its result, so setting up kFamilies builds no dispatch table; that waits until
// the test calls dispatch.
struct Family {
    const char* table;
    const com::DispatchTable& (*dispatch)();
};

// Only tables listed here are checked, so a new member table needs a row of its own. The file name
// does not always follow from the class name: _iPackage.members belongs to ElementPackage and
// _iPackageable.members to PackageableElement.
const Family kFamilies[] = {
    {"_RelatedProjectContexts.members", &RelatedProjectContexts::dispatchTable},
    {"_RelatedProjectContext.members", &RelatedProjectContext::dispatchTable},
    {"_Discussions.members", &Discussions::dispatchTable},
    {"_DiscussionLinks.members", &DiscussionLinks::dispatchTable},
    {"_Responses.members", &Responses::dispatchTable},
    {"_Discussion.members", &Discussion::dispatchTable},
    {"_Response.members", &Response::dispatchTable},
    {"_Requirements.members", &Requirements::dispatchTable},
    {"_Relationships.members", &Relationships::dispatchTable},
    {"_Relationship.members", &Relationship::dispatchTable},
    {"_Revisions.members", &Revisions::dispatchTable},
    {"_Revision.members", &Revision::dispatchTable},
    {"_ReqTypes.members", &ReqTypes::dispatchTable},
    {"_ReqType.members", &ReqType::dispatchTable},
    {"_Attrs.members", &Attrs::dispatchTable},
    {"_AttrValues.members", &AttrValues::dispatchTable},
    {"_ListItems.members", &ListItems::dispatchTable},
    {"_ListItem.members", &ListItem::dispatchTable},
    {"_ListItemValues.members", &ListItemValues::dispatchTable},
    {"_ListItemValue.members", &ListItemValue::dispatchTable},
    {"_CustomTypes.members", &CustomTypes::dispatchTable},
    {"_CustomType.members", &CustomType::dispatchTable},
    {"_Users.members", &Users::dispatchTable},
    {"_User.members", &User::dispatchTable},
    {"_Groups.members", &Groups::dispatchTable},
    {"_Group.members", &Group::dispatchTable},
    {"_Permissions.members", &Permissions::dispatchTable},
    {"_Permission.members", &Permission::dispatchTable},
    {"_Application.members", &Application::dispatchTable},
    {"_Projects.members", &Projects::dispatchTable},
    {"_Project.members", &Project::dispatchTable},
    {"_Requirement.members", &Requirement::dispatchTable},
    {"_Attr.members", &Attr::dispatchTable},
    {"_AttrValue.members", &AttrValue::dispatchTable},
    {"_ServerInformation.members", &ServerInformation::dispatchTable},
    {"_LDAP.members", &LDAP::dispatchTable},
    {"_Resource.members", &Resource::dispatchTable},
    {"_TLogTransaction.members", &TLogTransaction::dispatchTable},
    {"_TLogEntry.members", &TLogEntry::dispatchTable},
    {"_TLogTransactions.members", &TLogTransactions::dispatchTable},
    {"_TLogEntries.members", &TLogEntries::dispatchTable},
    {"_TLogMaps.members", &TLogMaps::dispatchTable},
    {"_TLogMap.members", &TLogMap::dispatchTable},
    {"_TemplateManager.members", &TemplateManager::dispatchTable},
    // packages
    {"_RequirementBucket.members", &RequirementBucket::dispatchTable},
    {"_RootPackage.members", &RootPackage::dispatchTable},
    {"_iPackage.members", &ElementPackage::dispatchTable},
    {"_Package.members", &Package::dispatchTable},
    {"_iPackageable.members", &PackageableElement::dispatchTable},
    // session, catalogue and services
    {"_Context.members", &Context::dispatchTable},
    {"_Connector.members", &Connector::dispatchTable},
    {"_Catalog.members", &Catalog::dispatchTable},
    {"_CatalogItem.members", &CatalogItem::dispatchTable},
    {"_Errors.members", &Errors::dispatchTable},
    {"_EMail.members", &EMail::dispatchTable},
    {"_Properties.members", &Properties::dispatchTable},
    {"_Property.members", &Property::dispatchTable},
    {"_GUI.members", &GUI::dispatchTable},
    {"_VeltraCollection.members", &VeltraCollection::dispatchTable},
    // views, queries and model items
    {"_CalderItems.members", &CalderItems::dispatchTable},
    {"_CalderItem.members", &CalderItem::dispatchTable},
    {"_Views.members", &Views::dispatchTable},
    {"_View.members", &View::dispatchTable},
    {"_Queries.members", &Queries::dispatchTable},
    {"_Query.members", &Query::dispatchTable},
    // documents and document types
    {"_Documents.members", &Documents::dispatchTable},
    {"_Document.members", &Document::dispatchTable},
    {"_DocTypes.members", &DocTypes::dispatchTable},
    {"_DocType.members", &DocType::dispatchTable},
};

// An empty table ends the whole test through ASSERT, leaving the families after it unchecked,
// while a mismatch is only recorded and the loop goes on. One run can therefore report several
// classes, each with its file name and the first member that differs.
TEST(BridgedSlotsTest, EveryTableMatchesItsClassInOrder) {
    for (const Family& family : kFamilies) {
        const QStringList members = tableMembers(QString::fromUtf8(family.table));
        ASSERT_FALSE(members.isEmpty()) << family.table;
        EXPECT_EQ(firstMismatch(members, family.dispatch()).toStdString(), "") << family.table;
    }
}

// Tests the helper itself, since a firstMismatch that returned "" for everything would let the
// test above pass unnoticed.
TEST(BridgedSlotsTest, AMovedOrMissingMemberIsFound) {
    QStringList members = tableMembers(QStringLiteral("_Projects.members"));
    // Takes the member at index 2 and puts it at index 5, so the table needs at least six members.
    // From a, b, c, d, e, f this makes a, b, d, e, f, c, and the first difference is at index 2.
    members.move(2, 5);
    EXPECT_NE(firstMismatch(members, Projects::dispatchTable()), QString());
    // The table is read again to undo the move. The added name is last and the class does not
    // declare it, so getting exactly that name back also shows that every member before it
    // matched.
    members = tableMembers(QStringLiteral("_Projects.members")) << QStringLiteral("NoSuchMember");
    EXPECT_EQ(firstMismatch(members, Projects::dispatchTable()), QStringLiteral("NoSuchMember"));
}

}  // namespace
}  // namespace repository
