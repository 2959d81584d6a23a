#pragma once

#include "utilities/latebound.h"

#include <cstdint>

namespace ui {
class ListBox;
}

namespace vldiscussiongui {

class FrmDiscussAddusers;
class FrmDiscussProperty;

// The participants tab of the properties window: the users and the groups taking part and the
// restriction to them. Users and groups are added through the picker and removed by selection;
// an existing discussion's links change at once (OK saves, Cancel reverts), a new discussion's
// lists become its participants when OK creates it. A manager (author, administrator, or anyone
// creating the discussion) may change everything; anybody else may only add himself to an open
// discussion that is not restricted, and remove his own entry.
class ParticipantsTab {
public:
    explicit ParticipantsTab(FrmDiscussProperty& form);

    // The current user's entry in the users list, unless it is there already.
    void addCurrentUser();
    // The Add buttons from the list sizes and the user's rights.
    void evaluateAddButtons();
    // The restriction box: unchecked and off when nobody takes part; for an existing discussion
    // on for its author (when a participant) and for administrators.
    void determineRestrictEnable();
    bool userParticipantExists(int32_t userKey) const;
    // The project's users outside the "<Deleted Users>" group (and outside no group).
    int activeUserCount() const;
    // Key collections for the creation of a new discussion (Nothing after a reported failure).
    dialogs::LateBound discussionUsers() const;
    dialogs::LateBound discussionGroups() const;
    // 1 restricted to participants (box checked), 2 open.
    int32_t restriction() const;

private:
    void addUsers();
    void addGroups();
    void removeUsers();
    void removeGroups();
    void userListClicked();
    void groupListClicked();
    void restrictClicked();
    // Opens the picker; true when it was confirmed and its entries were copied.
    void pick(bool users);
    void copyPicked(const FrmDiscussAddusers& picker, bool users);
    // Deletes the links of the selected entries (existing discussions) and removes them from the
    // list, by position; false when nothing was selected.
    bool removeSelected(ui::ListBox& list, const char* linksName);
    bool manages() const;
    int32_t groupCount() const;

    FrmDiscussProperty& m_form;
    bool m_ownEntrySelected = false;
};

// A new object-model collection (Project.NewVeltraCollection) of the list's item data, in list
// order, each key also its own collection key; Nothing when the project gives none.
dialogs::LateBound keyCollection(const dialogs::LateBound& project, const ui::ListBox& list);

}  // namespace vldiscussiongui
