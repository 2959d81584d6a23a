#include "sample.h"
#include "samplecustomtype.h"

#include "repository/model/calderitems.h"
#include "repository/model/packageableelement.h"
#include "repository/model/catalog.h"
#include "repository/model/connector.h"
#include "repository/model/context.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/email.h"
#include "repository/model/errors.h"
#include "repository/model/gui.h"
#include "repository/model/properties.h"
#include "repository/model/queries.h"
#include "repository/model/views.h"
#include "repository/model/discussions.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/customtypes.h"
#include "repository/model/listitems.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/permission.h"
#include "repository/model/permissions.h"
#include "repository/model/doctype.h"
#include "repository/model/doctypes.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/users.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/typecatalog.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/requirements.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/tlogtransaction.h"
#include "repository/smallcomponents/templatemanager.h"
#include "win/registry.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/veltracollection.h"

#include <algorithm>

namespace veltrabridgetest {

Sample::Sample()
    : m_model(std::make_unique<repository::testing::SampleModel>(repository::Engine::SQLite)), m_project(m_model->open()) {}

Sample::~Sample() {
    if (m_customTypeCookie)
        com::revokeClassObject(m_customTypeCookie);
}

com::Ptr<com::Dispatchable> Sample::customAttrValue() {
    if (!m_customTypeCookie)
        m_customTypeCookie = com::registerClassObject(kClsidSampleCustomType, QStringLiteral("PlexorConnector.Connector"),
                                                      com::makeClassFactory<SampleCustomType>());
    const com::Ptr<repository::Requirement> feature = m_project->getRequirement(m_model->main().requirements.value(QStringLiteral("FEAT11")), 1);
    return com::Ptr<com::Dispatchable>(feature->attrValues()->item(QStringLiteral("Defect"), 4));
}

com::Ptr<com::Dispatchable> Sample::tLogTransactions() const {
    const auto entry = com::makeObject<repository::TLogEntry>();
    entry->setTableName(QStringLiteral("VLREQUIREMENTS"));
    entry->setColumnName(QStringLiteral("NAME"));
    const auto transaction = com::makeObject<repository::TLogTransaction>();
    transaction->setKeyL(1);
    transaction->setEntries(com::Variant(com::Ptr<com::Dispatchable>(
        com::makeObject<repository::TLogEntries>(std::vector<com::Ptr<repository::TLogEntry>>{entry}))));
    return com::Ptr<com::Dispatchable>(
        com::makeObject<repository::TLogTransactions>(std::vector<com::Ptr<repository::TLogTransaction>>{transaction}));
}

com::Ptr<com::Dispatchable> Sample::packageable() const {
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::PackageableElement>(firstRequirement()));
}

com::Ptr<com::Dispatchable> Sample::templateManager() {
    if (!m_templates)
        m_templates = std::make_unique<QTemporaryDir>();
    win::writeString(win::HKEY_LOCAL_MACHINE, QString::fromUtf16(repository::TemplateManager::kKey), QStringLiteral("Folder"),
                     m_templates->path());
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::TemplateManager>());
}

com::Ptr<com::Dispatchable> Sample::relatedProjectContexts() const {
    return com::Ptr<com::Dispatchable>(m_project->relatedProjectContexts());
}

com::Ptr<repository::Discussion> Sample::savedDiscussion(int32_t& key, const QString& subject) {
    const com::Ptr<repository::Discussions> all = m_project->getDiscussions(1, 1);
    if (key != 0)
        if (com::Ptr<repository::Discussion> found = all->item(key, 1))
            return found;
    const com::Ptr<repository::Discussion> made =
        all->add(subject, QStringLiteral("Opening message"), 2, 2, nullptr, nullptr, nullptr);
    made->save();
    com::Variant responseKey;
    made->reply(QStringLiteral("Re: ") + subject, QStringLiteral("A response"), responseKey);
    key = made->key();
    return made;
}

