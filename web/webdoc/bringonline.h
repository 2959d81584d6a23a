#pragma once

// Bringing a returned document online: the returned file takes the place of
// the repository document's file, its requirement bookmarks become
// repository changes, the offline marks go, file and requirements are saved,
// the pending synchronisation runs and the version reason lists what
// changed. A failure reverts the document, puts the repository's file back
// from its backup and names the repository changes that stayed.

#include "applicationstate.h"

#include "com/variant.h"

namespace vlwebdoc {

class BringOnline {
public:
    // Raises 20228.
    static bool processBringOnline(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath);
    static QString buildDocVersionReason(ApplicationState& state, const ObjectPtr& document);
    static com::Variant revertProcessBringOnline(ApplicationState& state, const ObjectPtr& document) noexcept;
    // Raises 20229.
    static bool prepareForProcessBringOnline(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath);
};

}  // namespace vlwebdoc
