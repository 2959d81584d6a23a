/*
 * Builds the late-bound automation objects through which callers see the session's open model.
 * Element wrappers hold the session and a unique id, not a pointer into the model, and find their
 * element again when a member needs it; a wrapper can therefore outlive its element and then
 * raises. wrap picks the class by metaclass and makes a new object each time, so two objects for
 * one element are matched by unique id, not by pointer. Members that change something work on the
 * session's model, and several also append to its log or call an add-in slot. Each class publishes
 * its members in a dispatch table built on first use.
 */
#include "calder/calderobjects.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"

#include "com/error.h"
#include "win/registry.h"

#include <QFileInfo>

namespace calder {

namespace {

using morvane::Element;
using morvane::metaclass::kDiagram;
using morvane::metaclass::kExternalDocument;
using morvane::metaclass::kModel;
using morvane::metaclass::kPackage;
using morvane::metaclass::kUseCase;

// Root categories are found by exactly these names, letter case included; a model without such a
// package gives Nothing for that view.
constexpr char kUseCaseViewName[] = "Use Case View";
constexpr char kLogicalViewName[] = "Logical View";
constexpr char kStringType[] = "String";

// Null when no element has the id. Callers choose what that means: element() raises, byIds skips
// the id.
Element* findIn(const morvane::Model& model, const QString& id) { return model.find(id); }

// Makes one new wrapper per element, in the order given. The pointers must not be null, as each is
// dereferenced.
std::vector<ObjectPtr> wrapAll(const Session& session, const std::vector<Element*>& elements) {
    std::vector<ObjectPtr> objects;
    objects.reserve(elements.size());
    for (const Element* element : elements) {
        objects.push_back(wrap(session, *element));
    }
    return objects;
}

// Looks at direct children only and keeps their order. The model still owns the elements, so the
// pointers are good only until the model changes; callers wrap them at once.
std::vector<Element*> childrenOf(const Element& owner, int32_t metaclassId) {
    std::vector<Element*> found;
    for (const std::unique_ptr<Element>& owned : owner.ownedElements()) {
        if (owned->metaclassId() == metaclassId) {
            found.push_back(owned.get());
        }
    }
    return found;
}

// Walks depth first, each package before its own children, and leaves out the owner itself. For an
// owner holding B and D, with C inside B, the result is B, C, D.
void nestedCategories(const Element& owner, std::vector<Element*>& found) {
    for (Element* child : childrenOf(owner, kPackage)) {
        found.push_back(child);
        nestedCategories(*child, found);
    }
}

// Searches only the packages directly under the model's root. When two share the name, the first
// one wins.
Element* rootCategory(const morvane::Model& model, const char* name) {
    for (Element* child : childrenOf(model.root(), kPackage)) {
        if (child->name() == QLatin1String(name)) {
            return child;
        }
    }
    return nullptr;
}

// Adds a search by id to a plain collection. Count and Item pass through to the inner
// CalderCollection, so that the index rules stay in one place.
class UseCaseCollection final : public CalderAutomation<UseCaseCollection> {
public:
    explicit UseCaseCollection(std::vector<ObjectPtr> items) : m_items(com::makeObject<CalderCollection>(std::move(items))) {}

