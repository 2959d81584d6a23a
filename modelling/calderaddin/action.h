#pragma once

#include "modelling/shared/keyedlist.h"

#include <QString>

#include <cstdint>

namespace calderaddin {

// Object types of a pending action.
inline constexpr int32_t kActionTypeRequirement = 0;
inline constexpr int32_t kActionTypeDocument = 1;
inline constexpr int32_t kActionTypeCancelled = 9;

// Action codes: what the save and close processing work off.
inline constexpr int32_t kActionCreated = 0;      // a newly created requirement or document was linked
inline constexpr int32_t kActionRemoved = 1;      // a link was removed
inline constexpr int32_t kActionAssociated = 2;   // an existing requirement or document was linked
inline constexpr int32_t kActionTextChanged = 3;  // a requirement's text became the use case's name
inline constexpr int32_t kActionCancelled = 9;

// One pending link action. Its code is `ActionCode` (a member cannot share its class's name).
struct Action {
    QString ProjectPath;
    QString Guid;
    int32_t ActionType = kActionTypeRequirement;
    int32_t ActionCode = kActionCreated;
    QString UseCaseID;
    // A link made before the model's first save whose back link that save could not write: it is
    // written at a later save.
    bool awaitsBackLink = false;
};

// The pending actions in the order recorded.
class Actions : public modelling::KeyedList<Action> {
public:
    Action& Add(int32_t action, int32_t actionType, const QString& guid, const QString& projectPath,
                const QString& useCaseId, const QString& key = {}) {
        return modelling::KeyedList<Action>::Add(Action{projectPath, guid, actionType, action, useCaseId}, key);
    }
};

}  // namespace calderaddin
