#pragma once

#include "utilities/dialogutilities.h"

#include "calderobject.h"
#include "usecaselist.h"

#include "com/dispatch.h"
#include "com/error.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace calderaddin {

class AddinEventController;
class AddinMenuController;
class AddinProjectManager;
class CalderMediator;
class VeltraMediator;
class frmNewUCByReq;
class frmNewUseCase;
class frmUseCaseAsso;
class frmUseCaseList;

// The objects one loaded add-in shares: the two mediators, the project manager, the menu and
// event controllers, the resource texts, the callback of the pending desktop request and the
// expansion candidates of the last path-map expansion. The mediators and the project manager
// live from the first activation, the controllers from the first activation with an
// application; all go at deactivation.
struct AddinContext {
    // The resource library and set the add-in's texts come from.
    static constexpr char kResourceLibrary[] = "vlCalderAddInRes.dll";
    static constexpr char kResourceSet[] = "vlCalderAddIn";

    AddinContext();
    ~AddinContext();
    AddinContext(const AddinContext&) = delete;
    AddinContext& operator=(const AddinContext&) = delete;

    // Binds the resource texts to the library in `folder`; a failure leaves them unbound.
    void loadResources(const QString& folder);
    // Creates what is missing and hands the application to the model mediator.
    void activate(const CalderObject& application);
    // Releases the shared objects.
    void deactivate();
    bool isActive() const { return bool(calderMediator); }

    // Marks the add-in busy while it lives (a wait that serves events): the controller refuses
    // its commands and requests meanwhile.
    class BusyMark {
    public:
        explicit BusyMark(AddinContext& context) : m_context(context), m_wasBusy(context.busy) { context.busy = true; }
        ~BusyMark() { m_context.busy = m_wasBusy; }
        BusyMark(const BusyMark&) = delete;
        BusyMark& operator=(const BusyMark&) = delete;

    private:
        AddinContext& m_context;
        bool m_wasBusy;
    };
    bool busy = false;

    dialogs::DialogUtilities utilities;
    std::unique_ptr<CalderMediator> calderMediator;
    std::unique_ptr<VeltraMediator> veltraMediator;
    std::unique_ptr<AddinProjectManager> projectManager;
    std::unique_ptr<AddinMenuController> menuController;
    std::unique_ptr<AddinEventController> eventController;
    com::Ptr<com::Dispatchable> g_oCallback;
    QStringList g_colExpandedPaths;
    // The use-case list dialog's shared members.
    UseCaseListState useCaseList;

    // The add-in's single dialogs, each made on first use and released at deactivation.
    frmUseCaseList& useCaseListForm();
    frmUseCaseAsso& useCaseAssoForm();
    frmNewUseCase& newUseCaseForm();
    frmNewUCByReq& newUCByReqForm();

    const dialogs::ResourceTexts& texts() const { return utilities.texts(); }
    // A resource text; "" when the texts are not bound or the id has none.
    QString text(qint32 id) const;

private:
    std::unique_ptr<frmUseCaseList> m_useCaseList;
    std::unique_ptr<frmUseCaseAsso> m_useCaseAsso;
    std::unique_ptr<frmNewUseCase> m_newUseCase;
    std::unique_ptr<frmNewUCByReq> m_newUCByReq;
};

// A shared object a member works with; 91 when it is not there (before an activation that makes
// it, or after deactivation), as calling on Nothing raises.
template <class T>
T& required(const std::unique_ptr<T>& shared) {
    if (!shared)
        throw com::Error(com::kErrObjectNotSet);
    return *shared;
}

}  // namespace calderaddin
