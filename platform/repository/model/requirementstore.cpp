#include "repository/model/requirementstore.h"

#include "repository/database/database.h"
#include "repository/model/project.h"
#include "repository/model/recordindex.h"
#include "repository/model/requirementbatch.h"
#include "repository/model/rowvalues.h"
#include "repository/model/typecatalog.h"
#include "repository/query/queryevaluator.h"
#include "repository/query/requirementcriteria.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_set>


namespace repository {

// Written into one string: the key is made for every relationship a collection walks or looks up.
QString RelationshipRow::derivedKey() const {
    constexpr qsizetype kNumberChars = 11;  // an int32_t with its sign
    constexpr qsizetype kParts = 5;
    QString key;
    key.reserve(kParts * (kNumberChars + 1));
    const auto put = [&key](int32_t number) {
        std::array<char, kNumberChars> digits{};
        const char* const last = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        key.append(QLatin1StringView(digits.data(), last - digits.data()));
    };
    put(fromProject);
    key.append(u'.');
    put(fromKey);
    key.append(u'-');
    put(toProject);
    key.append(u'.');
    put(toKey);
    key.append(u'-');
    put(type);
    return key;
}

namespace {

// The package's MIN reads "PACKAGEID + 0": on a plain column PostgreSQL may answer it by walking
// the package index for every requirement (chosen on statistics older than the rows: 4 s for
// 10,000 keys in place of 50 ms); the expression keeps it on the requirement index.
const QString kRowSelectList = QStringLiteral(
    "R.ID, R.REQUIREMENTTYPEID, R.TAG, R.LASTCHILDTAG, R.LONGTAGNUMBER, R.REQUIREMENTPREFIX, "
    "R.REQUIREMENTNAME, R.REQUIREMENTTEXT, OT.OVERFLOWTEXT, R.BOOKMARKNAME, R.BOOKMARKDOCUMENTID, "
    "R.DOCUMENTPOSITION, R.VERSIONNUMBER, R.VERSIONLABEL, R.VERSIONUSERID, R.VERSIONDATETIME, R.VERSIONREASON, "
    "R.FLAGS, R.VLGUID");
const QString kPackageColumn = QStringLiteral(", (SELECT MIN(PE.PACKAGEID + 0) FROM VLPACKAGEELEMENTS PE WHERE PE.REQUIREMENTID = R.ID)");
const QString kOverflowTextJoin = QStringLiteral(" LEFT JOIN VLOVERFLOWTEXT OT ON OT.OVERFLOWID = R.ID");
const QString kRowColumns = QStringLiteral("SELECT ") + kRowSelectList + kPackageColumn +
    QStringLiteral(" FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID AND PR.PROJECTID = ?") +
    kOverflowTextJoin + u' ';

// A column whose rows mostly repeat one text (version numbers, labels, reasons): a text equal to
// the previous row's shares its data, so that the records do not hold a copy each; it is
// compared where the engine holds it, so a repeated text is not made either.
class RepeatedText {
public:
    QString read(RowReader& r) {
        if (r.readsAs(m_last))
            r.skip();
        else
            m_last = r.text();
        return m_last;
    }

private:
    QString m_last;
};

struct RepeatedRowTexts {
    RepeatedText versionNumber, versionLabel, versionReason;
};

// With `package`, the row's columns end with kPackageColumn; without, its package is left unread.
void readRow(RowReader& r, RequirementRow& row, RepeatedRowTexts& repeated, bool package = true) {
    row.key = r.integer();
    row.typeKey = r.integer();
    row.tagNumber = r.integer();
    row.lastChildTag = r.integer();
    row.longTagNumber = r.text();
    row.tag = r.text();
    row.name = r.storedText();
    row.text = r.storedText();
    const QString overflow = r.storedText();
    if (!overflow.isNull())
        row.text = overflow;
    row.bookmark = r.text();
    row.docKey = r.integer();
    row.docPosition = r.integer();
    row.versionNumber = repeated.versionNumber.read(r);
    row.versionLabel = repeated.versionLabel.read(r);
    row.versionUserKey = r.integer();
    row.versionDateTime = r.timestamp();
    row.versionReason = repeated.versionReason.read(r);
    row.flags = r.integer();
    row.guid = r.text();
    if (package)
        row.packageKey = r.integer();
    else
        row.packageKey.reset();
}

// Runs the query and hands each row whose first column is the key of one of the records to
// `read`, with the reader placed after that column.
template <typename Read>
void forEachRecordRow(Database& db, const QString& sql, std::span<const QVariant> params, const RecordIndex& index, Read&& read) {
    size_t hint = 0;
    db.forEachRow(sql, params, [&](const RowView& row) {
        RowReader r(row);
        if (const size_t at = index.find(r.integer(), hint); at != RecordIndex::npos)
            read(index.record(at), r);
    });
}

void readValues(Project& project, const KeyFilter& filter, std::span<const RecordPtr> records, const RecordIndex& index) {
    Database& db = project.database();
    const uint64_t generation = project.writeGeneration();
    for (const RecordPtr& r : records) {
        r->values.emplace();
        r->valueAttrs.clear();
        r->valuesGeneration = generation;
    }
    std::vector<QVariant> params;
    const QString where = filter.condition(QStringLiteral("V.REQUIREMENTID"), params);
    forEachRecordRow(db, QStringLiteral(
        "SELECT V.REQUIREMENTID, V.FIELDID, V.FIELDVALUE, O.OVERFLOWFIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V "
        "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID "
        "WHERE ") + where, params, index, [](RequirementRecord& record, RowReader& r) {
        const int32_t field = r.integer();
        QString text = r.storedText();
        const QString overflow = r.storedText();
        StoredValue& value = record.values->slot(field);
        value.overflowRow = !overflow.isNull();
        value.text = value.overflowRow ? overflow : std::move(text);
    });
    params.clear();
    const QString whereList = filter.condition(QStringLiteral("L.REQUIREMENTID"), params);
    // The entries are put in their list's order here: ordered by rank in the statement, they would
    // be sorted in a temporary B-tree after a lookup of every entry's row.
    forEachRecordRow(db, QStringLiteral("SELECT L.REQUIREMENTID, L.FIELDID, L.LISTITEMID FROM VLUSERDEFINEDLISTVALUES L WHERE ") +
        whereList, params, index, [](RequirementRecord& record, RowReader& r) {
        const int32_t field = r.integer();
        record.values->slot(field).listItems.push_back(r.integer());
    });
    std::shared_ptr<const TypeCatalog> catalog;  // read when a value has several entries
    for (const RecordPtr& r : records)
        r->values->forEach([&](int32_t attrKey, StoredValue& value) {
            if (value.listItems.size() < 2)
                return;
            if (!catalog)
                catalog = project.catalog();
            RequirementStore::orderListItems(*catalog, attrKey, value.listItems);
        });
}

// The value of one attribute for the records, in one statement: its stored texts and its list entries.
void readValue(Project& project, const KeyFilter& filter, int32_t attrKey, std::span<const RecordPtr> records,
               const RecordIndex& index) {
    const uint64_t generation = project.writeGeneration();
    for (const RecordPtr& r : records) {
        if (!r->values || r->valuesGeneration != generation) {
            r->values.emplace();
            r->valueAttrs.clear();
            r->valuesGeneration = generation;
        }
        if (const auto at = std::ranges::lower_bound(r->valueAttrs, attrKey); at == r->valueAttrs.end() || *at != attrKey)
            r->valueAttrs.insert(at, attrKey);
    }
    std::vector<QVariant> params{attrKey};
    const QString texts = filter.condition(QStringLiteral("V.REQUIREMENTID"), params);
    params.emplace_back(attrKey);
    const QString lists = filter.condition(QStringLiteral("L.REQUIREMENTID"), params);
    constexpr int32_t kListEntry = 1;
    forEachRecordRow(project.database(), QStringLiteral(
        "SELECT V.REQUIREMENTID, 0, V.FIELDVALUE, O.OVERFLOWFIELDVALUE, 0 FROM VLUSERDEFINEDFIELDVALUES V "
        "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID "
        "WHERE V.FIELDID = ? AND ") + texts + QStringLiteral(
        " UNION ALL SELECT L.REQUIREMENTID, 1, NULL, NULL, L.LISTITEMID FROM VLUSERDEFINEDLISTVALUES L WHERE L.FIELDID = ? AND ") +
        lists, params, index, [&](RequirementRecord& record, RowReader& r) {
        StoredValue& value = record.values->slot(attrKey);
        const bool listEntry = r.integer() == kListEntry;
        QString text = r.text();
        const QString overflow = r.text();
        if (listEntry)
            value.listItems.push_back(r.integer());
        else {
            value.overflowRow = !overflow.isNull();
            value.text = value.overflowRow ? overflow : std::move(text);
        }
    });
    std::shared_ptr<const TypeCatalog> catalog;  // read when a value has several entries
    for (const RecordPtr& r : records)
        if (const StoredValue* value = r->values->find(attrKey); value && value->listItems.size() > 1) {
            if (!catalog)
                catalog = project.catalog();
            RequirementStore::orderListItems(*catalog, attrKey, r->values->slot(attrKey).listItems);
        }
}

// Hands `rel` to the positions of the records it belongs to: its source's and its destination's,
// when they are of this project and among the records (a relationship of a requirement with
// itself once). Each end keeps its own hint.
template <typename Visit>
void forEachOwner(const RelationshipRow& rel, const RecordIndex& index, size_t (&hints)[2], Visit&& visit) {
    if (rel.fromProject == 0)
        if (const size_t at = index.find(rel.fromKey, hints[0]); at != RecordIndex::npos)
            visit(at);
    if (rel.toProject == 0 && !(rel.fromProject == 0 && rel.fromKey == rel.toKey))
        if (const size_t at = index.find(rel.toKey, hints[1]); at != RecordIndex::npos)
            visit(at);
}

RelationshipRow readRelationship(const RowView& view, RepeatedText& versionNumber) {
    RowReader r(view);
    RelationshipRow rel;
    rel.id = r.integer();
    rel.fromKey = r.integer();
    rel.toKey = r.integer();
    rel.fromProject = r.integer();
    rel.toProject = r.integer();
    rel.type = r.integer();
    rel.state = r.integer();
    rel.versionNumber = versionNumber.read(r);
    return rel;
}

void readRelationships(Database& db, uint64_t generation, const KeyFilter& filter, std::span<const RecordPtr> records,
                const RecordIndex& index) {
    for (const RecordPtr& r : records) {
        r->relationships.emplace();
        r->relationshipsGeneration = generation;
    }
    std::vector<QVariant> params;
    const QString from = filter.condition(QStringLiteral("REQUIREMENTID"), params);
    const QString to = filter.condition(QStringLiteral("TOID"), params);
    // Each record's rows are counted first, so that its list is allocated once.
    std::vector<RelationshipRow> read;
    std::vector<std::pair<size_t, size_t>> owners;  // (record's position in `index`, position in `read`)
    std::vector<uint32_t> counts(index.size());
    read.reserve(2 * records.size());
    RepeatedText versionNumber;
    owners.reserve(4 * records.size());
    size_t hints[2] = {0, 0};
    db.forEachRow(QStringLiteral(
        "SELECT ID, REQUIREMENTID, TOID, EXTERNALPROJECTID, EXTERNALPROJECTTOID, TYPE, STATE, VERSIONNUMBER "
        "FROM VLTORELATIONSHIPS WHERE (EXTERNALPROJECTID = 0 AND ") + from +
        QStringLiteral(") OR (EXTERNALPROJECTTOID = 0 AND ") + to + QStringLiteral(") ORDER BY ID"), params,
        [&](const RowView& row) {
            read.push_back(readRelationship(row, versionNumber));
            forEachOwner(read.back(), index, hints, [&](size_t owner) {
                owners.emplace_back(owner, read.size() - 1);
                ++counts[owner];
            });
        });
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i])
            index.record(i).relationships->reserve(counts[i]);
    // A row's owners are listed together: the last of them takes the row, the first a copy.
    for (size_t i = 0; i < owners.size(); ++i) {
        const auto& [owner, position] = owners[i];
        std::vector<RelationshipRow>& list = *index.record(owner).relationships;
        if (i + 1 < owners.size() && owners[i + 1].second == position)
            list.push_back(read[position]);
        else
            list.push_back(std::move(read[position]));
    }
}

