/*
 * Turns a range into a hyperlink by filling in a field, settling the text it covers and adding it
 * to the model. Counting and item access reuse the field selection with hyperlinks only.
 */
#include "office/wordhyperlinks.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordfield.h"

namespace office {

namespace {
// Null counts as not given here, just like missing and empty, and leaves the matching part of the
// field an empty string.
bool given(const com::Variant& v) { return !v.isMissing() && !v.value().isEmpty() && !v.value().isNull(); }
}  // namespace

com::Ptr<com::Dispatchable> WordHyperlinks::add(com::Ptr<com::Dispatchable> anchor, const com::Variant& address,
                                            const com::Variant& subAddress, const com::Variant& screenTip,
                                            const com::Variant& textToDisplay, const com::Variant& target) {
    // A null anchor comes out of this cast as null too, so it raises the same error as an object
    // of another kind.
    WordRange* at = dynamic_cast<WordRange*>(anchor.get());
    if (!at)
        raiseWordError(kErrBadParameter, QStringLiteral("The anchor of a hyperlink must be a range."));
    Field f;
    f.hyperlink = true;
    f.address = given(address) ? address.toString() : QString();
    f.subAddress = given(subAddress) ? subAddress.toString() : QString();
    f.screenTip = given(screenTip) ? screenTip.toString() : QString();
    f.target = given(target) ? target.toString() : QString();
    f.code = QStringLiteral("HYPERLINK \"%1\"").arg(f.address);
    DocumentModel& model = at->document().model();
    DocumentModel::Step step(model);
    // Display text wins. Without it an anchor that has text keeps it, and an empty one takes the
    // address, or the subaddress when there is no address.
    if (given(textToDisplay) && !textToDisplay.toString().isEmpty())
        at->setText(textToDisplay.toString());
    else if (at->span().length() == 0)
        at->setText(f.address.isEmpty() ? f.subAddress : f.address);
    // Taken only now, because setText above may have changed the range; an earlier span would not
    // cover the new text.
    f.span = at->span();
    const uint64_t id = model.addField(std::move(f));
    return com::makeObject<WordField>(at->documentPtr(), id, true);
}

const com::DispatchTable& WordHyperlinks::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordHyperlinks>(QStringLiteral("Hyperlinks"))
        .get("Count", &WordHyperlinks::count)
        .method("Item", &WordHyperlinks::item, com::kDispIdValue)
        .method("Add", &WordHyperlinks::add);
    return table;
}

}  // namespace office