    int32_t count() const { return m_items->count(); }
    ObjectPtr item(int16_t index) const { return m_items->item(index); }
    // The items are known only as automation objects, so each is asked for its id by a late-bound
    // call, one after another. An id that is not there gives Nothing, where categoryByUniqueId of
    // the model raises.
    ObjectPtr findByUniqueId(const QString& id) const {
        for (const ObjectPtr& item : m_items->items()) {
            if (com::callMethod(*item, "GetUniqueID").toString() == id) {
                return item;
            }
        }
        return {};
    }
    static const com::DispatchTable& dispatchTable() {
        // One table serves all objects of the class. The numbers are the dispatch ids callers may
        // use instead of names, and fault plans are keyed by them, so changing one breaks both.
        static const auto table = com::DispatchTable::of<UseCaseCollection>(QStringLiteral("CalderUseCaseCollection"))
                                      .get("Count", &UseCaseCollection::count, 202)
                                      .method("Item", &UseCaseCollection::item, 203)
                                      .method("FindByUniqueId", &UseCaseCollection::findByUniqueId, 213);
        return table;
    }

private:
    com::Ptr<CalderCollection> m_items;
};

ObjectPtr useCases(const Session& session, const std::vector<Element*>& elements) {
    return com::makeObject<UseCaseCollection>(wrapAll(session, elements));
}

// Serves the metaclasses that have no class of their own, with just the members common to all
// elements.
class OtherElement final : public CalderAutomation<OtherElement>, public CalderElement {
public:
    using CalderElement::CalderElement;
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTable::of<OtherElement>(QStringLiteral("CalderElement")).inherit<CalderElement>(CalderElement::elementTable());
        return table;
    }
};

// Stands for packages and for the model's root alike, since wrap gives this class for both. That
// is why some members must tell the two apart.
class CalderCategory final : public CalderAutomation<CalderCategory>, public CalderElement {
public:
    using CalderElement::CalderElement;

    ObjectPtr subCategories() { return collection(childrenOf(element(), kPackage)); }
    // Takes in packages at any depth, while subCategories stops at the direct children.
    ObjectPtr nestedCategoriesOf() {
        std::vector<Element*> found;
        nestedCategories(element(), found);
        return collection(found);
    }
    ObjectPtr ownUseCases() { return useCases(session(), childrenOf(element(), kUseCase)); }
    // The name is written straight to the model, not through setName, so a new use case adds no
    // rename line to the log and causes no elementRenamed call.
    ObjectPtr newUseCase(const QString& name) {
        morvane::Model& model = openModel();
        Element& created = model.createElement(element(), kUseCase);
        model.setText(created, morvane::TextField::Name, name);
        return wrap(session(), created);
    }
    // Nothing is given at two levels. With a root holding A, and A holding B, B gives A; A gives
    // Nothing because its owner is the model's root; the root gives Nothing because it has no
    // owner.
    ObjectPtr enclosingCategory() {
        Element* owner = element().owner();
        return owner == nullptr || owner->metaclassId() == kModel ? ObjectPtr() : wrap(session(), *owner);
    }
    // True only directly below the model's root: in a root holding A, and A holding B, it is true
    // for A and false for both B and the root, which answers to isModelRoot instead.
    bool isRootCategory() {
        const Element* owner = element().owner();
        return owner != nullptr && owner->metaclassId() == kModel;
    }
    bool isModelRoot() { return element().metaclassId() == kModel; }
    bool isSeparateUnit() { return element().unitOfRoot() != nullptr; }
    ObjectPtr diagrams() { return collection(childrenOf(element(), kDiagram)); }
    // CalderPackage: the package is the category itself.
    ObjectPtr categoryElement() { return ObjectPtr(this); }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderCategory>(QStringLiteral("CalderCategory"))
                                      .inherit<CalderElement>(CalderElement::elementTable())
                                      .get("SubCategories", &CalderCategory::subCategories, 414)
                                      .get("NestedCategories", &CalderCategory::nestedCategoriesOf, 420)
                                      .get("OwnUseCases", &CalderCategory::ownUseCases, 446)
                                      .method("NewUseCase", &CalderCategory::newUseCase, 448)
                                      .get("EnclosingCategory", &CalderCategory::enclosingCategory, 415)
                                      .get("IsRootCategory", &CalderCategory::isRootCategory, 437)
                                      .get("IsModelRoot", &CalderCategory::isModelRoot, 621)
                                      .get("IsSeparateUnit", &CalderCategory::isSeparateUnit, 12433)
                                      .get("Diagrams", &CalderCategory::diagrams, 416)
                                      .get("CategoryElement", &CalderCategory::categoryElement, 207);
        return table;
    }

private:
    ObjectPtr collection(const std::vector<Element*>& elements) {
        return com::makeObject<CalderCollection>(wrapAll(session(), elements));
    }
};

