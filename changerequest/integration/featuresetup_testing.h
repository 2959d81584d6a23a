#pragma once

// The setup the tools' tests and benchmarks store: the sample's features (link attribute
// "Defect") tied to defects of the tracker stand-in's database "CQ".
#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "dovrel/dovrelsession.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"

namespace plexorintegration::testing {

// False with the storage's report when the setup is not saved.
inline bool saveFeatureSetup(const com::Ptr<dovrel::DovrelSession>& session, const com::Ptr<repository::Project>& project,
                             const com::Ptr<repository::Requirement>& feature, const QString& projectPath, QString& error) {
    const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
    setup->setDVDatabase(QStringLiteral("CQ"));
    setup->setDVDatabasePath(dovrel::testing::TrackerFixture::kSet);
    setup->setDVEntityDefName(dovrel::trackerschema::kDefect);
    setup->setDVReqListAttName(QStringLiteral("Requirements_List"));
    setup->setDVBackReqListAttName(QStringLiteral("Defects_List"));
    setup->setDVRepoProjectAttName(QStringLiteral("RepoProject"));
    setup->setDVModifyAction(QStringLiteral("Modify"));
    setup->setDVDialogTitle(QStringLiteral("Associate Defects"));
    const com::Ptr<plexorlinkstorage::YLSetup> entry = com::makeObject<plexorlinkstorage::YLSetup>();
    entry->setYLProjectName(project->name());
    entry->setYLProjectPath(projectPath);
    entry->setYLReqTypeGuid(feature->reqType()->guid());
    const com::Ptr<com::Dispatchable> value = feature->attrValue(QStringLiteral("Defect"), 4);
    entry->setYLAttrGuid(com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString());
    setup->ylSetups()->add(com::Variant(entry));
    const com::Ptr<plexorlinkstorage::SetupStorage> storage = com::makeObject<plexorlinkstorage::SetupStorage>();
    storage->setDovrelOleServerSession(session);
    return storage->save(setup, error);
}

}  // namespace plexorintegration::testing
