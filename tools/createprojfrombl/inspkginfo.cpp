/*
 * Builds the package tree of the new project in two walks over the package files. The first,
 * AddXMLPackage, writes the package rows with their documents and rights and goes down to the
 * children; the second, AddXMLPkgReqs, goes down the same tree and imports requirements in
 * batches. The second walk finds its packages by the mapped GUIDs that the first one stored, so
 * the order cannot be turned round. Failed rights are collected in m_rightsFailed during the first
 * walk, and they stop the import before the second.
 */
#include "inspkginfo.h"

#include "commitbatches.h"
#include "importdata.h"
#include "insdocinfo.h"
#include "insreqinfo.h"
#include "modwizard.h"
#include "packagefiles.h"
#include "projectcalls.h"
#include "xmlvalues.h"

#include "xml/nodelist.h"

#include "vb/conversions.h"

namespace createprojfrombl {
namespace {

constexpr int32_t kImportingPackage = 20060;
constexpr int32_t kRootNotFound = 20062;
constexpr int32_t kDocumentsFailed = 20063;
constexpr int32_t kRequirementsFailed = 20065;
constexpr int32_t kRightsFailed = 20104;
constexpr int32_t kSomeRightsFailed = 20105;
const QString kLineBreak = QStringLiteral("\r\n");

using modWizard::FormatSQLValue;

// A right: its number when the text is a 16-bit whole number of at least 0, else NULL.
QString rightOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toShort(&ok);
    return ok && value >= 0 ? QString::number(value) : QStringLiteral("NULL");
}

// Also closes the bracket of the value list, so the SQL before it ends with an open "VALUES (".
// The values "1" and "2" give "1, " and "2)" on two lines.
QString withBreaks(const QStringList& values) {
    return values.join(QStringLiteral(", ") + kLineBreak) + u')' + kLineBreak;
}

}  // namespace

bool InsPkgInfo::CopyXMLPkgInfo(repository::DataServices& data, com::Dispatchable& project) {
    try {
        // Cleared at the start so that a failure of an earlier run on the same object does not
        // fail this one.
        m_rightsFailed = false;
        const std::optional<QString> rootGuid = packagefiles::rootPackageGuid(m_context, QStringLiteral("CopyXMLPkgInfo"));
        if (!rootGuid)
            return false;
        // Parent 0 marks the root package, which AddXMLPackage treats apart.
        if (!AddXMLPackage(*rootGuid, 0, data, project))
            return false;
        // Tested after the whole first walk, so the results list names the failed groups of all
        // packages walked, not just the first. The requirements are then not imported.
        if (m_rightsFailed) {
            m_context.showMessage(m_context.resourceText(kSomeRightsFailed));
            return false;
        }
        // One object for the whole second walk: the recursion passes it on by reference, so
        // batches are counted across packages.
        CommitBatches batches(data);
        return AddXMLPkgReqs(*rootGuid, data, project, batches);
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("CopyXMLPkgInfo"), error);
        return false;
    }
}

