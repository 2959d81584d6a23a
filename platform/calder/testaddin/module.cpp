#include "testaddin.h"

#include "com/module.h"

COM_MODULE(CalderTestAddin,
    COM_CLASS("CalderTest.Addin", caldertest::TestAddin, caldertest::kClsidTestAddin, "Add-in for the modeller's tests"))