void readRevisions(Database& db, uint64_t generation, const KeyFilter& filter, std::span<const RecordPtr> records,
                const RecordIndex& index) {
    for (const RecordPtr& r : records) {
        r->revisions.emplace();
        r->revisionsGeneration = generation;
    }
    std::vector<QVariant> params;
    const QString where = filter.condition(QStringLiteral("H.ID"), params);
    forEachRecordRow(db, QStringLiteral(
        "SELECT H.ID, H.VERSIONNUMBER, H.VERSIONLABEL, H.VERSIONUSERID, H.VERSIONDATETIME, H.VERSIONREASON, O.OVERFLOWVERSIONREASON "
        "FROM VLREQUIREMENTHISTORY H LEFT JOIN VLOVERFLOWHISTORY O ON O.OVERFLOWTYPE = 1 AND O.OVERFLOWID = H.ID "
        "AND O.OVERFLOWVERSIONNUMBER = H.VERSIONNUMBER WHERE ") + where, params, index, [](RequirementRecord& record, RowReader& r) {
        RevisionRow row;
        row.versionNumber = r.text();
        row.versionLabel = r.text();
        row.versionUserKey = r.integer();
        row.versionDateTime = r.timestamp();
        row.versionReason = r.text();
        const QString whole = r.text();
        if (!whole.isNull())
            row.versionReason = whole;
        record.revisions->push_back(std::move(row));
    });
}

}  // namespace

