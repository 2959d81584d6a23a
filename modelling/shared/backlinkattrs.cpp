/*
 * Writes, reads and clears a requirement's back link through late-bound calls, and manages the
 * matching entry of a document. Writing and clearing share one path: refresh, walk the attribute
 * values, change those whose label matches, then set the flags and save. Reading skips the walk
 * and asks for one value by its label. Errors of the calls reach the caller, except in addAttrs,
 * which passes over them, and removeDocumentLink, which logs them and answers False.
 */
#include "backlinkattrs.h"

#include "addinlog.h"

#include "com/error.h"

#include <functional>

namespace modelling::backlink {

namespace {

// Passed to Item of AttrValues, while kAttrByPosition goes to Item of Attrs; the two collections
// take different numbers for a lookup by position.
constexpr int32_t kValueByPosition = 2;
constexpr int32_t kAttrByPosition = 3;
constexpr int32_t kValueByLabel = 4;
constexpr int32_t kRefreshAttributes = 4;
constexpr int32_t kTextDataType = 1;
constexpr int32_t kCalderItemKind = 1;

// Calls `visit` with every attribute value and its label; False when there are no values.
bool forEachValue(const com::LateBound& requirement, const std::function<void(const com::LateBound&, const QString&)>& visit) {
    const com::LateBound values = requirement.object("AttrValues");
    if (!values)
        return false;
    const int32_t count = values.get("Count").toLong();
    // Positions run from 1 to count inclusive, as in the repository's other collections here.
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound value = values.object("Item", i, kValueByPosition);
        visit(value, value.get("Label").toString());
    }
    return true;
}

// Changes just the two bits and keeps the rest. With TableFlag 1, linking gives 1 | 8 | 4 = 13;
// clearing that gives 13 & ~8 = 5, and bit 4 stays set. Save comes last, so that it covers the
// texts set before as well as the flags.
void saveWithFlags(const com::LateBound& requirement, bool linked) {
    int32_t flags = requirement.get("TableFlag").toLong();
    flags = linked ? (flags | kLinkedFlag) : (flags & ~kLinkedFlag);
    requirement.let("TableFlag", flags | kChangedFlag);
    requirement.call("Save");
}

}  // namespace

bool isLabel(const QString& label, const char* wanted) {
    return label.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

bool isBackLinkLabel(const QString& label) {
    for (const char* wanted : kLabels)
        if (isLabel(label, wanted))
            return true;
    return false;
}

QString read(const com::LateBound& requirement, const char* label, int32_t refresh) {
    requirement.call("Refresh", refresh);
    // The first value of the type's attributes with the label, letter case ignored, looked up at
    // once: one call where a walk asks each value for its label (each a round trip from a peer).
    const com::LateBound value = requirement.object("AttrValue", QString::fromLatin1(label), kValueByLabel);
    // A missing value and an empty one both read as "", so callers can't tell them apart.
    return value ? value.get("Text").toString() : QString();
}

bool write(const com::LateBound& requirement, const QString& itemId, const QString& modelPath, const QString& type,
           Reading reading) {
    // Tested before any call, so an empty id leaves the requirement neither refreshed nor saved.
    if (itemId.isEmpty())
        return false;
    if (reading == Reading::Refresh)
        requirement.call("Refresh", kRefreshAttributes);
    const bool any = forEachValue(requirement, [&](const com::LateBound& value, const QString& label) {
        // Values with other labels are passed over, so the requirement's own attributes keep their
        // text.
        if (isLabel(label, kItemId))
            value.let("Text", itemId);
        else if (isLabel(label, kModelPath))
            value.let("Text", modelPath);
        else if (isLabel(label, kType))
            value.let("Text", type);
    });
    // Without values nothing was changed, so TableFlag is left alone and nothing is saved.
    if (!any)
        return false;
    saveWithFlags(requirement, true);
    return true;
}

bool clear(const com::LateBound& requirement, int32_t refresh) {
    requirement.call("Refresh", refresh);
    const bool any = forEachValue(requirement, [](const com::LateBound& value, const QString& label) {
        if (isBackLinkLabel(label))
            value.let("Text", QString());
    });
    if (!any)
        return false;
    saveWithFlags(requirement, false);
    return true;
}

bool typeHasAttrs(const com::LateBound& reqType) {
    const com::LateBound attrs = reqType.object("Attrs");
    const int32_t count = attrs.get("Count").toLong();
    int found = 0;
    // The count goes up just on a matching label, because && evaluates ++found last; the third
    // match ends the walk, and two matches give False.
    for (int32_t i = 1; i <= count; ++i)
        if (isBackLinkLabel(attrs.object("Item", i, kAttrByPosition).get("Label").toString()) && ++found > 2)
            return true;
    return false;
}

void addAttrs(const com::LateBound& reqType) {
    const com::LateBound attrs = reqType.object("Attrs");
    for (const char* label : kLabels) {
        // The try sits inside the loop so that a refusal of one label does not keep the next from
        // being added.
        try {
            attrs.object("Add", QString::fromLatin1(label), -1, 0, kTextDataType, QString(), 0).let("Hidden", true);
        } catch (const com::Error&) {
            // One that exists already or is refused; the others are still added.
        }
    }
}

void addDocumentLink(const com::LateBound& document, const QString& modelPath, const QString& elementId) {
    // Save is called on the entry that Add returns, not on the document.
    document.object("CalderItems").object("Add", modelPath, elementId, kCalderItemKind).call("Save");
}

bool removeDocumentLink(const com::LateBound& document, const QString& elementId) {
    try {
        document.object("CalderItems").call("Delete", elementId, kCalderItemKind);
        return true;
    } catch (const com::Error& e) {
        logFailure(QStringLiteral("Removing the document's link to ") + elementId, e);
        return false;
    }
}

}  // namespace modelling::backlink
