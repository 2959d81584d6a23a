#pragma once

// The plain copy of a repository document's file that offline and online
// editing hand to a user: made in a private folder inside the destination
// and renamed over the destination file only when complete, so a failure
// leaves the destination as it was. Word is closed in every outcome.

#include "applicationstate.h"

#include <functional>

namespace vlwebdoc {

struct CopyRecipe {
    QString source;           // the member's source text
    bool lockSource = false;  // hold the repository's file from before the copy to the end
    bool online = false;      // the online macros, copied while the document is open
    // Writes the variables into the open copy; raises to fail.
    std::function<void(const ObjectPtr& wordDocument)> stamp;
};

class DocumentCopy {
public:
    // Raises 20201 of recipe.source wrapping the failure.
    static bool make(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const CopyRecipe& recipe);
    // Copies `from` over `to` through a private file beside it. Raises `id`.
    static void copyFile(const QString& from, const QString& to, const QString& source, int32_t id);
};

}  // namespace vlwebdoc
