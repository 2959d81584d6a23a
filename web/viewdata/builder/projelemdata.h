#pragma once

#include "builder/ielemdata.h"
#include "outside/outside.h"

#include "com/dispatch.h"
#include "scripting/dictionary.h"

namespace vlipos {

// A project (base, internal or external related) that holds requirements of the view.
class ProjElemData final : public com::AutomationObject<ProjElemData>, public ElemDataBase {
public:
    ProjElemData() = default;
    ~ProjElemData() override;

    // A project record's key comes only from setProject.
    void setKey(int32_t) override {}
    // The decimal text of extProjKey alone.
    QString getDerivedKey() const override { return QString::number(m_extProjKey); }

    int32_t getLocation() const { return m_location; }
    void setLocation(int32_t location) { m_location = location; }
    const QString& getPrefix() const { return m_prefix; }
    void setPrefix(const QString& prefix) { m_prefix = prefix; }
    const QString& getGUID() const { return m_guid; }
    void setGUID(const QString& guid) { m_guid = guid; }
    const QString& getMessage() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    const Outside& getYLXRequirementsObj() const { return m_requirements; }
    void setYLXRequirementsObj(const Outside& requirements) { m_requirements = requirements; }
    const Outside& getYLXColRequirementsObj() const { return m_colRequirements; }
    void setYLXColRequirementsObj(const Outside& requirements) { m_colRequirements = requirements; }
    const Outside& getProject() const { return m_project; }
    const Outside& getProjectDataServices() const { return m_dataServices; }
    uint8_t getAvail() const { return m_avail; }
    const com::Variant& getKeys() const { return m_keys; }
    void setKeys(const com::Variant& keys) { m_keys = keys.value(); }
    const com::Variant& getColKeys() const { return m_colKeys; }
    void setColKeys(const com::Variant& keys) { m_colKeys = keys.value(); }

    // Takes GUID, prefix, key and data services from the project; Nothing empties them.
    void setProject(const Outside& project);
    // Which row (column) keys have a discussion with status 1; Nothing without a project.
    com::Ptr<scripting::Dictionary> getHasDiscussionsList();
    com::Ptr<scripting::Dictionary> getColHasDiscussionsList();

    // Sweeps the row collection as the build's flags ask, then empties the record.
    void clear();

    static const com::DispatchTable& dispatchTable();

private:
    Outside m_project;
    Outside m_dataServices;
    Outside m_requirements;
    Outside m_colRequirements;
    com::Ptr<scripting::Dictionary> m_hasDiscussions;
    com::Ptr<scripting::Dictionary> m_colHasDiscussions;
    com::Variant m_keys;
    com::Variant m_colKeys;
    int32_t m_location = 0;
    QString m_prefix;
    QString m_guid;
    QString m_message;
    uint8_t m_avail = 0;
};

com::Ptr<ProjElemData> projElemDataOf(const com::Variant& item);

// The data services of a project: its DataServices for the Instance of its application's server.
Outside dataServicesOf(const Outside& project);

}  // namespace vlipos
