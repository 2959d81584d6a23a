#pragma once

// The repository lookups and texts the mediator's association files share.
#include "vlmorvaneconduit/identifiers.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin::lookup {

constexpr int32_t kByKey = 1;
constexpr int32_t kByPosition = 2;
constexpr int32_t kByName = 3;
constexpr int32_t kTypeByGuid = 5;
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kDropAll = 12;
constexpr int32_t kTagWithPrefix = 2;
constexpr int32_t kTagForMessages = 256;
// The kind CreateReqBackLink is given for a use case (ItemKind).
constexpr int32_t kUseCaseKind = 14;
// A new requirement's name is at most this long.
constexpr int kRequirementNameLength = 128;

inline const QString kLineBreak = QStringLiteral("\r\n");

// Texts of the association messages.
constexpr qint32 kNoRequirementText = 620;
constexpr qint32 kLinkedElsewhereText = 676;
constexpr qint32 kLinkAnywayQuestion = 677;
constexpr qint32 kInDocumentText = 678;
constexpr qint32 kStaysText = 679;
constexpr qint32 kNoCreateRightText = 832;
constexpr qint32 kNoRightText = 835;

// A property's number as the model side takes it (decimal text).
inline QString number(vlmorvaneconduit::PropertyName property) { return QString::number(int(property)); }

}  // namespace morvaneaddin::lookup
