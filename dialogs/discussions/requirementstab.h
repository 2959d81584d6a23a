#pragma once

#include "utilities/latebound.h"

#include <cstdint>
#include <vector>

namespace vldiscussiongui {

class FrmDiscussProperty;

// The requirements tab of the properties window: the requirements associated with the
// discussion. Add opens the requirement picker of the requirement component (through the
// object model's GUI display method) and rebuilds the list from one key query; Remove takes the
// selected entries off; Properties opens the desktop application's requirement dialog for the
// focused entry and shows its changes. An existing discussion's links change at once; a new
// discussion's list becomes its requirements when OK creates it.
class RequirementsTab {
public:
    explicit RequirementsTab(FrmDiscussProperty& form);

    // Re-reads each listed requirement and re-renders the entries whose name or text changed,
    // in place (every activation of the window).
    void refreshEntries();
    // The listed keys as a new object-model collection; Nothing after a reported failure.
    dialogs::LateBound discussionRequirements() const;

private:
    void add();
    void remove();
    void properties();
    void listClicked();
    bool mayEdit() const;
    void rebuildList(const std::vector<int32_t>& pickedKeys);
    void disableButtonsWithoutSelection();

    FrmDiscussProperty& m_form;
};

}  // namespace vldiscussiongui
