#pragma once

// What the requirement-link commands of AddinMenuController share: element properties, the
// messages before a command, the rights of the logged-in user and the link written on both sides.
#include "addinmenucontroller_p.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin {

struct AddinContext;

namespace menulinks {

using menucommand::Item;
using menucommand::property;
using menucommand::setProperty;

// Titles and texts several commands show.
constexpr qint32 kNoElementText = 335;
constexpr qint32 kNoStructureRightText = 833;

// The requirement's fixed lookups.
constexpr int32_t kAllAttributes = 4;
constexpr int32_t kAttributeByLabel = 4;
constexpr int32_t kSweepNew = 2;
// The requirement's tag as its type's prefix.
constexpr int32_t kTagTypePrefix = 3;
constexpr int16_t kDialogCancelled = 2;

// The project a command was given, else the one the search finds for the path and GUID (for an
// undo or redo when `undoRedo`); Nothing after the message 382-385 under the title, unless
// `silent` or the search has told the user already.
com::LateBound projectOrFound(AddinContext& context, QString& path, const QString& projectGuid,
                              const com::LateBound& given, qint32 title, bool silent = false, bool undoRedo = false);

// Whether the package holding the element (as a use case's, or as any element's) is locked; the
// message 1015/1020 under the title unless `silent`.
bool reportLocked(AddinContext& context, const Item& element, bool asUseCase, qint32 title, bool silent = false);

// Whether the project's logged-in user may change requirements of the requirement's type, and
// create requirements of the type.
bool mayWrite(AddinContext& context, const com::LateBound& project, const com::LateBound& requirement);
bool mayCreate(AddinContext& context, const com::LateBound& project, const com::LateBound& reqType);

// The requirement of that GUID with the given depth of attributes; Nothing when it is not found
// or the lookup fails.
com::LateBound requirementByGuid(const com::LateBound& project, const QString& guid, int32_t depth);

// The element id the requirement's back link holds ("" without one).
QString linkedItemId(const com::LateBound& requirement);

// The element's properties of a new link: 11, 9, 10 and 12 from the requirement.
void writeLinkProperties(AddinContext& context, const Item& element, const com::LateBound& requirement);

// The new back link recorded in the actions of the element's model.
void journalNewLink(AddinContext& context, const Item& element, const QString& projectPath,
                    const QString& requirementGuid);

}  // namespace menulinks
}  // namespace morvaneaddin
