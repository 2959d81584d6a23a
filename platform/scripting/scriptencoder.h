#pragma once

#include "com/dispatch.h"
#include "scripting/interfaces.h"

namespace scripting {

// The script encoder: its one member raises E_NOTIMPL (no encoded form is defined).
class ScriptEncoder final : public com::AutomationObject<ScriptEncoder, IScriptEncoder> {
public:
    [[noreturn]] QString encodeScriptFile(const QString& extension, const QString& script, int32_t flags,
                                          const QString& defaultLanguage) const;
    static const com::DispatchTable& dispatchTable();
};

}  // namespace scripting
