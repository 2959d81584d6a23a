#pragma once

// Requirement bookmark names: "REQ" or "VLN" and six further characters;
// generated names are "REQ", five base-36 digits of a time counter and one of
// the document key.

#include "applicationstate.h"

#include <QDateTime>

namespace vlwebdoc {

class BookmarkNames {
public:
    // At least six characters after "REQ" or "VLN".
    static bool isRequirementBookmark(const QString& name);
    // The first "REQ" replaced by "VLN", and back.
    static QString nameBookmarkOf(const QString& textBookmark);
    static QString textBookmarkOf(const QString& nameBookmark);
    // `now` defaults to the run time's clock (vb::now).
    static QString generateBookmarkName(const ApplicationState& state, int32_t docKey, const QDateTime& now = QDateTime());
    // Narrows the range to its last character; true for the postfix character
    // or the end-of-cell mark; false on any failure.
    static bool isLastCharTabelBoundaryOrReqPostfix(const ApplicationState& state, const ObjectPtr& range);

    static QString base36Digit(int value);
    static QString zeroPadReversed(const QString& text);
};

}  // namespace vlwebdoc
