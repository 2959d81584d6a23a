#pragma once

// Repository changes from the bookmarks of a returned document: a new
// requirement created from a bookmark no requirement owns (its bookmark
// recreated under a generated name, its tag written in front), the text,
// position and flags of an existing one, and a changed name.

#include "applicationstate.h"

namespace vlwebdoc {

class RequirementChanges {
public:
    // Raises 20260; a failure after the requirement's Save leaves it stored.
    static bool createRequirement(ApplicationState& state, int32_t position, const ObjectPtr& bookmark, const ObjectPtr& document,
                                  const ObjectPtr& wordDocument);
    // The bookmark over the same text under a new name, with the postfix
    // character; failures pass to the caller.
    static ObjectPtr recreateBookMark(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& document,
                                      const ObjectPtr& wordDocument);
    // Both raise 20232; a bookmark no requirement has is no failure.
    static bool updateReqInDB(ApplicationState& state, const QString& name, int32_t docKey, int32_t position, const ObjectPtr& wordDocument,
                              const ObjectPtr& bookmark);
    static bool updateReqNameInDB(ApplicationState& state, const QString& name, int32_t docKey);

    // The requirement of bookmark `name` in the document, or none.
    static ObjectPtr requirementOfBookmark(const ObjectPtr& project, const QString& name, int32_t docKey);
    // The same as m_oDocReqs holds it (its Save stores what changes), or none.
    static ObjectPtr heldRequirement(const ApplicationState& state, const QString& name, int32_t docKey);
    // Finds `text` in the range; on a hit the found text and the blank after it.
    static bool findWithBlank(const ObjectPtr& range, const QString& text);
};

}  // namespace vlwebdoc
