#pragma once

#include "dialogobject.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vldiscussiongui {

class FrmDiscussFilter;

// DiscussionFilter: the dialog object of the discussion filter window. It keeps the discussion
// query text in its protected form (AND markers inside values) and its plain form, and the
// description of the filter in force. Setting a query parses it back into the window's
// controls and describes it. Show waits while the window is visible and unloads it afterwards;
// the next use of the window loads it again with its design-time settings.
class DiscussionFilter final : public DialogObject<DiscussionFilter> {
public:
    static constexpr const char16_t* kClassName = u"VlDiscussionGUI.DiscussionFilter";

    DiscussionFilter();
    ~DiscussionFilter() override;

    // _DiscussionFilter.
    com::Ptr<com::Dispatchable> projectGet() const { return projectObject(); }
    // Keeps the query as given (protected form) and its plain form, describes it and sets the
    // window's controls from it.
    void setQueryString(const QString& query);
    // The plain form, for Project::GetDiscussions.
    QString queryString() const { return m_plainQuery; }
    // The protected form, as last given to setQueryString.
    QString queryStringNoAnd() const { return m_protectedQuery; }
    QString filterDescription() const { return m_description; }
    void setFilterDescription(const QString& description) { m_description = description; }
    QString queryToParse() const { return m_queryToParse; }
    void setQueryToParse(const QString& query) { m_queryToParse = query; }

    // Inside the component.
    // The friend Project set: stores the project and, when it is not Nothing, fills the
    // window's user list (once) and its priority, status and read-status lists.
    void setProjectFriend(dialogs::LateBound project);
    // The filter window, loaded again when it was unloaded.
    FrmDiscussFilter& filterForm() const;
    int32_t userKey() const { return m_userKey; }
    void setUserKey(int32_t key) { m_userKey = key; }
    // The description of a query text (resource text 1001 for none); sets the window's
    // controls from its clauses on the way. Markers stay as they are.
    QString buildFilterDescription(const QString& query);
    // One clause's phrase (", " ended) and the controls it stands for.
    QString buildPhrase(const QString& clause);
    static QString removePercent(const QString& value);
    void populateUserList();
    void populateFilterLists();

    static const com::DispatchTable& dispatchTable();

protected:
    ui::Form& window() const override;
    void ownShow(bool onTop) override;

private:
    QString buildPhraseOrThrow(const QString& clause);

    QString m_plainQuery;
    QString m_protectedQuery;
    QString m_description;
    QString m_queryToParse;
    int32_t m_userKey = 0;
    mutable std::unique_ptr<FrmDiscussFilter> m_form;
};

}  // namespace vldiscussiongui
