#pragma once

// TessikLib: the interfaces of the model services and their events, as the conduit reaches them.
// Every object is a com object; callers take an object "as" an interface with query<T>(), which
// answers Nothing when the object does not offer it (a use case is no TessikPackage).

#include "com/object.h"

#include <QString>

#include <cstdint>

namespace tessik {

template <class T>
using Ptr = com::Ptr<T>;

class TessikClient;
class TessikControllableUnit;
class TessikElement;
class TessikElementCollection;
class TessikElementReference;
class TessikEvent;
class TessikEventBatch;
class TessikListenerRegistration;
class TessikMetamodel;
class TessikMetamodelRegistry;
class TessikModel;
class TessikModelCollection;
class TessikNamespace;
class TessikProfile;
class TessikQueryResults;
class TessikReference;
class TessikSession;
class TessikTagDefinition;
class TessikTagSetReferences;
class TessikTaggedValue;
class TessikTaggedValues;
class TessikUnitCollection;
class TessikUmlModel;
class ITessikListener;

class TessikServicesRoot : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0001-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikMetamodelRegistry> metamodelRegistry() = 0;
    virtual Ptr<TessikSession> session() = 0;

protected:
    ~TessikServicesRoot() override = default;
};

class TessikMetamodelRegistry : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0002-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikSession> session() = 0;
    // "UML 7.0"; another name raises.
    virtual Ptr<TessikMetamodel> metamodel(const QString& name) = 0;

protected:
    ~TessikMetamodelRegistry() override = default;
};

class TessikListenerRegistration : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0003-6090-11D3-B05B-000086315500}");
    virtual QString idText() = 0;

protected:
    ~TessikListenerRegistration() override = default;
};

class TessikMetamodel : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0004-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikListenerRegistration> metaclass(int32_t metaclassId) = 0;
    virtual Ptr<TessikListenerRegistration> slot(int32_t metaclassId, int32_t slotId) = 0;

protected:
    ~TessikMetamodel() override = default;
};

class TessikSession : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0005-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikClient> registerClient(const QString& name, const QString& displayName, const QString& text,
                                             int32_t flags) = 0;
    virtual Ptr<TessikModel> openModel(const QString& path) = 0;
    virtual Ptr<TessikModelCollection> openModels() = 0;
    virtual int32_t addListener(const Ptr<ITessikListener>& listener, const QString& name) = 0;
    virtual void subscribe(int32_t registration, const QString& eventTypeIdText, const QString& sourceIdText,
                           const QString& metaclassIdText, const QString& slotIdText,
                           const Ptr<ITessikListener>& listener) = 0;

protected:
    ~TessikSession() override = default;
};

class TessikClient : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0006-6090-11D3-B05B-000086315500}");
    // mode 1 reads, 2 writes; transactions nest.
    virtual void beginTransaction(int32_t mode, const QString& name, bool flag) = 0;
    virtual void endTransaction() = 0;
    virtual bool isInTransaction(int32_t mode) = 0;
    virtual void openUndoInterval(const QString& clientName, const QString& description, bool flag) = 0;
    virtual int32_t closeUndoInterval() = 0;
    virtual void undoThroughInterval(int32_t id) = 0;
    virtual bool isUndoIntervalOpen() = 0;

protected:
    ~TessikClient() override = default;
};

class TessikModelCollection : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0007-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // From 1.
    virtual Ptr<TessikModel> item(int32_t index) = 0;

protected:
    ~TessikModelCollection() override = default;
};

class TessikModel : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0008-6090-11D3-B05B-000086315500}");
    virtual QString fileName() = 0;
    virtual QString uniqueID() = 0;
    virtual bool isModified() = 0;
    virtual bool canSave() = 0;
    virtual void save(bool flag) = 0;
    virtual Ptr<TessikUnitCollection> controllableUnits(bool flag) = 0;
    virtual Ptr<TessikUmlModel> rootElement() = 0;
    virtual bool isForeign() = 0;
    virtual QString foreignPath() = 0;
    virtual Ptr<TessikElementCollection> newElementCollection() = 0;