com::Ptr<com::Dispatchable> Sample::discussion() {
    return com::Ptr<com::Dispatchable>(savedDiscussion(m_checkDiscussionKey, QStringLiteral("Check discussion")));
}

com::Ptr<com::Dispatchable> Sample::response() {
    return com::Ptr<com::Dispatchable>(savedDiscussion(m_checkDiscussionKey, QStringLiteral("Check discussion"))->responses()->item(1, 2));
}

com::Ptr<com::Dispatchable> Sample::discussions() {
    firstDiscussion();
    return com::Ptr<com::Dispatchable>(m_project->getDiscussions(1, 1));
}

com::Ptr<com::Dispatchable> Sample::discussionUsers() { return com::Ptr<com::Dispatchable>(firstDiscussion()->discussionUsers()); }

com::Ptr<com::Dispatchable> Sample::responses() { return com::Ptr<com::Dispatchable>(firstDiscussion()->responses()); }

com::Ptr<repository::Requirement> Sample::firstRequirement() const {
    return m_project->getRequirement(m_model->main().requirementKeys.front(), 1);
}

com::Ptr<com::Dispatchable> Sample::requirement() const { return com::Ptr<com::Dispatchable>(firstRequirement()); }

com::Ptr<repository::Requirement> Sample::checkRequirement() {
    com::Ptr<repository::Requirement> found = m_checkRequirementKey != 0 ? m_project->getRequirement(m_checkRequirementKey, 1) : nullptr;
    if (!found || found->isDeleted()) {
        found = m_project->createRequirement(QStringLiteral("Check requirement %1").arg(++m_checkRequirementsMade), QStringLiteral("Text"),
                                             firstRequirement()->reqTypeKey(), 1);
        found->save();
        m_checkRequirementKey = found->key();
    }
    const com::Ptr<repository::Relationships> traces = found->tracesTo();
    if (!traces->isInKeyset(firstRequirement()->key()))
        traces->add(firstRequirement()->key(), 1, std::nullopt, std::nullopt, std::nullopt);
    return found;
}

com::Ptr<com::Dispatchable> Sample::checkRequirements() {
    return com::Ptr<com::Dispatchable>(m_project->getRequirements(QString::number(checkRequirement()->key()), 11));
}

com::Ptr<com::Dispatchable> Sample::checkTraces() { return com::Ptr<com::Dispatchable>(checkRequirement()->tracesTo()); }

com::Ptr<com::Dispatchable> Sample::checkRelationship() {
    return com::Ptr<com::Dispatchable>(checkRequirement()->tracesTo()->item(1, 2));
}

com::Ptr<com::Dispatchable> Sample::revisions() const { return com::Ptr<com::Dispatchable>(firstRequirement()->revisions()); }

com::Ptr<com::Dispatchable> Sample::revision() const {
    return com::Ptr<com::Dispatchable>(firstRequirement()->revisions()->item(1, 2));
}

com::Ptr<com::Dispatchable> Sample::reqTypes() const { return com::Ptr<com::Dispatchable>(m_project->reqTypes()); }

com::Ptr<com::Dispatchable> Sample::reqType() const { return com::Ptr<com::Dispatchable>(firstRequirement()->reqType()); }

com::Ptr<com::Dispatchable> Sample::attrs() const { return com::Ptr<com::Dispatchable>(firstRequirement()->reqType()->attrs()); }

com::Ptr<com::Dispatchable> Sample::attrValues() const { return com::Ptr<com::Dispatchable>(firstRequirement()->attrValues()); }

const repository::AttrDef& Sample::listAttribute() const {
    const auto catalog = m_project->catalog();
    for (const repository::ReqTypeDef& type : catalog->reqTypes())
        for (const repository::AttrDef* attr : catalog->attrsOf(type.key))
            if (repository::datatype::isList(attr->dataType) && !attr->listItems.empty())
                return *attr;
    throw std::logic_error("the sample has no list attribute");
}

com::Ptr<com::Dispatchable> Sample::listItems() const {
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::Attr>(m_project, listAttribute().key)->listItems());
}

