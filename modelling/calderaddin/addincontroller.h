#pragma once

#include "calderobject.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "com/runningobjects.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace calderaddin {

struct AddinContext;

inline constexpr char kAddinControllerProgId[] = "VlCalderAddin.AddinController";
inline constexpr com::Guid kClsidAddinController = com::Guid::literal("{4D7C2E90-3B1A-4F6E-9C25-8E0A61B7D301}");
// The name the modeller knows the add-in by, under its add-in key.
inline constexpr char kAddinName[] = "Veltra";

// The controller's default dispatch interface; its members in slot order are the table of
// AddinController::dispatchTable (dispatch ids 1 to 23).
class _AddinController : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{4D7C2E91-3B1A-4F6E-9C25-8E0A61B7D301}");
};

// The class the modeller creates for its add-in "Veltra": activation, the context menus, the
// model events and the desktop application's requests. The add-in's shared objects are the
// context's; the plug-in's classes share one per process.
class AddinController final : public com::AutomationObject<AddinController, _AddinController> {
public:
    // Results of OnSelectedContextMenuItem and SetupContextMenu.
    static constexpr int16_t kMenuBuilt = 0;
    static constexpr int16_t kNoAddin = 1;
    static constexpr int16_t kNothingDone = 2;
    static constexpr int16_t kUnknownPackageCommand = 4;
    // Context-menu kinds.
    static constexpr int16_t kPackageMenu = 2;
    static constexpr int16_t kUseCaseMenu = 3;

    // The plug-in's own: the process's shared objects, the resource texts beside the library.
    AddinController();
    // Over the given shared objects, the resource texts from resourceFolder.
    AddinController(AddinContext& context, QString resourceFolder);
    ~AddinController() override;

    int16_t SetupContextMenu(const com::Variant& calderApp);
    com::Variant OnDeletedModelElement(const com::Variant& calderApp, const com::Variant& pItem);
    com::Variant OnModifiedModelElement(const com::Variant& calderApp, const com::Variant& pItem, int16_t reason);
    void OnUpdateCalder() {}
    bool OnOpenModel(const com::Variant& calderApp);
    bool OnCloseModel(const com::Variant& calderApp);
    void AssociateProjectMenu(bool isModel);
    void AssociateDocumentMenu();
    com::Variant ClassDebugID() const { return com::Variant(mlClassDebugID); }
    int16_t OnSelectedContextMenuItem(const com::Variant& calderApp, const QString& internalName);
    void OnDeActivate(const com::Variant& calderApp);
    void OnActivate(const com::Variant& calderApp);
    com::Variant OnSaveModel(const com::Variant& calderApp, const com::Variant& pUnit, bool ignoreSubUnits);
    com::Variant OnCancelModel(const com::Variant& calderApp, const com::Variant& pUnit);
    bool OnModifiedExternalDoc(const com::Variant& calderApp, const com::Variant& extDoc, int16_t reason);
    bool OnEnableContextMenuItems(const com::Variant& oCalderApp, int16_t MenuItem);
    QString DisplayCalderUseCase(const com::Variant& oRequirement);
    QString DisplayCalderUseCaseByDoc(const com::Variant& oDocument);
    void OpenVeltra();
    void DisplayHelp();
    void DisassociateProject();
    QString UseCaseFromReq(const com::Variant& oRequirement, bool bLaunchedCalder);
    com::Ptr<com::Dispatchable> UseCaseFromDoc(const com::Variant& oDocument, bool bLaunchedCalder);

    // Whether the controller stands in the per-user running-object table.
    bool isRunning() const { return m_rotCookie.has_value(); }

    static const com::DispatchTable& dispatchTable();

private:
    void loadResources();
    // Message 1144 (title 1142) and True while the add-in waits with its events served.
    bool refusedWhileBusy() const;
    // Message 1204 (title 1203) and True when the current model is open read-only: the commands
    // that would change it are refused before they change anything.
    bool refusedWhileReadOnly() const;
    void finishLaunchedRequest();
    void registerRunning();
    void revokeRunning();

    AddinContext& m_context;
    QString m_resourceFolder;
    int32_t mlClassDebugID = 0;
    CalderObject m_oMenuOpenDocument;
    CalderObject m_oMenuNewDocument;
    CalderObject m_oMenuAssocDocument;
    CalderObject m_oMenuDisAssocDocument;
    CalderObject m_oMenuOpenReqAttrs;
    CalderObject m_oMenuNewReqAttrs;
    CalderObject m_oMenuAssocReqAttrs;
    CalderObject m_oMenuDisAssocReqAttrs;
    CalderObject m_oMenuDisassocPackage;
    CalderObject m_oMenuAssocVeltraProject;
    std::optional<com::RotCookie> m_rotCookie;
};

// The plug-in's entry under the modeller's add-in key ("Veltra" = the ProgID), written by
// regsvr and removed by `regsvr -u`.
void registerAddin();
void unregisterAddin();

}  // namespace calderaddin
