#include "veltratoolimpl.h"

#include "entry.h"
#include "integrationmodule.h"
#include "rememberedlogons.h"
#include "repositoryprojectrecord.h"
#include "requirementlookup.h"
#include "setupview.h"
#include "yllogondlg.h"

#include "setup.h"

#include "com/activation.h"
#include "com/hresult.h"
#include "com/safearray.h"
#include "ui/services.h"

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "VeltraToolImpl";
constexpr int32_t kErrNoValue = 22005;
constexpr int32_t kErrNoApplication = 22011;
constexpr int32_t kErrNotOpened = 22207;
constexpr int32_t kErrNotStored = 22060;
constexpr int32_t kPickerCaption = 22024;
constexpr int32_t kTypeOutsideSetup = 22028;
constexpr int32_t kMessageTitle = 22029;
constexpr int32_t kPropertiesCaption = 22030;

const QString kLogonDialogVariable = QStringLiteral("DVI_YLLogonDlg");

[[noreturn]] void raiseError(const char* member, int32_t id) {
    common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), id);
}

com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) { return value.isObject() ? value.toObject() : nullptr; }

QString text(int32_t id) { return common::resourceText(IntegrationModule::resource(), id); }

}  // namespace

VeltraToolImpl::VeltraToolImpl() {
    guarded(kUnit, "Class_Initialize", [&] {
        m_linkStorage = com::LateBound(com::createObject(u"PlexorLinkStorage.YLLinkStorage"));
        m_engine.setTool(this);
    });
}

VeltraToolImpl::~VeltraToolImpl() {
    try {
        logoff();
        toolUnload();
    } catch (...) {
        // nobody to report a failed release to
    }
}

bool VeltraToolImpl::logon(const com::Variant& value, const QString& attributeName, const com::Ptr<Setup>& setup,
                           QString& projectName, QString& path, QString& userName, QString& password) {
    constexpr const char* kMember = "Tool_Logon";
    return guarded(kUnit, kMember, [&] {
        const com::LateBound record(objectOf(value));
        if (!record)
            raiseError(kMember, kErrNoValue);
        const com::LateBound session = record.object(u"GetSession");
        setup->setDovrelOleServerSession(session.ptr());
        const QString database = session.object(u"GetSessionDatabase").call(u"GetDatabaseName").toString();
        setup->load(1, record.ptr(), attributeName, database, QString());
        const QString databasePath = setup->dvDatabasePath();
        if (!getDovrelRepositoryProject(record.ptr(), setup, projectName, path))
            return false;
        if (m_loggedOn && m_adminProject.toLower() != projectName.toLower())
            logoff();
        m_adminProject = projectName;
        if (!m_loggedOn) {
            if (!m_admin.logon(projectName, path, userName, password))
                return false;
            QString ylName;
            QString ylPath;
            if (!m_admin.getVeltraProjectInfos(database, databasePath, projectName, path, ylName, ylPath))
                return false;
            if (!veltraLogon2(session, ylPath))
                return false;
            m_linkStorage.set(u"VeltraProject", m_project.ptr());
            m_loggedOn = true;
        }
        setup->clean(1, m_project.get(u"Name").toString());
        return true;
    });
}

bool VeltraToolImpl::veltraLogon2(const com::LateBound& session, const QString& projectPath) {
    return guarded(kUnit, "Veltra_Logon2", [&] {
        const com::Ptr<YLLogonDlg> dialog = getYLLogonDlg(session);
        if (!dialog)
            return false;
        const std::optional<rememberedlogons::Credentials> remembered = rememberedlogons::find(session, projectPath);
        std::optional<rememberedlogons::Credentials> credentials;
        if (remembered) {
            com::Variant error;
            if (dialog->testYLLogonSilent(projectPath, remembered->userName, remembered->password, error))
                credentials = remembered;
        }
        if (!credentials) {
            QString path = projectPath;
            com::Variant user(remembered ? remembered->userName : QString());
            com::Variant emptyPassword{QString()};
            dialog->showDialog(path, user, emptyPassword);
            if (dialog->returnCode() != 2)
                return false;
            credentials = rememberedlogons::Credentials{dialog->username(), dialog->password()};
            dialog->setPassword(QString());  // the engine's table keeps it now
            rememberedlogons::remember(session, projectPath, *credentials);
        }
        return bool(getYLProject(projectPath, credentials->userName, credentials->password));
    });
}