com::Ptr<com::Dispatchable> Sample::listItem() const {
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::Attr>(m_project, listAttribute().key)->listItems()->item(1, 3));
}

com::Ptr<repository::ListItemValues> Sample::listSelection() const {
    const int32_t attrKey = listAttribute().key;
    for (int32_t key : m_model->main().requirementKeys) {
        const com::Ptr<repository::Requirement> r = m_project->getRequirement(key, 1);
        if (const com::Ptr<repository::AttrValue> value = r ? r->attrValue(attrKey, 1) : nullptr)
            return value->listItemValues();
    }
    throw std::logic_error("no requirement of the sample has the list attribute");
}

com::Ptr<com::Dispatchable> Sample::listItemValues() const { return com::Ptr<com::Dispatchable>(listSelection()); }

com::Ptr<com::Dispatchable> Sample::listItemValue() const { return com::Ptr<com::Dispatchable>(listSelection()->item(1, 2)); }

com::Ptr<com::Dispatchable> Sample::customTypes() const {
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::CustomTypes>(m_project));
}

com::Ptr<com::Dispatchable> Sample::customType() const {
    return com::Ptr<com::Dispatchable>(com::makeObject<repository::CustomType>(
        m_project, QStringLiteral("VeltraBridge.VeltraBridge"), QStringLiteral("Check type"), repository::datatype::Text));
}

com::Ptr<com::Dispatchable> Sample::users() const { return com::Ptr<com::Dispatchable>(m_project->users()); }

com::Ptr<com::Dispatchable> Sample::user() const {
    return com::Ptr<com::Dispatchable>(m_project->users()->item(m_project->userKey(), 1));
}

com::Ptr<com::Dispatchable> Sample::groups() const { return com::Ptr<com::Dispatchable>(m_project->groups()); }

com::Ptr<com::Dispatchable> Sample::group() const {
    return com::Ptr<com::Dispatchable>(m_project->groups()->item(m_project->userGroupKey(), 1));
}

com::Ptr<com::Dispatchable> Sample::permissions() const {
    return com::Ptr<com::Dispatchable>(m_project->groups()->item(m_project->userGroupKey(), 1)->reqTypePermissions());
}

com::Ptr<com::Dispatchable> Sample::permission() const {
    return com::Ptr<com::Dispatchable>(m_project->groups()->item(m_project->userGroupKey(), 1)->reqTypePermissions()->item(1, 2));
}

com::Ptr<repository::Application> Sample::newApplication() {
    const auto application = com::makeObject<repository::Application>();
    m_freshProject = {};
    m_freshProject = application->openProject(m_model->mainPath(), 1, QStringLiteral("admin"), QString(), 0, 2);
    return application;
}

int32_t Sample::documentKey() const {
    const auto& documents = m_model->main().documents;
    return documents.isEmpty() ? 0 : *std::min_element(documents.cbegin(), documents.cend());
}

repository::testing::SampleModel& Sample::model(int32_t engine) {
    if (engine == 0)
        return *m_model;
    if (!m_postgresModel)
        m_postgresModel = std::make_unique<repository::testing::SampleModel>(repository::Engine::PostgreSQL);
    return *m_postgresModel;
}

com::Ptr<com::Dispatchable> Sample::context() const { return com::makeObject<repository::Context>(m_project); }

com::Ptr<com::Dispatchable> Sample::connector() const { return com::makeObject<repository::Connector>(); }

com::Ptr<com::Dispatchable> Sample::catalog() const { return m_project->application()->personalCatalog(); }

com::Ptr<com::Dispatchable> Sample::errors() const { return m_project->application()->errors(); }

com::Ptr<com::Dispatchable> Sample::email() const { return m_project->email(); }

com::Ptr<com::Dispatchable> Sample::properties() const { return m_project->getCurrentUsers(); }

com::Ptr<com::Dispatchable> Sample::gui() const { return m_project->application()->gui(); }

com::Ptr<com::Dispatchable> Sample::veltraCollection() const { return m_project->newVeltraCollection(); }

