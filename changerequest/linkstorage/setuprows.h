#pragma once

#include "setup.h"
#include "ylsetup.h"

#include "com/dispatch.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace plexorlinkstorage {

// The setup records as one query over the setup record type reads them, grouped back into
// setups: the rows of one setup (one record per entry) share the key database, record type,
// list field. Rows are taken in key order, then in the tracker's order, so the records of one
// setup always form one group, whatever order the tracker answers in.
class SetupRows {
public:
    enum class KeyMatch {
        Exact,            // the three key texts exactly
        DatabaseAnyCase,  // the database without regard to letter case, the others exactly
    };
    // Adds the member's conditions to the query's "and" node.
    using Filter = std::function<void(com::Dispatchable& andNode)>;
    // Called for each row, in order: the row's entry and the setup it belongs to, `isNew` when
    // this row created that setup or an earlier row left it new; answers whether it stays new.
    using Finish = std::function<bool(const com::Ptr<Setup>& setup, const com::Ptr<YLSetup>& entry, bool isNew)>;

    // Runs the query in `session` (none: 5109 under `member`); `filter` may be empty.
    SetupRows(const com::Ptr<com::Dispatchable>& session, const char* member, const Filter& filter, KeyMatch match);

    // The rows turned into setups and entries. Numbers ("dbid", the help topics) that are empty
    // read as 0; other texts that are not 32-bit numbers raise the conversion error there.
    // Answers the number of setups created.
    int forEach(const Finish& finish) const;

    // Conditions: the field (by its schema name id) equal to the value; the field equal to the
    // value or to the value upper-cased, on a nested "or" node.
    static void equal(com::Dispatchable& node, int32_t field, const QString& value);
    static void eitherCase(com::Dispatchable& node, int32_t field, const QString& value);

private:
    // The sixteen columns of a row, in query order.
    using Row = std::vector<QString>;
    bool sameKey(const Row& a, const Row& b) const;

    KeyMatch m_match;
    std::vector<Row> m_rows;
};

}  // namespace plexorlinkstorage
