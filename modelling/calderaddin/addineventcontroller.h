#pragma once

#include "calderobject.h"

#include "com/latebound.h"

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
    // Whether the use case's name and the requirement's text may be brought together: False with
    // message 1113 for a document-based requirement whose text may not change in its document. The
    // agreeing window (frmResolveName) comes with the model side; until then nothing is agreed
    // and the answer is False.
    bool ProcessUseCaseNameConflict(const com::LateBound& oRequirement, const CalderObject& oUseCase,
                                    const QString& sProjectPath, bool bDontUpdateReq, QString& sUpdatedText);
    // True after a successful save until a cancel; while True a close undoes nothing.
    bool modelSaved() const { return m_bModelSaved; }
    void setModelSaved(bool saved) { m_bModelSaved = saved; }

private:
    AddinContext& m_context;
    bool m_bModelSaved = false;
};

}  // namespace calderaddin
