#pragma once

#include "com/latebound.h"

#include <QString>

namespace calderaddin {

struct AddinContext;

// The add-in's gateway to the repository. So far its state and the automation object the
// logon opens projects with; the project opening, back links and associations come later.
class VeltraMediator {
public:
    explicit VeltraMediator(AddinContext& context) : m_context(context) {}

    // Makes "Veltra40.Application" into m_veltraApp when there is none; False when that fails.
    bool initCom();

    com::LateBound m_veltraApp;
    com::LateBound m_oProject;
    // The logon used to open projects; memory only.
    QString m_sUserName;
    QString m_sUserPassword;

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
