#pragma once

// New and imported requirement documents: a document made from its type's
// outline template (the install folder's "outlines", then the secondary
// template folder), a Word file saved as a new document with the template's
// styles, and the search for and removal of requirement bookmarks in a file
// before its import. Word is closed on every path.

#include "applicationstate.h"

namespace vlwebdoc {

class DocumentCreation {
public:
    // Raises 20302.
    static bool createNewDocument(ApplicationState& state, const QString& fullPath, const ObjectPtr& docType);
    static void importDocAndApplyTemplate(ApplicationState& state, const QString& fullPath, const ObjectPtr& docType, const QString& sourceDoc,
                                          bool applyDocTypeFormat);
    // "REQ" or "VLN" and at least six characters, in both.
    static bool doesDocHasReqBookMarks(ApplicationState& state, const QString& sourceDoc);
    static bool deletReqBookMarks(ApplicationState& state, const QString& sourceDoc);
    // The outline template that exists, install candidate first; empty when none.
    static QString outlineTemplate(ApplicationState& state, const ObjectPtr& docType);
    static void applyDocTypeTemplate(ApplicationState& state, const ObjectPtr& wordDocument, const ObjectPtr& docType);
};

}  // namespace vlwebdoc
