/*
 * Holds one project's record for the view builder: its identity values, its data services and two
 * lists that tell which keys have discussions. Setting a project fills the identity and marks the
 * record available, and the lists are then built on first request and kept until clear. Clearing
 * also hands the requirements back for cleanup, and the destructor relies on it.
 */
#include "builder/projelemdata.h"

#include "builder/viewbuilderdata.h"
#include "sql/discussionindicators.h"
#include "sql/requirementfetch.h"

namespace vlipos {

ProjElemData::~ProjElemData() {
    // Destructors are noexcept by default, so a com::Error leaving clear would end the program.
    try {
        clear();
    } catch (const com::Error&) {
    }
}

Outside dataServicesOf(const Outside& project) {
    // The data services are asked for by server instance, which is read through the project's
    // application.
    const com::Variant instance = project.object("Application").object("ServerInformation").get("Instance");
    return project.object("DataServices", instance);
}

void ProjElemData::setProject(const Outside& project) {
    m_project = project;
    if (!project) {
        m_guid.clear();
        m_prefix.clear();
        m_key = 0;
        m_dataServices = Outside();
        m_avail = 0;
        return;
    }
    m_guid = project.get("GUID").toString();
    m_prefix = project.get("Prefix").toString();
    m_key = project.get("Key").toLong();
    m_avail = 1;
    m_dataServices = dataServicesOf(project);
}

com::Ptr<scripting::Dictionary> ProjElemData::getHasDiscussionsList() {
    if (m_avail == 0)
        return {};
    // Built from the keys collected by the first request; keys added later do not appear until
    // clear drops the list.
    if (!m_hasDiscussions)
        m_hasDiscussions = buildDisussionIndicatorList(m_keys, m_dataServices);
    return m_hasDiscussions;
}

com::Ptr<scripting::Dictionary> ProjElemData::getColHasDiscussionsList() {
    if (m_avail == 0)
        return {};
    if (!m_colHasDiscussions)
        m_colHasDiscussions = buildDisussionIndicatorList(m_colKeys, m_dataServices);
    return m_colHasDiscussions;
}

void ProjElemData::clear() {
    // Taking the requirements out first means a later clear, such as the destructor's, cannot
    // clean them up twice.
    const Outside requirements = std::exchange(m_requirements, Outside());
    // This must come before clearKeys, which sets m_builderData to null and with it loses the IPOS
    // object and flags needed here.
    if (requirements && m_builderData)
        cleanupYLXRequirements(m_builderData->getIPOS(), requirements, m_builderData->getFlags());
    m_colRequirements = Outside();
    m_project = Outside();
    m_dataServices = Outside();
    m_hasDiscussions = nullptr;
    m_colHasDiscussions = nullptr;
    clearKeys();
    m_keys.clear();
    m_colKeys.clear();
    m_location = 0;
    m_prefix.clear();
    m_guid.clear();
    m_message.clear();
    m_avail = 0;
}

com::Ptr<ProjElemData> projElemDataOf(const com::Variant& item) {
    return com::objectAs<ProjElemData>(item);
}

const com::DispatchTable& ProjElemData::dispatchTable() {
    static const auto table = com::DispatchTable::of<ProjElemData>(QStringLiteral("ProjElemData"))
        .get("Key", &ProjElemData::getKey)
        .get("DerivedKey", &ProjElemData::getDerivedKey);
    return table;
}

}  // namespace vlipos
