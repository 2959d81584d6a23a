/*
 * Ties model elements to use-case requirements by writing straight to the project database.
 * linkModelElements first picks one requirement per link, then creates the back-link attributes,
 * and last lets linkOne write each link and collect the names and guids the model side needs.
 * Links, keys and results share one index, so the result has the order of the input. The attribute
 * ids travel to linkOne in a hash keyed by label, which is why attributes must exist before the
 * first link is written.
 */
#include "repository/sample/modellinks.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"


#include <QStringList>

namespace repository::sample {

namespace {

// These three labels serve both as attribute names and as the keys under which linkOne finds the
// attribute ids, so creation and lookup must use the same constants.
constexpr const char* kItemIdLabel = "CalderItemID";
constexpr const char* kModelPathLabel = "CalderModelPath";
constexpr const char* kKindLabel = "CalderType";
constexpr int32_t kItemKind = 1;
const QString kUseCasePrefix = QStringLiteral("UC");
constexpr int32_t kFirstPosition = 100;
// Cleared with its complement so that the other bits survive: flags of 33 become 1, and flags of 1
// stay 1.
constexpr int32_t kRichTextFlag = 32;
// Combined by OR into the flags of every VLPROJECTS row, so settings already there are kept.
constexpr int32_t kDocTextEditFlag = 1;

// The use-case requirement the n-th link (from 0) goes on: the n-th by tag of those that live in
// a document, then of the others; its key, 0 when there is none.
int32_t linkedRequirementKey(Database& db, qsizetype n) {
    // The offset skips the n requirements that earlier links take: n = 2 returns the third row in
    // this order. An offset past the end gives no row, which becomes key 0 below.
    const ResultSet rows = db.run(QStringLiteral(
        "SELECT R.ID FROM VLREQUIREMENTS R JOIN VLREQUIREMENTTYPES T ON T.ID = R.REQUIREMENTTYPEID "
        "WHERE T.REQUIREMENTPREFIX = ? AND R.DELETED = 0 "
        "ORDER BY CASE WHEN R.BOOKMARKDOCUMENTID > 0 THEN 0 ELSE 1 END, R.TAG LIMIT 1 OFFSET ?"),
        {kUseCasePrefix, int32_t(n)});
    return rows.rowCount() ? rows.at(0, 0).toInt() : 0;
}

// The requirement named and worded as the element and placed in the document as its first
// requirement, plain text (no rich text of its own).
void agreeWithElement(Database& db, int32_t key, int32_t documentKey, const ModelLink& link) {
    // The bookmark name is the key padded to six digits, so key 42 gives REQ000042; a longer key
    // is not cut. The whole text goes into REQUIREMENTTEXT, so OVERFLOWIND is set to 0 here and
    // the overflow row is deleted below; the two must stay in step.
    db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ?, REQUIREMENTTEXT = ?, OVERFLOWIND = 0, "
                          "BOOKMARKNAME = ?, BOOKMARKDOCUMENTID = ?, DOCUMENTPOSITION = ?, FLAGS = FLAGS & ? WHERE ID = ?"),
           {link.elementName, link.elementText, QStringLiteral("REQ%1").arg(key, 6, 10, QLatin1Char('0')), documentKey,
            kFirstPosition, ~kRichTextFlag, key});
    // The element's edits reach the requirement's text in its document only where the project
    // allows document text to be edited.
    db.run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | ?"), {kDocTextEditFlag});
    db.run(QStringLiteral("DELETE FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), {key});
    // Only resources of type RichText go, matching the flag cleared above; other resources of the
    // requirement stay.
    db.run(QStringLiteral("DELETE FROM VLRESOURCES WHERE REQUIREMENTID = ? AND TYPE = 'RichText'"), {key});
}

// Expects a key that linkedRequirementKey returned and attribute ids for all three labels. The
// document is settled before anything is written to it, because the requirement's new place, the
// returned document fields and the item entry all use the same documentKey.
LinkedRequirement linkOne(Database& db, const SampleProject& project, const QHash<QString, int32_t>& fields,
                          const ModelLink& link, int32_t key) {
    LinkedRequirement linked;
    linked.projectGuid = project.project.guid;
    linked.projectName = project.name;
    // A reverse lookup, from key to tag; a key the sample project does not list gives an empty
    // tag.
    linked.requirementTag = project.requirements.key(key);
    Transaction transaction(db);
    const QList<QPair<const char*, QString>> values = {
        {kItemIdLabel, link.elementId}, {kModelPathLabel, link.modelPath}, {kKindLabel, link.elementKind}};
    for (const auto& [label, value] : values)
        db.run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"),
               {key, fields.value(QLatin1String(label)), value});
    // The row is read without a count check: the key was chosen through this same join, so its
    // requirement and type both exist. Column 5, the type's id, is needed only for the document
    // search below.
    const ResultSet requirement = db.run(
        QStringLiteral("SELECT R.VLGUID, R.BOOKMARKDOCUMENTID, T.VLGUID, T.REQUIREMENTPREFIX, T.NAME, T.ID FROM VLREQUIREMENTS R "
                       "JOIN VLREQUIREMENTTYPES T ON T.ID = R.REQUIREMENTTYPEID WHERE R.ID = ?"),
        {key});
    linked.requirementGuid = requirement.at(0, 0).toString();
    int32_t documentKey = requirement.at(0, 1).toInt();
    if (documentKey == 0) {
        // The use case's description: the first document of a type whose requirements are of this type.
        const ResultSet description = db.run(
            QStringLiteral("SELECT D.ID FROM VLDOCUMENTS D JOIN VLDOCUMENTTYPES T ON T.ID = D.DOCUMENTTYPEID "
                           "WHERE T.DEFAULTREQUIREMENTTYPE = ? ORDER BY D.ID LIMIT 1"),
            {requirement.at(0, 5)});
        documentKey = description.rowCount() ? description.at(0, 0).toInt() : 0;
    }
    // Without an element name the requirement is left as it is. One that lived in no document then
    // still lives in none, although the element's entry below goes into the document found for it.
    if (documentKey > 0 && !link.elementName.isEmpty())
        agreeWithElement(db, key, documentKey, link);
    linked.reqTypeGuid = requirement.at(0, 2).toString();
    linked.reqTypeText = requirement.at(0, 3).toString() + QStringLiteral(": ") + requirement.at(0, 4).toString();
    if (documentKey > 0) {
        const ResultSet document = db.run(
            QStringLiteral("SELECT D.VLGUID, D.NAME, D.FILENAME, T.VLGUID, T.NAME FROM VLDOCUMENTS D "
                           "JOIN VLDOCUMENTTYPES T ON T.ID = D.DOCUMENTTYPEID WHERE D.ID = ?"),
            {documentKey});
        linked.documentGuid = document.at(0, 0).toString();
        linked.documentName = document.at(0, 1).toString();
        linked.documentFile = document.at(0, 2).toString();
        linked.docTypeGuid = document.at(0, 3).toString();
        linked.docTypeName = document.at(0, 4).toString();
        // The entry carries the same element id and model path as the attribute values written
        // above, so both sides name the same element.
        db.run(QStringLiteral("INSERT INTO VLCALDERITEMS (DOCUMENTID, ITEMKEY, CTLUNITFILE, ITEMKIND) VALUES (?, ?, ?, ?)"),
               {documentKey, link.elementId, link.modelPath, kItemKind});
    }
    transaction.commit();
    return linked;
}

}  // namespace

