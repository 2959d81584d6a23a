/*
 * Makes the outside objects that the builders work with. Dictionaries are made in process, while
 * the buffer and the ADO objects go through startService with their ProgID and library file. A
 * fault flag, read at each dictionary creation, can turn that creation into a service start error.
 */
#include "outside/services.h"

#include "builder/modmain.h"

#include "com/error.h"

namespace vlipos {

namespace {
const QString kScriptingFile = QStringLiteral("scrrun.dll");
const QString kAdoFile = QStringLiteral("msado15.dll");
}  // namespace

ServiceFaults& ServiceFaults::current() {
    // One instance per thread, so a fault switched on in one thread leaves builds on other threads
    // alone.
    thread_local ServiceFaults faults;
    return faults;
}

com::Ptr<scripting::Dictionary> createDictionary() {
    if (ServiceFaults::current().dictionaryUnavailable)
        throw com::Error(kErrServiceStart, getErrorSourceTag(QStringLiteral("VlIPOS.modMain.startService")),
                         serviceStartText(QStringLiteral("Scripting.Dictionary"), QString(), kScriptingFile, QString()));
    return com::makeObject<scripting::Dictionary>();
}

com::Ptr<scripting::Dictionary> dictionaryOf(const com::Variant& value) {
    return com::objectAs<scripting::Dictionary>(value);
}

Outside createBuffer() {
    return startService(QStringLiteral("VlGeneralServices.Buffer"), QString(), QStringLiteral("VlGeneralServices.dll"));
}

Outside createAdoCommand() {
    return startService(QStringLiteral("ADODB.Command"), QString(), kAdoFile);
}

Outside createAdoRecordset() {
    return startService(QStringLiteral("ADODB.Recordset"), QString(), kAdoFile);
}

}  // namespace vlipos
