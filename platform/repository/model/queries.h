#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/collectioncursor.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/query.h"

#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.Queries: the saved queries of a project in key order, read with one statement.
class Queries final : public ModelObject<Queries, IQueries>, public CursorMembers<Queries> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Queries";
    static constexpr int32_t kClassId = 19;

    explicit Queries(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key (number or text), 2 position from 1, 3 name, 7 GUID; Nothing when absent.
    com::Ptr<Query> item(const com::Variant& value, int32_t kind);
    // The saved query whose stored-form text is this one (blanks around it ignored); Nothing when none.
    com::Ptr<Query> withText(const QString& storedText);
    com::SafeArray newEnum();

    // The members the bridges reach (queriesedits.cpp): a cursor over the list, Add(name,
    // base type, description, text, form, reason) storing a new query at once (the text in form
    // 1, 2 or 3, 0 taken as 2; the text and form are handed back in the stored form 2), Delete(x,
    // k) the query Item(x, k) names (0x800403F4 when none). Nothing is held unsaved: IsModified
    // is False, Save stores nothing, Revert reads the list again.
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isInKeyset(int32_t key) const;
    com::Ptr<Query> itemCurrent();
    int32_t currentKey() const;
    bool isModified() const { return false; }
    void save() {}
    void revert(bool);
    com::Variant enumerator();
    com::Ptr<Query> add(const QString& name, int32_t baseType, const QString& description, QString& text, int32_t& form,
                        const QString& reason);
    void remove(const com::Variant& value, int32_t kind);

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    std::vector<QueryRow> m_rows;
};

}  // namespace repository
