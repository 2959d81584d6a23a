#pragma once

// MorvaneModel: one open model: its file, id, name, state, the repository properties kept on
// its root element, its packages, elements, diagrams, use cases and units, the selection, and
// the upgrade of its profile "Veltra". The conduit's current model is one instance of it.

#include "vlmorvaneconduit/interfaces.h"

#include "morvane/tessik/tessiklib.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneModel final : public com::AutomationObject<MorvaneModel, IMorvaneModel> {
public:
    QString getFileName() override;
    QString GetUniqueID() override;
    QString Name() override;
    bool IsModified() override;
    bool IsModfiable() override;
    QString DefaultLanguage() override { return QString(); }
    void setDefaultLanguage(const QString& language) override;
    // False when a non-empty value could not be stored.
    bool CreateProperty(PropertyName property, const QString& value) override;
    bool IsProfileApplied() override;
    QString GetPropertyValue(PropertyName property, const com::Variant& toolName) override;
    // Whether the model was saved.
    bool Save() override;
    Ptr<IMorvaneItemCollection> GetAllUseCases() override;
    bool IsForeign() override;
    QString ForeignPath() override;
    Ptr<IMorvanePackageCollection> GetAllPackages() override;
    Ptr<IMorvanePackageCollection> Packages() override;
    Ptr<IMorvanePkg> FindPackageWithID(const QString& packageId) override;
    Ptr<IMorvaneDiagram> FindDiagramWithID(const QString& diagramId) override;
    Ptr<IMorvaneItem> FindItemWithID(const QString& itemId) override;
    Ptr<IMorvaneItemCollection> GetAllItems() override;
    Ptr<IMorvaneDiagramCollection> GetAllDiagrams() override;
    Ptr<IMorvaneControllableUnitCol> GetAllSubUnitItems() override;
    Ptr<IMorvaneDiagramCollection> GetSelectedDiagrams() override { return {}; }
    Ptr<IMorvaneItem> GetSelectedItem() override;
    bool SelectItem(const Ptr<IMorvaneItem>& item) override;
    bool IsUpgradeRequired() override;
    bool UpgradeProfile() override;
    QString ProfileVersion(const QString& profile) override;

    // The two references, set together (ModProxy::SetCurrentModel, the wrappers' model).
    const Ptr<tessik::TessikModel>& modelRef() const { return m_model; }
    const Ptr<tessik::TessikUmlModel>& rootRef() const { return m_root; }
    void setRefs(Ptr<tessik::TessikModel> model, Ptr<tessik::TessikUmlModel> root) {
        m_model = std::move(model);
        m_root = std::move(root);
    }

    static const com::DispatchTable& dispatchTable();

private:
    Ptr<tessik::TessikModel> m_model;
    Ptr<tessik::TessikUmlModel> m_root;
};

}  // namespace vlmorvaneconduit
