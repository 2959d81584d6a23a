#pragma once

#include "outside/outside.h"

#include "scripting/dictionary.h"

namespace vlipos {

// Faults a test switches on for the calling thread, so that the builders' failure
// paths can be reached: never persisted.
struct ServiceFaults {
    // createDictionary fails as a service that cannot be started ("scrrun.dll").
    bool dictionaryUnavailable = false;
    // The resource service's LoadResources is not called, as when the resource library is missing.
    bool resourceLibraryMissing = false;

    static ServiceFaults& current();
};

// A keyed list: the "Scripting.Dictionary" class made in process (a build makes thousands).
com::Ptr<scripting::Dictionary> createDictionary();
// The dictionary an item holds; nullptr for anything else.
com::Ptr<scripting::Dictionary> dictionaryOf(const com::Variant& value);

// "VlGeneralServices.Buffer".
Outside createBuffer();
// "ADODB.Command" and "ADODB.Recordset".
Outside createAdoCommand();
Outside createAdoRecordset();

}  // namespace vlipos
