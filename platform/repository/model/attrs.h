#pragma once

#include <optional>

#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>

namespace repository {

class Attr;
class Project;
class TypeCatalog;

// Veltra40.Attrs: the attributes of a requirement type, in rank order.
class Attrs final : public ModelObject<Attrs> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Attrs";
    static constexpr int32_t kClassId = 8;

    Attrs(com::Ptr<Project> project, std::shared_ptr<const TypeCatalog> catalog, int32_t reqTypeKey);

    int32_t count() const;
    // Item(x, k): k 1 key, 3 position from 1, 4 label; Nothing when absent.
    com::Ptr<Attr> item(const com::Variant& value, int32_t kind);
    com::SafeArray newEnum();
    // Add(label, rank (-1 or True: last), autoSuspect, dataType, defaultText, required): stored
    // at once (typewriter.h); a label the type has raises 0x80040492.
    com::Ptr<Attr> add(const QString& label, const com::Variant& rank, std::optional<bool> autoSuspect,
                       std::optional<int32_t> dataType, std::optional<QString> defaultText, std::optional<bool> required);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<Project> m_project;
    std::shared_ptr<const TypeCatalog> m_catalog;
    int32_t m_reqTypeKey;
};

}  // namespace repository
