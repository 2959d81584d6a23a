#pragma once

#include "utilities/dialogutilities.h"

#include "com/variant.h"

#include <QStringList>

namespace vlrequirementgui {

// What every object and window of the component shares: its window utilities
// with the resource object the latest Application bound, and its help viewer.
dialogs::DialogUtilities& component();

// The text of a resource id of the component's library.
QString resourceText(int32_t id);
QString resourceText(int32_t id, const QStringList& values);

// The format texts (in the run time's Format language) of the outside
// general utilities for dates and for times; the object is made on first use.
QString dateFormat();
QString timeFormat();
// A date, or a text holding one, written with those formats.
QString formatDate(const com::Variant& value);
QString formatTime(const com::Variant& value);

// The screen's mouse pointer: the hourglass for long work, then the default.
void setBusy(bool busy);

}  // namespace vlrequirementgui
