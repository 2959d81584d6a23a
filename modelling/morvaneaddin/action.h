#pragma once

#include "modelling/shared/keyedlist.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin {

// What an action was done on (ActionElementType).
inline constexpr int32_t ElementRequirement = 1;
inline constexpr int32_t ElementDocument = 2;

// What was done (ActionKind).
inline constexpr int32_t ActionReqName = 1;
inline constexpr int32_t ActionReqText = 2;
inline constexpr int32_t ActionReqBackLink = 4;
inline constexpr int32_t ActionDocBackLink = 8;

// One association action since the model was last saved: the value and path before the first
// change and after the latest. Its code is `ActionCode` (a member cannot share its class's name).
struct Action {
    QString MorvaneElementGuid;
    int32_t MorvaneElementType = 0;
    QString VeltraElementGuid;
    QString VeltraProjectPath;
    int32_t ElementType = 0;
    int32_t ActionCode = 0;
    QString OrigValue;
    QString CurrentValue;
    QString OrigPath;
    QString CurrentPath;
};

// The action set of one model, in the order recorded.
class Actions : public modelling::KeyedList<Action> {
public:
    QString ModelGuid;

    // Element id first, then the project path; the kind is kept only when above 0.
    Action& Add(const QString& elementId, const QString& projectPath, const QString& veltraGuid, int32_t elementType,
                int32_t actionCode, const QString& origValue, const QString& value, const QString& origPath,
                const QString& path, int32_t elementKind) {
        Action action{elementId, 0, veltraGuid, projectPath, elementType, actionCode, origValue, value, origPath, path};
        if (elementKind > 0)
            action.MorvaneElementType = elementKind;
        return modelling::KeyedList<Action>::Add(std::move(action));
    }
};

}  // namespace morvaneaddin
