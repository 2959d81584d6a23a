#include "commitbatches.h"

namespace createprojfrombl {

CommitBatches::CommitBatches(repository::DataServices& data)
    : m_data(data), m_batched(data.databaseEngineName() == repository::engineName(repository::Engine::SQLite)) {}

CommitBatches::~CommitBatches() {
    if (m_open)
        m_data.endTransaction();
}

void CommitBatches::next() {
    if (!m_batched)
        return;
    if (m_open && ++m_count % kElementsPerBatch == 0) {
        m_data.endTransaction();
        m_open = false;
    }
    if (!m_open) {
        m_data.beginTransaction();
        m_open = true;
    }
}

}  // namespace createprojfrombl
