#pragma once

// The Word lock file "word.tmp" in a folder: present = locked. Taking it is
// one exclusive create, so of several racing callers exactly one wins. It
// never expires (the peer's protocol). The folder must lie under a
// configured root.

#include "applicationstate.h"

namespace vlwebdoc {

class WordLockFile {
public:
    static QString lockPath(const QString& folder);
    static bool lock(const ApplicationState& state, const QString& folder);
    static bool unlock(const ApplicationState& state, const QString& folder);
};

}  // namespace vlwebdoc
