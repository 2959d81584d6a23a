#pragma once

// The pending synchronisation: requirement texts and names changed in the
// repository since the document last showed them are written into the
// document's file, which is saved back. A failure puts the file back as it
// was (no half-converted file stays) and saves nothing in the repository.

#include "applicationstate.h"

namespace vlwebdoc {

class PendingSync {
public:
    static ObjectPtr getPendingDBChanges(ApplicationState& state, const ObjectPtr& document);
    // Raises 20300.
    static bool syncDBPending(ApplicationState& state, const ObjectPtr& document);
    // Raises 20300 of "SetRequirementText".
    static bool setRequirementText(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& requirement, const ObjectPtr& bookmarks);
    // The working file: the document's FullPath inside the service's roots.
    static QString workingFile(const ObjectPtr& document, const QString& source, int32_t id);
    // Date (general form, local time), size and attributes of the file into SetFileInfo.
    static void storeFileInfo(ApplicationState& state, const ObjectPtr& document, const QString& path, bool universalWhenArchive);
};

}  // namespace vlwebdoc
