/*
 * Makes a converter's class name and save format readable by name; the table has getters only, so
 * neither can be assigned.
 */
#include "office/wordfileconverter.h"

namespace office {

const com::DispatchTable& WordFileConverter::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFileConverter>(QStringLiteral("FileConverter"))
        .get("ClassName", &WordFileConverter::className)
        .get("SaveFormat", &WordFileConverter::saveFormat);
    return table;
}

}  // namespace office
