#pragma once

// The requirements of a document and whether their back links are written.

#include "com/latebound.h"

#include <functional>

namespace ui {
class ListBox;
}

namespace modelling::backlink {

// Whether the requirement's item-id value (read afresh) is not empty.
bool isMapped(const com::LateBound& requirement);
// Whether the document has a requirement without a back link; False without a document or when the
// repository fails.
bool anyUnmapped(const com::LateBound& document);
// Calls `add` with "tag: text" and the key of every requirement of the document without a back
// link, in the repository's order.
// False without a document or when the repository fails (what was added before stays).
bool forEachUnmapped(const com::LateBound& document, const std::function<void(const QString&, int32_t)>& add);
// Adds "tag: text" of every requirement of the document without a back link to the list, its key
// as the entry's data, in the repository's order; the list is not cleared first.
bool listUnmapped(const com::LateBound& document, ui::ListBox& list);

}  // namespace modelling::backlink
