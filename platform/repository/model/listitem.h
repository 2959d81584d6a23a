/*
 * Holds one list entry as a definition plus a set of optional edits laid over it. Getters prefer
 * the edit and fall back to the definition, setters touch the edits alone, and dropping the edits
 * brings the definition back.
 */
#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/typecatalog.h"

#include <optional>

namespace repository {

class Application;
class Project;

// Veltra40.ListItem: an entry of a list attribute (VLUSERDEFINEDLISTITEMS) of a requirement
// type. Nothing saves an entry: Rank, Text and Default change this object only (IsModified),
// Revert drops them. Permissions is 0 (rights are the project's).
class ListItem final : public ModelObject<ListItem, IListItem> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ListItem";
    static constexpr int32_t kClassId = 11;

    ListItem(com::Ptr<Project> project, int32_t reqTypeKey, int32_t dataType, ListItemDef def)
        : m_project(std::move(project)), m_reqTypeKey(reqTypeKey), m_dataType(dataType), m_def(std::move(def)) {}

    int32_t key() const { return m_def.key; }
    // With a definition text of "High", setText("Top") makes this "Top", and revert makes it
    // "High" again.
    QString text() const { return m_edits.text.value_or(m_def.text); }
    void setText(const QString& text) { m_edits.text = text; }
    QString guid() const { return m_def.guid; }
    int32_t rank() const { return m_edits.rank.value_or(m_def.rank); }
    void setRank(int32_t rank) { m_edits.rank = rank; }
    // False until set on this object; the definition is not consulted.
    bool isDefault() const { return m_edits.isDefault.value_or(false); }
    void setDefault(bool on) { m_edits.isDefault = on; }
    int32_t attrKey() const { return m_def.fieldKey; }
    int32_t reqTypeKey() const { return m_reqTypeKey; }
    int32_t dataType() const { return m_dataType; }
    int32_t permissions() const { return 0; }
    // Tests whether an edit is present, not whether it differs: setting the same rank again, or
    // Default to false, counts as modified.
    bool isModified() const { return m_edits.text || m_edits.rank || m_edits.isDefault; }
    // The argument has no effect; all three edits go together.
    void revert(bool) { m_edits = {}; }
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<Application> application() const;

    static const com::DispatchTable& dispatchTable();

private:
    // An empty optional means untouched, which keeps an edit to "" or 0 apart from no edit.
    struct Edits {
        std::optional<QString> text;
        std::optional<int32_t> rank;
        std::optional<bool> isDefault;
    };

    com::Ptr<Project> m_project;
    int32_t m_reqTypeKey;
    int32_t m_dataType;
    // A copy owned by this object, so changes to the list it came from do not reach it.
    ListItemDef m_def;
    Edits m_edits;
};

}  // namespace repository