std::vector<RecordPtr> RequirementStore::load(const KeyFilter& filter, int32_t weightBits) {
    Database& db = m_project.database();
    std::vector<QVariant> params{m_project.key()};
    // The filter on PR.REQUIREMENTID (equal to R.ID) drives the join; on R.ID, SQLite would also
    // probe the key list once more per row.
    const QString where = filter.condition(QStringLiteral("PR.REQUIREMENTID"), params);
    std::vector<RecordPtr> records;
    records.reserve(filter.keyCount);
    RepeatedRowTexts repeated;
    // Ordered by PR.REQUIREMENTID (equal to R.ID): SQLite walks the key filter's list in that
    // order, where ORDER BY R.ID sorts every row in a temporary B-tree.
    db.forEachRow(kRowColumns + QStringLiteral("WHERE ") + where + QStringLiteral(" AND COALESCE(R.DELETED, 0) = 0 ORDER BY PR.REQUIREMENTID"),
                  params, [&](const RowView& row) {
                      auto record = std::make_shared<RequirementRecord>();
                      RowReader r(row);
                      readRow(r, record->row, repeated);
                      records.push_back(std::move(record));
                  });
    loadGroups(records, [&] { return filter; }, weightBits);
    return records;
}

std::vector<RecordPtr> RequirementStore::loadQuery(const RequirementCriteria& criteria, int32_t weightBits) {
    // With values asked for, the text attributes the query joins are taken from its joins: the
    // records hold those values as of the fetch, the others are read on first use.
    const bool joinedValues = (weightBits & weight::Values) && !criteria.joinedTextAttrs.empty();
    // Records made one batch (weight bit 4) read their packages on first use, together: the
    // package's subquery is not run for every row of the query.
    const bool package = !(weightBits & weight::Values);
    QueryColumns columns{package ? kRowSelectList + kPackageColumn : kRowSelectList, kOverflowTextJoin};
    if (joinedValues)
        for (const int32_t key : criteria.joinedTextAttrs)
            columns.columns += QStringLiteral(", RV%1.FIELDID, RV%1.FIELDVALUE, RO%1.OVERFLOWFIELDVALUE").arg(key);
    const uint64_t generation = m_project.writeGeneration();
    std::vector<RecordPtr> read;
    RepeatedRowTexts repeated;
    // The rows are read with the query's own statement, in the engine's order, and put in the
    // query's order after; a key the statement repeats is kept once, where it comes first.
    const std::vector<size_t> order = evaluateQueryRows(
        m_project.database(), m_project.key(), criteria, columns, [&](const RowView& row, int firstColumn) {
            auto record = std::make_shared<RequirementRecord>();
            RowReader r(row);
            for (int c = 0; c < firstColumn; ++c)
                r.skip();
            readRow(r, record->row, repeated, package);
            if (joinedValues) {
                record->values.emplace();
                record->valueAttrs = criteria.joinedTextAttrs;
                record->valuesGeneration = generation;
                for (const int32_t key : criteria.joinedTextAttrs) {
                    const bool held = !r.isNull();
                    r.skip();
                    QString text = r.text();
                    const QString overflow = r.text();
                    if (held) {
                        StoredValue& value = record->values->slot(key);
                        value.overflowRow = !overflow.isNull();
                        value.text = value.overflowRow ? overflow : std::move(text);
                    }
                }
            }
            read.push_back(std::move(record));
        });
    std::vector<RecordPtr> records;
    records.reserve(read.size());
    std::vector<int32_t> keys;  // sorted, to tell whether any key repeats
    keys.reserve(read.size());
    for (const RecordPtr& r : read)
        keys.push_back(r->row.key);
    std::ranges::sort(keys);
    if (std::ranges::adjacent_find(keys) == keys.end()) {
        for (const size_t i : order)
            records.push_back(std::move(read[i]));
    } else {
        std::unordered_set<int32_t> seen;
        seen.reserve(read.size());
        for (const size_t i : order)
            if (seen.insert(read[i]->row.key).second)
                records.push_back(std::move(read[i]));
    }
    loadGroups(records, [&] { return keysOf(records); }, weightBits);
    return records;
}

