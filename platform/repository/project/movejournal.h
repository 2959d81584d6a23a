#pragma once

// What a running project data transport wrote into the destination, kept beside the source
// project file, so that the next run of the move or the next open for writing settles a move that was killed: before the project files named the destination,
// the rows under the keys the move drew are removed from it; after, the project is removed from
// the old source. A move that ends, well or not, removes its journal.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QFile;

namespace repository {

class MoveJournal {
public:
    struct Entries {
        QString destination;  // the destination's connection, without a password
        QString source;       // the source's connection, without a password
        QString guid;
        int32_t sourceKey = 0;
        std::vector<std::pair<QString, int32_t>> keys;  // key class and key, in the order drawn
        bool moved = false;                             // the project files name the destination
        // The revision the move writes once the project files name the destination: label, reason.
        std::optional<std::pair<QString, QString>> revision;
    };

    static QString pathFor(const QString& projectFile);
    // What the journal at `path` holds; nothing when there is none. Raises DbError when it cannot be read.
    static std::optional<Entries> read(const QString& path);
    static void remove(const QString& path);
    // A journal this process is writing belongs to a move still running here, not to a killed one.
    static bool writtenHere(const QString& path);

    // Starts a journal with its head, replacing one left at `path` (raises when it cannot be written).
    MoveJournal(QString path, const Entries& head);
    ~MoveJournal();
    MoveJournal(const MoveJournal&) = delete;
    MoveJournal& operator=(const MoveJournal&) = delete;

    const QString& path() const { return m_path; }
    // Each line reaches the file before the caller goes on (it outlives a killed process).
    void recordKey(const QString& keyClass, int32_t key);
    // The keys first to last of a block, a line each, in one write.
    void recordKeys(const QString& keyClass, int32_t first, int32_t last);
    void recordMoved();
    void recordRevision(const QString& label, const QString& reason);

private:
    void append(const QString& line);

    QString m_path;
    std::unique_ptr<QFile> m_file;
};


}  // namespace repository
