#pragma once

#include <optional>

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>
#include <set>
#include <vector>

namespace repository {

class Application;
class Attr;
class Project;
class TypeCatalog;
struct AttrDef;

// Veltra40.Attrs: the attributes of a requirement type, in rank order.
class Attrs final : public ModelObject<Attrs, IAttrs> {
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

    // The members the bridges reach (reqtypesedits.cpp). Nothing saves the collection: Delete
    // takes the attribute out of this object's list (IsModified), Revert puts them back.
    void remove(const com::Variant& value, int32_t kind);
    void revert(bool);
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    int32_t reqTypeKey() const { return m_reqTypeKey; }
    bool isModified() const { return !m_deleted.empty(); }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<const AttrDef*> visible() const;
    std::vector<com::Variant> entries();

    std::set<int32_t> m_deleted;
    com::Ptr<Project> m_project;
    std::shared_ptr<const TypeCatalog> m_catalog;
    int32_t m_reqTypeKey;
};

}  // namespace repository
