#pragma once

// A requirement's name bookmark ("VLN...") brought in line with its
// TableFlag: removed (bit 8 clear), its text refreshed (bits 8 and 16), or
// inserted before the text bookmark (bit 8, none yet).

#include "applicationstate.h"

namespace vlwebdoc {

class NameBookmark {
public:
    // Errors reach the caller. `changed` tells whether a bookmark was deleted,
    // refreshed or inserted.
    static void updateNameBookMarkForReq(const ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmarks, bool& changed);
    // Underline, SmallCaps and ColorIndex of a requirement type's style.
    static void applyStyle(const ObjectPtr& font, int32_t reqStyle, int32_t colorIndex);
};

}  // namespace vlwebdoc