// Writes one package and then calls itself for the children, with its own new key as their parent.
// A False from any level ends the whole walk. The order inside is row, documents, rights,
// children, because the later steps need the package's key.
bool InsPkgInfo::AddXMLPackage(const QString& oldGuid, int32_t parentId, repository::DataServices& data,
                               com::Dispatchable& project) {
    try {
        const com::Ptr<xml::Node> package = packagefiles::packageElement(m_context, oldGuid, QStringLiteral("AddXMLPackage"));
        const QString name = xmlvalues::childTextOr(*package, QStringLiteral("PkgName"));
        const QString description = xmlvalues::childTextOr(*package, QStringLiteral("PkgDesc"));
        m_context.addTextResultsLine(m_context.resourceText(kImportingPackage, {name}));
        // This GUID goes into the row below, and AddXMLPkgReqs later looks for the row by the
        // mapped GUID of the same old one; the two must agree or the requirements would not find
        // their package.
        const QString newGuid = modWizard::MapNewGUID(m_context, oldGuid);
        const QString table = modWizard::Table(QStringLiteral("VlPackages"));
        int32_t id = 0;
        // The project already has its root package, so that row is read and overwritten rather
        // than inserted. Its key stays the same, and the children take it as their parent.
        if (parentId <= 0) {
            const com::Variant rootObject = com::callMethod(project, com::MemberName("GetRootPackage"));
            id = projectcalls::getLong(*rootObject.toObject(), "Key");
            const com::Ptr<repository::DataRecordset> row = importdata::openRecordset(
                data, QStringLiteral("SELECT  NAME, DESCRIPTION, VLGUID FROM ") + table + QStringLiteral(" WHERE ID=") +
                          FormatSQLValue(com::Variant(id)),
                importdata::kPackageRows);
            if (row->eof()) {
                m_context.showMessage(m_context.resourceText(kRootNotFound));
                return false;
            }
            importdata::setField(*row, QStringLiteral("NAME"), com::Variant(name));
            importdata::setField(*row, QStringLiteral("DESCRIPTION"), com::Variant(description));
            importdata::setField(*row, QStringLiteral("VLGUID"), com::Variant(newGuid));
            row->update();
        } else {
            // The key is drawn before the INSERT because the documents, rights and child packages
            // below use it as well.
            id = importdata::nextKey(data, QStringLiteral("Package"));
            importdata::execute(data, QStringLiteral("INSERT INTO ") + table +
                                          QStringLiteral(" (ID, PROJECTID, PARENTID, NAME, DESCRIPTION, VLGUID) VALUES (") +
                                          withBreaks({FormatSQLValue(com::Variant(id)),
                                                      FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key"))),
                                                      FormatSQLValue(com::Variant(parentId)), FormatSQLValue(com::Variant(name)),
                                                      FormatSQLValue(com::Variant(description)),
                                                      FormatSQLValue(com::Variant(newGuid))}));
        }
        InsDocInfo documents(m_context);
        if (!documents.CopyXMLPkgDocInfo(package.get(), id, data, project)) {
            m_context.showMessage(m_context.resourceText(kDocumentsFailed));
            return false;
        }
        // Gives no result: trouble with a group's rights is noted in m_rightsFailed, and the walk
        // still goes down to the children.
        importRights(*package, id, name, data);
        for (const QString& child : packagefiles::childGuids(package.get()))
            if (!AddXMLPackage(child, id, data, project))
                return false;
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("AddXMLPackage"), error);
        return false;
    }
}

void InsPkgInfo::importRights(xml::Node& package, int32_t packageId, const QString& packageName, repository::DataServices& data) {
    // A package without this element has no rights to bring, and that is not a failure.
    const com::Ptr<xml::Node> groups = package.selectSingleNode(QStringLiteral("PackageSecurity/Groups"));
    if (!groups)
        return;
    const com::Ptr<xml::NodeList> list = groups->getElementsByTagName(QStringLiteral("Group"));
    for (int32_t i = 0; i < list->length(); ++i) {
        xml::Node& group = *list->item(i);
        const QString guid = xmlvalues::childTextOr(group, QStringLiteral("GUID"));
        const QString name = xmlvalues::childTextOr(group, QStringLiteral("Name"));
        // Each failure is reported and fails the step; the walk goes on.
        const auto failed = [&](const QString& why) {
            m_context.addTextResultsLine(m_context.resourceText(kRightsFailed, {packageName, name, why}));
            m_rightsFailed = true;
        };
        try {
            int32_t groupId = 0;
            // These two names are looked up in the user group table by their mapped GUID. Any
            // other group must be among importedGroups, which is keyed by the GUID of the file,
            // and its key is read from the object held there.
            if (name != QLatin1String("Administrators") && name != QLatin1String("Users")) {
                const auto imported = m_context.importedGroups.constFind(guid);
                if (imported == m_context.importedGroups.cend()) {
                    failed(QStringLiteral("The group is not in the project."));
                    continue;
                }
                groupId = projectcalls::getLong(**imported, "Key");
            } else {
                const com::Ptr<repository::DataRecordset> row = importdata::openRecordset(
                    data, QStringLiteral("SELECT ID FROM ") + modWizard::Table(QStringLiteral("vlUserGroups")) +
                              QStringLiteral(" WHERE VLGUID=") + FormatSQLValue(com::Variant(modWizard::GetMappedGUID(m_context, guid))),
                    importdata::kPlain);
                if (row->eof()) {
                    failed(QStringLiteral("The group is not in the project."));
                    continue;
                }
                row->moveFirst();
                groupId = vb::cLng(importdata::field(*row, QStringLiteral("ID")));
            }
            // The catch stands inside the loop, so a row the database refuses costs that one group
            // its rights, and the next group is still tried.
            importdata::execute(
                data, QStringLiteral("INSERT INTO ") + modWizard::Table(QStringLiteral("vlPackageUsers")) +
                          QStringLiteral("(packageid, usergroupid, packageaccessrights, requirementaccessrights, "
                                         "documentaccessrights, viewaccessrights ) VALUES (") +
                          withBreaks({QString::number(packageId), QString::number(groupId),
                                      rightOf(xmlvalues::childTextOr(group, QStringLiteral("PackageAccessRights"))),
                                      rightOf(xmlvalues::childTextOr(group, QStringLiteral("RequirementAccessRights"))),
                                      rightOf(xmlvalues::childTextOr(group, QStringLiteral("DocumentAccessRights"))),
                                      rightOf(xmlvalues::childTextOr(group, QStringLiteral("ViewAccessRights")))}));
        } catch (const com::Error& error) {
            failed(error.description());
        }
    }
}

