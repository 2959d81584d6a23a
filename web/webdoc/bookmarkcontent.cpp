/*
 * Reads requirement bookmarks through late-bound calls to the word processor. The tag is taken
 * from the hidden start of the range, the text from what follows that tag, and the content check
 * counts collections before it looks at shapes, tables and list formatting. Public members that
 * touch the document turn a failure into their own resource error, while the helpers in the
 * unnamed namespace let it pass, so that it is wrapped only once.
 */
#include "bookmarkcontent.h"

#include "errorids.h"
#include "modmain.h"

#include "vb/textfunctions.h"

#include <algorithm>

namespace vlwebdoc {

namespace {

int32_t countOf(const ObjectPtr& range, const char* collection) { return get(object(range, collection), "Count").toLong(); }

// Two cells or more count as a table. With a single cell the range must reach out of it on either
// side: for a cell at 10 to 20, a range 10 to 25 counts and 12 to 18 does not. A null range holds
// no table.
bool containsTableUnwrapped(const ObjectPtr& range) {
    if (!range || countOf(range, "Tables") <= 0)
        return false;
    const ObjectPtr cells = object(range, "Cells");
    const int32_t count = get(cells, "Count").toLong();
    if (count >= 2)
        return true;
    if (count != 1)
        return false;
    const ObjectPtr cell = object(call(cells, "Item", 1).toObject(), "Range");
    return get(range, "Start").toLong() < get(cell, "Start").toLong() || get(cell, "End").toLong() < get(range, "End").toLong();
}

// Goes by the paragraph that holds the anchor, not by the anchor's own position. For a bookmark at
// 10 to 50, a paragraph starting at 30 counts; one starting at 10 counts only if it ends by 50;
// one starting before 10 does not.
bool anchoredInside(const ObjectPtr& shape, int32_t start, int32_t end) {
    const ObjectPtr paragraph = object(call(object(object(shape, "Anchor"), "Paragraphs"), "Item", 1).toObject(), "Range");
    const int32_t pStart = get(paragraph, "Start").toLong();
    return (start < pStart && pStart < end) || (pStart == start && end >= get(paragraph, "End").toLong());
}

}  // namespace

QString BookmarkContent::requirementTag(const ApplicationState& state, const ObjectPtr& bookmark) {
    try {
        const ObjectPtr range = object(bookmark, "Range");
        const QString text = get(range, "Text").toString();
        const ObjectPtr characters = object(range, "Characters");
        const int32_t n = get(characters, "Count").toLong();
        // The characters up to the first blank hidden all together make the tag at once; the
        // walk a character at a time decides otherwise.
        const int32_t last = int32_t(std::min<qsizetype>(n, text.size()));
        const qsizetype blank = text.indexOf(u' ');
        // The blank belongs to the tested run: "SR1 The text" gives 4, so the blank must be hidden
        // too for the quick answer.
        const int32_t length = blank >= 0 && blank < last ? int32_t(blank + 1) : last;
        QString tag;
        bool whole = false;
        if (length > 0) {
            const ObjectPtr head = call(characters, "Item", 1).toObject();
            const int32_t start = get(head, "Start").toLong();
            call(head, "SetRange", start, start + length);
            const com::Variant hidden = get(object(head, "Font"), "Hidden");
            // An answer that is not a Boolean, as for a run of mixed formatting, does not count as
            // hidden and leaves the decision to the walk below.
            whole = hidden.type() == com::VarType::Boolean && hidden.toBool();
            if (whole)
                tag = text.left(length);
        }
        // Stops at the first visible character or after the first blank. With "SR" hidden and "5
        // text" visible the tag is "SR". Character i of the range is paired with text position i -
        // 1.
        for (int32_t i = 1; !whole && i <= n && i <= text.size(); ++i) {
            if (!get(object(call(characters, "Item", i).toObject(), "Font"), "Hidden").toBool())
                break;
            tag += text.at(i - 1);
            if (tag.endsWith(u' '))
                break;
        }
        tag.remove(state.postfixChar());
        state.writeTrace(QStringLiteral("Requirement tag: ") + tag);
        return vb::trim(tag);
    } catch (...) {
        // No return follows, so this relies on raiseResourceError leaving by an exception.
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.GetRequirementTag"), kErrRequirementTag,
                                    modMain::currentDescription());
    }
}

