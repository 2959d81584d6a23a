/*
 * Reads setup records through a tracker session and hands them out as setups with their entries.
 * The constructor does all the tracker work: it builds the columns and conditions, executes the
 * query, copies the texts into m_rows and sorts them by key. From then on forEach needs only that
 * copy: it makes a new setup when the key changes and lets the callback decide what becomes of
 * each entry. The sort and the grouping have to use the same letter-case rule, which m_match
 * holds.
 */
#include "setuprows.h"

#include "linkstoragemodule.h"
#include "main.h"

#include "vb/conversions.h"

#include <algorithm>
#include <array>

namespace plexorlinkstorage {

namespace {

// The query's columns, in order; the reader relies on the key columns coming first.
enum Column {
    kDatabase,
    kEntityDef,
    kReqList,
    kDatabasePath,
    kBackReqList,
    kRepoProject,
    kModifyAction,
    kDialogTitle,
    kHelpFile,
    kDVHelp,
    kProjectName,
    kDbId,
    kProjectPath,
    kReqTypeGuid,
    kAttrGuid,
    kYLHelp,
    kColumnCount
};

// Schema name ids, one per Column value and in the same order, so a new column needs its id at the
// matching place. 0 marks the record number, for which columnName answers "dbid". An id left out
// at the end would be filled with 0 and be asked for as "dbid" too.
constexpr std::array<int32_t, kColumnCount> kFields{5216, 5218, 5219, 5217, 5220, 5221, 5222, 5223,
                                                    5231, 5224, 5225, 0,    5226, 5227, 5228, 5229};

QString columnName(int column) {
    return kFields[size_t(column)] == 0 ? QStringLiteral("dbid") : schemaName(kFields[size_t(column)]);
}

// A stored 32-bit number; an empty field is 0.
int32_t number(const QString& text) { return text.isEmpty() ? 0 : vb::cLng(com::Variant(text)); }

}  // namespace

SetupRows::SetupRows(const com::Ptr<com::Dispatchable>& session, const char* member, const Filter& filter, KeyMatch match)
    : m_match(match) {
    if (!session)
        raiseOwn("SetupStorage", member, 5109);
    const com::Ptr<com::Dispatchable> query =
        com::callMethod(*session, u"BuildQuery", schemaName(schema::kSetupType)).toObject();
    for (int column = 0; column < kColumnCount; ++column)
        com::callMethod(*query, u"BuildField", columnName(column));
    // The filter runs here, before the result set is built, and is not kept, so a caller's lambda
    // may capture its locals by reference. Without a filter the query gets no conditions.
    if (filter)
        filter(*com::callMethod(*query, u"BuildFilterOperator", int32_t(1)).toObject());
    const com::Ptr<com::Dispatchable> results = com::callMethod(*session, u"BuildResultSet", query).toObject();
    com::callMethod(*results, u"Execute");
    const int32_t columns = com::callMethod(*results, u"GetNumberOfColumns").toLong();
    std::vector<int> slots;  // per result column: its place in a row, -1 when ignored
    // Result columns are matched by label, not by position, and count from 1 while `slots` counts
    // from 0. A column the result does not have leaves its text in the row empty.
    for (int32_t i = 1; i <= columns; ++i) {
        const QString label = com::callMethod(*results, u"GetColumnLabel", i).toString();
        int slot = -1;
        for (int column = 0; column < kColumnCount && slot < 0; ++column)
            if (label == columnName(column))
                slot = column;
        slots.push_back(slot);
    }
    while (com::callMethod(*results, u"MoveNext").toLong() == 1) {
        Row row(kColumnCount);
        for (int32_t i = 1; i <= columns; ++i)
            if (slots[size_t(i - 1)] >= 0)
                row[size_t(slots[size_t(i - 1)])] = com::callMethod(*results, u"GetColumnValue", i).toString();
        m_rows.push_back(std::move(row));
    }
    const Qt::CaseSensitivity databaseCase = match == KeyMatch::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // forEach starts a new setup whenever the key changes, so equal keys must lie side by side.
    // The stable sort keeps the tracker's order inside a setup, which decides which record is its
    // first.
    std::stable_sort(m_rows.begin(), m_rows.end(), [databaseCase](const Row& a, const Row& b) {
        if (const int c = a[kDatabase].compare(b[kDatabase], databaseCase))
            return c < 0;
        if (const int c = a[kEntityDef].compare(b[kEntityDef]))
            return c < 0;
        return a[kReqList] < b[kReqList];
    });
}

// Has to agree with the sort. With a stricter rule here, rows sorted as "CQ", "cq", "CQ" under
// DatabaseAnyCase would become three setups instead of one.
bool SetupRows::sameKey(const Row& a, const Row& b) const {
    const Qt::CaseSensitivity databaseCase = m_match == KeyMatch::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return a[kDatabase].compare(b[kDatabase], databaseCase) == 0 && a[kEntityDef] == b[kEntityDef] &&
           a[kReqList] == b[kReqList];
}

int SetupRows::forEach(const Finish& finish) const {
    com::Ptr<Setup> current;
    const Row* keyRow = nullptr;
    bool isNew = false;
    int created = 0;
    for (const Row& row : m_rows) {
        // The first row of a group supplies the key texts and also the database path, which is not
        // part of the key.
        if (!current || !sameKey(*keyRow, row)) {
            current = com::makeObject<Setup>();
            current->setDVDatabase(row[kDatabase]);
            current->setDVEntityDefName(row[kEntityDef]);
            current->setDVReqListAttName(row[kReqList]);
            current->setDVDatabasePath(row[kDatabasePath]);
            keyRow = &row;
            isNew = true;
            ++created;
        }
        // Repeated for the next row as long as the callback answers that the setup stays new. A
        // row the callback passes over therefore does not fix these values; the row it accepts
        // does.
        if (isNew) {
            current->setDVBackReqListAttName(row[kBackReqList]);
            current->setDVRepoProjectAttName(row[kRepoProject]);
            current->setDVModifyAction(row[kModifyAction]);
            current->setDVDialogTitle(row[kDialogTitle]);
            current->setHelpFileName(row[kHelpFile]);
            current->setDVHelpContextId(number(row[kDVHelp]));
        }
        const com::Ptr<YLSetup> entry = com::makeObject<YLSetup>();
        entry->setYLProjectName(row[kProjectName]);
        entry->setDbId(number(row[kDbId]));
        entry->setYLProjectPath(row[kProjectPath]);
        entry->setYLReqTypeGuid(row[kReqTypeGuid]);
        entry->setYLAttrGuid(row[kAttrGuid]);
        // Unlike the fields above, this is written for every row, so the last row of the group
        // decides it.
        current->setYLHelpContextId(number(row[kYLHelp]));
        isNew = finish(current, entry, isNew);
    }
    return created;
}

void SetupRows::equal(com::Dispatchable& node, int32_t field, const QString& value) {
    com::callMethod(node, u"BuildFilter", schemaName(field), int32_t(1), value);
}

// For "Demo" the "or" node gets two conditions, "Demo" and "DEMO".
void SetupRows::eitherCase(com::Dispatchable& node, int32_t field, const QString& value) {
    const com::Ptr<com::Dispatchable> either = com::callMethod(node, u"BuildFilterOperator", int32_t(2)).toObject();
    equal(*either, field, value);
    equal(*either, field, value.toUpper());
}

}  // namespace plexorlinkstorage
