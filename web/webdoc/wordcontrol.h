#pragma once

// The object's own word processor: CreateWord starts a fresh one and records
// its version code, CloseWord closes its documents unsaved and ends it.

#include "applicationstate.h"

namespace vlwebdoc {

class WordControl {
public:
    // "8" 1, "9" 2, "10" 3, "11" 4, "12" 5, "14" 6, any other major version 0.
    static int32_t versionCode(const QString& version);
    // False when no word processor could be started, or its version not be
    // read; in the second case it is ended again rather than left held.
    static bool createWord(ApplicationState& state);
    static void closeWord(ApplicationState& state);
    // Closes a document without saving, ignoring failures, and drops it.
    static void closeDocument(ObjectPtr& document) noexcept;
};

// The object's word processor for the length of one member: on leaving, its
// document (when one is set) is closed unsaved and the word processor ended.
class ScopedWord {
public:
    explicit ScopedWord(ApplicationState& state) : m_state(state) {}
    ~ScopedWord();
    ScopedWord(const ScopedWord&) = delete;
    ScopedWord& operator=(const ScopedWord&) = delete;
    ObjectPtr document;

private:
    ApplicationState& m_state;
};

}  // namespace vlwebdoc
