#pragma once

// VlWebServices.Application: the web session object. It works on the repository application the web
// tier hands it with setYLX and never creates one. Members of _Application in interface order in its
// table.

#include "shared/identity.h"

#include "com/dispatch.h"
#include "com/lateboundinterface.h"
#include "com/latebound.h"
#include "vb/collection.h"

#include <QString>

#include <optional>
#include <vector>

namespace vlwebservices {

class Application final
    : public com::AutomationObject<Application, com::LateBoundInterface<"{2CA2A8D9-1C34-4A9D-B3D5-9B386A600AFC}">> {
public:
    Application();
    ~Application() override;

    // The repository application; 0x80040000 + 10013 while none is set.
    com::Ptr<com::Dispatchable> getYLX() const;
    // Nothing clears it; anything other than a repository application is a type mismatch.
    com::Variant setYLX(com::Ptr<com::Dispatchable>& application);

    com::Ptr<com::Dispatchable> projectOpen(const com::Variant& value, const QString& hostName, std::optional<int32_t> optionType,
                                            std::optional<QString> user, std::optional<QString> password,
                                            std::optional<int32_t> flags, std::optional<int32_t> relatedOption,
                                            com::Variant& relatedErrors);
    bool projectClose(com::Variant& errorInfo);

    com::Variant getCatalog(std::optional<QString> fullPath);
    com::Ptr<vb::Collection> getCatalogAsCollection(const QString& fullPath);

    const web::ClassIdentity& identity() const { return m_identity; }

    int32_t queryFetch(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query, QString& errorInfo,
                       com::Variant& results, com::Variant& queryDef, bool hierFormat);
    QString getQueryFetchReqKeys(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query,
                                 QString& errorInfo, bool hierFormat);
    int32_t queryBuild(int32_t returnType, int32_t lookupType, QString& projectGuid, const QString& query, QString& errorInfo,
                       com::Variant& queryDef);

    QString getVeltraVersion(const com::Variant& componentId);
    void setDebugFlag(bool debugFlag) { m_debugFlag = debugFlag; }
    bool debugFlag() const { return m_debugFlag; }

    static const com::DispatchTable& dispatchTable();

private:
    com::LateBound repository() const { return com::LateBound(getYLX()); }
    // The open project with this GUID and its query engine (Nothing when either is missing).
    struct QueryTarget {
        com::LateBound project;
        com::LateBound engine;
    };
    QueryTarget queryTarget(const QString& projectGuid) const;
    template <class... Extra>
    int32_t engineCall(const char* member, int32_t returnType, int32_t lookupType, const QString& projectGuid,
                       const QString& query, QString& errorInfo, Extra&&... extra) const;
    void openRelatedProjects(const com::LateBound& project, int32_t relatedOption, const std::optional<QString>& user,
                             const std::optional<QString>& password, QString& errors);

    const web::ClassIdentity m_identity{QStringLiteral("VlWebServices.Application."), 451, QStringLiteral("DLL")};
    com::Ptr<com::Dispatchable> m_oYLX;
    bool m_debugFlag = false;
    // The related projects ProjectOpen opened: the repository keeps them open for the session, until
    // ProjectClose or another repository application.
    std::vector<com::LateBound> m_relatedOpen;
};

}  // namespace vlwebservices
