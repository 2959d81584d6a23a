#pragma once

// A model of the model services: its root element (a model, metaclass 102), the tree of
// elements, controllable units, profiles and the file it was opened from. Changes go through
// the members below; with a change sink installed (the session) they are guarded by its
// transactions and recorded for undo and events.

#include "morvane/change.h"
#include "morvane/changesink.h"
#include "morvane/controllableunit.h"
#include "morvane/element.h"
#include "morvane/profile.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace morvane {

class Model {
public:
    // A new model whose root has this name; no file yet.
    explicit Model(const QString& name);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Two characters between the model's name and an element's path in a qualified name.
    static constexpr char kQualifiedNameSeparator[] = "::";

    const QString& uniqueId() const { return m_uniqueId; }
    Element& root() const { return *m_root; }
    const QString& fileName() const { return m_fileName; }
    bool isForeign() const { return m_foreign; }
    const QString& foreignPath() const { return m_foreignPath; }
    bool isModified() const { return m_modified; }
    // Another process had the model open for writing when it was opened here (or its states were
    // last read): it is open read-only, and a save to its own files is refused.
    bool isHeldElsewhere() const { return m_heldElsewhere; }
    const QString& appliedProfiles() const { return m_appliedProfiles; }
    bool isProfileUpgradeRequired() const { return m_profileUpgradeRequired; }
    const std::vector<Profile>& profiles() const { return m_profiles; }
    const Profile* profile(const QString& name) const;
    const std::vector<std::unique_ptr<ControllableUnit>>& units() const { return m_units; }

    Element* find(const QString& uniqueId) const;
    // Also an element removed whose deletion the listeners are being told (and what it owns):
    // it stays readable until then, and no change is made to it.
    Element* findReadable(const QString& uniqueId) const;
    // The deletion of that element told: it is no longer found.
    void deletionTold(const QString& uniqueId);
    // The model's name, the separator and the names from the root's child down to the element.
    QString qualifiedName(const Element& element) const;
    // Every element below the root whose metaclass is one of these, in document order, each
    // once; metaclass 30 stands for every classifier, 114 for every element that is a package
    // (packages, subsystems and the model's root). Elements of units that are not loaded are not visited.
    std::vector<Element*> query(const std::vector<int32_t>& metaclasses, bool deep = true) const;
    // The same below host (itself first when it is of a metaclass asked).
    std::vector<Element*> query(const Element& host, const std::vector<int32_t>& metaclasses, bool deep = true) const;

    void setChangeSink(ChangeSink* sink) { m_sink = sink; }

    // Changes. Each raises when the sink refuses it; an unchanged value records nothing.
    void setText(Element& element, TextField field, const QString& text);
    void setTaggedValue(Element& element, const QString& profile, const QString& tag, const QString& value);
    void clearTaggedValue(Element& element, const QString& profile, const QString& tag);
    void setTagSetReferences(Element& element, const QStringList& names);
    // A new element at the end of owner's owned elements (a new unique id).
    Element& createElement(Element& owner, int32_t metaclassId);
    void removeElement(Element& owner, int index);
    void setAppliedProfiles(const QString& text);
    void setProfiles(std::vector<Profile> profiles);
    // Clears the upgrade flag and every tag set's NeedsUpgrade.
    void upgradeProfiles();

    // Undoes or redoes one recorded change, giving the events of doing so.
    EventBatch undo(Change& change);
    EventBatch redo(Change& change);

private:
    friend class ModelReader;
    friend class ModelWriter;
    friend class ModelStore;

    void index(Element& element);
    void unindex(const Element& element);
    void touch(const Element* element);
    void record(Change change, EventBatch events);
    void check();
    // Raises unless the element is in the tree.
    void checkInTree(const Element& element) const;
    void depart(const Element& element);
    void forgetDeparted(const Element& element);
    Element& element(const QString& uniqueId) const;
    Element& insert(Element& owner, int index, std::unique_ptr<Element> element);
    std::unique_ptr<Element> take(Element& owner, int index);
    Event eventAbout(EventKind kind, const Element& element, int32_t slotId = 0) const;
    EventBatch apply(Change& change, bool forward);

    QString m_uniqueId;
    std::unique_ptr<Element> m_root;
    QString m_fileName;
    bool m_foreign = false;
    QString m_foreignPath;
    bool m_modified = false;
    bool m_heldElsewhere = false;
    QString m_appliedProfiles;
    bool m_profileUpgradeRequired = false;
    std::vector<Profile> m_profiles;
    std::vector<std::unique_ptr<ControllableUnit>> m_units;
    QHash<QString, Element*> m_byId;
    // Removed elements whose deletion is not yet told, kept by their changes.
    QHash<QString, Element*> m_departing;
    ChangeSink* m_sink = nullptr;
};

}  // namespace morvane
