#pragma once

#include "discussionwindow.h"

#include "utilities/latebound.h"

namespace vldiscussiongui {

// What the Discussions window offers the windows it opens: the response window replies to the
// item of its current row and hands the new response back, the properties window hands back the
// discussion it created. Rows and the current row belong to each window object, so that two
// Discussions windows never act on each other's rows.
class DiscussionListWindow : public DiscussionWindow {
    Q_OBJECT
public:
    using DiscussionWindow::DiscussionWindow;
    ~DiscussionListWindow() override;

    // The 0-based index of the current row; -1 for none.
    virtual int currentRow() const = 0;
    // The discussion or response a row shows; Nothing for a row that does not exist.
    virtual dialogs::LateBound rowItem(int row) const = 0;
    // Inserts a response just created under the row replied to.
    virtual void displayNewResponse(int parentRow, const dialogs::LateBound& response) = 0;
    // Lists a discussion just created.
    virtual void addDiscussion(const dialogs::LateBound& discussion) = 0;
};

}  // namespace vldiscussiongui
