#pragma once

// A part of a model stored in a file of its own beside the model file. While the unit is
// not loaded its root is not in the model's tree.

#include <QString>

#include <cstdint>

namespace morvane {

class Element;

class ControllableUnit {
public:
    // The unit's file name, relative to the model's folder.
    const QString& fileName() const { return m_fileName; }
    const QString& rootId() const { return m_rootId; }
    int32_t rootMetaclass() const { return m_rootMetaclass; }
    Element* rootElement() const { return m_root; }
    bool isLoaded() const { return m_root != nullptr; }
    bool isModified() const { return m_modified; }

    // 1 when the unit's file may not be written (read-only), else 0.
    int32_t writeFlag() const { return m_readOnly ? kNotModifiable : 0; }
    // 2 when another process holds the unit for writing, else 0.
    int32_t state() const { return m_heldElsewhere ? kHeldElsewhere : 0; }
    bool canSave() const { return !m_readOnly && !m_heldElsewhere; }

    static constexpr int32_t kNotModifiable = 1;
    static constexpr int32_t kHeldElsewhere = 2;

private:
    friend class Model;
    friend class ModelReader;
    friend class ModelWriter;
    friend class ModelStore;

    QString m_fileName;
    QString m_rootId;
    int32_t m_rootMetaclass = 0;
    QString m_ownerId;
    int m_index = 0;
    Element* m_root = nullptr;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_heldElsewhere = false;
};

}  // namespace morvane