com::Ptr<YLLogonDlg> VeltraToolImpl::getYLLogonDlg(const com::LateBound& session) {
    return guarded(kUnit, "GetYLLogonDlg", [&] {
        if (session.call(u"HasSessionVariable", kLogonDialogVariable).toBool()) {
            const com::Ptr<YLLogonDlg> kept =
                objectOf(session.call(u"GetSessionVariable", kLogonDialogVariable)).query<YLLogonDlg>();
            if (kept)
                return kept;
        }
        const com::Ptr<YLLogonDlg> made = com::makeObject<YLLogonDlg>();
        session.call(u"SetSessionVariable", kLogonDialogVariable, com::Variant(com::Ptr<com::Dispatchable>(made)));
        return made;
    });
}

com::LateBound VeltraToolImpl::getYLProject(const QString& projectPath, const QString& userName,
                                            const QString& password) {
    constexpr const char* kMember = "GetYLProject";
    return guarded(kUnit, kMember, [&] {
        if (projectPath.isEmpty())
            return com::LateBound();
        if (!m_application)
            m_application = com::LateBound(com::createObject(u"Veltra40.Application"));
        if (!m_application)
            raiseError(kMember, kErrNoApplication);
        if (const com::LateBound held = std::exchange(m_project, {}))
            held.call(u"CloseProject");  // not left open behind the new one
        m_project = m_application.object(u"OpenProject", projectPath, int32_t(1), userName, password, int32_t(0),
                                         int32_t(3));
        if (!m_project)
            raiseError(kMember, kErrNotOpened);
        return m_project;
    });
}

void VeltraToolImpl::logoff() {
    guarded(kUnit, "Tool_Logoff", [&] {
        m_loggedOn = false;
        if (const com::LateBound held = std::exchange(m_project, {}))
            held.call(u"CloseProject");
        m_admin.logoff();
    });
}

void VeltraToolImpl::toolUnload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_engine.unload();
    if (m_linkStorage)
        m_linkStorage.call(u"Unload");
}

int32_t VeltraToolImpl::entryOf(const com::Ptr<Setup>& setup, const QString& requirementGuid) const {
    return m_project ? setup->getYLIndex(m_project.ptr(), requirementGuid) : 0;
}

QString VeltraToolImpl::idFormat(const QString&, const QString& value) { return value; }

bool VeltraToolImpl::testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                              const QString& recordId) {
    const int32_t entry = entryOf(setup, recordId);
    return entry > 0 && m_linkStorage
                            .call(u"TestLink", value, recordId, setup->ylReqTypeGuid(entry), setup->ylAttrGuid(entry))
                            .toBool();
}

bool VeltraToolImpl::recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                                 QString&) {
    const int32_t entry = entryOf(setup, recordId);
    return entry > 0 &&
           m_linkStorage.call(u"RecordExist", com::Variant::byRef(record), setup->ylAttrGuid(entry), recordId).toBool();
}

bool VeltraToolImpl::removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                                         const com::Variant& table) {
    return m_linkStorage.call(u"RemoveBadReferences", value, table, setup->storageSetup()).toBool();
}

bool VeltraToolImpl::createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                                QString&, QString&, QString& projectGuid) {
    const int32_t entry = entryOf(setup, recordId);
    if (entry <= 0)
        return false;
    com::Variant keys(projectGuid);
    const bool linked = m_linkStorage
                            .call(u"CreateLink", value, recordId, setup->ylReqTypeGuid(entry), setup->ylAttrGuid(entry),
                                  com::Variant::byRef(keys))
                            .toBool();
    projectGuid = keys.toString();
    return linked;
}

bool VeltraToolImpl::removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                                QString& projectGuid) {
    const int32_t entry = entryOf(setup, recordId);
    return entry <= 0 || m_linkStorage
                             .call(u"RemoveLink", value, recordId, setup->ylReqTypeGuid(entry),
                                   setup->ylAttrGuid(entry), projectGuid)
                             .toBool();
}

