/*
 * Registers ExcelApplication as the class behind the name "Excel.Application".
 */
#include "office/excelapplication.h"

#include "com/module.h"

COM_MODULE(Excel,
    COM_CLASS("Excel.Application", office::ExcelApplication, office::kClsidExcelApplication, "Excel application"))
