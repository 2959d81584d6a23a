#pragma once

#include "outside/outside.h"

#include "com/dispatch.h"
#include "scripting/dictionary.h"

#include <QString>

namespace vlipos {

class IPOS;

// The state of one package request: the service object, the base project with its data
// services, and per kind (sub-packages, documents, views, requirements) a list (key text to
// record) and a key list (key text to itself, in the order collected).
class PackageBuilderData final : public com::AutomationObject<PackageBuilderData> {
public:
    PackageBuilderData() = default;
    ~PackageBuilderData() override;

    IPOS* getIPOS() const { return m_ipos.get(); }
    void setIPOS(const com::Ptr<IPOS>& ipos);
    const Outside& getBaseProject() const { return m_baseProject; }
    const QString& getBaseProjectGUID() const { return m_baseProjectGuid; }

    void setDictPackagesList(const com::Ptr<scripting::Dictionary>& list) { m_packagesList = list; }
    void setDictPackagesBaseKeyList(const com::Ptr<scripting::Dictionary>& list) { m_packagesKeyList = list; }
    const com::Ptr<scripting::Dictionary>& getDictPackagesList() const { return m_packagesList; }
    const com::Ptr<scripting::Dictionary>& getDictPackagesBaseKeyList() const { return m_packagesKeyList; }
    void setDictReqsList(const com::Ptr<scripting::Dictionary>& list) { m_reqsList = list; }
    void setDictReqsBaseKeyList(const com::Ptr<scripting::Dictionary>& list) { m_reqsKeyList = list; }
    const com::Ptr<scripting::Dictionary>& getDictReqsList() const { return m_reqsList; }
    const com::Ptr<scripting::Dictionary>& getDictReqsBaseKeyList() const { return m_reqsKeyList; }
    void setDictViewsList(const com::Ptr<scripting::Dictionary>& list) { m_viewsList = list; }
    void setDictViewsBaseKeyList(const com::Ptr<scripting::Dictionary>& list) { m_viewsKeyList = list; }
    const com::Ptr<scripting::Dictionary>& getDictViewsList() const { return m_viewsList; }
    const com::Ptr<scripting::Dictionary>& getDictViewsBaseKeyList() const { return m_viewsKeyList; }
    void setDictDocsList(const com::Ptr<scripting::Dictionary>& list) { m_docsList = list; }
    void setDictDocsBaseKeyList(const com::Ptr<scripting::Dictionary>& list) { m_docsKeyList = list; }
    const com::Ptr<scripting::Dictionary>& getDictDocsList() const { return m_docsList; }
    const com::Ptr<scripting::Dictionary>& getDictDocsBaseKeyList() const { return m_docsKeyList; }

    // The open project with this GUID through the service object; an empty text does nothing.
    void setBaseProjectGUID(const QString& guid);
    const Outside& getBaseProjectDataServices() const { return m_baseProjectDataServices; }

    // Empties the dictionaries (other holders see them empty) and drops every reference.
    void clear();

    static const com::DispatchTable& dispatchTable();

private:
    // Stores the project and, unless Nothing, its GUID and the data services of its server instance.
    void setBaseProject(const Outside& project);

    com::Ptr<IPOS> m_ipos;
    Outside m_baseProject;
    Outside m_baseProjectDataServices;
    com::Ptr<scripting::Dictionary> m_packagesKeyList;
    com::Ptr<scripting::Dictionary> m_docsKeyList;
    com::Ptr<scripting::Dictionary> m_viewsKeyList;
    com::Ptr<scripting::Dictionary> m_reqsKeyList;
    com::Ptr<scripting::Dictionary> m_packagesList;
    com::Ptr<scripting::Dictionary> m_docsList;
    com::Ptr<scripting::Dictionary> m_viewsList;
    com::Ptr<scripting::Dictionary> m_reqsList;
    QString m_baseProjectGuid;
};

}  // namespace vlipos