void RequirementStore::loadGroups(std::span<const RecordPtr> records, const std::function<KeyFilter()>& filterOf,
                                  int32_t weightBits) {
    // The values are read on first use, for the records together: an attribute looked up alone
    // is read by itself for all of them, a walk of the values reads them all.
    if (weightBits & weight::Values)
        formBatch(records);
    if (records.empty() || !(weightBits & (weight::Traces | weight::Hierarchy | weight::Revisions)))
        return;
    Database& db = m_project.database();
    const KeyFilter filter = filterOf();
    const RecordIndex index(records);  // one index for every group read below
    if (weightBits & (weight::Traces | weight::Hierarchy))
        readRelationships(db, m_project.writeGeneration(), filter, records, index);
    if (weightBits & weight::Revisions)
        readRevisions(db, m_project.writeGeneration(), filter, records, index);
}

void RequirementStore::orderListItems(const TypeCatalog& catalog, int32_t attrKey, std::vector<int32_t>& items) {
    const AttrDef* attr = catalog.attr(attrKey);
    const auto place = [&](int32_t item) {
        if (attr)
            for (size_t i = 0; i < attr->listItems.size(); ++i)
                if (attr->listItems[i].key == item)
                    return std::pair<int64_t, int32_t>(int64_t(i), item);
        return std::pair<int64_t, int32_t>(-1, item);
    };
    std::ranges::sort(items, {}, place);
}

