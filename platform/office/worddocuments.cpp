/*
 * Opens, creates and hands out a session's documents, which sit in one shared list in the order
 * they were added to it. A document that is newly opened or created is appended to that list and
 * the session's selection goes back to 0, so the two steps belong together.
 */
#include "office/worddocuments.h"

#include "office/documentpath.h"
#include "office/worddocument.h"
#include "office/worderrors.h"

namespace office {

namespace {
// A missing or empty variant counts as not given; add then passes an empty template path to
// create.
bool given(const com::Variant& v) { return !v.isMissing() && !v.value().isEmpty(); }
}  // namespace

com::Ptr<com::Dispatchable> WordDocuments::open(const QString& fileName, const com::Variant&, const com::Variant&,
                                                const com::Variant&) {
    // A document open here already is the one the call gives.
    for (const auto& open : session()->documents) {
        // The comparison uses documentPath(fileName), not the name as typed. A match returns at
        // once, so the list gets no second entry and the selection stays where it is.
        if (open->path() == documentPath(fileName))
            return open;
    }
    com::Ptr<WordDocument> document = WordDocument::open(session(), fileName);
    session()->documents.push_back(document);
    session()->selectionStart = session()->selectionEnd = 0;
    return document;
}

com::Ptr<com::Dispatchable> WordDocuments::add(const com::Variant& templatePath, const com::Variant&, const com::Variant&,
                                               const com::Variant&) {
    com::Ptr<WordDocument> document = WordDocument::create(session(), given(templatePath) ? templatePath.toString() : QString());
    session()->documents.push_back(document);
    session()->selectionStart = session()->selectionEnd = 0;
    return document;
}

com::Ptr<com::Dispatchable> WordDocuments::item(int32_t index) const {
    const auto& list = session()->documents;
    // With two documents, 1 and 2 give list[0] and list[1], while 0 and 3 raise 5941.
    if (index < 1 || index > int32_t(list.size()))
        raiseNoSuchMember();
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

}  // namespace office