com::Ptr<repository::Project> Sample::partnerProject() {
    if (!m_partner) {
        m_partner = m_model->openPartner();
        SampleBroker::projectToHandBack = m_partner;
    }
    return m_partner;
}

void Sample::closePartnerProject() {
    if (m_partner)
        m_partner->closeProject();
    m_partner = nullptr;
    SampleBroker::projectToHandBack = nullptr;
}

com::Ptr<com::Dispatchable> Sample::calderItems() const {
    const com::Ptr<repository::CalderItems> items = m_project->documents()->item(com::Variant(1), 2)->calderItems();
    if (!items->item(com::Variant(QStringLiteral("1")), 1))
        items->add(QStringLiteral("Sample.mdl"), QStringLiteral("1"), 1);
    return items;
}

int32_t Sample::testViewKey() {
    const com::Ptr<repository::Views> all = m_project->views();
    if (m_testViewKey == 0 || !all->isInKeyset(m_testViewKey)) {
        const com::Ptr<repository::View> first = all->item(com::Variant(1), 2);
        QString properties = first->propertyString();
        QString secondary;
        QString reason;
        int32_t secondaryType = 0;
        m_testViewKey = all->add(QStringLiteral("Bridge view"), first->viewType(), QString(), 0, first->primaryQuery()->queryString(),
                                 first->primaryReqTypeKey(), properties, secondary, reason, secondaryType)
                            ->key();
    }
    return m_testViewKey;
}

int32_t Sample::testQueryKey() {
    const com::Ptr<repository::Queries> all = m_project->queries();
    if (m_testQueryKey == 0 || !all->isInKeyset(m_testQueryKey)) {
        QString text = m_project->views()->item(com::Variant(1), 2)->primaryQuery()->queryString();
        int32_t form = 2;
        m_testQueryKey = all->add(QStringLiteral("Bridge query"), 1, QString(), text, form, QString())->key();
    }
    return m_testQueryKey;
}

com::Ptr<com::Dispatchable> Sample::views() {
    testViewKey();
    return m_project->views();
}

com::Ptr<com::Dispatchable> Sample::queries() {
    testQueryKey();
    return m_project->queries();
}

int32_t Sample::testDocumentKey() {
    const com::Ptr<repository::Documents> all = m_project->documents();
    if (m_testDocumentKey == 0 || !all->isInKeyset(m_testDocumentKey))
        m_testDocumentKey = all->add(QStringLiteral("Bridge document"), QStringLiteral("/documents/bridge.docx"), com::Variant(1), 3,
                                     QString())
                                ->key();
    return m_testDocumentKey;
}

int32_t Sample::testDocTypeKey() {
    const com::Ptr<repository::DocTypes> all = m_project->docTypes();
    if (m_testDocTypeKey == 0 || !all->item(com::Variant(m_testDocTypeKey), 1)) {
        const QString none;
        m_testDocTypeKey = all->add(QStringLiteral("Bridge type"), none, 0, QStringLiteral("docx"), none, none, none, none)->key();
    }
    return m_testDocTypeKey;
}

com::Ptr<com::Dispatchable> Sample::documents() {
    testDocumentKey();
    return m_project->documents();
}

com::Ptr<com::Dispatchable> Sample::docTypes() {
    testDocTypeKey();
    return m_project->docTypes();
}

