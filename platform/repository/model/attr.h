#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <memory>
#include <optional>

namespace repository {

class Application;
class CustomType;
class ListItem;
class ListItems;
class Project;
class TypeCatalog;
struct AttrDef;

// Veltra40.Attr: an attribute definition (VLUSERDEFINEDFIELDS).
class Attr final : public ModelObject<Attr, IAttr> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Attr";
    static constexpr int32_t kClassId = 7;

    Attr(com::Ptr<Project> project, int32_t key, std::shared_ptr<const TypeCatalog> catalog = nullptr);

    int32_t key() const { return m_key; }
    QString guid() const;
    QString label() const;
    bool hidden() const;
    // Stored at once (FLAGS bit 1); needs the right to change the project's structure.
    void setHidden(bool on);
    bool isCustom() const;
    int32_t dataType() const;
    QString dataTypeName() const;
    com::Ptr<CustomType> getCustomType() const;
    // The entries of a list attribute in rank order; empty for other attributes.
    com::Ptr<ListItems> listItems() const;

    // The members the bridges reach (attredits.cpp). An attribute has no Save: Label, Rank,
    // DefText, AutoSuspect, SetCustomType, ClearCustomType and ChangeAttrListType change this
    // object only (IsModified), Revert drops them; Hidden is stored at once as before.
    // Permissions is 0 (rights are the project's).
    bool isEdit() const;
    bool isRequired() const;
    // ListItem(x, k): k 1 entry key, 3 position; Nothing when absent.
    com::Ptr<ListItem> listItem(const com::Variant& value, int32_t kind) const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;
    int32_t rank() const;
    void setRank(int32_t rank) { m_edits.rank = rank; }
    QString defText() const;
    void setDefText(const QString& text) { m_edits.defText = text; }
    bool autoSuspect() const;
    void setAutoSuspect(bool on) { m_edits.autoSuspect = on; }
    void setLabel(const QString& label) { m_edits.label = label; }
    // SetCustomType(type, flags): type a CustomType object or a programmatic identifier; the
    // flags are not used. An empty identifier raises 5.
    void setCustomType(const com::Variant& type, int32_t flags);
    void clearCustomType() { m_edits.customProgId = QString(); }
    // A single-select list becomes a multi-select one and back; other types raise 5.
    void changeAttrListType();
    int32_t permissions() const { return 0; }
    int32_t reqTypeKey() const;
    bool isModified() const;
    void revert(bool);

    static const com::DispatchTable& dispatchTable();

private:
    struct Edits {
        std::optional<QString> label;
        std::optional<int32_t> rank;
        std::optional<QString> defText;
        std::optional<bool> autoSuspect;
        std::optional<QString> customProgId;  // empty: cleared
        std::optional<int32_t> dataType;
    };

    const AttrDef& def() const;
    QString customProgId() const;

    Edits m_edits;

    com::Ptr<Project> m_project;
    int32_t m_key;
    std::shared_ptr<const TypeCatalog> m_catalog;
};

}  // namespace repository