protected:
    ~TessikModel() override = default;
};

class TessikUnitCollection : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0009-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    virtual Ptr<TessikControllableUnit> item(int32_t index) = 0;

protected:
    ~TessikUnitCollection() override = default;
};

class TessikControllableUnit : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000A-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikElement> rootElement() = 0;
    virtual bool isLoaded() = 0;
    virtual void load() = 0;
    virtual bool canSave() = 0;
    virtual bool isModified() = 0;
    // 2: not modifiable (another program holds it).
    virtual int32_t state() = 0;
    // 1: not modifiable (read-only).
    virtual int32_t writeFlag() = 0;

protected:
    ~TessikControllableUnit() override = default;
};

class TessikElementReference : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000B-6090-11D3-B05B-000086315500}");
    // The id and metaclass answer also when the element is gone.
    virtual QString uniqueID() = 0;
    virtual int32_t metaclassId() = 0;
    virtual Ptr<TessikModel> model() = 0;
    virtual bool isUnitRoot() = 0;
    virtual Ptr<TessikControllableUnit> controllableUnit() = 0;
    virtual bool isModified() = 0;
    virtual QString name() = 0;

protected:
    ~TessikElementReference() override = default;
};

class TessikNavigator : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000C-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikElement> owner() = 0;
    virtual Ptr<TessikModel> model() = 0;
    virtual Ptr<TessikControllableUnit> controllableUnit() = 0;

protected:
    ~TessikNavigator() override = default;
};

class TessikElement : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000D-6090-11D3-B05B-000086315500}");
    virtual QString name() = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString documentation() = 0;
    virtual void setDocumentation(const QString& text) = 0;
    virtual QString qualifiedName() = 0;
    virtual Ptr<TessikNamespace> ownedElements() = 0;
    virtual Ptr<TessikElementCollection> externalDocuments() = 0;

protected:
    ~TessikElement() override = default;
};

class TessikNamespace : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000E-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // From 1.
    virtual Ptr<TessikElement> item(int32_t index) = 0;
    // Nothing when no owned element has the name.
    virtual Ptr<TessikElement> findByName(const QString& name) = 0;
    virtual void createElement(int32_t metaclassId, int32_t flags, Ptr<TessikElement>& element) = 0;
    // From 1.
    virtual void removeAt(int32_t index) = 0;

protected:
    ~TessikNamespace() override = default;
};

class TessikElementCollection : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A000F-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // From 1.
    virtual Ptr<TessikElement> item(int32_t index) = 0;
    virtual void add(const Ptr<TessikElement>& element) = 0;

protected:
    ~TessikElementCollection() override = default;
};

class TessikPackage : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0010-6090-11D3-B05B-000086315500}");
    // Directly under the model's root.
    virtual bool isTopLevel() = 0;
    virtual Ptr<TessikNamespace> ownedElements() = 0;

protected:
    ~TessikPackage() override = default;
};

// Offered by use cases only.
class TessikUseCase : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0011-6090-11D3-B05B-000086315500}");

protected:
    ~TessikUseCase() override = default;
};

class TessikUmlModel : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0012-6090-11D3-B05B-000086315500}");
    virtual QString appliedProfiles() = 0;
    virtual void setAppliedProfiles(const QString& text) = 0;
    virtual bool isProfileUpgradeRequired() = 0;
    virtual void upgradeProfiles(const QString& text) = 0;

protected:
    ~TessikUmlModel() override = default;
};

class TessikReference : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0013-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikElementReference> target() = 0;

protected:
    ~TessikReference() override = default;
};

class TessikView : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0014-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikReference> subject() = 0;

protected:
    ~TessikView() override = default;
};

