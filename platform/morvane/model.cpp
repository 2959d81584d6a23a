/*
 * Keeps a tree of elements together with an index of them by id, and carries out changes to both.
 * A change asks the sink for leave through check(), alters the tree, marks the model and the
 * element's unit modified through touch(), and hands the sink a Change with its events through
 * record(). Undo and redo replay such a Change through apply(), which neither asks nor records.
 * Elements move in and out of the tree through insert() and take(), which keep the index in step;
 * a removed element stays readable in m_departing until its deletion has been told.
 */
#include "morvane/model.h"

#include "morvane/metamodel.h"
#include "morvane/morvaneerrors.h"

#include "com/guid.h"

#include <algorithm>
#include <utility>

namespace morvane {

namespace {

QString newUniqueId() { return com::Guid::create().toString(); }


// Zero means that no slot stands for the field: a change of location, link name or link path is
// recorded for undo but tells no event.
int32_t slotOf(TextField field) {
    switch (field) {
    case TextField::Name:
        return slot::kName;
    case TextField::Documentation:
        return slot::kDocumentation;
    default:
        return 0;
    }
}

}  // namespace

// The model and its root get separate ids, and the root is indexed at once so that it passes
// checkInTree() as an owner of the first elements.
Model::Model(const QString& name)
    : m_uniqueId(newUniqueId()), m_root(std::make_unique<Element>(newUniqueId(), metaclass::kModel)) {
    m_root->m_name = name;
    index(*m_root);
}

Model::~Model() = default;

const Profile* Model::profile(const QString& name) const {
    const auto found = std::find_if(m_profiles.begin(), m_profiles.end(),
                                    [&name](const Profile& profile) { return profile.name == name; });
    return found == m_profiles.end() ? nullptr : &*found;
}

// Gives null for an id not in the tree; element() is the variant that raises instead.
Element* Model::find(const QString& uniqueId) const { return m_byId.value(uniqueId, nullptr); }

Element* Model::findReadable(const QString& uniqueId) const {
    Element* found = find(uniqueId);
    return found != nullptr ? found : m_departing.value(uniqueId, nullptr);
}

void Model::deletionTold(const QString& uniqueId) {
    if (const Element* told = m_departing.value(uniqueId, nullptr)) {
        forgetDeparted(*told);
    }
}

// Stores plain pointers for the element and all it owns. They stay valid only while the change
// that took the element over keeps it alive, so they must be dropped through deletionTold() or
// insert() first. The cast drops const because findReadable() returns the same pointer type as
// find().
void Model::depart(const Element& element) {
    m_departing.insert(element.m_uniqueId, const_cast<Element*>(&element));
    for (const std::unique_ptr<Element>& owned : element.m_owned) {
        depart(*owned);
    }
}

void Model::forgetDeparted(const Element& element) {
    m_departing.remove(element.m_uniqueId);
    for (const std::unique_ptr<Element>& owned : element.m_owned) {
        forgetDeparted(*owned);
    }
}

// Compares addresses, not just ids: a removed element is no longer indexed, and another object
// with the same id does not pass either. Callers may hold a reference to an element removed since,
// and changing that would record a change undo could not find its element for.
void Model::checkInTree(const Element& element) const {
    if (find(element.m_uniqueId) != &element) {
        throw elementGone(element.m_uniqueId);
    }
}

Element& Model::element(const QString& uniqueId) const {
    Element* found = find(uniqueId);
    if (found == nullptr) {
        throw elementGone(uniqueId);
    }
    return *found;
}

// The walk stops at the root, whose name is put in front afterwards: a class C in package P of
// model M gives "M::P::C", and the root itself gives "M".
QString Model::qualifiedName(const Element& element) const {
    QStringList path;
    for (const Element* step = &element; step != nullptr && step != m_root.get(); step = step->owner()) {
        path.prepend(step->name());
    }
    path.prepend(m_root->name());
    return path.join(QLatin1String(kQualifiedNameSeparator));
}

std::vector<Element*> Model::query(const std::vector<int32_t>& metaclasses, bool deep) const {
    return query(*m_root, metaclasses, deep);
}

std::vector<Element*> Model::query(const Element& host, const std::vector<int32_t>& metaclasses, bool deep) const {
    // An element is tested once against the whole list, so asking for both 29 and 30 still returns
    // a class once.
    const auto wanted = [&metaclasses](int32_t id) {
        return std::any_of(metaclasses.begin(), metaclasses.end(), [id](int32_t asked) {
            return asked == id || (asked == metaclass::kClassifier && isClassifier(id)) ||
                   (asked == metaclass::kPackage && isPackageLike(id));
        });
    };
    std::vector<Element*> found;
    if (wanted(host.metaclassId())) {
        found.push_back(const_cast<Element*>(&host));
    }
    // An explicit stack instead of recursion. Children are pushed last first so that they come off
    // in document order: with A (owning A1) and B below the host, B and A are pushed, A comes off
    // and pushes A1, and the result is A, A1, B. Without deep, only the host and its direct
    // children are tested.
    std::vector<Element*> pending;
    for (auto it = host.m_owned.rbegin(); it != host.m_owned.rend(); ++it) {
        pending.push_back(it->get());
    }
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        if (wanted(element->metaclassId())) {
            found.push_back(element);
        }
        if (deep) {
            for (auto it = element->m_owned.rbegin(); it != element->m_owned.rend(); ++it) {
                pending.push_back(it->get());
            }
        }
    }
    return found;
}