std::vector<LinkedRequirement> linkModelElements(Database& db, SampleProject& project, const std::vector<ModelLink>& links) {
    std::vector<int32_t> keys;
    // All keys are found before the first write, so a shortage leaves the database untouched: with
    // three links and two use-case requirements, n = 2 gives 0 and the throw comes before any
    // attribute is added.
    for (qsizetype n = 0; n < qsizetype(links.size()); ++n) {
        keys.push_back(linkedRequirementKey(db, n));
        if (keys.back() == 0)
            throw DbError(dberr::Unspecified, QStringLiteral("The sample has too few use-case requirements to link."));
    }
    // Sorted so that the types are handed over in a fixed order, whatever order the container
    // keeps them in.
    QStringList types = project.requirementTypes.keys();
    types.sort();
    QHash<QString, int32_t> fields;
    for (const char* label : {kItemIdLabel, kModelPathLabel, kKindLabel}) {
        const QString name = QLatin1String(label);
        // Runs even when there are no links, so an empty list still adds the attributes and
        // returns an empty result. The caller's project gets the new ids too.
        fields.insert(name, addTextAttribute(db, project, name, types));
        project.attributes.insert(name, fields.value(name));
    }
    std::vector<LinkedRequirement> linked;
    for (size_t i = 0; i < links.size(); ++i)
        linked.push_back(linkOne(db, project, fields, links[i], keys[i]));
    return linked;
}

}  // namespace repository::sample