class CalderExternalDocument final : public CalderAutomation<CalderExternalDocument>, public CalderElement {
public:
    using CalderElement::CalderElement;

    QString path() { return element().location(); }
    // The owner comes back as its own kind, so a document under a use case gives a CalderUseCase.
    // A document without an owner gives Nothing.
    ObjectPtr ownerElement() {
        const Element* owner = element().owner();
        return owner == nullptr ? ObjectPtr() : wrap(session(), *owner);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderExternalDocument>(QStringLiteral("CalderExternalDocument"))
                                      .inherit<CalderElement>(CalderElement::elementTable())
                                      .get("Path", &CalderExternalDocument::path, 1)
                                      .get("OwnerElement", &CalderExternalDocument::ownerElement, 12810);
        return table;
    }
};

class CalderUseCase final : public CalderAutomation<CalderUseCase>, public CalderElement {
public:
    using CalderElement::CalderElement;

    ObjectPtr owningCategory() {
        const Element* owner = element().owner();
        return owner == nullptr ? ObjectPtr() : wrap(session(), *owner);
    }
    // The collection is a snapshot: documents added or deleted later do not change one already
    // handed out.
    ObjectPtr externalDocuments() {
        return com::makeObject<CalderCollection>(wrapAll(session(), childrenOf(element(), kExternalDocument)));
    }
    // The one path fills the location and both link fields. The kind is not stored in the model;
    // it appears only in the log line. Unlike deletion, adding does not call
    // externalDocumentChanged.
    ObjectPtr addExternalDocument(const QString& path, int32_t kind) {
        morvane::Model& model = openModel();
        Element& document = model.createElement(element(), kExternalDocument);
        model.setText(document, morvane::TextField::Location, path);
        model.setText(document, morvane::TextField::LinkPath, path);
        model.setText(document, morvane::TextField::LinkName, path);
        session()->log().append(QStringLiteral("AddExternalDocument %1 %2").arg(path).arg(kind));
        return wrap(session(), document);
    }
    // A null object raises before anything changes. A document that is not a direct child of this
    // use case ends in elementGone, even if it exists elsewhere in the model.
    void deleteExternalDocument(const com::Variant& document) {
        const ObjectPtr target = document.toObject();
        if (!target) {
            throw com::Error(com::kErrObjectNotSet);
        }
        // The argument may be another wrapper of the same document, so the match is made by unique
        // id and not by object.
        const QString id = com::callMethod(*target, "GetUniqueID").toString();
        Element& owner = element();
        for (size_t i = 0; i < owner.ownedElements().size(); ++i) {
            if (owner.ownedElements()[i]->uniqueId() == id) {
                // Removal needs the position among the owner's children, which is why the loop
                // counts with an index. The method must return after it, as the list being walked
                // has just changed.
                openModel().removeElement(owner, static_cast<int>(i));
                session()->log().append(QStringLiteral("DeleteExternalDocument ") + id);
                // The add-ins are told after the removal, so the object they receive no longer
                // finds its element: members that read it raise elementGone. The driver's
                // deleteElement does it the other way round and tells them first.
                session()->addins().externalDocumentChanged(document, AddinHost::kReasonDocumentDeleted);
                return;
            }
        }
        throw morvane::elementGone(id);
    }
    void present() { session()->log().append(QStringLiteral("Present ") + uniqueId()); }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderUseCase>(QStringLiteral("CalderUseCase"))
                                      .inherit<CalderElement>(CalderElement::elementTable())
                                      .get("OwningCategory", &CalderUseCase::owningCategory, 413)
                                      .get("ExternalDocuments", &CalderUseCase::externalDocuments, 213)
                                      .method("AddExternalDocument", &CalderUseCase::addExternalDocument, 214)
                                      .method("DeleteExternalDocument", &CalderUseCase::deleteExternalDocument, 215)
                                      .method("Present", &CalderUseCase::present, 12728);
        return table;
    }
};

class CalderClassDiagram final : public CalderAutomation<CalderClassDiagram>, public CalderElement {
public:
    using CalderElement::CalderElement;