// Covers the whole subtree and gives a unit its root back, which unindex() cleared, so a removal
// undone also restores the link from the unit. The two must stay mirror images.
void Model::index(Element& element) {
    m_byId.insert(element.m_uniqueId, &element);
    if (element.m_unitOfRoot != nullptr) {
        element.m_unitOfRoot->m_root = &element;
    }
    for (const std::unique_ptr<Element>& owned : element.m_owned) {
        index(*owned);
    }
}

void Model::unindex(const Element& element) {
    m_byId.remove(element.m_uniqueId);
    if (element.m_unitOfRoot != nullptr) {
        element.m_unitOfRoot->m_root = nullptr;
    }
    for (const std::unique_ptr<Element>& owned : element.m_owned) {
        unindex(*owned);
    }
}

// An element inside a unit marks that unit as well as the model, and the unit's flag decides
// whether its file is written at the next save. Null marks the model alone.
void Model::touch(const Element* element) {
    m_modified = true;
    ControllableUnit* unit = element != nullptr ? element->controllableUnit() : nullptr;
    if (unit != nullptr) {
        unit->m_modified = true;
    }
}

// Must run before anything is altered: the sink refuses by raising, and the tree is then still as
// it was. Without a sink changes are allowed.
void Model::check() {
    if (m_sink != nullptr) {
        m_sink->checkWritable(*this);
    }
}

// Called after the change is made, with ownership of the change passing to the sink. Without a
// sink the change is dropped and cannot be undone.
void Model::record(Change change, EventBatch events) {
    if (m_sink != nullptr) {
        m_sink->recorded(*this, std::move(change), std::move(events));
    }
}

// Copies ids and metaclass out of the element, so an event stays usable after the element has left
// the tree.
Event Model::eventAbout(EventKind kind, const Element& element, int32_t slotId) const {
    Event event;
    event.kind = kind;
    event.modelId = m_uniqueId;
    event.referenceId = element.uniqueId();
    event.referenceMetaclass = element.metaclassId();
    event.slotId = slotId;
    return event;
}

// The index is clamped, so 5 among three owned elements appends at 3. An element coming back from
// a removal is dropped from m_departing before it is indexed again, so its id is not in both maps.
// The owner is touched, since its file is the one that gains the element or the placeholder of its
// unit.
Element& Model::insert(Element& owner, int index, std::unique_ptr<Element> element) {
    Element& inserted = *element;
    inserted.m_owner = &owner;
    const int at = std::clamp(index, 0, static_cast<int>(owner.m_owned.size()));
    owner.m_owned.insert(owner.m_owned.begin() + at, std::move(element));
    forgetDeparted(inserted);
    this->index(inserted);
    touch(&owner);
    return inserted;
}

