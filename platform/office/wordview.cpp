/*
 * Maps the one view setting to dispatch, with get and let under the same name so scripts can read
 * and assign it.
 */
#include "office/wordview.h"

namespace office {

const com::DispatchTable& WordView::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordView>(QStringLiteral("View"))
        .get("ShowHiddenText", &WordView::showHiddenText)
        .let("ShowHiddenText", &WordView::setShowHiddenText);
    return table;
}

}  // namespace office
