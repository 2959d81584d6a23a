/*
 * Keeps the selection as two offsets in the shared session and turns them into a range of the
 * active document when the range, fields or font are asked for. WordSelection objects of one
 * session therefore all show the same span. The setters keep the start at or below the end and
 * neither below 0.
 */
#include "office/wordselection.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordfields.h"
#include "office/wordfont.h"
#include "office/wordrange.h"

namespace office {

// Builds the range from the offsets as they are now, so a range handed out earlier is not moved by
// later changes to the selection's offsets.
com::Ptr<WordRange> WordSelection::current() const {
    com::Ptr<WordDocument> d = session()->activeDocument();
    if (!d)
        raiseWordError(4248, QStringLiteral("This command is not available because no document is open."));
    return d->range({session()->selectionStart, session()->selectionEnd});
}

void WordSelection::setStart(int32_t start) {
    // Called only for its error: with no document open it raises 4248 before either offset
    // changes.
    current();
    session()->selectionStart = std::max(0, start);
    // A start beyond the end takes the end with it: 5..8 with a new start of 12 becomes 12..12.
    session()->selectionEnd = std::max(session()->selectionEnd, session()->selectionStart);
}

void WordSelection::setEnd(int32_t end) {
    current();
    session()->selectionEnd = std::max(0, end);
    // An end before the start pulls the start back: 5..8 with a new end of 3 becomes 3..3.
    session()->selectionStart = std::min(session()->selectionStart, session()->selectionEnd);
}

void WordSelection::wholeStory() {
    com::Ptr<WordRange> r = current();
    session()->selectionStart = 0;
    session()->selectionEnd = r->document().model().length();
}

com::Ptr<com::Dispatchable> WordSelection::range() const { return current(); }

com::Ptr<com::Dispatchable> WordSelection::fields() const { return com::makeObject<WordFields>(current()); }

com::Ptr<com::Dispatchable> WordSelection::font() const { return com::makeObject<WordFont>(current()); }

const com::DispatchTable& WordSelection::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordSelection>(QStringLiteral("Selection"))
        .get("Start", &WordSelection::start)
        .let("Start", &WordSelection::setStart)
        .get("End", &WordSelection::end)
        .let("End", &WordSelection::setEnd)
        .get("Range", &WordSelection::range)
        .method("WholeStory", &WordSelection::wholeStory)
        .get("Fields", &WordSelection::fields)
        .get("Font", &WordSelection::font);
    return table;
}

}  // namespace office
