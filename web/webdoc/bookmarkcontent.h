#pragma once

// Reading a requirement bookmark of an edited document: its tag (the leading
// hidden run up to the first blank), its text (after the tag, without the
// closing postfix characters) and whether its content holds more than plain
// text. The members move only range objects of their own.

#include "applicationstate.h"

#include <functional>

namespace vlwebdoc {

class BookmarkContent {
public:
    // Empty when the range does not begin with hidden text. Raises 20234.
    static QString requirementTag(const ApplicationState& state, const ObjectPtr& bookmark);
    // Whether requirementTag can answer a non-empty tag for which `matches`
    // holds for a bookmark whose range text is `text`, whatever of it is
    // hidden: the tag is a leading part of the text up to its first blank.
    // True when the text holds no blank. Reads no formatting, which the word
    // processor finds by a walk of the document.
    static bool tagMayBe(const QString& text, QChar postfix, const std::function<bool(const QString&)>& matches);
    // The text after the first occurrence of `tag`; the whole range when the
    // tag is not found, empty when the found text reaches past the bookmark.
    // Raises 20235.
    static QString requirementText(const ApplicationState& state, const ObjectPtr& bookmark, const QString& tag);
    // Comments, fields, footnotes, hyperlinks, inline shapes, subdocuments,
    // list paragraphs (beyond a single one), floating shapes anchored in it,
    // a table beyond one cell, or a numbered or bulleted start. Raises 20260.
    static bool hasNonTextInfo(const ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& document);
    // A table beyond a part of one cell. Raises 20260.
    static bool containsTable(const ObjectPtr& range);

    // `text` without the run of `postfix` characters at its end; the
    // character elsewhere in the text is the user's.
    static QString withoutClosingPostfix(QString text, QChar postfix);
};

}  // namespace vlwebdoc