void VeltraToolImpl::removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup,
                                        const QString& idsToRemove, QString& projectGuid) {
    m_linkStorage.call(u"RemoveLinkAtSource", value, setup->storageSetup(), idsToRemove, projectGuid);
}

void VeltraToolImpl::commit(const com::Variant& value) {
    guarded(kUnit, "Tool_Commit", [&] {
        if (m_linkStorage && !m_linkStorage.call(u"Commit", value).toBool())
            raiseError("Tool_Commit", kErrNotStored);
    });
}

void VeltraToolImpl::rollback(const com::Variant& value) {
    guarded(kUnit, "Tool_Rollback", [&] {
        if (m_linkStorage && !m_linkStorage.call(u"Rollback", value).toBool())
            raiseError("Tool_Rollback", kErrNotStored);
    });
}

Returns VeltraToolImpl::dialogAssociate(const com::Variant&, const com::Ptr<Setup>& setup,
                                        const com::Variant& tableBefore, int32_t, int32_t, int32_t,
                                        QString& returnValue, QString&) {
    return guarded(kUnit, "Tool_DialogAssociate", [&] {
        const com::LateBound application(com::createObject(u"VlRequirementGUI.Application"));
        if (!application)
            return Returns::Empty;
        const com::LateBound picker = application.object(u"DisplayBrowser", m_project.variant(), int32_t(2), int32_t(0));
        if (!picker)
            return Returns::Empty;
        picker.let(u"Caption", text(kPickerCaption));
        picker.let(u"Multiselect", int32_t(2));
        picker.let(u"AllReqTypes", true);
        picker.let(u"CreateButtonVisible", true);
        picker.let(u"DBOnly", false);
        picker.let(u"HelpFile", setup->helpFileName());
        picker.let(u"HelpContextID", setup->ylHelpContextId());
        picker.call(u"Show", true);
        const com::Variant keys = picker.get(u"RequirementKeys");
        if (keys.isEmpty())
            return Returns::Cancel;
        QStringList before;
        if (tableBefore.isArray())
            for (const com::Variant& id : tableBefore.toArray().values())
                before.append(id.toString());
        QStringList added;
        const com::LateBound picked =
            m_project.object(u"GetRequirements", keys, int32_t(12), int32_t(2), int32_t(0), int32_t(1000), int32_t(2));
        const int32_t count = picked ? picked.get(u"Count").toLong() : 0;
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound requirement = picked.object(u"Item", i, int32_t(3));
            const com::LateBound type = requirement.object(u"ReqType");
            const QString guid = requirement.get(u"GUID").toString();
            if (setup->selectYLSetup(type.get(u"GUID").toString())) {
                if (!before.contains(guid) && !added.contains(guid))
                    added.append(guid);
                continue;
            }
            QStringList allowed;
            for (int32_t entry = 1; entry <= setup->count(); ++entry)
                allowed.append(QLatin1Char('\'') +
                               m_project.object(u"ReqTypes")
                                   .object(u"Item", setup->ylReqTypeGuid(entry), int32_t(5))
                                   .get(u"ReqPrefix")
                                   .toString() +
                               QLatin1Char('\''));
            // The values as an array: the allowed types are joined by the commas a split would cut at.
            const com::SafeArray values = com::SafeArray::fromList(
                {requirement.get(u"Tag", int32_t(2)).toString(), type.get(u"ReqPrefix").toString(), allowed.join(u','),
                 QStringLiteral(".")});
            const QString message =
                com::callMethod(*IntegrationModule::resource(), u"ResourceStringV", kTypeOutsideSetup, values, com::Variant())
                    .toString();
            ui::Services::current().messageBoxes().show(message, 64, text(kMessageTitle));
        }
        if (!returnValue.isEmpty() && !added.isEmpty())
            returnValue += Setup::kIdSeparator;
        returnValue += added.join(Setup::kIdSeparator);
        return Returns::OK;
    });
}

