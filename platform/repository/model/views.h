#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/collectioncursor.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/relatedprojectcontext.h"
#include "repository/model/view.h"

#include <vector>

namespace repository {

class Application;
class Project;

// Veltra40.Views: the saved views the session's user sees, in key order (two statements: the
// views with their queries, the related projects they may run on).
class Views final : public ModelObject<Views, IViews>, public CursorMembers<Views> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Views";
    static constexpr int32_t kClassId = 18;

    explicit Views(com::Ptr<Project> project);

    int32_t count() const { return int32_t(m_rows.size()); }
    // Item(x, k): k 1 key (number or text), 2 position from 1, 3 name, 7 GUID; Nothing when
    // absent. A view whose query runs on a related project that is not open raises 0x80040488.
    com::Ptr<View> item(const com::Variant& value, int32_t kind);
    bool isInKeyset(int32_t viewKey) const;
    // The views whose queries can run: one on a related project that is not open is left out.
    com::SafeArray newEnum();

    // The members the bridges reach (viewsedits.cpp): a cursor over the list, Add(name, type,
    // description, visibility, primary query text, primary type key, property string, secondary
    // query text, reason, secondary type key) storing a new view with its queries at once (the
    // in-out values are handed back as stored), Insert(view) a copy of one of the project's
    // views answering its key, Delete(x, k) the view Item(x, k) names (0x800403F4
    // when none). Nothing is held unsaved: IsModified is False, Save stores nothing, Revert
    // reads the list again.
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    com::Ptr<View> itemCurrent();
    int32_t currentKey() const;
    bool isModified() const { return false; }
    void save() {}
    void revert(bool);
    com::Variant enumerator();
    com::Ptr<View> add(const QString& name, int32_t viewType, const QString& description, int32_t visibility,
                       const QString& primaryQuery, int32_t primaryReqTypeKey, QString& propertyString, QString& secondaryQuery,
                       QString& reason, int32_t& secondaryReqTypeKey);
    com::Variant insert(const com::Ptr<View>& view);
    void remove(const com::Variant& value, int32_t kind);

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    bool needsClosedProject(const ViewRow& row) const;

    com::Ptr<Project> m_project;
    std::vector<ViewRow> m_rows;
    std::vector<RelatedContextRow> m_contexts;
};

}  // namespace repository
