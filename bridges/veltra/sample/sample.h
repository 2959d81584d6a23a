#pragma once

#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "repository/model/discussion.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/requirement.h"

#include <QTemporaryDir>

#include <memory>

namespace veltrabridgetest {

inline constexpr com::Guid kClsidSampleBridge = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30001}");
inline constexpr com::Guid kClsidSample = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30002}");
inline constexpr com::Guid kClsidSampleBroker = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30005}");

class ISample : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5D3E0B6A-2F41-4C57-9E0A-7B1C64D30003}");
};

// The sample pair of projects on SQLite with the main project open: the first
// objects of the bridge tests until the application's natives exist.
class Sample final : public com::AutomationObject<Sample, ISample> {
public:
    Sample();
    ~Sample() override;

    com::Ptr<repository::Project> project() const { return m_project; }
    com::Ptr<com::Dispatchable> relatedProjectContexts() const;
    // The project's discussions, among them a saved discussion of the tests' own with one
    // response and no links (made on first use, again once deleted).
    com::Ptr<com::Dispatchable> discussions();
    // That discussion's user links (on a fresh object) and responses.
    com::Ptr<com::Dispatchable> discussionUsers();
    com::Ptr<com::Dispatchable> responses();
    int32_t discussionKey() { return firstDiscussion()->key(); }
    int32_t userKey() const { return m_project->userKey(); }
    // A second saved discussion with one response, for the checks that reply and change:
    // a fresh object of it and of its first response.
    com::Ptr<com::Dispatchable> discussion();
    com::Ptr<com::Dispatchable> response();
    // A requirement of the sample with history (the traces' target) and another one; a saved
    // requirement of the checks' own with one trace to the first (made again once deleted, the
    // trace again once removed) in a collection of its own, its traces and that trace; the
    // first requirement's revisions and its newest revision.
    com::Ptr<com::Dispatchable> requirement() const;
    int32_t otherRequirementKey() const { return m_model->main().requirementKeys.at(1); }
    int32_t requirementTypeKey() const { return firstRequirement()->reqTypeKey(); }
    int32_t requirementKey() const { return m_model->main().requirementKeys.front(); }
    com::Ptr<com::Dispatchable> checkRequirements();
    int32_t checkRequirementKey() { return checkRequirement()->key(); }
    com::Ptr<com::Dispatchable> checkTraces();
    com::Ptr<com::Dispatchable> checkRelationship();
    com::Ptr<com::Dispatchable> revisions() const;
    com::Ptr<com::Dispatchable> revision() const;
    // The project's requirement types, the sample requirement's type, its attributes and the
    // requirement's values; the entries of a list attribute that has some, the first of them,
    // and a requirement's selection of that attribute and its first entry; the project's
    // custom types, and a custom type of the checks' own over a class registered here.
    com::Ptr<com::Dispatchable> reqTypes() const;
    com::Ptr<com::Dispatchable> reqType() const;
    com::Ptr<com::Dispatchable> attrs() const;
    com::Ptr<com::Dispatchable> attrValues() const;
    com::Ptr<com::Dispatchable> listItems() const;
    com::Ptr<com::Dispatchable> listItem() const;
    com::Ptr<com::Dispatchable> listItemValues() const;
    com::Ptr<com::Dispatchable> listItemValue() const;
    com::Ptr<com::Dispatchable> customTypes() const;
    com::Ptr<com::Dispatchable> customType() const;
    // The project's users and the current user; its groups, the current user's group, that
    // group's rights on the requirement types and the first of them.
    com::Ptr<com::Dispatchable> users() const;
    com::Ptr<com::Dispatchable> user() const;
    com::Ptr<com::Dispatchable> groups() const;
    com::Ptr<com::Dispatchable> group() const;
    com::Ptr<com::Dispatchable> permissions() const;
    com::Ptr<com::Dispatchable> permission() const;
    // The sample's own application, a fresh application with the main project open (the one
    // before closes its project), the main project file on an engine (0 SQLite, 1 PostgreSQL:
    // made on first use) and its GUID.
    com::Ptr<repository::Application> application() const { return m_model->application(); }
    com::Ptr<repository::Application> newApplication();
    QString mainPath(int32_t engine) { return model(engine).mainPath(); }
    QString mainGuid(int32_t engine) { return model(engine).main().project.guid; }
    // A document of the main project (the first the sample made).
    int32_t documentKey() const;
    // Drops the PostgreSQL sample (its schemas cannot be dropped once the process is ending).
    void releasePostgres() { m_postgresModel.reset(); }

