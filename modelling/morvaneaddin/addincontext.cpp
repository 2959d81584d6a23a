#include "addincontext.h"

#include "addincontroller.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "utilities/resourcetexts.h"

namespace morvaneaddin {

namespace {

dialogs::UtilitySettings addinSettings() {
    dialogs::UtilitySettings settings;
    settings.componentName = QStringLiteral("VlMorvaneAddin");
    settings.localization = dialogs::UtilitySettings::Localization::Full;
    settings.errorBox = dialogs::UtilitySettings::ErrorBox::Document;
    return settings;
}

}  // namespace

AddinContext::AddinContext() : utilities(addinSettings()) {}

AddinContext::~AddinContext() = default;

void AddinContext::loadResources(const QString& folder) {
    try {
        utilities.texts().bind(QLatin1String(kResourceSet), folder + u'\\' + QLatin1String(kResourceLibrary));
    } catch (const com::Error&) {
        utilities.texts().release();
    }
}

void AddinContext::activate() {
    if (!g_oVeltraMediator)
        g_oVeltraMediator = std::make_unique<VeltraMediator>(*this);
    if (!g_oAddinProjectManager)
        g_oAddinProjectManager = std::make_unique<AddinProjectManager>(*this);
}

void AddinContext::deactivate() {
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
    if (!utilities.texts().isBound())
        return QString();
    try {
        return utilities.texts().text(id);
    } catch (const com::Error&) {
        return QString();
    }
}

QString AddinContext::text(qint32 id, const QString& value) const {
    if (!utilities.texts().isBound())
        return QString();
    try {
        return utilities.texts().text(id, {value});
    } catch (const com::Error&) {
        return QString();
    }
}

}  // namespace morvaneaddin
