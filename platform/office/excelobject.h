#pragma once

// The base of every automation class of the spreadsheet: each late-bound call
// is checked against the application first (462 after Quit or once the fault
// plan closed it).

#include "office/excelmodel.h"
#include "office/sessionobject.h"

namespace office {

template <class T>
class ExcelObject : public SessionObject<T, ExcelSession> {
protected:
    using SessionObject<T, ExcelSession>::SessionObject;
};

}  // namespace office