// Hands ownership of the element and its subtree to the caller. The index is checked before
// anything moves, and the subtree is unindexed here because the index holds plain pointers that
// would outlive it.
std::unique_ptr<Element> Model::take(Element& owner, int index) {
    if (index < 0 || index >= static_cast<int>(owner.m_owned.size())) {
        throw indexOutOfRange(index);
    }
    std::unique_ptr<Element> taken = std::move(owner.m_owned[static_cast<size_t>(index)]);
    owner.m_owned.erase(owner.m_owned.begin() + index);
    unindex(*taken);
    taken->m_owner = nullptr;
    touch(&owner);
    return taken;
}

void Model::setText(Element& element, TextField field, const QString& text) {
    QString* target = nullptr;
    switch (field) {
    case TextField::Name:
        target = &element.m_name;
        break;
    case TextField::Documentation:
        target = &element.m_documentation;
        break;
    case TextField::Location:
        target = &element.m_location;
        break;
    case TextField::LinkName:
        target = &element.m_linkName;
        break;
    case TextField::LinkPath:
        target = &element.m_linkPath;
        break;
    }
    checkInTree(element);
    if (*target == text) {
        return;
    }
    check();
    // Built before the assignment, while the target still holds the old text.
    TextChange change{element.uniqueId(), field, *target, text};
    *target = text;
    touch(&element);
    EventBatch events;
    if (slotOf(field) != 0) {
        events.push_back(eventAbout(EventKind::SlotChanged, element, slotOf(field)));
    }
    record(std::move(change), std::move(events));
}

void Model::setTaggedValue(Element& element, const QString& profile, const QString& tag, const QString& value) {
    checkInTree(element);
    // An absent value differs from an empty one: setting an empty text on a missing tag adds the
    // tag, and tells it as a value added instead of a slot changed.
    const std::optional<QString> before = element.taggedValue(profile, tag);
    if (before == value) {
        return;
    }
    check();
    auto found = std::find_if(element.m_taggedValues.begin(), element.m_taggedValues.end(),
                              [&](const TaggedValue& tagged) { return tagged.profile == profile && tagged.tag == tag; });
    if (found == element.m_taggedValues.end()) {
        element.m_taggedValues.push_back(TaggedValue{profile, tag, value});
    } else {
        found->value = value;
    }
    touch(&element);
    const EventKind kind = before ? EventKind::SlotChanged : EventKind::SlotValueAdded;
    record(TaggedValueChange{element.uniqueId(), profile, tag, before, value},
           {eventAbout(kind, element, slot::kTaggedValues)});
}

void Model::clearTaggedValue(Element& element, const QString& profile, const QString& tag) {
    checkInTree(element);
    const std::optional<QString> before = element.taggedValue(profile, tag);
    if (!before) {
        return;
    }
    check();
    // Erases by profile and tag together, since the same tag name may occur in several profiles.
    std::erase_if(element.m_taggedValues,
                  [&](const TaggedValue& tagged) { return tagged.profile == profile && tagged.tag == tag; });
    touch(&element);
    record(TaggedValueChange{element.uniqueId(), profile, tag, before, std::nullopt},
           {eventAbout(EventKind::SlotChanged, element, slot::kTaggedValues)});
}

void Model::setTagSetReferences(Element& element, const QStringList& names) {
    checkInTree(element);
    // The order of the names counts: the same names in another order are a change.
    if (element.m_tagSetReferences == names) {
        return;
    }
    check();
    TagSetReferencesChange change{element.uniqueId(), element.m_tagSetReferences, names};
    element.m_tagSetReferences = names;
    touch(&element);
    record(std::move(change), {eventAbout(EventKind::SlotChanged, element, slot::kTaggedValues)});
}

