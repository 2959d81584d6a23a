/*
 * Replaces the real list window with a plain vector of rows and stores the responses and
 * discussions handed back to it, so a test can inspect them afterwards.
 */
#include "testlistwindow.h"

#include "componentresources.h"

namespace vldiscussiongui::testing {

TestListWindow::TestListWindow() : DiscussionListWindow(QStringLiteral("frmDiscussMain")) {
    setDesignSize(6000, 3000);
    setCaption(ComponentResources::text(201));
}

// A row out of range gives an empty LateBound; this includes -1, the current row before a test
// sets one.
dialogs::LateBound TestListWindow::rowItem(int row) const {
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : dialogs::LateBound();
}

void TestListWindow::displayNewResponse(int parentRow, const dialogs::LateBound& response) {
    m_newResponses.push_back({parentRow, response});
}

void TestListWindow::addDiscussion(const dialogs::LateBound& discussion) {
    m_added.push_back(discussion);
}

}  // namespace vldiscussiongui::testing
