/*
 * Fills and empties the shared references that the add-in's controllers work through. Activation
 * creates just what is absent, so a second controller's start leaves the first one's mediator and
 * project manager in place. Deactivation drops them for everybody, which is why it has to wait
 * until the last holder has let go.
 */
#include "addincontext.h"

#include "modelling/shared/addinresources.h"

#include "addincontroller.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "morvanemediator.h"
#include "veltramediator.h"

namespace morvaneaddin {

AddinContext::AddinContext() : utilities(modelling::addinUtilitySettings(QStringLiteral("VlMorvaneAddin"))) {}

AddinContext::~AddinContext() = default;

void AddinContext::loadResources(const QString& folder) {
    modelling::bindAddinTexts(utilities.texts(), folder, QLatin1String(kResourceSet), QLatin1String(kResourceLibrary));
}

void AddinContext::activate() {
    if (!g_oVeltraMediator)
        g_oVeltraMediator = std::make_unique<VeltraMediator>(*this);
    if (!g_oAddinProjectManager)
        g_oAddinProjectManager = std::make_unique<AddinProjectManager>(*this);
}

void AddinContext::deactivate() {
    // Has to come before the resets below, since the application reference can only be cleared
    // while the mediator still exists.
    if (g_oVeltraMediator)
        g_oVeltraMediator->m_veltraApp = {};
    g_oAddinMenuController.reset();
    g_oAddinEventController.reset();
    utilities.texts().release();
    g_oMorvaneMediator.reset();
    g_oVeltraMediator.reset();
    g_oCallback = {};
    g_oAddinProjectManager.reset();
    g_colExpandedPaths.clear();
}

QString AddinContext::text(qint32 id) const {
    return modelling::addinText(utilities.texts(), id);
}

QString AddinContext::text(qint32 id, const QString& value) const {
    return modelling::addinText(utilities.texts(), id, {value});
}

}  // namespace morvaneaddin