bool InsPkgInfo::AddXMLPkgReqs(const QString& oldGuid, repository::DataServices& data, com::Dispatchable& project,
                               CommitBatches& batches) {
    try {
        // The package is found again by mapped GUID and project key, since the first walk hands no
        // keys over. When no row is found, the requirements go into the project's root package.
        const com::Ptr<repository::DataRecordset> row = importdata::openRecordset(
            data, QStringLiteral("SELECT  VLGUID, ID  FROM ") + modWizard::Table(QStringLiteral("VlPackages")) +
                      QStringLiteral(" WHERE VLGUID=") + FormatSQLValue(com::Variant(modWizard::GetMappedGUID(m_context, oldGuid))) +
                      QStringLiteral(" AND PROJECTID=") + FormatSQLValue(com::Variant(projectcalls::getLong(project, "Key"))),
            importdata::kPackageRows);
        int32_t id = 0;
        if (row->eof()) {
            id = projectcalls::getLong(*com::callMethod(project, com::MemberName("GetRootPackage")).toObject(), "Key");
        } else {
            row->moveFirst();
            // Field 1 is the ID, the second column of the SELECT above; field 0 is the GUID.
            id = vb::cLng(importdata::field(*row, 1));
        }
        // The requirements are imported as the file is read, one at a time, committed a batch
        // at a time.
        InsReqInfo requirements(m_context);
        // Done before the file is read, because the callback below starts importing with the first
        // requirement.
        requirements.drawKeysFrom(batches);
        const com::Ptr<xml::Node> package =
            packagefiles::packageElement(m_context, oldGuid, QStringLiteral("AddXMLPkgReqs"), [&](xml::Node& req) {
                // Called before the requirement is written, so a requirement is counted in the
                // batch it belongs to. The callback's result tells the reader whether the import
                // succeeded.
                batches.next();
                return requirements.CopyXMLReq(req, id, data, project);
            });
        // No element means that the walk did not come through, so the message is shown and the
        // children are not visited.
        if (!package) {
            m_context.showMessage(m_context.resourceText(kRequirementsFailed));
            return false;
        }
        // Committed before the child packages' walks begin.
        batches.finish();
        for (const QString& child : packagefiles::childGuids(package.get()))
            if (!AddXMLPkgReqs(child, data, project, batches))
                return false;
        return true;
    } catch (const com::Error& error) {
        m_context.showError(QStringLiteral("AddXMLPkgReqs"), error);
        return false;
    }
}

}  // namespace createprojfrombl
