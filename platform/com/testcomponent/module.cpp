/*
 * Exposes Calculator from this module by program name and class ID.
 */
#include "calculator.h"

#include "com/module.h"

COM_MODULE(VlComTestComponent,
    COM_CLASS("VlComTest.Calculator", comtest::Calculator, comtest::kClsidCalculator, "Calculator for tests"))