PropertiesResult VeltraToolImpl::showProperties(const QString& requirementGuid) {
    const com::LateBound application(com::createObject(u"VlRequirementGUI.Application"));
    if (!application)
        return PropertiesResult::Empty;
    const com::LateBound requirement = requirementByGuid(m_project, requirementGuid);
    if (!requirement)
        return PropertiesResult::Removed;
    const QString tag = requirement.get(u"Tag", int32_t(1)).toString();
    const com::LateBound dialog = requirement.object(u"Display", int32_t(2), int32_t(2));
    if (!dialog)
        return PropertiesResult::Empty;
    const com::LateBound rows = dialog.object(u"ReqAttrs");
    if (!rows)
        return PropertiesResult::Empty;
    const com::LateBound type = requirement.object(u"ReqType");
    const int32_t count = rows.get(u"Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound row = rows.object(u"Item", i);
        const com::LateBound attr = type.object(u"Attr", row.get(u"AttrKey"), int32_t(1));
        row.let(u"ReadOnly", false);
        row.let(u"ReadOnly", attr.get(u"IsCustom").toBool());
    }
    dialog.let(u"Caption", QLatin1Char('\'') + tag + QLatin1Char('\'') + text(kPropertiesCaption));
    dialog.object(u"Tabs").object(u"Item", int32_t(3)).let(u"ActiveTab", true);
    dialog.call(u"Show", false);
    return PropertiesResult::OK;
}

PropertiesResult VeltraToolImpl::dialogProperties(const com::Variant& value, const com::Ptr<Setup>& setup,
                                                  const QString& recordId, QString& projectGuid, QString&) {
    return guarded(kUnit, "Tool_DialogProperties", [&] {
        if (!m_project)
            return PropertiesResult::Empty;
        const PropertiesResult shown = showProperties(recordId);
        if (shown != PropertiesResult::OK)
            return shown;
        if (const int32_t entry = entryOf(setup, recordId); entry > 0) {
            com::Variant keys(projectGuid);
            m_linkStorage.call(u"UpdateLink", value, recordId, setup->ylReqTypeGuid(entry), setup->ylAttrGuid(entry),
                               com::Variant::byRef(keys));
        }
        return PropertiesResult::OK;
    });
}

PropertiesResult VeltraToolImpl::ylPropertiesDialog(const QString& projectPath, const QString& userName,
                                                    const QString& password, const QString& requirementGuid) {
    return guarded(kUnit, "YLPropertiesDialog", [&] {
        if (!getYLProject(projectPath, userName, password))
            return PropertiesResult::Empty;
        showProperties(requirementGuid);
        return PropertiesResult::OK;
    });
}

bool VeltraToolImpl::doRefresh(const com::Variant& value, const QString& listDbIds, const QString& listId,
                               const com::Ptr<Setup>& setup, QString& listDbIdsToRemove, QString&) {
    constexpr const char* kMember = "Tool_DoRefresh";
    return guarded(kUnit, kMember, [&] {
        if (!m_project)
            return false;
        com::Variant dbIds;
        com::Variant guids;
        common::entry::getIDsList(listDbIds, Setup::kIdSeparator.toString(), dbIds);
        common::entry::getIDsList(listId, Setup::kIdSeparator.toString(), guids);
        if (!guids.isArray())
            return false;
        const std::span<const com::Variant> ids =
            dbIds.isArray() ? dbIds.toArray().elements() : std::span<const com::Variant>();
        const std::span<const com::Variant> requirements = guids.toArray().elements();
        if (ids.size() < requirements.size())  // the lists are parallel
            throw com::Error(com::kErrSubscriptOutOfRange, qualifiedName(kUnit, kMember),
                             QStringLiteral("The proxy list has fewer entries than the requirement list."));
        bool refreshed = true;
        listDbIdsToRemove.clear();
        for (size_t i = 0; i < requirements.size(); ++i) {
            const QString guid = requirements[i].toString();
            const int32_t entry = entryOf(setup, guid);
            if (entry <= 0) {
                if (!listDbIdsToRemove.isEmpty())
                    listDbIdsToRemove += Setup::kIdSeparator;
                listDbIdsToRemove += ids[i].toString();
                continue;
            }
            com::Variant keys{QString()};
            if (!m_linkStorage
                     .call(u"UpdateLink", value, guid, setup->ylReqTypeGuid(entry), setup->ylAttrGuid(entry),
                           com::Variant::byRef(keys))
                     .toBool())
                refreshed = false;
        }
        return refreshed;
    });
}

}  // namespace plexorintegration
