#pragma once

// VlWebDVInt.IntegrationEXEWrapper: the web tier's change-request link. Every member forwards to one
// DovrelTool of the integration engine, obtained on first use and kept; the steps go to a trace log.

#include "com/dispatch.h"
#include "com/latebound.h"
#include "com/lateboundinterface.h"

#include <QString>

namespace vlwebdvint {

class IntegrationEXEWrapper final
    : public com::AutomationObject<IntegrationEXEWrapper, com::LateBoundInterface<"{EAF4502A-B70B-4EB9-AD7C-B1897A514C7D}">> {
public:
    bool createDVReqFromVeltra(const com::Ptr<com::Dispatchable>& attrValue, QString& returnValue, QString& error, bool web);
    bool getDVInfo(com::Variant& project, QString& schema, QString& database, QString& error);
    // Nothing of it is traced: the password never reaches the log.
    bool dvLogon(QString& schema, QString& database, QString& userName, QString& password, QString& error);
    int32_t refreshDVReqFromVeltra(const com::Ptr<com::Dispatchable>& requirement, QString& error, bool web);

    static const com::DispatchTable& dispatchTable();

private:
    const com::LateBound& dvTool();
    void writeTrace(const QString& text) const;

    bool m_bTrace = true;
    com::LateBound m_oDVTool;
};

}  // namespace vlwebdvint
