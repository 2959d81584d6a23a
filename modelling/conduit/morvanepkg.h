#pragma once

// MorvanePkg: a package of an open model (the model element itself included), with what lies
// under it and use cases made in it.

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvanePkg final : public com::AutomationObject<MorvanePkg, IMorvanePkg>, public ElementHolder<tessik::TessikPackage> {
public:
    QString Name() override;
    QString GetUniqueID() override;
    Ptr<IMorvanePackageCollection> GetAllPackages() override;
    Ptr<IMorvanePackageCollection> Packages() override;
    bool AddUseCase(const QString& useCase) override;
    Ptr<IMorvaneDiagramCollection> Diagrams() override;
    bool CreateProperty(PropertyName property, const QString& value) override;
    QString GetPropertyValue(PropertyName property) override;
    bool IsModfiable() override;
    bool TopLevel() override;
    Ptr<IMorvaneItemCollection> UseCases() override;
    Ptr<IMorvaneItemCollection> GetAllItems() override;
    bool IsRoot() override;
    Ptr<IMorvanePkg> ParentPackage() override;
    Ptr<IMorvaneItemCollection> GetAllUseCases() override;
    bool IsControlled() override;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
