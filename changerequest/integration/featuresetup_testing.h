#pragma once

// The setup the tools' tests and benchmarks store: the sample's features (link attribute
// "Defect") tied to defects of the tracker stand-in's database "CQ", and the sample's main
// project tied to an administration project of that database.
#include "integrationmodule.h"
#include "main.h"
#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include "errorclass.h"
#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/trackerschema.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"

#include <utility>
#include <vector>

namespace plexorintegration::testing {

inline const QString kAdminName = QStringLiteral("Sample Administration");

// The sample's main project named by the administration project kAdminName (written to
// adminFile, named by the project's VIZU) and that project's record in the tracker, with
// further fields of the record; the repository user as a tracker user with the repository's
// (empty) password; the proxy-reference attribute on the features.
inline void associateSample(repository::testing::SampleModel& sample, const dovrel::testing::TrackerFixture& tracker,
                            dovrel::DovrelSession& session, const QString& adminFile,
                            const std::vector<std::pair<const char*, QString>>& recordFields = {}) {
    dovrel::trackerschema::addUser(tracker.store(), QStringLiteral("admin"), QString(), false);
    dovrel::admin::AdminProject::write(adminFile, {kAdminName, sample.mainPath(), QStringLiteral("CQ"),
                                                    dovrel::testing::TrackerFixture::kSet, {}});
    sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"),
                              {QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName),
                               sample.main().project.projectKey});
    repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(),
                                         common::resourceText(IntegrationModule::resource(), kProxyAttributeLabel),
                                         {QStringLiteral("FEAT")});
    std::vector<std::pair<const char*, QString>> fields{
        {"Name", kAdminName}, {"KA_Project_Path", adminFile}, {"YLProjectPath", sample.mainPath()}};
    fields.insert(fields.end(), recordFields.begin(), recordFields.end());
    dovrel::testing::commitRecord(session, dovrel::trackerschema::kRepositoryProject, fields);
}

// The sample's requirement types, by GUID, and their link attributes, by GUID, tied to defects;
// false with the storage's report when the setup is not saved.
inline bool saveDefectSetup(const com::Ptr<dovrel::DovrelSession>& session, const com::Ptr<repository::Project>& project,
                            const QString& projectPath, const std::vector<std::pair<QString, QString>>& typesAndAttrs,
                            QString& error) {
    const com::Ptr<plexorlinkstorage::Setup> setup = com::makeObject<plexorlinkstorage::Setup>();
    setup->setDVDatabase(QStringLiteral("CQ"));
    setup->setDVDatabasePath(dovrel::testing::TrackerFixture::kSet);
    setup->setDVEntityDefName(dovrel::trackerschema::kDefect);
    setup->setDVReqListAttName(QStringLiteral("Requirements_List"));
    setup->setDVBackReqListAttName(QStringLiteral("Defects_List"));
    setup->setDVRepoProjectAttName(QStringLiteral("RepoProject"));
    setup->setDVModifyAction(QStringLiteral("Modify"));
    setup->setDVDialogTitle(QStringLiteral("Associate Defects"));
    for (const auto& [typeGuid, attrGuid] : typesAndAttrs) {
        const com::Ptr<plexorlinkstorage::YLSetup> entry = com::makeObject<plexorlinkstorage::YLSetup>();
        entry->setYLProjectName(project->name());
        entry->setYLProjectPath(projectPath);
        entry->setYLReqTypeGuid(typeGuid);
        entry->setYLAttrGuid(attrGuid);
        setup->ylSetups()->add(com::Variant(entry));
    }
    const com::Ptr<plexorlinkstorage::SetupStorage> storage = com::makeObject<plexorlinkstorage::SetupStorage>();
    storage->setDovrelOleServerSession(session);
    return storage->save(setup, error);
}

// The features' type and their link attribute "Defect" tied to defects.
inline bool saveFeatureSetup(const com::Ptr<dovrel::DovrelSession>& session, const com::Ptr<repository::Project>& project,
                             const com::Ptr<repository::Requirement>& feature, const QString& projectPath, QString& error) {
    const com::Ptr<com::Dispatchable> value = feature->attrValue(QStringLiteral("Defect"), 4);
    const QString attrGuid = com::getProperty(*com::getProperty(*value, u"Attr").toObject(), u"GUID").toString();
    return saveDefectSetup(session, project, projectPath, {{feature->reqType()->guid(), attrGuid}}, error);
}

}  // namespace plexorintegration::testing