class TessikDiagram : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0015-6090-11D3-B05B-000086315500}");
    // A namespace of TessikView elements.
    virtual Ptr<TessikNamespace> views() = 0;

protected:
    ~TessikDiagram() override = default;
};

class TessikDocumentLink : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0016-6090-11D3-B05B-000086315500}");
    virtual QString path() = 0;
    virtual void setPath(const QString& path) = 0;
    virtual QString name() = 0;
    virtual void setName(const QString& name) = 0;

protected:
    ~TessikDocumentLink() override = default;
};

class TessikExternalDocument : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0017-6090-11D3-B05B-000086315500}");
    virtual QString location() = 0;
    virtual void setLocation(const QString& location) = 0;

protected:
    ~TessikExternalDocument() override = default;
};

class TessikTaggedValue : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0018-6090-11D3-B05B-000086315500}");
    virtual QString value() = 0;
    virtual Ptr<TessikTagDefinition> definition() = 0;
    virtual void setDefinition(const Ptr<TessikTagDefinition>& definition) = 0;

protected:
    ~TessikTaggedValue() override = default;
};

class TessikTaggedValues : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0019-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    virtual Ptr<TessikTaggedValue> item(int32_t index) = 0;

protected:
    ~TessikTaggedValues() override = default;
};

class TessikTagSet : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001A-6090-11D3-B05B-000086315500}");
    virtual QString name() = 0;
    virtual QString profileName() = 0;
    virtual QString baseClasses() = 0;
    virtual bool needsUpgrade() = 0;
    virtual void setBaseClasses(const QString& classes) = 0;
    virtual void setNeedsUpgrade(bool needed) = 0;
    // Nothing when the set has no definition of that name.
    virtual Ptr<TessikTagDefinition> findDefinition(const QString& name) = 0;
    // A new "StringTaggedValue" definition, enabled, with an empty default value.
    virtual Ptr<TessikTagDefinition> createDefinition(const QString& name, bool internal) = 0;

protected:
    ~TessikTagSet() override = default;
};

class TessikTagSetReferences : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001B-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // The tag set's name.
    virtual QString item(int32_t index) = 0;
    virtual void add(const Ptr<TessikTagSet>& tagSet, int32_t flags) = 0;
    virtual void removeAt(int32_t index) = 0;

protected:
    ~TessikTagSetReferences() override = default;
};

class TessikTagDefinition : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001C-6090-11D3-B05B-000086315500}");
    virtual QString name() = 0;
    virtual QString typeName() = 0;
    virtual int32_t resourceId() = 0;
    virtual int32_t secondResourceId() = 0;
    virtual bool isInternal() = 0;
    virtual bool isEnabled() = 0;
    virtual QString defaultValue() = 0;
    // The qualified name holds the tag set's name: "<profile>::<tag set>::<tag>".
    virtual QString qualifiedName() = 0;
    virtual void setResourceIds(int32_t resourceId, int32_t secondResourceId) = 0;

protected:
    ~TessikTagDefinition() override = default;
};

class TessikProfile : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001D-6090-11D3-B05B-000086315500}");
    virtual QString name() = 0;
    virtual QString resourceLibrary() = 0;
    virtual void setResourceLibrary(const QString& library) = 0;
    virtual bool isUnavailable() = 0;
    virtual QString version() = 0;
    virtual int32_t tagSetCount() = 0;
    virtual Ptr<TessikTagSet> tagSet(int32_t index) = 0;
    // Nothing when the profile has no tag set of that name.
    virtual Ptr<TessikTagSet> findTagSet(const QString& name) = 0;
    virtual Ptr<TessikTagSet> createTagSet(const QString& name, const QString& baseClasses) = 0;

protected:
    ~TessikProfile() override = default;
};

