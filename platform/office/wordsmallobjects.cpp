/*
 * Implements the objects that hang off the application, nearly all of them as views of the shared
 * session rather than holders of state. Opening or adding a document puts it last in the session's
 * list, which makes it the active one, and resets the selection offsets. The selection then builds
 * its ranges from that document and those offsets. Each class also has a table, built once on
 * first use, that maps member names to methods.
 */
#include "office/wordsmallobjects.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordfields.h"
#include "office/wordfont.h"
#include "office/wordrange.h"

namespace office {

namespace {
// Treats an argument left out and one passed with an empty value alike.
bool given(const com::Variant& v) { return !v.isMissing() && !v.value().isEmpty(); }
}  // namespace

com::Ptr<com::Dispatchable> WordDocuments::open(const QString& fileName, const com::Variant&, const com::Variant&,
                                                const com::Variant&) {
    // Comes before any change to the session: if opening raises, the list, the active document and
    // the selection stay as they were.
    com::Ptr<WordDocument> document = WordDocument::open(session(), fileName);
    session()->documents.push_back(document);
    // The offsets belong to the session, not to a document, so those of the previously active
    // document must not carry over to this one.
    session()->selectionStart = session()->selectionEnd = 0;
    return document;
}

com::Ptr<com::Dispatchable> WordDocuments::add(const com::Variant& templatePath, const com::Variant&, const com::Variant&,
                                               const com::Variant&) {
    // Without a given template, a null QString is passed on. The other three arguments are
    // accepted but have no effect.
    com::Ptr<WordDocument> document = WordDocument::create(session(), given(templatePath) ? templatePath.toString() : QString());
    session()->documents.push_back(document);
    session()->selectionStart = session()->selectionEnd = 0;
    return document;
}

com::Ptr<com::Dispatchable> WordDocuments::item(int32_t index) const {
    const auto& list = session()->documents;
    // Indexes run from 1: with three documents open, 1 to 3 are valid, 3 is the active one, and 0
    // or 4 raises. The test must come before the subtraction, since index 0 would turn into a huge
    // size_t.
    if (index < 1 || index > int32_t(list.size()))
        raiseWordError(kErrNoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    return list[size_t(index - 1)];
}

const com::DispatchTable& WordDocuments::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordDocuments>(QStringLiteral("Documents"))
        .method("Item", &WordDocuments::item, com::kDispIdValue)
        .method("Open", &WordDocuments::open)
        .method("Add", &WordDocuments::add)
        .get("Count", &WordDocuments::count);
    return table;
}

const com::DispatchTable& WordView::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordView>(QStringLiteral("View"))
        .get("ShowHiddenText", &WordView::showHiddenText)
        .let("ShowHiddenText", &WordView::setShowHiddenText);
    return table;
}

const com::DispatchTable& WordWindow::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordWindow>(QStringLiteral("Window")).get("View", &WordWindow::view);
    return table;
}

// The one place where offsets become a range. It raises 4248 when no document is open, so callers
// can use the result without a null test.
com::Ptr<WordRange> WordSelection::current() const {
    com::Ptr<WordDocument> d = session()->activeDocument();
    if (!d)
        raiseWordError(4248, QStringLiteral("This command is not available because no document is open."));
    return d->range({session()->selectionStart, session()->selectionEnd});
}

void WordSelection::setStart(int32_t start) {
    // The range is thrown away; the call is there to raise before the offsets change when no
    // document is open.
    current();
    // Negative positions become 0. The end is then raised if needed: 4..6 with a new start of 9
    // becomes 9..9.
    session()->selectionStart = std::max(0, start);
    session()->selectionEnd = std::max(session()->selectionEnd, session()->selectionStart);
}

void WordSelection::setEnd(int32_t end) {
    current();
    session()->selectionEnd = std::max(0, end);
    // Uses the end already clamped above: 4..6 with a new end of -2 becomes 0..0.
    session()->selectionStart = std::min(session()->selectionStart, session()->selectionEnd);
}

com::Ptr<com::Dispatchable> WordSelection::range() const { return current(); }

void WordSelection::wholeStory() {
    // Held in a local so the document reached through it stays valid while its length is read; it
    // also raises if nothing is open.
    com::Ptr<WordRange> r = current();
    session()->selectionStart = 0;
    session()->selectionEnd = r->document().model().length();
}

com::Ptr<com::Dispatchable> WordSelection::fields() const { return com::makeObject<WordFields>(current(), false); }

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

// Both members are read-only, as the values are fixed when the converter is made.
const com::DispatchTable& WordFileConverter::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFileConverter>(QStringLiteral("FileConverter"))
        .get("ClassName", &WordFileConverter::className)
        .get("SaveFormat", &WordFileConverter::saveFormat);
    return table;
}

}  // namespace office
