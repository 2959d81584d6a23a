#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/document.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The saved views of a package: each a row of VlViews linked to its package, its properties'
// GUIDs renewed and its keys converted; a view whose query definition was parked waits in
// "UnResViews.xml" beside the project with what could be resolved.
class InsViewInfo {
public:
    explicit InsViewInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLPkgViewInfo(xml::Node& package, int32_t packageKey, repository::DataServices& data, com::Dispatchable& project);

    // The number after ";externalProjectID=/i" (or ";externalProjectIDHoriz=/i") replaced by the
    // specifier's related project key when it is above 0; the requirement type becomes the
    // specifier's structure key.
    static void SetExtProjectID(int32_t& reqType, QString& properties, com::Dispatchable& specifier);
    static void SetExtProjectIDHoriz(int32_t& reqType, QString& properties, com::Dispatchable& specifier);
    // Every GUID that follows a "/g" and that the run renewed, replaced everywhere in the text.
    static QString RenewViewPropGUIDs(const GuidMap& renewed, const QString& properties);

private:
    bool ViewHasUnResQdefs(xml::Node& view, repository::DataServices& data, int32_t packageKey);
    bool InsertViewSQL(xml::Node& view, int32_t reqType, int32_t secReqType, int32_t user, int32_t query, int32_t secQuery,
                       int32_t packageKey, const QString& properties, repository::DataServices& data, com::Dispatchable& project);
    QString convertProperties(const QString& properties, repository::DataServices& data, com::Dispatchable& project);

    ImportContext& m_context;
    com::Ptr<xml::Document> m_parked;
    com::Ptr<xml::Node> m_parkedRoot;
    com::Ptr<com::Dispatchable> m_source;
    com::Ptr<com::Dispatchable> m_converter;
};

}  // namespace createprojfrombl
