/*
 * Binds the shape's one readable member, its anchor, to the name used by dispatch.
 */
#include "office/wordshape.h"


namespace office {

const com::DispatchTable& WordShape::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordShape>(QStringLiteral("Shape")).get("Anchor", &WordShape::anchor);
    return table;
}

}  // namespace office
