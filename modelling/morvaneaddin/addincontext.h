#pragma once

#include "utilities/dialogutilities.h"

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace morvaneaddin {

class AddinController;
class AddinEventController;
class AddinMenuController;
class AddinProjectManager;
class MorvaneMediator;
class VeltraMediator;

// The add-in's shared references: the resource texts, the two mediators, the controllers, the
// project manager, the callback of the pending desktop request and the paths of the last
// path-map expansion. The controller fills them at initialisation; deactivate releases them.
struct AddinContext {
    // The resource library and set the add-in's texts come from.
    static constexpr char kResourceLibrary[] = "vlMorvaneAddInRes.dll";
    static constexpr char kResourceSet[] = "vlMorvaneAddIn";

    AddinContext();
    ~AddinContext();
    AddinContext(const AddinContext&) = delete;
    AddinContext& operator=(const AddinContext&) = delete;

    // Binds the resource texts to the library in `folder`; a failure leaves them unbound.
    void loadResources(const QString& folder);
    // Makes the repository mediator and the project manager when missing.
    void activate();
    // Clears the mediator's application object, then releases the shared references; the
    // projects stay open.
    void deactivate();
    // The controllers of the process share these objects: each holds them from its creation to
    // its deactivation, and the last to let go releases them (true then).
    void hold() { ++m_holders; }
    bool letGo() { return m_holders > 0 && --m_holders == 0; }

    dialogs::DialogUtilities utilities;
    std::shared_ptr<MorvaneMediator> g_oMorvaneMediator;
    std::unique_ptr<VeltraMediator> g_oVeltraMediator;
    std::shared_ptr<AddinMenuController> g_oAddinMenuController;
    std::shared_ptr<AddinEventController> g_oAddinEventController;
    std::unique_ptr<AddinProjectManager> g_oAddinProjectManager;
    com::Ptr<com::Dispatchable> g_oCallback;
    QStringList g_colExpandedPaths;
    AddinController* g_oAddinController = nullptr;

    const dialogs::ResourceTexts& texts() const { return utilities.texts(); }
    // A resource text; "" when the texts are not bound or the id has none.
    QString text(qint32 id) const;
    // The text with its "%1" filled in.
    QString text(qint32 id, const QString& value) const;

private:
    int32_t m_holders = 0;
};

}  // namespace morvaneaddin
