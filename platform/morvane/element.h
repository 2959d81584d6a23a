#pragma once

// One element of a model: its identity, place in the tree and data. Elements are owned by
// their owner (the model's root by the model); every change goes through Model, which checks
// the transaction and records it for undo and events.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace morvane {

class ControllableUnit;

struct TaggedValue {
    QString profile;
    QString tag;
    QString value;
};

class Element {
public:
    Element(QString uniqueId, int32_t metaclassId) : m_uniqueId(std::move(uniqueId)), m_metaclassId(metaclassId) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const QString& uniqueId() const { return m_uniqueId; }
    int32_t metaclassId() const { return m_metaclassId; }
    Element* owner() const { return m_owner; }
    const QString& name() const { return m_name; }
    const QString& documentation() const { return m_documentation; }
    const std::vector<std::unique_ptr<Element>>& ownedElements() const { return m_owned; }
    std::optional<int> indexOf(const Element& child) const;

    const std::vector<TaggedValue>& taggedValues() const { return m_taggedValues; }
    std::optional<QString> taggedValue(const QString& profile, const QString& tag) const;
    const QStringList& tagSetReferences() const { return m_tagSetReferences; }

    // An external document's (metaclass 172) link.
    const QString& location() const { return m_location; }
    const QString& linkName() const { return m_linkName; }
    const QString& linkPath() const { return m_linkPath; }

    // A diagram's views: the unique ids of the elements shown, in order.
    const QStringList& viewSubjects() const { return m_viewSubjects; }

    // The unit this element is the root of, or nullptr.
    ControllableUnit* unitOfRoot() const { return m_unitOfRoot; }
    // The unit that stores the element: its own or the nearest owner's.
    ControllableUnit* controllableUnit() const;

private:
    friend class Model;
    friend class ModelReader;
    friend class ModelWriter;
    friend class ModelStore;

    QString m_uniqueId;
    int32_t m_metaclassId;
    Element* m_owner = nullptr;
    QString m_name;
    QString m_documentation;
    std::vector<std::unique_ptr<Element>> m_owned;
    std::vector<TaggedValue> m_taggedValues;
    QStringList m_tagSetReferences;
    QString m_location;
    QString m_linkName;
    QString m_linkPath;
    QStringList m_viewSubjects;
    ControllableUnit* m_unitOfRoot = nullptr;
};

}  // namespace morvane