// The element is recorded with the place it got and no element attached, as the tree owns it. Only
// when the creation is undone does the change receive it.
Element& Model::createElement(Element& owner, int32_t metaclassId) {
    if (!isElementMetaclass(metaclassId)) {
        throw unknownMetaclass(metaclassId);
    }
    checkInTree(owner);
    check();
    const int at = static_cast<int>(owner.m_owned.size());
    Element& created = insert(owner, at, std::make_unique<Element>(newUniqueId(), metaclassId));
    record(ElementCreated{owner.uniqueId(), at, created.uniqueId(), metaclassId, nullptr},
           {eventAbout(EventKind::ElementAdded, created)});
    return created;
}

void Model::removeElement(Element& owner, int index) {
    if (index < 0 || index >= static_cast<int>(owner.m_owned.size())) {
        throw indexOutOfRange(index);
    }
    checkInTree(owner);
    check();
    std::unique_ptr<Element> removed = take(owner, index);
    depart(*removed);
    // An external document is told twice, first as a value leaving the owner's slot, then as an
    // element deleted. Both events are built while the element is still held here, because the
    // change takes it over below.
    EventBatch events;
    if (removed->metaclassId() == metaclass::kExternalDocument) {
        Event unlinked = eventAbout(EventKind::SlotValueRemoved, owner, slot::kExternalDocuments);
        unlinked.valueId = removed->uniqueId();
        unlinked.valueMetaclass = removed->metaclassId();
        events.push_back(unlinked);
    }
    events.push_back(eventAbout(EventKind::ElementDeleted, *removed));
    const QString id = removed->uniqueId();
    const int32_t metaclassId = removed->metaclassId();
    record(ElementRemoved{owner.uniqueId(), index, id, metaclassId, std::move(removed)}, std::move(events));
}

void Model::setAppliedProfiles(const QString& text) {
    if (text == m_appliedProfiles) {
        return;
    }
    check();
    // Both profile setters and upgradeProfiles() record the same kind of change with all three
    // values before and after, so undoing one puts text, profiles and upgrade flag back together.
    // No event is told for it.
    ProfilesChange change{m_appliedProfiles, text, m_profiles, m_profiles, m_profileUpgradeRequired,
                          m_profileUpgradeRequired};
    m_appliedProfiles = text;
    touch(m_root.get());
    record(std::move(change), {});
}

void Model::setProfiles(std::vector<Profile> profiles) {
    if (profiles == m_profiles) {
        return;
    }
    check();
    // The new profiles are copied into the change before they are moved into the model; the other
    // way round it would record an empty list.
    ProfilesChange change{m_appliedProfiles, m_appliedProfiles, m_profiles, profiles, m_profileUpgradeRequired,
                          m_profileUpgradeRequired};
    m_profiles = std::move(profiles);
    touch(m_root.get());
    record(std::move(change), {});
}

void Model::upgradeProfiles() {
    // Works on a copy, so that a model with nothing to upgrade is left unmodified and a refusal by
    // the sink leaves the tag sets as they were.
    std::vector<Profile> upgraded = m_profiles;
    for (Profile& profile : upgraded) {
        for (TagSet& tagSet : profile.tagSets) {
            tagSet.needsUpgrade = false;
        }
    }
    if (!m_profileUpgradeRequired && upgraded == m_profiles) {
        return;
    }
    check();
    ProfilesChange change{m_appliedProfiles, m_appliedProfiles, m_profiles, upgraded, m_profileUpgradeRequired, false};
    m_profiles = std::move(upgraded);
    m_profileUpgradeRequired = false;
    touch(m_root.get());
    record(std::move(change), {});
}

EventBatch Model::undo(Change& change) { return apply(change, false); }

EventBatch Model::redo(Change& change) { return apply(change, true); }

