#pragma once

#include "discussionfixture.h"
#include "discussionviews.h"
#include "frmdiscussmain.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace vldiscussiongui::testing {

// What the Discussions window tests share: windows opened as the broker opens them, a thread of
// nested responses, and clicks on the parts of a list row.
class ListWindowTest : public DiscussionTest {
protected:
    void TearDown() override;

    struct Window {
        com::Ptr<Application> application;
        com::Ptr<DiscussionViews> views;
        FrmDiscussMain* form = nullptr;
        FrmDiscussMain& operator*() const { return *form; }
        FrmDiscussMain* operator->() const { return form; }
    };
    // DisplayViews(project, 1, 2, Nothing, query) on a new Application: the window is shown.
    Window open(const QString& login, const QString& query = QString(), bool readOnly = false);
    // The query of the discussions whose subjects begin with "Thread".
    static QString threadQuery();

    // A discussion "Thread <n>" by `author` with three responses, written by other users:
    //   Thread n
    //     RE: first (bob)          <- its own response:  RE: nested (carol)
    //     RE: second (carol)
    struct Thread {
        int32_t discussion = 0;
        int32_t first = 0;
        int32_t nested = 0;
        int32_t second = 0;
    };
    Thread createThread(int n, const QString& author = QStringLiteral("ann"), int32_t priority = 2, bool closed = false);
    // The same with the discussion's participants, links and restriction from `draft`.
    Thread createThread(int n, SampleDiscussions::NewDiscussion draft);
    // The response `login` writes to the message `parentKey` of the discussion.
    int32_t reply(const QString& login, int32_t discussionKey, int32_t parentKey, const QString& subject);
    void markRead(const QString& login, int32_t discussionKey, int32_t messageKey, bool read);
    // The discussion, or one of its responses, as `login` sees it.
    dialogs::LateBound message(const QString& login, int32_t discussionKey, int32_t messageKey);

    // The rows as "<indent blanks><mark><text>" with the mark "+" collapsed, "-" expanded, " " none.
    static QStringList listed(const FrmDiscussMain& form);
    // The enabled ones among the named buttons and menu entries.
    static QStringList enabledCommands(const FrmDiscussMain& form, const QStringList& names);
    static std::vector<int> pictures(const FrmDiscussMain& form);
    // Clicks a row's label, or its thread mark (Ctrl adds to the selection).
    void clickRow(FrmDiscussMain& form, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickMark(FrmDiscussMain& form, int row);
    void doubleClickRow(FrmDiscussMain& form, int row);
    void rightClickRow(FrmDiscussMain& form, int row);

private:
    QPoint labelPoint(const FrmDiscussMain& form, int row) const;
};

}  // namespace vldiscussiongui::testing
