#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/document.h"
#include "xml/node.h"

#include "com/dispatch.h"

#include <functional>
#include <optional>

namespace createprojfrombl {

// The saved views of a package: each a row of VlViews linked to its package, its properties'
// GUIDs renewed and its keys converted; a view whose query definition was parked waits in
// "UnResViews.xml" beside the project with what could be resolved.
class InsViewInfo {
public:
    explicit InsViewInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLQueryDefs(repository::DataServices& data, com::Dispatchable& project);
    bool CopyXMLPkgViewInfo(xml::Node& package, int32_t packageKey, repository::DataServices& data, com::Dispatchable& project);

    // The number after ";externalProjectID=/i" (or ";externalProjectIDHoriz=/i") replaced by the
    // specifier's related project key when it is above 0; the requirement type becomes the
    // specifier's structure key.
    static void SetExtProjectID(int32_t& reqType, QString& properties, com::Dispatchable& specifier);
    static void SetExtProjectIDHoriz(int32_t& reqType, QString& properties, com::Dispatchable& specifier);
    // The project and item GUIDs of the text between the first "(" and the first ")" when it
    // holds a ".".
    struct ProjectRef {
        QString projectGuid;
        QString itemGuid;
    };
    static std::optional<ProjectRef> GetQStringProjectRef(const QString& queryString);
    // Every GUID-shaped text in braces replaced over its own length by its entry in `map`; an
    // unmapped one stays, or raises error 5 when `required`.
    static QString RenewGuids(const QString& queryString, const std::function<QString(const QString&)>& map, bool required);
    // Every GUID that follows a "/g" and that the run renewed, replaced everywhere in the text.
    static QString RenewViewPropGUIDs(const GuidMap& renewed, const QString& properties);

private:
    // Inserted; or not: `parkedOnly` when renewal or validation refused it (no failure of the step).
    bool InsertQueryDefSQL(repository::DataServices& data, com::Dispatchable& project, xml::Node& definition, bool useExt,
                           bool& parkedOnly);
    bool RenewQStringIDs(xml::Node& definition, const QString& baselineGuid, QString& queryString, com::Dispatchable& project,
                         bool useExt);
    void LoadExtProjGUIDMap(const QString& projectGuid, const QString& currentGuid);
    void ParkQueryDef(xml::Node& root, xml::Node& definition);
    bool ViewHasUnResQdefs(xml::Node& view, repository::DataServices& data, int32_t packageKey);
    bool InsertViewSQL(xml::Node& view, int32_t reqType, int32_t secReqType, int32_t user, int32_t query, int32_t secQuery,
                       int32_t packageKey, const QString& properties, repository::DataServices& data, com::Dispatchable& project);
    // What the open external projects parked and that now resolves: their query definitions
    // pointing into this project, then their views.
    bool ResolveParkedQueryDefs(com::Dispatchable& project);
    bool ResolveParkedViews();
    QString convertProperties(const QString& properties, repository::DataServices& data, com::Dispatchable& project);

    // Notes the row before it is written, while the rows go into an external project.
    void noteRow(const QString& guid) const;

    ImportContext& m_context;
    QString m_externalFolder;  // the external project being written into, else empty
    com::Ptr<xml::Document> m_parked;
    com::Ptr<xml::Node> m_parkedRoot;
    com::Ptr<com::Dispatchable> m_source;
    com::Ptr<com::Dispatchable> m_converter;
};

}  // namespace createprojfrombl