// Expects the tree as it was right after the change (undo) or right before it (redo), so changes
// have to be undone in reverse order. An element not found by its id raises through element(). The
// change is taken by reference because created and removed elements move between it and the tree.
EventBatch Model::apply(Change& change, bool forward) {
    EventBatch events;
    std::visit(
        [&](auto& recorded) {
            using T = std::decay_t<decltype(recorded)>;
            if constexpr (std::is_same_v<T, TextChange>) {
                Element& target = element(recorded.elementId);
                const QString& text = forward ? recorded.after : recorded.before;
                switch (recorded.field) {
                case TextField::Name:
                    target.m_name = text;
                    break;
                case TextField::Documentation:
                    target.m_documentation = text;
                    break;
                case TextField::Location:
                    target.m_location = text;
                    break;
                case TextField::LinkName:
                    target.m_linkName = text;
                    break;
                case TextField::LinkPath:
                    target.m_linkPath = text;
                    break;
                }
                touch(&target);
                if (slotOf(recorded.field) != 0) {
                    events.push_back(eventAbout(EventKind::SlotChanged, target, slotOf(recorded.field)));
                }
            } else if constexpr (std::is_same_v<T, TaggedValueChange>) {
                Element& target = element(recorded.elementId);
                const std::optional<QString>& value = forward ? recorded.after : recorded.before;
                // Dropping the entry and then adding the recorded value covers a tag added,
                // replaced or cleared, in both directions; an empty optional leaves the tag
                // absent.
                std::erase_if(target.m_taggedValues, [&](const TaggedValue& tagged) {
                    return tagged.profile == recorded.profile && tagged.tag == recorded.tag;
                });
                if (value) {
                    target.m_taggedValues.push_back(TaggedValue{recorded.profile, recorded.tag, *value});
                }
                touch(&target);
                events.push_back(eventAbout(EventKind::SlotChanged, target, slot::kTaggedValues));
            } else if constexpr (std::is_same_v<T, TagSetReferencesChange>) {
                Element& target = element(recorded.elementId);
                target.m_tagSetReferences = forward ? recorded.after : recorded.before;
                touch(&target);
                events.push_back(eventAbout(EventKind::SlotChanged, target, slot::kTaggedValues));
            } else if constexpr (std::is_same_v<T, ElementCreated>) {
                Element& owner = element(recorded.ownerId);
                // The change owns the element only while the creation is undone, so undo and redo
                // must alternate: a second redo would have no element to insert.
                if (forward) {
                    events.push_back(eventAbout(EventKind::ElementAdded,
                                                insert(owner, recorded.index, std::move(recorded.undone))));
                } else {
                    // An undone creation is told as the addition undone (kind 20 in the undo's
                    // batch), the element already gone.
                    recorded.undone = take(owner, owner.indexOf(element(recorded.elementId)).value_or(recorded.index));
                    events.push_back(eventAbout(EventKind::ElementAdded, *recorded.undone));
                }
            } else if constexpr (std::is_same_v<T, ElementRemoved>) {
                Element& owner = element(recorded.ownerId);
                if (forward) {
                    // The element's present place is looked up by id, with the recorded index as
                    // the fallback. Taken out again, it is readable through m_departing until its
                    // deletion is told, as after removeElement().
                    recorded.removed = take(owner, owner.indexOf(element(recorded.elementId)).value_or(recorded.index));
                    depart(*recorded.removed);
                    events.push_back(eventAbout(EventKind::ElementDeleted, *recorded.removed));
                } else {
                    events.push_back(eventAbout(EventKind::ElementRestored,
                                                insert(owner, recorded.index, std::move(recorded.removed))));
                }
            } else if constexpr (std::is_same_v<T, ProfilesChange>) {
                m_appliedProfiles = forward ? recorded.appliedAfter : recorded.appliedBefore;
                m_profiles = forward ? recorded.after : recorded.before;
                m_profileUpgradeRequired = forward ? recorded.upgradeAfter : recorded.upgradeBefore;
                touch(m_root.get());
            }
        },
        change);
    return events;
}

}  // namespace morvane
