#pragma once

#include "utilities/latebound.h"

#include <QString>

namespace vldiscussiongui {

// The texts of the entries of the component's lists (each entry keeps its key as item data).
// A user: the name, followed by " (", the e-mail address and ")" when the user has one.
QString userEntry(const dialogs::LateBound& user);
// A requirement: its tag in format 2, ": " and its name, or its text when the name is empty.
QString requirementEntry(const dialogs::LateBound& requirement);

}  // namespace vldiscussiongui
