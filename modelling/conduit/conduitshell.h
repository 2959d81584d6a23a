#pragma once

// ConduitShell: the entry object the environment's shell creates by its programmatic
// identifier and starts with Initialize; it passes menu commands, association queries and the
// help on to the add-in controller.

#include "vlmorvaneconduit/interfaces.h"

#include "morvane/tessik/tessiklib.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class ConduitShell final : public com::AutomationObject<ConduitShell, IConduitShell> {
public:
    ConduitShell() = default;
    // Deactivates the controller this instance holds.
    ~ConduitShell() override;

    bool Initialize(const com::Variant& shell, const com::Variant& winMgrService, const com::Variant& packageManager) override;
    bool IsAssociatedToDoc(const com::Variant& element) override;
    bool IsAssociatedToReq(const com::Variant& element) override;
    bool IsPackageAssociated(const com::Variant& element) override;
    bool IsModelAssociated(const com::Variant& element) override;
    void LaunchMorvaneHelp() override;
    com::Variant getSession() override;
    com::Variant getClient() override;
    bool setCurrentModel(const com::Variant& currentModel) override;
    void OnCommandExecute(const com::Variant& element, int32_t menu) override;

    // The subscriptions of the conduit's listener; the first failing step ends them.
    static void RegisterListeners();
    static void RegisterElementListeners(int32_t metaclassId, const Ptr<tessik::TessikMetamodel>& metamodel,
                                         int32_t registration, const Ptr<tessik::ITessikListener>& listener);
    // Whether another shell of this environment (this process) has registered its controller in
    // the running-object table; other environments' controllers do not count.
    static bool IsAddinRunning();

    static const com::DispatchTable& dispatchTable();

private:
    bool askController(const char* member, const com::Variant& element);

    Ptr<com::Dispatchable> m_controller;
};

}  // namespace vlmorvaneconduit
