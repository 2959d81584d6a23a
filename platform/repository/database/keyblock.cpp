/*
 * Hands out keys one at a time from a block held in memory and goes to the key table only when the
 * block is used up or given back.
 */
#include "repository/database/keyblock.h"

#include "repository/database/database.h"

#include <algorithm>
#include <utility>

namespace repository {

KeyBlock::KeyBlock(QString table, QString keyColumn, QString keyClass, QString lastKeyColumn)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_keyClass(std::move(keyClass)),
      m_lastKeyColumn(std::move(lastKeyColumn)) {}

int32_t KeyBlock::next(Database& database, int32_t blockSize) {
    if (left() == 0) {
        const int32_t size = std::max(blockSize, int32_t(1));
        m_last = database.nextKeys(m_table, m_keyColumn, m_keyClass, m_lastKeyColumn, size);
        // nextKeys answers the block's last key: 120 with a size of 20 gives 101 to 120.
        m_next = m_last - size + 1;
    }
    return m_next++;
}

bool KeyBlock::giveBack(Database& database) {
    if (left() == 0)
        return true;
    const int32_t first = m_next;
    const int32_t last = m_last;
    // Emptied before the call, so a throw leaves no key here to hand out again.
    m_next = 1;
    m_last = 0;
    return database.giveBackKeys(m_table, m_keyColumn, m_keyClass, m_lastKeyColumn, first, last);
}

}  // namespace repository
