#pragma once

#include "repository/dataservices/dataservices.h"

namespace createprojfrombl {

// On SQLite a walk's statements are committed together, a batch of elements (requirements) at
// a time; the last batch is committed however the walk ends. A batch holds the database's write
// lock only for its own statements, never for the whole run: a killed run is taken back whole by
// the creation mark. The walk's lookups see the batch's rows: the data services are the
// project's own, on its connection. PostgreSQL commits each statement: a transaction there
// guards every statement with a savepoint (the walks go on after a statement they report as
// failed), which made the walks slower.
class CommitBatches {
public:
    explicit CommitBatches(repository::DataServices& data);
    ~CommitBatches();
    CommitBatches(const CommitBatches&) = delete;
    CommitBatches& operator=(const CommitBatches&) = delete;
    // Before each element: commits the batch that is full and opens the next.
    void next();

private:
    static constexpr int kElementsPerBatch = 2000;
    repository::DataServices& m_data;
    const bool m_batched;
    bool m_open = false;
    int m_count = 0;
};

}  // namespace createprojfrombl
