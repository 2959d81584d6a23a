#pragma once

#include <QString>

#include <cstdint>

namespace calderaddin {

struct AddinContext;

// The processor of model events and of the desktop application's use-case requests. So far its
// state; the processing members follow the model side.
class AddinEventController {
public:
    explicit AddinEventController(AddinContext& context) : m_context(context) {}

    // True: the next ProcessOnModifiedModElem only sets it back to False (the add-in's own rename).
    bool m_bDontProcessModElement = false;
    // The text the name-conflict resolution hands back.
    QString m_sUseCaseName;
    int32_t ClassDebugID() const { return 0; }
    // True after a successful save until a cancel; while True a close undoes nothing.
    bool modelSaved() const { return m_bModelSaved; }
    void setModelSaved(bool saved) { m_bModelSaved = saved; }

private:
    [[maybe_unused]] AddinContext& m_context;
    bool m_bModelSaved = false;
};

}  // namespace calderaddin
