#pragma once

// Requirements the user deleted in a returned document: what is left of
// their markup goes, their children are handled by ChildReqsDelOption (0
// their markup removed too, 2 kept and listed to become root requirements),
// and the names the processing deletes in the repository are collected.

#include "applicationstate.h"

namespace vlwebdoc {

class RequirementDeletion {
public:
    // Raises 20261.
    static com::Variant deleteRequirements(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& wordDocument);
    // Appends the bookmark names of the parent's descendants (the parent
    // itself left out by its key). Raises 20262 with the cause appended.
    static com::Variant buildChildBMNames(ApplicationState& state, const ObjectPtr& names, const ObjectPtr& parent);
    // The name bookmark's text, or else the text bookmark's markup.
    static void removeReqBookmark(ApplicationState& state, const QString& name, const ObjectPtr& bookmarks);
    // Tag, postfix characters and style off the text, which stays; the bookmark goes.
    static void removeReqMarkup(ApplicationState& state, const ObjectPtr& bookmark);
    // The shown tag replaced by the requirement's current tag.
    static void replaceBookmarkTag(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& document);
};

}  // namespace vlwebdoc