    // A null object counts as not shown and gives false without raising.
    bool showsElement(const com::Variant& shown) {
        const ObjectPtr target = shown.toObject();
        return target && element().viewSubjects().contains(com::callMethod(*target, "GetUniqueID").toString());
    }
    // This member and the two after it change nothing in the model. Their log lines are the only
    // trace that the diagram was shown, activated or updated.
    void setVisible(bool visible) { session()->log().append(QStringLiteral("Visible %1 %2").arg(uniqueId()).arg(visible)); }
    void activate() { session()->log().append(QStringLiteral("Activate ") + uniqueId()); }
    void update() { session()->log().append(QStringLiteral("Update ") + uniqueId()); }
    // Replaces the whole selection with this one element; it does not add to it. SelectedElements
    // of the model reads the same list back from the session.
    void selectElement(const com::Variant& shown) {
        const ObjectPtr target = shown.toObject();
        const QString id = target ? com::callMethod(*target, "GetUniqueID").toString() : QString();
        session()->selectedElements() = QStringList{id};
        session()->log().append(QStringLiteral("SelectElement %1 %2").arg(uniqueId(), id));
    }
    QString qualifiedName() { return openModel().qualifiedName(element()); }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderClassDiagram>(QStringLiteral("CalderClassDiagram"))
                                      .inherit<CalderElement>(CalderElement::elementTable())
                                      .method("ShowsElement", &CalderClassDiagram::showsElement, 210)
                                      .let("Visible", &CalderClassDiagram::setVisible, 203)
                                      .method("Activate", &CalderClassDiagram::activate, 211)
                                      .method("Update", &CalderClassDiagram::update, 209)
                                      .method("SelectElement", &CalderClassDiagram::selectElement, 423)
                                      .method("GetQualifiedName", &CalderClassDiagram::qualifiedName);
        return table;
    }
};

// Refers to a unit by the id of its root. It is not a CalderElement, because it searches the list
// of units and not the elements, and so can still answer for a unit that is not loaded.
class CalderUnit final : public CalderAutomation<CalderUnit> {
public:
    CalderUnit(Session session, QString rootId) : m_session(std::move(session)), m_rootId(std::move(rootId)) {}
    CalderFaultPlan& faults() const { return m_session->faults(); }

    bool isLoaded() const { return unit().isLoaded(); }
    // The kind of the unit's root, as its elements name it; also while the unit is not loaded.
    QString kindName() const {
        // Packages are called "Category", as in CalderElement::kindName, so that a caller can
        // compare the two. A metaclass without a known name becomes "Element".
        const int32_t id = unit().rootMetaclass();
        return id == kPackage ? QStringLiteral("Category") : morvane::metaclassName(id).value_or(QStringLiteral("Element"));
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderUnit>(QStringLiteral("CalderUnit"))
                                      .get("IsLoaded", &CalderUnit::isLoaded, 12435)
                                      .get("KindName", &CalderUnit::kindName, 12668);
        return table;
    }

private:
    // Searches the open model's units at each call and raises elementGone when none has this root
    // any more. The reference is meant for immediate use, since the model owns the unit.
    const morvane::ControllableUnit& unit() const {
        for (const std::unique_ptr<morvane::ControllableUnit>& unit : m_session->openModel().units()) {
            if (unit->rootId() == m_rootId) {
                return *unit;
            }
        }
        throw morvane::elementGone(m_rootId);
    }

    Session m_session;
    QString m_rootId;
};

// The model as an automation object, built on the root element. A model must be open when it is
// made, because the constructor reads the root's id. Its own members work on whichever model the
// session has open at the time of the call, while inherited ones such as KindName look up the root
// id taken at construction.
class CalderModel final : public CalderAutomation<CalderModel>, public CalderElement {
public:
    CalderModel(const Session& session) : CalderElement(session, session->openModel().root().uniqueId()) {}

