#include "repository/model/package.h"

#include "repository/database/database.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"

#include <QStringList>

#include <algorithm>

namespace repository {

namespace {
constexpr int32_t kElementRequirement = 8;
constexpr int32_t kLookupObject = 5;
}  // namespace

std::vector<PackageRow> Package::loadRows(Project& project) {
    const ResultSet rows = project.database().run(QStringLiteral(
        "SELECT ID, PARENTID, NAME, DESCRIPTION, VLGUID FROM VLPACKAGES WHERE PROJECTID = ? ORDER BY ID"), {project.key()});
    std::vector<PackageRow> result;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        PackageRow p;
        p.key = r.integer();
        p.parentKey = r.integer();
        p.name = r.text();
        p.description = r.text();
        p.guid = r.text();
        result.push_back(std::move(p));
    }
    return result;
}

std::vector<PackageRow> Package::pathFromRoot() const {
    const std::vector<PackageRow> all = loadRows(*m_project);
    std::vector<PackageRow> path{m_row};
    int32_t parent = m_row.parentKey;
    while (parent != 0 && path.size() <= all.size()) {
        auto it = std::find_if(all.begin(), all.end(), [parent](const PackageRow& p) { return p.key == parent; });
        if (it == all.end())
            break;
        path.push_back(*it);
        parent = it->parentKey;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

com::SafeArray Package::getHierarchyKeys() const {
    std::vector<com::Variant> keys;
    for (const PackageRow& p : pathFromRoot())
        keys.emplace_back(p.key);
    return com::SafeArray::fromVector(std::move(keys));
}

QString Package::getHierarchyPathName() const {
    QStringList names;
    for (const PackageRow& p : pathFromRoot())
        names << p.name;
    return names.join(u'\\');
}

bool Package::isPermitted(int32_t elementKind, int32_t access) const {
    const Rights& rights = m_project->rights();
    const int32_t r = elementKind == kElementRequirement ? rights.packageRequirements(m_row.key) : rights.packageItself(m_row.key);
    return right::grants(r, access);
}

void Package::addElement(const com::Variant& element, int32_t lookupKind, int32_t elementKind) {
    if (lookupKind != kLookupObject)
        raiseBadLookupKind("Package", "AddElement", lookupKind);
    if (elementKind != kElementRequirement)
        raiseBadLookupKind("Package", "AddElement", elementKind);
    m_project->requireWritable("Package", "AddElement");
    const com::Ptr<Requirement> requirement = element.toObject().query<Requirement>();
    const auto refuse = [](const QString& why) { raiseModelError(modelerr::WriteRefused, "Package", "AddElement", why); };
    if (!requirement || requirement->project() != m_project)
        refuse(QStringLiteral("Only a requirement of this project can be added to the package."));
    if (requirement->isNew())
        refuse(QStringLiteral("The requirement must be saved before it is added to a package."));
    if (!requirement->isPermittedFor(3, rightitem::NameTypePackage) ||
        !right::grants(m_project->rights().packageRequirements(m_row.key), right::Create))
        refuse(QStringLiteral("You may not move %1 into the package %2.").arg(requirement->tag(), m_row.name));
    Database& db = m_project->database();
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {requirement->key()});
    db.run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)"), {m_row.key, requirement->key()});
    transaction.commit();
    m_project->noteWrite();
    requirement->refresh(weight::VersionData);
}

const com::DispatchTable& Package::dispatchTable() {
    static const auto table = modelTable<Package>()
        .get("Key", &Package::key)
        .get("Name", &Package::name, com::kDispIdValue)
        .get("InternalPackage", &Package::internalPackage)
        .get("GUID", &Package::guid)
        .get("Description", &Package::description)
        .get("isRootPackage", &Package::isRootPackage)
        .get("Project", &Package::project)
        .method("GetHierarchyKeys", &Package::getHierarchyKeys)
        .method("GetHierarchyPathName", &Package::getHierarchyPathName)
        .method("AddElement", &Package::addElement)
        .method("IsPermitted", &Package::isPermitted);
    return table;
}

}  // namespace repository
