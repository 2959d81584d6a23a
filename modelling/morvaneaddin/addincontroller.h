#pragma once

#include "vlmorvaneconduit/identifiers.h"
#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace morvaneaddin {

struct AddinContext;
class AddinEventController;
class AddinMenuController;

inline constexpr char kAddinControllerProgId[] = "VlMorvaneAddin.AddinController";
inline constexpr com::Guid kClsidAddinController = com::Guid::literal("{CB0EB576-53C0-4E57-9A25-88603DFD75D1}");

// The controller's default dispatch interface; its 27 members in slot order are the table of
// AddinController::dispatchTable (dispatch ids 1 to 27).
class _AddinController : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{11277901-E8A2-4D84-A2B9-4B7D7C70FB41}");
};

// The add-in's entry point: the conduit creates it by its ProgID and calls it by member name
// (menu commands, model and element events, the association queries); the repository's desktop
// application finds it in the running-object table and asks for use cases of requirements. It
// owns no model or repository logic: it keeps the busy mark, suspends the environment's window
// drawing around work, dispatches menu commands to the menu controller and events to the event
// controller, and refreshes the desktop's window afterwards. The add-in's shared objects are the
// context's; the plug-in's controllers share one per process.
class AddinController final : public com::AutomationObject<AddinController, _AddinController> {
public:
    using Application = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>;
    using Item = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>;
    using ExternalDocument = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneExternalDocument>;

    // Results of OnSelectedMenuItem besides a command's own status.
    static constexpr int16_t kNoCommand = 2;
    static constexpr int16_t kNothingSelected = 4;
    // What DisplayMorvaneUseCase answers when the model side changed the use case.
    static constexpr char kSomethingChanged[] = "Something Changed";

    // The plug-in's own: the process's shared objects, the resource texts beside the library.
    AddinController();
    // Over the given shared objects, the resource texts from resourceFolder.
    AddinController(AddinContext& context, QString resourceFolder);
    ~AddinController() override;

    // True while the add-in opens a model itself: that opening is processed even when busy, and
    // the busy mark and window drawing are left to the opener.
    bool mInternalEvent = false;
    bool internalEvent() const { return mInternalEvent; }
    void setInternalEvent(bool value) { mInternalEvent = value; }

    bool OnDeletedModelElement(const Item& oItem);
    bool OnUndoDeletedModelElement(const Item& oItem);
    bool OnModifiedModelElement(int32_t eReason);
    // Processes the opening of the current model; True when that succeeded.
    bool OnOpenModel();
    bool OnCloseModel();
    com::Variant ClassDebugID() const { return com::Variant(mlClassDebugID); }
    // The menu command dispatcher: the command's status, 2 when none ran, 4 when nothing usable
    // is selected.
    int16_t OnSelectedMenuItem(int32_t eMenu);
    bool OnDeActivate();
    int16_t Initialize(const Application& oMorvaneApp);
    int16_t OnSaveModel();
    int16_t OnModelSaveAs();
    bool OnModifiedExternalDoc(const ExternalDocument& extDoc, int32_t reason, com::Optional<Item> oParentItem);
    QString DisplayMorvaneUseCase(const com::Ptr<com::Dispatchable>& oRequirement);
    void OpenVeltra();
    void DisplayHelp();
    QString UseCaseFromReq(const com::Ptr<com::Dispatchable>& oRequirement, bool bLaunchedMorvane);
    bool IsAssociatedToReq(const Item& oItem);
    bool IsAssociatedToDoc(const Item& oItem);
    bool IsPackageAssociated(const Item& oItem);
    int16_t OnUndoModelSave() { return 0; }
    int16_t OnSaveSubUnit(const Item& oPack);
    int16_t OnUndoSubUnitSave(const Item&) { return 0; }
    bool OnPasteElement(const Item& oItem, com::Optional<bool> bRedo);
    bool OnUndoPasteElement(int32_t, const QString&) { return false; }
    int32_t MorvaneOnTop();
    Application getMorvaneApplication();

    // Whether this controller stands in the running-object table.
    bool isRunning() const { return m_vRotRegistration.has_value(); }
    bool isBusy() const { return m_bBusy; }

    // Sets the busy mark while it lives, so that the add-in's commands are refused, unless it is
    // set already (then it is left to its owner); clearing it runs the members that waited.
    class BusyWhile {
    public:
        explicit BusyWhile(AddinController* controller);
        ~BusyWhile();
        BusyWhile(const BusyWhile&) = delete;
        BusyWhile& operator=(const BusyWhile&) = delete;

    private:
        AddinController* m_controller;
    };

    static const com::DispatchTable& dispatchTable();

private:
    enum class Refresh { No, AfterCall, Always };
    // One row of the busy bracket: whether a member refuses while a command or event runs,
    // whether it sets the busy mark, when the desktop's window is refreshed.
    struct Bracket {
        bool refuseWhenBusy;
        bool setsBusy;
        Refresh refresh;
    };
    class WorkEnd;

    // Runs work(application) inside the bracket when the application is there; false when
    // refused.
    template <class Work>
    bool bracketed(const Bracket& rule, Work&& work);
    // While busy (a command or event below on this thread), keeps the save to run once the busy
    // mark clears, if the same model is then current; true then.
    bool saveWhenIdle(std::function<void()> save);
    void runWaiting();
    QString currentModelId() const;
    void showBusy() const;
    Application application() const;
    // The application wrapper of the shared mediator; raises 91 when there is no mediator (after
    // OnDeActivate), as taking it from a released one does.
    Application sharedApplication() const;
    void enableShell();
    void disableShell();
    void refreshDesktop();
    AddinEventController& events() const;
    AddinMenuController& menu() const;
    // The dispatcher's choice of command for the selection, and the command run.
    int16_t dispatch(int32_t eMenu, const Application& app);
    void endCommand();
    bool propertyNotBlank(const Item& oItem, int32_t property);
    void registerRunning();

    AddinContext& m_context;
    QString m_resourceFolder;
    bool m_bBusy = false;
    // Whether this controller holds the shared objects (from creation to OnDeActivate).
    bool m_holdsShared = false;
    std::optional<int32_t> m_vRotRegistration;
    std::deque<std::function<void()>> m_waiting;
    int32_t mlClassDebugID = 0;
};

}  // namespace morvaneaddin