    ObjectPtr selectedUseCases() { return byIds(session()->selectedUseCases(), true); }
    // Asks the whole model, where OwnUseCases of a category gives only its direct children.
    ObjectPtr useCasesOfModel() { return useCases(session(), openModel().query({kUseCase})); }
    // Gives packages at every depth, each before those inside it. The root itself is not among
    // them.
    ObjectPtr allCategories() {
        std::vector<Element*> found;
        nestedCategories(openModel().root(), found);
        return com::makeObject<CalderCollection>(wrapAll(session(), found));
    }
    ObjectPtr useCaseViewCategory() { return category(kUseCaseViewName); }
    ObjectPtr otherRootCategory() { return category(kLogicalViewName); }
    ObjectPtr selectedElements() { return byIds(session()->selectedElements(), false); }
    // An unknown id and an element of another kind both raise elementGone. That includes the root,
    // whose metaclass is the model's and not the package's, although wrap would present it as a
    // category.
    ObjectPtr categoryByUniqueId(const QString& id) {
        Element* found = findIn(openModel(), id);
        if (found == nullptr || found->metaclassId() != kPackage) {
            throw morvane::elementGone(id);
        }
        return wrap(session(), *found);
    }
    QString filePath() { return openModel().fileName(); }
    // The slot comes after the save, so if saving throws the add-ins are not told that the model
    // was saved.
    void save() {
        session()->save();
        session()->addins().modelSaved(com::Variant(wrapModel(session())), false);
    }
    bool isModified() { return openModel().isModified(); }
    // Units that are not loaded are listed too; callers tell them apart by IsLoaded.
    ObjectPtr allUnits() {
        std::vector<ObjectPtr> units;
        for (const std::unique_ptr<morvane::ControllableUnit>& unit : openModel().units()) {
            units.push_back(com::makeObject<CalderUnit>(session(), unit->rootId()));
        }
        return com::makeObject<CalderCollection>(std::move(units));
    }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderModel>(QStringLiteral("CalderModel"))
                                      .inherit<CalderElement>(CalderElement::elementTable())
                                      .get("SelectedUseCases", &CalderModel::selectedUseCases, 438)
                                      .get("UseCasesOfModel", &CalderModel::useCasesOfModel, 439)
                                      .get("AllCategories", &CalderModel::allCategories, 433)
                                      .get("UseCaseViewCategory", &CalderModel::useCaseViewCategory, 422)
                                      .get("OtherRootCategory", &CalderModel::otherRootCategory, 417)
                                      .get("SelectedElements", &CalderModel::selectedElements, 12681)
                                      .method("CategoryByUniqueId", &CalderModel::categoryByUniqueId, 12477)
                                      .get("FilePath", &CalderModel::filePath, 12441)
                                      .method("Save", &CalderModel::save, 12442)
                                      .get("IsModified", &CalderModel::isModified, 12654)
                                      .method("GetAllUnits", &CalderModel::allUnits, 12707);
        return table;
    }

private:
    ObjectPtr category(const char* name) {
        Element* found = rootCategory(openModel(), name);
        return found == nullptr ? ObjectPtr() : wrap(session(), *found);
    }
    // Ids that no longer resolve are skipped, so the result can be shorter than the list. Order
    // and repeats are kept: for a, a deleted id, then a again, it holds two objects for a. The
    // flag only chooses the collection class, and with it FindByUniqueId; it does not filter by
    // kind.
    ObjectPtr byIds(const QStringList& ids, bool asUseCases) {
        std::vector<Element*> found;
        for (const QString& id : ids) {
            if (Element* element = findIn(openModel(), id)) {
                found.push_back(element);
            }
        }
        return asUseCases ? useCases(session(), found) : com::makeObject<CalderCollection>(wrapAll(session(), found));
    }
};

// Refers to an entry of the session's menu list by position. Appending can move the entries in
// memory, so a pointer could go stale where the index still fits; removing or reordering entries
// would make existing objects point at the wrong item.
class CalderMenuItem final : public CalderAutomation<CalderMenuItem> {
public:
    CalderMenuItem(Session session, size_t index) : m_session(std::move(session)), m_index(index) {}
    CalderFaultPlan& faults() const { return m_session->faults(); }

