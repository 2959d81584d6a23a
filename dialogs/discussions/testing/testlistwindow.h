#pragma once

#include "discussionlistwindow.h"

#include <vector>

namespace vldiscussiongui::testing {

// A Discussions window for the tests of the windows it opens: rows of discussions and responses
// with a current row, and a record of what the windows handed back.
class TestListWindow final : public DiscussionListWindow {
    Q_OBJECT
public:
    TestListWindow();

    void addRow(const dialogs::LateBound& item) { m_rows.push_back(item); }
    void setCurrentRow(int row) { m_current = row; }

    int currentRow() const override { return m_current; }
    dialogs::LateBound rowItem(int row) const override;
    void displayNewResponse(int parentRow, const dialogs::LateBound& response) override;
    void addDiscussion(const dialogs::LateBound& discussion) override;

    struct NewResponse {
        int parentRow = -1;
        dialogs::LateBound response;
    };
    const std::vector<NewResponse>& newResponses() const { return m_newResponses; }
    const std::vector<dialogs::LateBound>& addedDiscussions() const { return m_added; }

private:
    std::vector<dialogs::LateBound> m_rows;
    int m_current = -1;
    std::vector<NewResponse> m_newResponses;
    std::vector<dialogs::LateBound> m_added;
};

}  // namespace vldiscussiongui::testing