bool BookmarkContent::tagMayBe(const QString& text, QChar postfix, const std::function<bool(const QString&)>& matches) {
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return true;
    QString head;
    // Grows the leading part a character at a time, skipping postfix characters as requirementTag
    // does. For "SR12 The" it offers S, SR, SR1 and SR12, the last one again with the blank
    // trimmed off, so `matches` must bear repeated questions.
    for (qsizetype i = 0; i <= blank; ++i) {
        if (text.at(i) != postfix)
            head += text.at(i);
        const QString tag = vb::trim(head);
        if (!tag.isEmpty() && matches(tag))
            return true;
    }
    return false;
}

QString BookmarkContent::requirementText(const ApplicationState& state, const ObjectPtr& bookmark, const QString& tag) {
    try {
        const ObjectPtr whole = object(bookmark, "Range");
        const int32_t end = get(whole, "End").toLong();
        // A second range object, because a successful Find moves its range onto the match; the
        // bookmark's end was read beforehand. With a bookmark at 100 to 150 and the tag found at
        // 100 to 103, the text is read from 103 to 150.
        const ObjectPtr range = object(bookmark, "Range");
        if (call(object(range, "Find"), "Execute", tag).toBool()) {
            const int32_t foundEnd = get(range, "End").toLong();
            if (foundEnd > end)
                return QString();
            call(range, "SetRange", foundEnd, end);
        }
        // The postfix run goes before the trim, so that a blank standing in front of it is trimmed
        // as well.
        const QString text = withoutClosingPostfix(get(range, "Text").toString(), state.postfixChar());
        state.writeTrace(QStringLiteral("Requirement text: ") + text);
        return vb::trim(text);
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.GetRequirementText"), kErrRequirementText,
                                    modMain::currentDescription());
    }
}

bool BookmarkContent::hasNonTextInfo(const ApplicationState&, const ObjectPtr& bookmark, const ObjectPtr& document) {
    try {
        const ObjectPtr range = object(bookmark, "Range");
        const int32_t listParagraphs = countOf(range, "ListParagraphs");
        int32_t total = listParagraphs;
        for (const char* collection : {"Comments", "Fields", "Footnotes", "Hyperlinks", "InlineShapes", "Subdocuments"})
            total += countOf(range, collection);
        // A lone list paragraph does not decide yet, since the bookmark may cover just a part of
        // it; the list check at the end does. Together with a field the total is 2 and the answer
        // is true at once.
        if (listParagraphs == 1 && total == 1)
            total = 0;
        if (total > 0)
            return true;
        const int32_t start = get(range, "Start").toLong();
        const int32_t end = get(range, "End").toLong();
        const ObjectPtr shapes = object(document, "Shapes");
        for (int32_t i = 1; i <= get(shapes, "Count").toLong(); ++i) {
            if (anchoredInside(call(shapes, "Item", i).toObject(), start, end))
                return true;
        }
        if (containsTableUnwrapped(range))
            return true;
        const ObjectPtr listFormat = object(range, "ListFormat");
        if (!object(listFormat, "List"))
            return false;
        const QString first = get(object(call(object(range, "ListParagraphs"), "Item", 1).toObject(), "Range"), "Text").toString();
        // The bookmark must begin where its list paragraph begins, judged by text: "inner part"
        // within "Lead inner part" fails, the whole "First item" passes.
        return first.startsWith(get(range, "Text").toString()) && get(listFormat, "ListType").toLong() > 0;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.BookmarkHasNonTextInfo"), kErrNonTextInfo,
                                    modMain::currentDescription());
    }
}

bool BookmarkContent::containsTable(const ObjectPtr& range) {
    try {
        return containsTableUnwrapped(range);
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.ContainsTable"), kErrNonTextInfo, modMain::currentDescription());
    }
}

QString BookmarkContent::withoutClosingPostfix(QString text, QChar postfix) {
    while (!text.isEmpty() && text.back() == postfix)
        text.chop(1);
    return text;
}

}  // namespace vlwebdoc