    void setState(int32_t state) {
        // The change is made in the session's own entry, which is how showContextMenu sees it
        // afterwards.
        ContextMenuItem& item = m_session->menuItems().at(m_index);
        item.state = state;
        m_session->log().append(QStringLiteral("State %1 %2").arg(item.internalName).arg(state));
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTable::of<CalderMenuItem>(QStringLiteral("CalderContextMenuItem")).let("State", &CalderMenuItem::setState, 12687);
        return table;
    }

private:
    Session m_session;
    size_t m_index;
};

// Lets an add-in put its own items in the context menus. Callers reach it from the application
// through AddinManager, Addins and Item.
class CalderAddin final : public CalderAutomation<CalderAddin> {
public:
    explicit CalderAddin(Session session) : m_session(std::move(session)) {}
    CalderFaultPlan& faults() const { return m_session->faults(); }

    // A new item starts in state 1 and goes to the end of the list, whatever its kind. Internal
    // names are not compared, so adding the same one twice gives two entries.
    ObjectPtr addContextMenuItem(int16_t kind, const QString& caption, const QString& internalName) {
        m_session->menuItems().push_back(ContextMenuItem{kind, caption, internalName, 1});
        m_session->log().append(QStringLiteral("AddContextMenuItem %1 %2 %3").arg(kind).arg(caption, internalName));
        // The new entry is the last one, so its index is the size less one: the third item added
        // gets index 2. This must be read after the append.
        return com::makeObject<CalderMenuItem>(m_session, m_session->menuItems().size() - 1);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderAddin>(QStringLiteral("CalderAddIn"))
                                      .method("AddContextMenuItem", &CalderAddin::addContextMenuItem, 12684);
        return table;
    }

private:
    Session m_session;
};

// The add-ins by name; the only add-in the modeller knows is "Veltra".
class CalderAddins final : public CalderAutomation<CalderAddins> {
public:
    static constexpr char kAddinName[] = "Veltra";

    explicit CalderAddins(Session session) : m_session(std::move(session)) {}
    CalderFaultPlan& faults() const { return m_session->faults(); }
    // Letter case does not matter. Any other name gives Nothing and does not raise, so callers
    // have to test the result.
    ObjectPtr item(const QString& name) {
        return name.compare(QLatin1String(kAddinName), Qt::CaseInsensitive) == 0 ? ObjectPtr(com::makeObject<CalderAddin>(m_session))
                                                                                  : ObjectPtr();
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table =
            com::DispatchTable::of<CalderAddins>(QStringLiteral("CalderAddIns")).method("Item", &CalderAddins::item, 212);
        return table;
    }

private:
    Session m_session;
};

class CalderAddinManager final : public CalderAutomation<CalderAddinManager> {
public:
    explicit CalderAddinManager(Session session) : m_session(std::move(session)) {}
    CalderFaultPlan& faults() const { return m_session->faults(); }
    ObjectPtr addins() { return com::makeObject<CalderAddins>(m_session); }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CalderAddinManager>(QStringLiteral("CalderAddInManager"))
                                      .get("Addins", &CalderAddinManager::addins, 12529);
        return table;
    }

private:
    Session m_session;
};

}  // namespace

// CalderElement

Element& CalderElement::element() const {
    // Looked up at each call because the element may have been removed since the wrapper was made.
    // The model owns what is returned, so members use the reference at once and do not keep it.
    Element* found = findIn(openModel(), m_id);
    if (found == nullptr) {
        throw morvane::elementGone(m_id);
    }
    return *found;
}

// The model's root answers with the file name instead of its own, which is empty for a model
// without a file.
QString CalderElement::name() {
    const Element& found = element();
    return found.metaclassId() == kModel ? openModel().fileName() : found.name();
}

// The text is set before the slot is called, so add-ins that read Name get the new one. The old
// name is not compared, so setting the same name again is still logged and reported.
void CalderElement::setName(const QString& name) {
    Element& found = element();
    openModel().setText(found, morvane::TextField::Name, name);
    m_session->log().append(QStringLiteral("Renamed ") + m_id);
    m_session->addins().elementRenamed(com::Variant(wrap(m_session, found)));
}

