/*
 * Registers the command and recordset classes under the ProgIDs by which callers create them.
 */
#include "data/classids.h"
#include "data/command.h"
#include "data/recordset.h"

#include "com/module.h"

COM_MODULE(AdoData,
    COM_CLASS("ADODB.Command", data::Command, data::kClsidCommand, "Command"),
    COM_CLASS("ADODB.Recordset", data::Recordset, data::kClsidRecordset, "Recordset"))
