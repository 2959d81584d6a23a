#pragma once

// Taking a document offline: the plain copy of the repository's file with
// the offline key and the offline macros, made under a private name in the
// destination and renamed into place only when complete; and the check that
// a returned copy belongs to the document's current version, made on a
// private copy so the returned file stays as it is.

#include "applicationstate.h"

namespace vlwebdoc {

class OfflineCopy {
public:
    // Raises 20201 wrapping the failure; the destination keeps what stood there.
    static bool prepare(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const QString& dbDate,
                        const QString& dbTime);
    // Copies `source` to `dest`, replacing it unless another opener holds it. Raises 20210.
    static void copyFileForOffline(const ApplicationState& state, const QString& source, const QString& dest);
    // Writes "offLineKey" (found by name in any letter case, else added); false on any failure.
    static bool setOfflineKey(const ApplicationState& state, const QString& dbDate, const QString& dbTime, const ObjectPtr& wordDocument);
    // Raises 20226.
    static bool verifyOfflineKey(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath);

    // The value of the document's "offLineKey" (any letter case); empty without one.
    static QString offlineKeyOf(const ObjectPtr& wordDocument);
    // The value of the document variable `name` (letter case ignored); empty when there is none.
    static QString variableOf(const ObjectPtr& wordDocument, const QString& name);
};

}  // namespace vlwebdoc
