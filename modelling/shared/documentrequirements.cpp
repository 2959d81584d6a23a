/*
 * Walks the requirements of a document and picks those whose item-id value is empty. The walk
 * hands each requirement to a callback that says whether to go on: the yes-or-no question stops at
 * the first hit, the listing runs to the end. Repository errors are caught in these two and become
 * False.
 */
#include "documentrequirements.h"

#include "backlinkattrs.h"

#include "com/error.h"
#include "ui/listbox.h"

#include <functional>

namespace modelling::backlink {

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr int32_t kRequirementsOfDocument = 10;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;
constexpr int32_t kRequirementByPosition = 3;
constexpr int32_t kTagWithPrefix = 2;

// Calls `visit` with each requirement of the document until it answers False.
void forEachRequirement(const com::LateBound& document, const std::function<bool(const com::LateBound&)>& visit) {
    const com::LateBound requirements =
        document.object("Project").object("GetRequirements", document.get("Key").toLong(), kRequirementsOfDocument,
                                          kLookupWeight, 0, kPageSize, kResultMode);
    const int32_t count = requirements.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        if (!visit(requirements.object("Item", i, kRequirementByPosition)))
            return;
}

}  // namespace

bool isMapped(const com::LateBound& requirement) {
    // Refreshes the requirement on each call, so testing a whole document costs at least one
    // refresh per requirement.
    return !read(requirement, kItemId, kRefreshAll).isEmpty();
}

bool anyUnmapped(const com::LateBound& document) {
    if (!document)
        return false;
    bool unmapped = false;
    try {
        forEachRequirement(document, [&](const com::LateBound& requirement) {
            // Holds the result for the latest requirement; the walk stops as soon as it is True,
            // so a later mapped one can't reset it.
            unmapped = !isMapped(requirement);
            return !unmapped;
        });
    } catch (const com::Error&) {
        return false;
    }
    return unmapped;
}

bool forEachUnmapped(const com::LateBound& document, const std::function<void(const QString&, int32_t)>& add) {
    if (!document)
        return false;
    try {
        forEachRequirement(document, [&](const com::LateBound& requirement) {
            // A tag "UC3" with the text "Log on" gives the entry "UC3: Log on".
            if (!isMapped(requirement))
                add(requirement.get("Tag", kTagWithPrefix).toString() + QStringLiteral(": ") +
                        requirement.get("Text").toString(),
                    requirement.get("Key").toLong());
            return true;
        });
        return true;
    } catch (const com::Error&) {
        // A com::Error raised by `add` itself also ends up here.
        return false;
    }
}

bool listUnmapped(const com::LateBound& document, ui::ListBox& list) {
    return forEachUnmapped(document, [&](const QString& entry, int32_t key) {
        list.addItem(entry);
        // newIndex has to be read right after addItem, while it still refers to the entry just
        // added.
        list.setItemData(list.newIndex(), key);
    });
}

}  // namespace modelling::backlink
