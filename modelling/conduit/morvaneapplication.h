#pragma once

// MorvaneApplication: the environment as a whole as the add-in sees it (current model, opening
// a model, the shell's main window, the path map, undo intervals). It keeps no state of its own.

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneApplication final : public com::AutomationObject<MorvaneApplication, IMorvaneApplication> {
public:
    // Makes sure the conduit's two resource-text objects exist; raises when the resource
    // component cannot be created.
    MorvaneApplication();

    Ptr<IMorvaneModel> CurrentModel() override;
    Ptr<IMorvaneModel> OpenModel(const com::Variant& modelPath) override;
    bool ExitShell() override;
    bool Visible() override;
    void setVisible(bool visible) override;
    Ptr<IMorvanePathMap> PathMap() override;
    int32_t getShellWindowHandle() override;
    void EnableShell() override;
    void DisableShell() override;
    bool OpenUndoInterval(const QString& description) override;
    int16_t CloseUndoInterval() override;
    bool UndoThroughInterval(int16_t id) override;

    // Whether a model open in this environment holds an element tied to the requirement or
    // document of that GUID: the desktop application's requests by name go to the environment
    // that does. False when the models cannot be read.
    bool HoldsElementOf(const QString& guid);

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
