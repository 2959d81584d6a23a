/*
 * Declares the ScriptingRuntime module with its three creatable classes, tying each programmatic
 * identifier to the C++ class that implements it, its class id and a readable name.
 */
#include "scripting/classids.h"
#include "scripting/dictionary.h"
#include "scripting/filesystemobject.h"
#include "scripting/scriptencoder.h"

#include "com/module.h"

COM_MODULE(ScriptingRuntime,
    COM_CLASS("Scripting.Dictionary", scripting::Dictionary, scripting::kClsidDictionary, "Dictionary"),
    COM_CLASS("Scripting.FileSystemObject", scripting::FileSystemObject, scripting::kClsidFileSystemObject, "File system object"),
    COM_CLASS("Scripting.Encoder", scripting::ScriptEncoder, scripting::kClsidScriptEncoder, "Script encoder"))