const com::DispatchTable& Sample::dispatchTable() {
    static const auto table = com::DispatchTable::of<Sample>(QStringLiteral("Sample"))
        .get("Project", &Sample::project)
        .get("RelatedProjectContexts", &Sample::relatedProjectContexts)
        .get("Discussions", &Sample::discussions)
        .get("DiscussionUsers", &Sample::discussionUsers)
        .get("Responses", &Sample::responses)
        .get("DiscussionKey", &Sample::discussionKey)
        .get("UserKey", &Sample::userKey)
        .get("Discussion", &Sample::discussion)
        .get("Response", &Sample::response)
        .get("Requirement", &Sample::requirement)
        .get("OtherRequirementKey", &Sample::otherRequirementKey)
        .get("RequirementTypeKey", &Sample::requirementTypeKey)
        .get("RequirementKey", &Sample::requirementKey)
        .get("ReqTypes", &Sample::reqTypes)
        .get("ReqType", &Sample::reqType)
        .get("Attrs", &Sample::attrs)
        .get("AttrValues", &Sample::attrValues)
        .get("ListItems", &Sample::listItems)
        .get("ListItem", &Sample::listItem)
        .get("ListItemValues", &Sample::listItemValues)
        .get("ListItemValue", &Sample::listItemValue)
        .get("CustomTypes", &Sample::customTypes)
        .get("CustomType", &Sample::customType)
        .get("Users", &Sample::users)
        .get("User", &Sample::user)
        .get("Groups", &Sample::groups)
        .get("Group", &Sample::group)
        .get("Permissions", &Sample::permissions)
        .get("Permission", &Sample::permission)
        .get("CheckRequirements", &Sample::checkRequirements)
        .get("CheckRequirementKey", &Sample::checkRequirementKey)
        .get("CustomAttrValue", &Sample::customAttrValue)
        .get("TLogTransactions", &Sample::tLogTransactions)
        .get("TemplateManager", &Sample::templateManager)
        .get("Packageable", &Sample::packageable)
        .get("CheckTraces", &Sample::checkTraces)
        .get("CheckRelationship", &Sample::checkRelationship)
        .get("Revisions", &Sample::revisions)
        .get("Revision", &Sample::revision)
        .get("Application", &Sample::application)
        .get("NewApplication", &Sample::newApplication)
        .get("MainPath", &Sample::mainPath)
        .get("MainGuid", &Sample::mainGuid)
        .method("ReleasePostgres", &Sample::releasePostgres)
        .get("DocumentKey", &Sample::documentKey)
        .get("Context", &Sample::context)
        .get("Connector", &Sample::connector)
        .get("Catalog", &Sample::catalog)
        .get("Errors", &Sample::errors)
        .get("EMail", &Sample::email)
        .get("Properties", &Sample::properties)
        .get("GUI", &Sample::gui)
        .get("VeltraCollection", &Sample::veltraCollection)
        .get("PartnerProject", &Sample::partnerProject)
        .method("ClosePartnerProject", &Sample::closePartnerProject)
        .get("CalderItems", &Sample::calderItems)
        .get("Views", &Sample::views)
        .get("Queries", &Sample::queries)
        .get("TestViewKey", &Sample::testViewKey)
        .get("TestQueryKey", &Sample::testQueryKey)
        .get("Documents", &Sample::documents)
        .get("DocTypes", &Sample::docTypes)
        .get("TestDocumentKey", &Sample::testDocumentKey)
        .get("TestDocTypeKey", &Sample::testDocTypeKey);
    return table;
}

com::Ptr<com::Dispatchable> SampleBroker::init(com::Variant& project, com::Variant& lookupValue, com::Variant& lookupType,
                                               com::Variant& displayMode, com::Variant& displayType,
                                               com::Variant& guiLookupValue, com::Variant&, com::Variant&) {
    if (projectToHandBack)
        project.assign(com::Variant(com::Ptr<com::Dispatchable>(projectToHandBack)));
    const com::Variant& value = lookupValue.value();
    lookupValue.assign(com::Variant((value.isString() ? value.toString() : QString()) + u'*'));
    for (com::Variant* number : {&lookupType, &displayMode, &displayType})
        number->assign(com::Variant(number->value().toLong() + 10));
    guiLookupValue.assign(com::Variant(QStringLiteral("gui")));
    return com::Ptr<com::Dispatchable>(this);
}

const com::DispatchTable& SampleBroker::dispatchTable() {
    static const auto table =
        com::DispatchTable::of<SampleBroker>(QStringLiteral("SampleBroker")).method("Init", &SampleBroker::init);
    return table;
}

}  // namespace veltrabridgetest
