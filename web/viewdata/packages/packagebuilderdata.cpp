/*
 * Resolves a request's base project from its GUID and takes the whole state down again afterwards.
 * setIPOS has to come before setBaseProjectGUID, because without a stored service object the
 * lookup gives Nothing.
 */
#include "packages/packagebuilderdata.h"

#include "builder/projelemdata.h"
#include "service/ipos.h"

namespace vlipos {

PackageBuilderData::~PackageBuilderData() {
    // An exception leaving a destructor would end the process, so a com::Error from emptying a
    // dictionary stops here.
    try {
        clear();
    } catch (const com::Error&) {
    }
}

void PackageBuilderData::setIPOS(const com::Ptr<IPOS>& ipos) {
    m_ipos = ipos;
}

void PackageBuilderData::setBaseProjectGUID(const QString& guid) {
    if (guid.isEmpty())
        return;
    setBaseProject(m_ipos ? m_ipos->getProjectByGUID__(guid) : Outside());
}

void PackageBuilderData::setBaseProject(const Outside& project) {
    m_baseProject = project;
    // Nothing replaces the stored project but leaves the GUID and data services as they were.
    if (!project)
        return;
    m_baseProjectGuid = project.get("GUID").toString();
    m_baseProjectDataServices = dataServicesOf(project);
}

void PackageBuilderData::clear() {
    const std::initializer_list<com::Ptr<scripting::Dictionary>*> lists = {
        &m_packagesKeyList, &m_docsKeyList, &m_viewsKeyList, &m_reqsKeyList, &m_packagesList, &m_docsList, &m_viewsList, &m_reqsList};
    for (auto* list : lists) {
        if (*list)
            (*list)->removeAll();
    }
    // Starts once every removeAll has succeeded. The null pointers it leaves make a second
    // clear(), such as the destructor's, skip the dictionaries.
    for (auto* list : lists)
        *list = nullptr;
    m_ipos = nullptr;
    m_baseProject = Outside();
    m_baseProjectDataServices = Outside();
    m_baseProjectGuid.clear();
}

const com::DispatchTable& PackageBuilderData::dispatchTable() {
    static const auto table = com::DispatchTable::of<PackageBuilderData>(QStringLiteral("PackageBuilderData"))
        .get("BaseProjectGUID", &PackageBuilderData::getBaseProjectGUID);
    return table;
}

}  // namespace vlipos