RecordPtr RequirementStore::loadOne(int32_t key, int32_t weightBits) {
    const int32_t keys[] = {key};
    std::vector<RecordPtr> records = load(KeyFilter::ofKeys(keys, m_project.database().engine()), weightBits);
    return records.empty() ? RecordPtr() : records.front();
}

KeyFilter RequirementStore::keysOf(std::span<const RecordPtr> records) const {
    std::vector<int32_t> keys;
    keys.reserve(records.size());
    for (const RecordPtr& r : records)
        keys.push_back(r->row.key);
    return KeyFilter::ofKeys(keys, m_project.database().engine());
}

void RequirementStore::loadValues(std::span<const RecordPtr> records) {
    if (!records.empty())
        readValues(m_project, keysOf(records), records, RecordIndex(records));
}

void RequirementStore::loadValue(std::span<const RecordPtr> records, int32_t attrKey) {
    if (!records.empty())
        readValue(m_project, keysOf(records), attrKey, records, RecordIndex(records));
}

void RequirementStore::loadPackages(std::span<const RecordPtr> records) {
    if (records.empty())
        return;
    for (const RecordPtr& r : records)
        r->row.packageKey = 0;
    std::vector<QVariant> params;
    const QString where = keysOf(records).condition(QStringLiteral("PE.REQUIREMENTID"), params);
    forEachRecordRow(m_project.database(),
                     QStringLiteral("SELECT PE.REQUIREMENTID, MIN(PE.PACKAGEID + 0) FROM VLPACKAGEELEMENTS PE WHERE ") + where +
                         QStringLiteral(" GROUP BY PE.REQUIREMENTID"),
                     params, RecordIndex(records), [](RequirementRecord& record, RowReader& r) { record.row.packageKey = r.integer(); });
}

