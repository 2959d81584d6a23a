#pragma once

// The default dual interfaces of the conduit's classes, members in slot order. The add-in is
// built against them and calls the conduit's objects through them; each class also answers
// late-bound by the same member names. Booleans are bool (True -1 when late-bound), Integer
// int16_t, Long int32_t.

#include "vlmorvaneconduit/identifiers.h"

#include "com/dispatchable.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

namespace vlmorvaneconduit {

template <class T>
using Ptr = com::Ptr<T>;

class IMorvaneApplication;
class IMorvaneModel;
class IMorvaneItem;
class IMorvanePkg;
class IMorvaneUseCase;
class IMorvaneItemCollection;
class IMorvanePackageCollection;
class IMorvaneDiagramCollection;
class IMorvaneExternalDocumentCol;
class IMorvaneControllableUnitCol;
class IMorvaneDiagram;
class IMorvaneControllableUnit;
class IMorvaneExternalDocument;
class IMorvanePathMap;

// _ConduitShell
class IConduitShell : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidConduitShell;
    virtual bool Initialize(const com::Variant& shell, const com::Variant& winMgrService,
                            const com::Variant& packageManager) = 0;
    virtual bool IsAssociatedToDoc(const com::Variant& element) = 0;
    virtual bool IsAssociatedToReq(const com::Variant& element) = 0;
    virtual bool IsPackageAssociated(const com::Variant& element) = 0;
    virtual bool IsModelAssociated(const com::Variant& element) = 0;
    virtual void LaunchMorvaneHelp() = 0;
    virtual com::Variant getSession() = 0;
    virtual com::Variant getClient() = 0;
    virtual bool setCurrentModel(const com::Variant& currentModel) = 0;
    virtual void OnCommandExecute(const com::Variant& element, int32_t menu) = 0;

protected:
    ~IConduitShell() override = default;
};

// _ConduitListener
class IConduitListener : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidConduitListener;
    virtual bool EmitElementEvent(com::Variant& elementEvent, com::Variant& firstEvent) = 0;

protected:
    ~IConduitListener() override = default;
};

// _MorvaneApplication
class IMorvaneApplication : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneApplication;
    virtual Ptr<IMorvaneModel> CurrentModel() = 0;
    virtual Ptr<IMorvaneModel> OpenModel(const com::Variant& modelPath) = 0;
    virtual bool ExitShell() = 0;
    virtual bool Visible() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual Ptr<IMorvanePathMap> PathMap() = 0;
    virtual int32_t getShellWindowHandle() = 0;
    virtual void EnableShell() = 0;
    virtual void DisableShell() = 0;
    virtual bool OpenUndoInterval(const QString& description) = 0;
    virtual int16_t CloseUndoInterval() = 0;
    virtual bool UndoThroughInterval(int16_t id) = 0;

protected:
    ~IMorvaneApplication() override = default;
};

// _MorvaneModel
class IMorvaneModel : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneModel;
    virtual QString getFileName() = 0;
    virtual QString GetUniqueID() = 0;
    virtual QString Name() = 0;
    virtual bool IsModified() = 0;
    virtual bool IsModfiable() = 0;
    virtual QString DefaultLanguage() = 0;
    virtual void setDefaultLanguage(const QString& language) = 0;
    virtual bool CreateProperty(PropertyName property, const QString& value) = 0;
    virtual bool IsProfileApplied() = 0;
    virtual QString GetPropertyValue(PropertyName property, const com::Variant& toolName) = 0;
    virtual bool Save() = 0;
    virtual Ptr<IMorvaneItemCollection> GetAllUseCases() = 0;
    virtual bool IsForeign() = 0;
    virtual QString ForeignPath() = 0;
    virtual Ptr<IMorvanePackageCollection> GetAllPackages() = 0;
    virtual Ptr<IMorvanePackageCollection> Packages() = 0;
    virtual Ptr<IMorvanePkg> FindPackageWithID(const QString& packageId) = 0;
    virtual Ptr<IMorvaneDiagram> FindDiagramWithID(const QString& diagramId) = 0;
    virtual Ptr<IMorvaneItem> FindItemWithID(const QString& itemId) = 0;
    virtual Ptr<IMorvaneItemCollection> GetAllItems() = 0;
    virtual Ptr<IMorvaneDiagramCollection> GetAllDiagrams() = 0;
    virtual Ptr<IMorvaneControllableUnitCol> GetAllSubUnitItems() = 0;
    virtual Ptr<IMorvaneDiagramCollection> GetSelectedDiagrams() = 0;
    virtual Ptr<IMorvaneItem> GetSelectedItem() = 0;
    virtual bool SelectItem(const Ptr<IMorvaneItem>& item) = 0;
    virtual bool IsUpgradeRequired() = 0;
    virtual bool UpgradeProfile() = 0;
    virtual QString ProfileVersion(const QString& profile) = 0;

protected:
    ~IMorvaneModel() override = default;
};

// _MorvaneItem
class IMorvaneItem : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneItem;
    virtual QString GetUniqueID() = 0;
    virtual QString Name() = 0;
    virtual void setName(const QString& name) = 0;
    virtual ItemKind IdentifyClass() = 0;
    virtual bool CreateProperty(PropertyName property, const QString& value) = 0;
    virtual QString GetPropertyValue(PropertyName property) = 0;
    virtual Ptr<IMorvanePkg> ParentPackage() = 0;
    virtual QString Documentation() = 0;
    virtual void setDocumentation(const QString& text) = 0;
    virtual bool IsModfiable() = 0;
    virtual bool IsModfied() = 0;
    virtual Ptr<IMorvaneExternalDocument> AddExternalDocument(const QString& pathName, const com::Variant& type) = 0;
    virtual bool DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) = 0;
    virtual Ptr<IMorvaneExternalDocumentCol> ExternalDocuments() = 0;
    virtual Ptr<IMorvaneModel> model() = 0;
    virtual bool IsControlled() = 0;
    virtual Ptr<IMorvaneItem> ParentItem() = 0;

