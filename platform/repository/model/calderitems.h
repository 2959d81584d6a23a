#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/calderitem.h"
#include "repository/model/modelobject.h"

#include <vector>

namespace repository {

class Project;

// Veltra40.CalderItems: the model items a document links to, in item-key order, read with one
// statement. Add and Delete are stored at once and need the right to change documents of the
// document's type.
class CalderItems final : public ModelObject<CalderItems, ICalderItems> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.CalderItems";
    static constexpr int32_t kClassId = 24;

    CalderItems(com::Ptr<Project> project, int32_t documentKey, int32_t docTypeKey);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 item key (compared without case), 2 position from 1; Nothing when absent.
    com::Ptr<CalderItem> item(const com::Variant& value, std::optional<int32_t> kind);
    // Add(ctlUnitFile, itemKey, itemType 1): a key the document links to already is updated.
    com::Ptr<CalderItem> add(const QString& ctlUnitFile, const QString& itemKey, std::optional<int32_t> itemType);
    // Delete(itemKey, 1): a key the document does not link to raises 0x800403F4.
    void remove(const com::Variant& itemKey, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    // The members the bridges reach (calderitemsedits.cpp). Add and Delete are stored at once,
    // so Save has nothing to store; Revert reads the list again.
    com::Variant enumerator();
    void revert() { reload(); }
    void save() {}

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();
    void reload();
    void requireChangeRight(const char* member) const;
    const CalderItemRow* find(const QString& itemKey) const;

    com::Ptr<Project> m_project;
    int32_t m_documentKey;
    int32_t m_docTypeKey;
    std::vector<CalderItemRow> m_rows;
};

}  // namespace repository
