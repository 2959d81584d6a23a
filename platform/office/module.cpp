/*
 * Registers the Word application class under the name Word.Application.
 */
#include "office/wordapplication.h"

#include "com/module.h"

COM_MODULE(VlWordApplication,
    COM_CLASS("Word.Application", office::WordApplication, office::kClsidWordApplication, "Word application"))
