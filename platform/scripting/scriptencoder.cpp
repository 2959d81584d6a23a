/*
 * Keeps the encoder visible to late-bound callers while its single method raises E_NOTIMPL
 * whatever the arguments.
 */
#include "scripting/scriptencoder.h"

#include "com/error.h"
#include "com/hresult.h"

namespace scripting {

// The parameters stay unnamed because none is read; callers must expect the error.
QString ScriptEncoder::encodeScriptFile(const QString&, const QString&, int32_t, const QString&) const {
    throw com::Error(com::E_NOTIMPL, QStringLiteral("Scripting.Encoder"), {});
}

const com::DispatchTable& ScriptEncoder::dispatchTable() {
    static const auto table = com::DispatchTable::of<ScriptEncoder>(QStringLiteral("Encoder"))
        .method("EncodeScriptFile", &ScriptEncoder::encodeScriptFile);
    return table;
}

}  // namespace scripting
