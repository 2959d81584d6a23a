/*
 * Rebuilds the baseline's discussion threads in the new project's database. CopyXMLDiscInfo finds
 * the Discs element and hands it to AddXMLDiscs, which walks its Disc children and calls itself
 * for the Replies of each. For one discussion the order is key, author, row, project link, side
 * lists, replies, because the later rows carry the key drawn first. User, group and requirement
 * GUIDs are translated by lookups that answer -1 on failure. A failure at any depth returns False
 * through all levels and ends the import of discussions, and nothing here deletes the rows already
 * inserted.
 */
#include "insdiscinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include <QDateTime>

namespace createprojfrombl {
namespace {

constexpr int32_t kNoElement = 11011;
constexpr int32_t kImportingDiscussion = 20050;
constexpr int32_t kListRowFailed = 20109;
constexpr int32_t kDefaultStatus = 1;
constexpr int32_t kDefaultPriority = 2;
const QString kFileName = QStringLiteral("Discussions.XML");
const QString kDiscussionStatement = QStringLiteral("20");
const QString kLineBreak = QStringLiteral("\r\n");

using modWizard::FormatSQLValue;

using Lookup = int32_t (*)(ImportContext&, repository::DataServices&, const QString&);

// Looks at direct children only and returns the first match, or null. A search through all
// descendants would take the lists of a nested reply for those of its parent.
com::Ptr<xml::Node> childElement(xml::Node& parent, const QString& name) {
    for (const com::Ptr<xml::Node>& c : parent.children())
        if (c->nodeType() == xml::NodeType::Element && c->name() == name)
            return c;
    return {};
}

// The columns text brings its own opening bracket and both column names but no closing bracket,
// which is added here. A text that closes it itself would break the statement.
void insertPair(repository::DataServices& data, const QString& table, const QString& columns, int32_t first, int32_t second) {
    importdata::execute(data, QStringLiteral("INSERT INTO ") + modWizard::Table(table) + columns + QStringLiteral(") VALUES (") +
                                  FormatSQLValue(com::Variant(first)) + QStringLiteral(", ") + kLineBreak +
                                  FormatSQLValue(com::Variant(second)) + u')' + kLineBreak);
}

}  // namespace

// Describes one list so that addList can serve them all. The lookup must return -1 for a GUID it
// cannot translate, columns must leave its bracket open for insertPair, and source is the name
// shown when reading the list fails.
struct InsDiscInfo::DiscList {
    const char* container;
    const char* entry;
    const char* child;
    Lookup lookup;
    const char* table;
    const char* columns;
    const char* source;
};

// Discussions that are switched off count as success, so the caller goes on. A missing root or
// Discs element is a failure, unlike a Discs element without entries, which simply imports
// nothing.
bool InsDiscInfo::CopyXMLDiscInfo(repository::DataServices& data, com::Dispatchable& project) {
    if (!m_context.settings.createDiscussions)
        return true;
    try {
        const com::Ptr<xml::Node> root = baselinefiles::rootElement(m_context, kFileName, QStringLiteral("PROJECT"));
        if (!root)
            return false;
        const com::Ptr<xml::Node> discussions = childElement(*root, QStringLiteral("Discs"));
        if (!discussions) {
            // Reported as the discussion level's failure.
            m_context.showError(QStringLiteral("AddXMLDiscs"), com::Error(91, QStringLiteral("AddXMLDiscs"),
                                                                          kFileName + m_context.resourceText(kNoElement) + QStringLiteral("Discs")));
            return false;
        }
        // A parent key of 0 marks the top level; the root key is not read there.
        return AddXMLDiscs(0, 0, *discussions, data, project);
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLDiscInfo"), error);
        return false;
    }
}

// Inserts the Disc children of one container and then, depth first, their replies. If a top
// discussion gets key 7, its row has parent 0 and thread 7. A reply with key 8 gets parent 7 and
// thread 7, and an answer to that reply with key 9 gets parent 8 and still thread 7.
bool InsDiscInfo::AddXMLDiscs(int32_t rootKey, int32_t parentKey, xml::Node& container, repository::DataServices& data,
                              com::Dispatchable& project) {
    // DUsers and DRead share their entry and child names and differ in container and table, so the
    // entries have to be searched from the container and not from the discussion.
    static const DiscList lists[] = {
        {"DUsers", "DUsr", "DUID", &modWizard::GetNewUserID, "VlDiscussionUsers", " (DISCUSSIONID, USERID", "AddXMLDiscUsers"},
        {"DGroups", "DGroup", "DGID", &modWizard::GetNewGroupID, "VlDiscussionGroups", " (DISCUSSIONID, GROUPID", "AddXMLDiscGroups"},
        {"DRead", "DUsr", "DUID", &modWizard::GetNewUserID, "VlDiscussionsRead", " (DISCUSSIONID, USERID", "AddXMLDiscReadUsers"},
        {"DiscReqs", "DiscReq", "GUID", &modWizard::GetNewReqID, "VlDiscussionRequirements", " (DISCUSSIONID, REQUIREMENTID ",
         "AddXMLDiscReqs"},
    };
    try {
        for (const com::Ptr<xml::Node>& disc : container.children()) {
            if (disc->nodeType() != xml::NodeType::Element || disc->name() != QLatin1String("Disc"))
                continue;
            const int32_t key = importdata::nextKey(data, QStringLiteral("Discussion"));
            // A top discussion is the root of its own thread; a reply keeps the root handed down
            // to it.
            const int32_t threadKey = parentKey == 0 ? key : rootKey;
            // Every value starts from its default for each discussion.
            const QString subject = xmlvalues::childTextOr(*disc, QStringLiteral("Subj"));
            const QString message = xmlvalues::childTextOr(*disc, QStringLiteral("Desc"));
            const QString author = xmlvalues::childTextOr(*disc, QStringLiteral("AID"));
            // A missing or unreadable date becomes the moment of the import, so the row has a date
            // in either case.
            const com::Date submitted = xmlvalues::dateOf(xmlvalues::childTextOr(*disc, QStringLiteral("Date")))
                                            .value_or(com::Date::fromDateTime(QDateTime::currentDateTime()));
            // Text that is missing or is no whole number gives the fallback: a Status of "abc"
            // becomes 1, a Priority of "abc" becomes 2.
            const auto whole = [&](const char* name, int32_t fallback) {
                return xmlvalues::wholeNumberOf(xmlvalues::childTextOr(*disc, QString::fromLatin1(name))).value_or(fallback);
            };
            const int32_t status = whole("Status", kDefaultStatus);
            const int32_t priority = whole("Priority", kDefaultPriority);
            const int32_t restricted = whole("Restrict", 0);
            m_context.addTextResultsLine(m_context.resourceText(kImportingDiscussion, {subject}));
            // Looked up before the row is written, because the row stores whether there are
            // replies. An empty Replies element counts as having them.
            const com::Ptr<xml::Node> replies = childElement(*disc, QStringLiteral("Replies"));
            // The author is resolved before the insert, so an author that cannot be translated
            // leaves no row for this discussion, although its key is already drawn.
            const int32_t authorId = modWizard::GetNewUserID(m_context, data, author);
            if (authorId == -1)
                return false;
            com::Variant affected;
            // The values carry no column names: their position alone ties them to the statement,
            // so the order here must not change on its own.
            data.executeStatement(kDiscussionStatement,
                                  importdata::variantArray({com::Variant(key), com::Variant(parentKey), com::Variant(subject),
                                                            com::Variant(message), com::Variant(authorId), com::Variant(submitted),
                                                            com::Variant(priority), com::Variant(status), com::Variant(restricted),
                                                            com::Variant(bool(replies)), com::Variant(threadKey)}),
                                  affected);
            // Replies get no project row; they are tied to the project through their parent and
            // thread keys.
            if (parentKey == 0)
                insertPair(data, QStringLiteral("VlProjectDiscussions"), QStringLiteral(" (PROJECTID, DISCUSSIONID "),
                           projectcalls::getLong(project, "Key"), key);
            for (const DiscList& list : lists)
                if (!addList(list, key, *disc, data))
                    return false;
            // This discussion's key becomes the replies' parent, while the thread key passes down
            // unchanged.
            if (replies && !AddXMLDiscs(threadKey, key, *replies, data, project))
                return false;
        }
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("AddXMLDiscs"), error);
        return false;
    }
}