void RequirementStore::loadRelationships(std::span<const RecordPtr> records) {
    if (!records.empty())
        readRelationships(m_project.database(), m_project.writeGeneration(), keysOf(records), records, RecordIndex(records));
}

void RequirementStore::loadRevisions(std::span<const RecordPtr> records) {
    if (!records.empty())
        readRevisions(m_project.database(), m_project.writeGeneration(), keysOf(records), records, RecordIndex(records));
}

std::optional<int32_t> RequirementStore::keyOfTag(const QString& tag) {
    const QVariant key = m_project.database().scalar(QStringLiteral(
        "SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
        "WHERE PR.PROJECTID = ? AND R.REQUIREMENTPREFIX = ? AND COALESCE(R.DELETED, 0) = 0"),
        {m_project.key(), tag.trimmed()});
    return key.isValid() ? std::optional<int32_t>(toInt32(key)) : std::nullopt;
}

std::optional<int32_t> RequirementStore::keyOfGuid(const QString& guid) {
    // GUIDs are written in upper case: the exact match uses the GUID index; a GUID stored in
    // other letters is still found by the case-blind scan. The project link is a scalar
    // subquery, not EXISTS: PostgreSQL made the EXISTS a join and, on statistics older than
    // the project's requirements, walked all of them for every lookup (5 ms each in place of
    // 0.05 ms once a project had 2,000 more).
    const QString wanted = guid.trimmed().toUpper();
    QVariant key = m_project.database().scalar(QStringLiteral(
        "SELECT R.ID FROM VLREQUIREMENTS R WHERE R.VLGUID = ? AND COALESCE(R.DELETED, 0) = 0 AND "
        "(SELECT 1 FROM VLPROJECTREQUIREMENTS PR WHERE PR.PROJECTID = ? AND PR.REQUIREMENTID = R.ID) = 1"),
        {wanted, m_project.key()});
    if (!key.isValid())
        key = m_project.database().scalar(QStringLiteral(
            "SELECT R.ID FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
            "WHERE PR.PROJECTID = ? AND UPPER(R.VLGUID) = ? AND COALESCE(R.DELETED, 0) = 0"),
            {m_project.key(), wanted});
    return key.isValid() ? std::optional<int32_t>(toInt32(key)) : std::nullopt;
}

}  // namespace repository
