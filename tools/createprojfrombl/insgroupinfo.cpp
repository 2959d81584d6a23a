#include "insgroupinfo.h"

#include "baselinefiles.h"
#include "importdata.h"
#include "modwizard.h"
#include "password.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "repository/generalservices/restricted.h"
#include "xml/nodelist.h"

#include "vb/conversions.h"
#include "win/codepage.h"

namespace createprojfrombl {
namespace {

constexpr int32_t kNoElement = 11011;
constexpr int32_t kImportingGroup = 20055;
constexpr int32_t kGroupMappedAlready = 20056;
constexpr int32_t kImportingUser = 20057;
constexpr int32_t kUserMappedAlready = 20058;
constexpr int32_t kLookupByName = 2;
constexpr int32_t kInvalidCall = 5;
constexpr int kMaxEncodedLength = 32767;
constexpr int kMaxCharacterCode = 255;
const QString kFileName = QStringLiteral("ProjectUserGroups.XML");

com::Ptr<xml::Node> projectElement(ImportContext& context) {
    const com::Ptr<xml::Document> file = baselinefiles::load(context.settings.baselineFolder, kFileName);
    const com::Ptr<xml::Node> element = file->selectSingleNode(QStringLiteral("//PROJECT"));
    if (!element)
        context.showMessage(kFileName + context.resourceText(kNoElement) + QStringLiteral("PROJECT"));
    return element;
}

int32_t rightsOf(xml::Node& group, const char* name) {
    return vb::cLng(com::Variant(xmlvalues::requiredAttribute(group, QString::fromLatin1(name))));
}

com::Ptr<com::Dispatchable> byName(com::Dispatchable& project, const char* member, const QString& name) {
    const com::Variant found = com::getProperty(project, com::MemberName(member), com::Variant(name), com::Variant(kLookupByName));
    return found.isObject() ? found.toObject() : com::Ptr<com::Dispatchable>();
}

}  // namespace

bool InsGroupInfo::CopyXMLGroupInfo(repository::DataServices&, com::Dispatchable& project) {
    const com::Ptr<xml::Node> root = projectElement(m_context);
    if (!root)
        return false;
    bool allImported = true;
    const com::Ptr<xml::NodeList> groups = root->getElementsByTagName(QStringLiteral("Group"));
    for (int32_t i = 0; i < groups->length(); ++i) {
        xml::Node& group = *groups->item(i);
        try {
            const QString name = xmlvalues::requiredAttribute(group, QStringLiteral("NAME"));
            const QString description = xmlvalues::requiredAttribute(group, QStringLiteral("DESCRIPTION"));
            const QString oldGuid = xmlvalues::requiredAttribute(group, QStringLiteral("ID"));
            const int32_t projectRights = rightsOf(group, "ProjectAccessRights");
            const int32_t docTypeRights = rightsOf(group, "DocTypeAccessRights");
            const int32_t reqTypeRights = rightsOf(group, "ReqTypeAccessRights");
            const int32_t attributeRights = rightsOf(group, "AttributeAccessRights");
            const int32_t listItemRights = rightsOf(group, "ListItemAccessRights");
            m_context.addTextResultsLine(m_context.resourceText(kImportingGroup, {name}));

            const com::Ptr<com::Dispatchable> found = byName(project, "Group", name);
            if (!found) {
                const com::Ptr<com::Dispatchable> groupsOfProject = projectcalls::getObject(project, "Groups");
                const com::Variant added = com::callMethod(*groupsOfProject, com::MemberName("Add"), com::Variant(name),
                                                           com::Variant(projectRights), com::Variant(description),
                                                           com::Variant(projectRights), com::Variant(docTypeRights),
                                                           com::Variant(reqTypeRights), com::Variant(attributeRights),
                                                           com::Variant(listItemRights));
                const com::Ptr<com::Dispatchable> made = added.toObject();
                modWizard::MapGUID(m_context, oldGuid, projectcalls::getText(*made, "GUID"));
                m_context.importedGroups.insert(oldGuid, made);  // the first group under a key stays
                continue;
            }
            if (projectcalls::getText(*found, "Name").compare(name, Qt::CaseInsensitive) != 0) {
                com::letProperty(*found, com::MemberName("Description"), com::Variant(description));
                com::letProperty(*found, com::MemberName("DefProjPermissions"), com::Variant(projectRights));
                com::letProperty(*found, com::MemberName("DefDocTypePermissions"), com::Variant(docTypeRights));
                com::letProperty(*found, com::MemberName("DefReqTypePermissions"), com::Variant(reqTypeRights));
                com::letProperty(*found, com::MemberName("DefAttrPermissions"), com::Variant(attributeRights));
                com::letProperty(*found, com::MemberName("DefListItemPermissions"), com::Variant(listItemRights));
            }
            if (!modWizard::MapGUID(m_context, oldGuid, projectcalls::getText(*found, "GUID")))
                m_context.showMessage(m_context.resourceText(kGroupMappedAlready));
            if (!m_context.importedGroups.contains(oldGuid))
                m_context.importedGroups.insert(oldGuid, found);
        } catch (const com::Error& error) {
            m_context.showError(QStringLiteral("CopyXMLGroupInfo"), error);
            allImported = false;
        }
    }
    try {
        com::callMethod(project, com::MemberName("Save"));
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLGroupInfo"), error);
        return false;
    }
    return allImported;
}

QString InsGroupInfo::StoredPassword(const QString& stored) {
    const com::Ptr<repository::Restricted> verifiers = com::makeObject<repository::Restricted>();
    if (stored.isEmpty() || verifiers->isPasswordVerifier(stored))
        return stored;
    Password password(&m_context);
    QString form = stored;
    return verifiers->makePasswordVerifier(password.Decrypt40(form));
}

bool InsGroupInfo::CopyXMLUserInfo(repository::DataServices& data, com::Dispatchable& project) {
    using modWizard::FormatSQLValue;
    const com::Ptr<xml::Node> root = projectElement(m_context);
    if (!root)
        return false;
    try {
        const QString table = modWizard::Table(QStringLiteral("vlUsers"));
        const com::Ptr<xml::NodeList> users = root->getElementsByTagName(QStringLiteral("User"));
        for (int32_t i = 0; i < users->length(); ++i) {
            xml::Node& user = *users->item(i);
            const QString login = xmlvalues::requiredAttribute(user, QStringLiteral("LoginName"));
            const QString encoded = xmlvalues::requiredAttribute(user, QStringLiteral("Password"));
            const QString fullName = xmlvalues::requiredAttribute(user, QStringLiteral("FullName"));
            const QString email = xmlvalues::requiredAttribute(user, QStringLiteral("EmailAddress"));
            const QString groupName = xmlvalues::requiredAttribute(user, QStringLiteral("GroupName"));
            const QString oldGuid = xmlvalues::requiredAttribute(user, QStringLiteral("ID"));
            const bool active = vb::cBool(com::Variant(xmlvalues::requiredAttribute(user, QStringLiteral("Active"))));
            m_context.addTextResultsLine(m_context.resourceText(kImportingUser, {login}) + login);

            const com::Ptr<com::Dispatchable> group = byName(project, "Group", groupName);
            if (!group)
                throw com::Error(kInvalidCall, QStringLiteral("CopyXMLUserInfo"),
                                 QStringLiteral("The project has no group %1.").arg(groupName));
            const int32_t groupKey = projectcalls::getLong(*group, "Key");
            com::Ptr<com::Dispatchable> existing;
            try {
                existing = byName(project, "User", login);
            } catch (const com::Error&) {
            }
            const QString password = StoredPassword(CongealPWD(encoded));
            if (!existing) {
                const int32_t key = importdata::nextKey(data, QStringLiteral("User"));
                const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
                importdata::execute(
                    data, QStringLiteral("INSERT INTO ") + table +
                              QStringLiteral(" (ID,VLGUID,LoginName,Password,Active,FullName,EmailAddress,GroupID) VALUES (") +
                              QStringList({FormatSQLValue(com::Variant(key)), FormatSQLValue(com::Variant(newGuid)),
                                           FormatSQLValue(com::Variant(login)), FormatSQLValue(com::Variant(password)),
                                           FormatSQLValue(com::Variant(active)), FormatSQLValue(com::Variant(fullName)),
                                           FormatSQLValue(com::Variant(email)), FormatSQLValue(com::Variant(groupKey))})
                                  .join(u',') +
                              u')');
                continue;
            }
            importdata::execute(
                data, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                          QStringList({QStringLiteral("Password=") + FormatSQLValue(com::Variant(password)),
                                       QStringLiteral("Active=") + FormatSQLValue(com::Variant(active)),
                                       QStringLiteral("FullName=") + FormatSQLValue(com::Variant(fullName)),
                                       QStringLiteral("EmailAddress=") + FormatSQLValue(com::Variant(email)),
                                       QStringLiteral("GroupID=") + FormatSQLValue(com::Variant(groupKey))})
                              .join(u',') +
                          QStringLiteral(" WHERE LoginName  = ") + FormatSQLValue(com::Variant(login)) +
                          QStringLiteral(" AND GroupID  = ") +
                          FormatSQLValue(com::Variant(projectcalls::getLong(*existing, "GroupKey"))));
            if (!modWizard::MapGUID(m_context, oldGuid, projectcalls::getText(*existing, "GUID")))
                m_context.showMessage(m_context.resourceText(kUserMappedAlready));
        }
        com::callMethod(project, com::MemberName("Save"));
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLUserInfo "), error);
        return false;
    }
}

QString InsGroupInfo::CongealPWD(const QString& encoded) {
    QString result;
    try {
        if (encoded.size() > kMaxEncodedLength)
            throw com::Error(kInvalidCall, QStringLiteral("CongealPWD"), QString());
        QString number;
        for (const QChar c : encoded) {
            if (c != u';') {
                number += c;
                continue;
            }
            if (vb::isNumeric(com::Variant(number))) {
                const int32_t code = vb::cLng(com::Variant(number));
                if (code < 0 || code > kMaxCharacterCode)
                    throw com::Error(kInvalidCall, QStringLiteral("CongealPWD"), QString());
                result += win::fromAnsi(QByteArray(1, char(uint8_t(code))));
            }
            number.clear();
        }
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CongealPWD "), error);
    }
    return result;
}

}  // namespace createprojfrombl