protected:
    ~IMorvaneItem() override = default;
};

// _MorvanePkg
class IMorvanePkg : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvanePkg;
    virtual QString Name() = 0;
    virtual QString GetUniqueID() = 0;
    virtual Ptr<IMorvanePackageCollection> GetAllPackages() = 0;
    virtual Ptr<IMorvanePackageCollection> Packages() = 0;
    virtual bool AddUseCase(const QString& useCase) = 0;
    virtual Ptr<IMorvaneDiagramCollection> Diagrams() = 0;
    virtual bool CreateProperty(PropertyName property, const QString& value) = 0;
    virtual QString GetPropertyValue(PropertyName property) = 0;
    virtual bool IsModfiable() = 0;
    virtual bool TopLevel() = 0;
    virtual Ptr<IMorvaneItemCollection> UseCases() = 0;
    virtual Ptr<IMorvaneItemCollection> GetAllItems() = 0;
    virtual bool IsRoot() = 0;
    virtual Ptr<IMorvanePkg> ParentPackage() = 0;
    virtual Ptr<IMorvaneItemCollection> GetAllUseCases() = 0;
    virtual bool IsControlled() = 0;

protected:
    ~IMorvanePkg() override = default;
};

// _MorvaneUseCase
class IMorvaneUseCase : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneUseCase;
    virtual QString GetUniqueID() = 0;
    virtual QString Name() = 0;
    virtual void setName(const QString& name) = 0;
    virtual bool CreateProperty(PropertyName property, const QString& value) = 0;
    virtual QString GetPropertyValue(PropertyName property) = 0;
    virtual Ptr<IMorvaneExternalDocumentCol> ExternalDocuments() = 0;
    virtual Ptr<IMorvaneExternalDocument> AddExternalDocument(const QString& pathName, const com::Variant& type) = 0;
    virtual bool DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) = 0;
    virtual QString Documentation() = 0;
    virtual void setDocumentation(const QString& text) = 0;
    virtual Ptr<IMorvanePkg> ParentPackage() = 0;
    virtual Ptr<IMorvaneModel> model() = 0;

protected:
    ~IMorvaneUseCase() override = default;
};

// The collections: GetAt from 1 (16-bit), GetWithUniqueID (keyed ones), count, NewEnum.
template <class W>
class ICollectionOf : public virtual com::Dispatchable {
public:
    virtual Ptr<W> GetAt(int16_t index) = 0;
    virtual int32_t count() = 0;
    virtual Ptr<com::Unknown> NewEnum() = 0;

protected:
    ~ICollectionOf() override = default;
};

template <class W>
class IKeyedCollectionOf : public ICollectionOf<W> {
public:
    virtual Ptr<W> GetWithUniqueID(const QString& uniqueId) = 0;

protected:
    ~IKeyedCollectionOf() override = default;
};

class IMorvaneItemCollection : public IKeyedCollectionOf<IMorvaneItem> {
public:
    static constexpr com::Guid kIid = kIidMorvaneItemCollection;
};
class IMorvaneUseCaseCollection : public IKeyedCollectionOf<IMorvaneUseCase> {
public:
    static constexpr com::Guid kIid = kIidMorvaneUseCaseCollection;
};
class IMorvaneDiagramCollection : public IKeyedCollectionOf<IMorvaneDiagram> {
public:
    static constexpr com::Guid kIid = kIidMorvaneDiagramCollection;
};
class IMorvanePackageCollection : public IKeyedCollectionOf<IMorvanePkg> {
public:
    static constexpr com::Guid kIid = kIidMorvanePackageCollection;
    virtual Ptr<IMorvanePkg> GetFirst(const QString& name) = 0;
};
class IMorvaneExternalDocumentCol : public ICollectionOf<IMorvaneExternalDocument> {
public:
    static constexpr com::Guid kIid = kIidMorvaneExternalDocumentCol;
};
class IMorvaneControllableUnitCol : public ICollectionOf<IMorvaneControllableUnit> {
public:
    static constexpr com::Guid kIid = kIidMorvaneControllableUnitCol;
};

// _MorvaneDiagram
class IMorvaneDiagram : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneDiagram;
    virtual QString GetUniqueID() = 0;
    virtual QString Name() = 0;
    virtual bool Activate() = 0;
    virtual bool ScrollToItem(Ptr<IMorvaneItem>& item) = 0;
    virtual bool Exists(Ptr<IMorvaneItem>& item) = 0;
    virtual bool IsActive() = 0;
    virtual bool IsVisible() = 0;

protected:
    ~IMorvaneDiagram() override = default;
};

// _MorvaneControllableUnit
class IMorvaneControllableUnit : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneControllableUnit;
    virtual ControllableUnitKind IdentifyClass() = 0;
    virtual QString Name() = 0;
    virtual bool IsModfiable() = 0;
    virtual bool IsModfied() = 0;

protected:
    ~IMorvaneControllableUnit() override = default;
};

// _MorvaneExternalDocument
class IMorvaneExternalDocument : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvaneExternalDocument;
    virtual QString Path() = 0;
    virtual Ptr<IMorvaneItem> ParentItem() = 0;

protected:
    ~IMorvaneExternalDocument() override = default;
};

// _MorvanePathMap
class IMorvanePathMap : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = kIidMorvanePathMap;
    virtual QString GetActualPath(QString& virtualPath) = 0;
    virtual QString GetVirtualPath(QString& actualPath) = 0;

protected:
    ~IMorvanePathMap() override = default;
};

}  // namespace vlmorvaneconduit
