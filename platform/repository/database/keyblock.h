#pragma once

#include <QString>

#include <cstdint>

namespace repository {

class Database;

// Keys of one class handed out from blocks drawn from the key table, each block by one
// statement (Database::nextKeys), so that a writer of many rows does not update the class's
// row once a row. Keys of a block are never drawn by another connection; the keys a block did
// not hand out can be given back when nothing was drawn after it.
class KeyBlock {
public:
    KeyBlock(QString table, QString keyColumn, QString keyClass, QString lastKeyColumn);

    // The next key; when the block is used up, a new one of `blockSize` keys (at least 1) is
    // drawn on `database` first.
    int32_t next(Database& database, int32_t blockSize);
    // Gives the keys not handed out back on `database` when no draw came after the block (else
    // they stay unused; answers false); the block is empty after it either way.
    bool giveBack(Database& database);
    // Keys drawn and not handed out yet.
    int32_t left() const { return m_last - m_next + 1; }

private:
    QString m_table;
    QString m_keyColumn;
    QString m_keyClass;
    QString m_lastKeyColumn;
    int32_t m_next = 1;
    int32_t m_last = 0;
};

}  // namespace repository