class TessikExtensibleElement : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001E-6090-11D3-B05B-000086315500}");
    // Nothing when the model has no such profile.
    virtual Ptr<TessikProfile> profile(const QString& name) = 0;
    // Nothing when the element has no such value.
    virtual Ptr<TessikTaggedValue> taggedValue(const QString& profile, const QString& tag) = 0;
    virtual void setTaggedValue(const QString& profile, const QString& tag, const QString& text) = 0;
    virtual void clearTaggedValue(const QString& profile, const QString& tag) = 0;
    virtual Ptr<TessikTaggedValues> taggedValues() = 0;
    virtual Ptr<TessikTagSetReferences> tagSetReferences() = 0;

protected:
    ~TessikExtensibleElement() override = default;
};

class TessikQueryResults : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A001F-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    virtual Ptr<TessikElement> item(int32_t index) = 0;

protected:
    ~TessikQueryResults() override = default;
};

class TessikMetaclassQuery : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0020-6090-11D3-B05B-000086315500}");
    virtual void addMetaclass(int32_t metaclassId, int32_t mode, int32_t flags) = 0;

protected:
    ~TessikMetaclassQuery() override = default;
};

// Offered by the model's root element.
class TessikQueryHost : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0021-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikMetaclassQuery> newQuery(int32_t kind, bool deep) = 0;
    virtual Ptr<TessikQueryResults> execute(const Ptr<TessikMetaclassQuery>& query) = 0;

protected:
    ~TessikQueryHost() override = default;
};

class TessikEvent : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0022-6090-11D3-B05B-000086315500}");
    virtual int32_t kind() = 0;

protected:
    ~TessikEvent() override = default;
};

class TessikModelEvent : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0023-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikModel> model() = 0;
    // The saved unit; Nothing for events of the whole model.
    virtual Ptr<TessikControllableUnit> unit() = 0;

protected:
    ~TessikModelEvent() override = default;
};

class TessikElementEvent : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0024-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikReference> reference() = 0;
    virtual int32_t slotId() = 0;
    // The slot's value added or removed (kinds 15, 17), else Nothing; it may be gone already.
    virtual Ptr<TessikElementReference> element() = 0;

protected:
    ~TessikElementEvent() override = default;
};

class TessikEventBatch : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0025-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // From 1.
    virtual Ptr<TessikEvent> item(int32_t index) = 0;

protected:
    ~TessikEventBatch() override = default;
};

class ITessikListener : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0026-6090-11D3-B05B-000086315500}");
    virtual void onEvent(const Ptr<TessikEventBatch>& events, int32_t eventCount, const Ptr<TessikEvent>& firstEvent,
                         const QString& listenerData) = 0;
    virtual void onHeartbeat(int32_t heartbeatNumber) = 0;

protected:
    ~ITessikListener() override = default;
};

// The shell and its services. The service identifier texts are also the identifiers of the
// interfaces asked of the services found by them.

inline constexpr char kModelingServiceId[] = "27F15062-DCD1-11D2-8D39-00105A133BD7";
inline constexpr char kWindowManagerServiceId[] = "E9F7DC23-655A-11D3-B978-00104B9BE471";
inline constexpr char kWindowManagerId[] = "CF91F85E-AEEE-4D1C-B62A-E14B8C5E1DD2";
inline constexpr char kPackageManagerId[] = "2B1DC892-6238-11D3-B978-00104B9BE471";
inline constexpr char kFileOpenerId[] = "6F46DEB9-85F2-11D3-9D07-000000000000";
// Names the environment's own package; no interface.
inline constexpr char kShellPackageId[] = "27f15063-dcd1-11d2-8d39-00105a133bd7";
inline constexpr char kShellPackageName[] = "Sefton Morvane";

class TessikShellWindow : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0030-6090-11D3-B05B-000086315500}");
    virtual int32_t handle() = 0;

protected:
    ~TessikShellWindow() override = default;
};