    // The session, catalogue and service objects, each fresh (an empty VeltraCollection); the
    // partner project is opened on first use.
    com::Ptr<com::Dispatchable> context() const;
    com::Ptr<com::Dispatchable> connector() const;
    com::Ptr<com::Dispatchable> catalog() const;
    com::Ptr<com::Dispatchable> errors() const;
    com::Ptr<com::Dispatchable> email() const;
    com::Ptr<com::Dispatchable> properties() const;
    com::Ptr<com::Dispatchable> gui() const;
    com::Ptr<com::Dispatchable> veltraCollection() const;
    com::Ptr<repository::Project> partnerProject();
    void closePartnerProject();
    // The model items of the project's first document, among them one of item key "1" (made
    // again when a check deleted it).
    com::Ptr<com::Dispatchable> calderItems() const;
    // The project's views and queries, among them a view and a query (in no view) of the tests'
    // own, made like the project's first view (on first use, again once deleted).
    com::Ptr<com::Dispatchable> views();
    com::Ptr<com::Dispatchable> queries();
    int32_t testViewKey();
    int32_t testQueryKey();
    // The project's documents and document types, among them a document (of the project's
    // first type, no requirements in it) and a type (no documents of it) of the tests' own.
    com::Ptr<com::Dispatchable> documents();
    com::Ptr<com::Dispatchable> docTypes();
    int32_t testDocumentKey();
    int32_t testDocTypeKey();
    // A feature's value of the link attribute "Defect", whose plug-in (SampleCustomType) is
    // registered in this process on first use.
    com::Ptr<com::Dispatchable> customAttrValue();
    // A fresh transaction list of one transaction (key 1) with one entry.
    com::Ptr<com::Dispatchable> tLogTransactions() const;
    // A template manager writing into a folder of the sample's own (HKLM's template folder).
    com::Ptr<com::Dispatchable> templateManager();
    // The first requirement as an element lying in a package (no native hands one out).
    com::Ptr<com::Dispatchable> packageable() const;

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<repository::Discussion> firstDiscussion() { return savedDiscussion(m_discussionKey, QStringLiteral("Sample discussion")); }
    com::Ptr<repository::Discussion> savedDiscussion(int32_t& key, const QString& subject);
    com::Ptr<repository::Requirement> firstRequirement() const;
    com::Ptr<repository::Requirement> checkRequirement();
    const repository::AttrDef& listAttribute() const;
    com::Ptr<repository::ListItemValues> listSelection() const;
    repository::testing::SampleModel& model(int32_t engine);

    std::unique_ptr<repository::testing::SampleModel> m_model;
    std::unique_ptr<repository::testing::SampleModel> m_postgresModel;
    std::unique_ptr<QTemporaryDir> m_templates;
    com::Ptr<repository::Project> m_freshProject;  // the latest fresh application's (a project owns its application)
    com::Ptr<repository::Project> m_project;
    int32_t m_discussionKey = 0;
    int32_t m_checkDiscussionKey = 0;
    int32_t m_checkRequirementKey = 0;
    int m_checkRequirementsMade = 0;
    com::Ptr<repository::Project> m_partner;
    int32_t m_testViewKey = 0;
    int32_t m_testQueryKey = 0;
    int32_t m_testDocumentKey = 0;
    int32_t m_testDocTypeKey = 0;
    com::ClassObjectCookie m_customTypeCookie{};
};

// Stands in for the dialog broker (VlGUIServices.GUIService) that GUI::Display and DisplayGUI
// call: Init changes every argument it gets by reference (the project to the sample's partner
// project, the lookup value to "<value>*", the three numbers by 10, the GUI lookup value to
// "gui") and answers itself.
class SampleBroker final : public com::AutomationObject<SampleBroker> {
public:
    static inline com::Ptr<repository::Project> projectToHandBack;

    com::Ptr<com::Dispatchable> init(com::Variant& project, com::Variant& lookupValue, com::Variant& lookupType,
                                     com::Variant& displayMode, com::Variant& displayType, com::Variant& guiLookupValue,
                                     com::Variant& guiLookupType, com::Variant& data);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace veltrabridgetest
