#pragma once

// VlWebCreateProj.VlWebCreateProjApp: what the web tier's new-project pages offer: database types with
// their ODBC drivers, project templates, the product's bin folder and the ODBC data sources of a type.
// Members of _VlWebCreateProjApp in interface order in its table.

#include "com/dispatch.h"
#include "com/latebound.h"
#include "com/lateboundinterface.h"
#include "com/safearray.h"

#include <QString>

namespace vlwebcreateproj {

// The default interface _VlWebCreateProjApp, which Java bridges ask for.
using IVlWebCreateProjApp = com::LateBoundInterface<"{6E34BBBC-5AD8-4060-B7E3-9782FA468353}">;

class VlWebCreateProjApp final : public com::AutomationObject<VlWebCreateProjApp, IVlWebCreateProjApp> {
public:
    com::Variant getDBList();
    com::Ptr<com::Dispatchable> getDriversListAsDict();
    com::SafeArray getTemplates();
    QString getVeltraBinDirectory();
    com::Variant getDSNs(const QString& dbType);
    com::Ptr<com::Dispatchable> getSQLServDSNs(const QString& dbType);
    void setTrace(bool& trace) { m_bTrace = trace; }
    bool trace() const { return m_bTrace; }

    static const com::DispatchTable& dispatchTable();

private:
    // The driver table, loaded on first use; error 91 when it cannot be loaded.
    const com::LateBound& drivers();
    void retrieveDrivers();
    com::LateBound dsnDictionary(const QString& dbType);
    void writeTrace(const QString& text) const;

    bool m_bTrace = false;
    com::LateBound m_dictDrivers;
    com::LateBound m_oTemplateMgr;
};

}  // namespace vlwebcreateproj
