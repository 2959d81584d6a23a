#pragma once

#include "com/dispatch.h"

#include <QString>

// The checks of a new tracker logon.
namespace refresh::reader::dovrelutil {

// True for compatible code pages. Otherwise the message (texts 22034 to 22040)
// goes to an information box titled 22041 when `interactive`, else to
// `logFile` (when one is named), and the answer is false.
bool checkDVCodePage(const com::Ptr<com::Dispatchable>& session, bool interactive, const QString& logFile);

// False when an enabled "Repository" package is below revision 1 or a "Veltra"
// package below 1.6; a revision without a point reads as 0.0.
bool testDVDatabaseCompliance(const com::Ptr<com::Dispatchable>& session);

}  // namespace refresh::reader::dovrelutil
