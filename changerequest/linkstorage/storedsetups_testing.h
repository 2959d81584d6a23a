#pragma once

// The setup entries a session reads back through the setup storage, for the tests of the
// tools that store setups.
#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "com/object.h"
#include "vb/collection.h"

#include <gtest/gtest.h>

#include <vector>

namespace plexorlinkstorage::testing {

struct StoredEntry {
    int32_t dbId;
    QString projectName;
    QString typeGuid;
    QString attrGuid;
    QString databasePath;
    int32_t dvHelp;
    int32_t ylHelp;
};

// Every stored entry, setup by setup, as `session` lists them.
inline std::vector<StoredEntry> storedEntries(const com::Ptr<com::Dispatchable>& session) {
    auto storage = com::makeObject<SetupStorage>();
    storage->setDovrelOleServerSession(session);
    com::Ptr<vb::Collection> setups;
    EXPECT_TRUE(storage->getList(setups));
    std::vector<StoredEntry> entries;
    if (!setups)
        return entries;
    for (const com::Variant& each : *setups) {
        const auto setup = each.toObject().query<Setup>();
        for (const com::Variant& item : *setup->ylSetups()) {
            const auto entry = item.toObject().query<YLSetup>();
            entries.push_back({entry->dbId(), entry->ylProjectName(), entry->ylReqTypeGuid(), entry->ylAttrGuid(),
                               setup->dvDatabasePath(), setup->dvHelpContextId(), setup->ylHelpContextId()});
        }
    }
    return entries;
}

}  // namespace plexorlinkstorage::testing