// A property that was never set reads as an empty string, so callers cannot tell it from one set
// to empty.
QString CalderElement::toolProperty(const QString& tool, const QString& property) {
    return element().taggedValue(tool, property).value_or(QString());
}

// Only the type "String", in any letter case, is stored: "string" sets the value and gives true,
// while "Integer" gives false and leaves the model untouched.
bool CalderElement::setToolProperty(const QString& tool, const QString& property, const QString& value, const QString& type) {
    if (type.compare(QLatin1String(kStringType), Qt::CaseInsensitive) != 0) {
        return false;
    }
    openModel().setTaggedValue(element(), tool, property, value);
    return true;
}

// The model's root and its packages share one kind name, as they share one wrapper class;
// IsModelRoot tells them apart.
QString CalderElement::kindName() {
    const int32_t id = element().metaclassId();
    if (id == kPackage || id == kModel) {
        return QStringLiteral("Category");
    }
    return morvane::metaclassName(id).value_or(QStringLiteral("Element"));
}

ObjectPtr CalderElement::model() { return wrapModel(m_session); }

void CalderElement::refreshUnitState() { m_session->refreshUnitStates(); }

// Always the exact opposite of isLocked, since both ask the session the same question.
bool CalderElement::isWritable() { return !m_session->isLocked(element()); }

bool CalderElement::isLocked() { return m_session->isLocked(element()); }

// The members common to all elements, which each element class inherits into its own table.
// Reading and writing Name share id 100, and a fault plan does not look at the kind of call, so a
// fault on 100 hits both.
const com::DispatchTable& CalderElement::elementTable() {
    static const auto table = com::DispatchTable::of<CalderElement>(QStringLiteral("CalderElement"))
                                  .get("Name", &CalderElement::name, 100)
                                  .let("Name", &CalderElement::setName, 100)
                                  .method("GetUniqueID", &CalderElement::uniqueId, 102)
                                  .method("GetToolProperty", &CalderElement::toolProperty, 119)
                                  .method("SetToolProperty", &CalderElement::setToolProperty, 127)
                                  .get("KindName", &CalderElement::kindName, 12668)
                                  .get("Model", &CalderElement::model, 12524)
                                  .method("RefreshUnitState", &CalderElement::refreshUnitState, 12701)
                                  .method("IsWritable", &CalderElement::isWritable, 12438)
                                  .method("IsLocked", &CalderElement::isLocked, 12703);
    return table;
}

// The one place that decides which class an element gets. A metaclass not listed falls to
// OtherElement, so a new element class stays unreachable until it has a case here. The root
// becomes a category; wrapModel gives the model object for the same root.
ObjectPtr wrap(const Session& session, const Element& element) {
    switch (element.metaclassId()) {
    case kPackage:
    case kModel:
        return com::makeObject<CalderCategory>(session, element.uniqueId());
    case kUseCase:
        return com::makeObject<CalderUseCase>(session, element.uniqueId());
    case kDiagram:
        return com::makeObject<CalderClassDiagram>(session, element.uniqueId());
    case kExternalDocument:
        return com::makeObject<CalderExternalDocument>(session, element.uniqueId());
    default:
        return com::makeObject<OtherElement>(session, element.uniqueId());
    }
}

ObjectPtr wrapModel(const Session& session) { return com::makeObject<CalderModel>(session); }

// CalderCollection

ObjectPtr CalderCollection::item(int16_t index) const {
    // Items count from 1: in a collection of three, 1 to 3 are valid, while 0 and 4 raise. The
    // check must come before the cast, which would turn a negative index into a huge one.
    if (index < 1 || index > count()) {
        throw com::Error(com::kErrSubscriptOutOfRange);
    }
    return m_items[static_cast<size_t>(index - 1)];
}

