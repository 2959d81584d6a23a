#include "addincontext.h"

#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "caldermediator.h"
#include "veltramediator.h"

namespace calderaddin {

namespace {

dialogs::UtilitySettings addinSettings() {
    dialogs::UtilitySettings settings;
    settings.componentName = QStringLiteral("VlCalderAddin");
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

void AddinContext::activate(const CalderObject& application) {
    if (!calderMediator) {
        calderMediator = std::make_unique<CalderMediator>(*this);
        calderMediator->setCalderApplication(application);
        calderMediator->init();
    }
    if (!veltraMediator)
        veltraMediator = std::make_unique<VeltraMediator>(*this);
    if (!projectManager)
        projectManager = std::make_unique<AddinProjectManager>();
    if (application.isNothing())
        return;
    if (!menuController)
        menuController = std::make_unique<AddinMenuController>(*this);
    if (!eventController)
        eventController = std::make_unique<AddinEventController>(*this);
    calderMediator->setCalderApplication(application);
    calderMediator->init();
}

void AddinContext::deactivate() {
    eventController.reset();
    menuController.reset();
    calderMediator.reset();
    veltraMediator.reset();
    projectManager.reset();
    g_oCallback = {};
    g_colExpandedPaths.clear();
    utilities.texts().release();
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

}  // namespace calderaddin
