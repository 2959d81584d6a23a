#pragma once

// What settles a project data transport that was killed, for the next run of the move and for
// the next open of the project for writing: before the project files named the destination,
// the rows the move wrote under the keys it drew are removed from the destination; after, the
// project is removed from the old source and the move's revision is owed.

#include "repository/project/movejournal.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace repository {

class Database;

// The keys a move drew, by what they key (each new key in the destination).
struct DrawnKeys {
    std::vector<int32_t> groups, users, projects, requirementTypes, fields, documentTypes, documents, requirements, discussions,
        queries, views, packages;
};

// Removes the rows under the drawn keys that a project's deletion does not reach when the move
// stopped before their links to the project were copied, and the attribute views of drawn
// attribute keys. Runs in the caller's transaction.
void removeRowsOfDrawnKeys(Database& db, const DrawnKeys& keys);

// A connection text with its password left out (PWD=…), as a journal records it.
QString connectionWithoutPassword(QString connection);

struct MoveSettlement {
    enum class Outcome {
        TakenBack,        // the partial copy was removed from the destination
        Finished,         // the project files named the destination: the project left the old source
        DestinationGone,  // nothing of the move is left to remove
    };
    Outcome outcome = Outcome::TakenBack;
    QString journal;     // the journal's file, still there: the caller removes it once its part is done
    QString connection;  // the database settled, without a password
    std::optional<std::pair<QString, QString>> revision;  // owed when finished: label, reason

    // The line saying that a journal whose destination is gone is dropped.
    QString droppedLine() const;
};

// Opens a database the journal names; nothing when it does not open (DbError with its reason is
// raised as well).
using MoveDatabaseOpener = std::function<std::shared_ptr<Database>(const QString& connection)>;

// Settles the journal left beside `projectFile`; nothing when there is none. Raises com::Error
// whose description says what failed, where the move is left, the journal's file and what to do
// (run the move again, or remove the journal after what the move copied); the journal stays.
std::optional<MoveSettlement> settleMoveJournal(const QString& projectFile, const MoveDatabaseOpener& open);

}  // namespace repository