const com::DispatchTable& CalderCollection::dispatchTable() {
    static const auto table = com::DispatchTable::of<CalderCollection>(QStringLiteral("CalderCollection"))
                                  .get("Count", &CalderCollection::count, 202)
                                  .method("Item", &CalderCollection::item, 203);
    return table;
}

// CalderApplication

CalderApplication::CalderApplication(Session session) : m_session(std::move(session)) {
    // The add-in host is given this object as a plain pointer, so the destructor has to take it
    // back.
    m_session->addins().setApplication(this);
}

// Clears the host's pointer, since the session is shared and may live longer than this object.
CalderApplication::~CalderApplication() { m_session->addins().setApplication(nullptr); }

// The check is needed because making the model object reads the root of an open model.
ObjectPtr CalderApplication::currentModel() { return m_session->model() == nullptr ? ObjectPtr() : wrapModel(m_session); }

ObjectPtr CalderApplication::pathMap() { return com::makeObject<CalderPathMap>(); }

// The second argument is accepted but has no effect. The add-ins are told once the model is open,
// just as in the driver's openModel.
ObjectPtr CalderApplication::openModelFile(const QString& path, bool) {
    m_session->open(path);
    m_session->addins().modelOpened();
    return wrapModel(m_session);
}

// Keeps the flag and logs the request; no window is touched here.
void CalderApplication::setWindowVisible(bool visible) {
    m_windowVisible = visible;
    m_session->log().append(QStringLiteral("WindowVisible %1").arg(visible));
}

ObjectPtr CalderApplication::addinManager() { return com::makeObject<CalderAddinManager>(m_session); }

// Leaves only a log line, whose text is this member's own dispatch id.
void CalderApplication::launchedForRequest() { m_session->log().append(QStringLiteral("212")); }

const com::DispatchTable& CalderApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<CalderApplication>(QStringLiteral("CalderApplication"))
                                  .get("CurrentModel", &CalderApplication::currentModel, 209)
                                  .get("PathMap", &CalderApplication::pathMap, 224)
                                  .method("OpenModelFile", &CalderApplication::openModelFile, 12697)
                                  .let("WindowVisible", &CalderApplication::setWindowVisible, 202)
                                  .get("AddinManager", &CalderApplication::addinManager, 12544)
                                  .method("LaunchedForRequest", &CalderApplication::launchedForRequest, 212);
    return table;
}

// CalderPathMap

QString CalderPathMap::actualPath(const QString& path) {
    // Only paths that begin with a variable are resolved. An ordinary path gives an empty string,
    // not the path itself, so callers must keep their own copy.
    if (!path.startsWith(QLatin1Char('$'))) {
        return {};
    }
    const qsizetype end = path.indexOf(QLatin1Char('\\'));
    // The variable's name lies between the dollar sign and the first backslash. For
    // "$DOCS\a\b.txt" the backslash is at 5, so four characters from position 1 give "DOCS";
    // without a backslash, -1 takes all the rest.
    const QString variable = path.mid(1, end < 0 ? -1 : end - 1);
    const std::optional<QString> folders =
        win::readString(win::HKEY_CURRENT_USER, QString::fromLatin1(kPathMapKey), variable);
    // A variable without a readable value gives an empty string, the same answer as for a path
    // without a variable.
    if (!folders) {
        return {};
    }
    // A bare variable gives its value whole, with all its folders if it lists several separated by
    // semicolons.
    if (end < 0) {
        return *folders;
    }
    // With more path to follow, only the first folder is used, and whether the file exists there
    // is not checked. If DOCS holds "C:\one;D:\two", then "$DOCS\a\b.txt" becomes
    // "C:\one\a\b.txt"; the backslash comes from the path's remainder.
    return folders->section(QLatin1Char(';'), 0, 0) + path.mid(end);
}

const com::DispatchTable& CalderPathMap::dispatchTable() {
    static const auto table = com::DispatchTable::of<CalderPathMap>(QStringLiteral("CalderPathMap"))
                                  .method("GetActualPath", &CalderPathMap::actualPath, 51);
    return table;
}

}  // namespace calder