class TessikShell : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0031-6090-11D3-B05B-000086315500}");
    // The identifier of a service named by its text (no braces); raises for a text that is none.
    virtual com::Guid getServiceId(const QString& text) = 0;
    // The service, Nothing when the shell has none of that identifier.
    virtual Ptr<com::Unknown> queryService(const com::Guid& id) = 0;
    virtual Ptr<TessikShellWindow> mainWindow() = 0;
    virtual QString identity() = 0;
    virtual void setDisabled(bool disabled) = 0;

protected:
    ~TessikShell() override = default;
};

class TessikModelExplorer : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0032-6090-11D3-B05B-000086315500}");
    virtual void select(const Ptr<TessikElementCollection>& elements) = 0;
    virtual void reveal(const Ptr<TessikElement>& element, int32_t flags) = 0;

protected:
    ~TessikModelExplorer() override = default;
};

class TessikDiagramPresenter : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0033-6090-11D3-B05B-000086315500}");
    virtual void openDiagram(const Ptr<TessikElement>& diagram) = 0;
    virtual void scrollToView(const Ptr<TessikElement>& diagram, const Ptr<TessikElement>& view) = 0;

protected:
    ~TessikDiagramPresenter() override = default;
};

class TessikModelingService : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{27F15062-DCD1-11D2-8D39-00105A133BD7}");
    virtual Ptr<TessikServicesRoot> servicesRoot() = 0;
    virtual Ptr<TessikModelExplorer> modelExplorer() = 0;
    virtual Ptr<TessikDiagramPresenter> diagramPresenter() = 0;

protected:
    ~TessikModelingService() override = default;
};

class TessikWindowCaption : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0034-6090-11D3-B05B-000086315500}");
    virtual QString caption() = 0;

protected:
    ~TessikWindowCaption() override = default;
};

// A document window; offers TessikWindowCaption.
class TessikDocumentWindow : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0035-6090-11D3-B05B-000086315500}");

protected:
    ~TessikDocumentWindow() override = default;
};

class TessikWindowList : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0036-6090-11D3-B05B-000086315500}");
    virtual int32_t count() = 0;
    // The next window of the list, Nothing after the last.
    virtual Ptr<TessikDocumentWindow> nextWindow() = 0;

protected:
    ~TessikWindowList() override = default;
};

class TessikWindowManager : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{CF91F85E-AEEE-4D1C-B62A-E14B8C5E1DD2}");
    virtual Ptr<TessikWindowList> windows() = 0;

protected:
    ~TessikWindowManager() override = default;
};

// The older form of the window manager.
class TessikWindowManagerService : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{E9F7DC23-655A-11D3-B978-00104B9BE471}");
    virtual Ptr<TessikWindowList> windows() = 0;

protected:
    ~TessikWindowManagerService() override = default;
};

class TessikPackageServices : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0037-6090-11D3-B05B-000086315500}");
    virtual Ptr<com::Unknown> item(const com::Guid& serviceId) = 0;

protected:
    ~TessikPackageServices() override = default;
};

class TessikShellPackage : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0038-6090-11D3-B05B-000086315500}");
    virtual Ptr<TessikPackageServices> services() = 0;

protected:
    ~TessikShellPackage() override = default;
};

class TessikShellPackages : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{7E5A0039-6090-11D3-B05B-000086315500}");
    // Nothing when there is no such package.
    virtual Ptr<TessikShellPackage> itemByName(const QString& name) = 0;
    virtual Ptr<TessikShellPackage> itemById(const com::Guid& id) = 0;

protected:
    ~TessikShellPackages() override = default;
};

class TessikPackageManager : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{2B1DC892-6238-11D3-B978-00104B9BE471}");
    virtual Ptr<TessikShellPackages> packages() = 0;

protected:
    ~TessikPackageManager() override = default;
};

class TessikFileOpener : public virtual com::Unknown {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{6F46DEB9-85F2-11D3-9D07-000000000000}");
    virtual void openFile(int32_t flags, int32_t window, const QString& path, int32_t& state) = 0;

protected:
    ~TessikFileOpener() override = default;
};

}  // namespace tessik