// Inserts one row for each entry of a list, pairing the discussion's key with the translated id. A
// missing container means an empty list and is success. Reading the list and writing its rows have
// separate handlers: the first shows an error under the list's source name, the second adds a line
// with key, table and error text to the results log.
bool InsDiscInfo::addList(const DiscList& list, int32_t key, xml::Node& disc, repository::DataServices& data) {
    com::Ptr<xml::NodeList> entries;
    try {
        const com::Ptr<xml::Node> container = childElement(disc, QString::fromLatin1(list.container));
        if (!container)
            return true;
        entries = container->getElementsByTagName(QString::fromLatin1(list.entry));
    } catch (const com::Error& error) {
        m_context.showError(QString::fromLatin1(list.source), error);
        return false;
    }
    try {
        for (int32_t i = 0; i < entries->length(); ++i) {
            // A missing child gives the empty GUID, which the lookup reports.
            const int32_t id = list.lookup(m_context, data, xmlvalues::childTextOr(*entries->item(i), QString::fromLatin1(list.child)));
            // No message is added here for a failed lookup; the False just travels up and stops
            // the import of discussions.
            if (id == -1)
                return false;
            insertPair(data, QString::fromLatin1(list.table), QString::fromLatin1(list.columns), key, id);
        }
        return true;
    } catch (const com::Error& error) {
        m_context.addTextResultsLine(m_context.resourceText(kListRowFailed, {QString::number(key), QString::fromLatin1(list.table),
                                                                              error.description()}));
        return false;
    }
}

}  // namespace createprojfrombl
