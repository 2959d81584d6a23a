#pragma once

// The codes the dialogs pass to, and the error numbers they handle from, the
// automation object model, which they reach by name only.

#include "com/error.h"

#include <cstdint>

namespace dialogs {

// Rights: the access asked for and the part of a requirement it concerns.
namespace rights {
inline constexpr int32_t kChange = 3, kCreate = 7;
// Every right: what removing a trace needs.
inline constexpr int32_t kRemove = 15;
inline constexpr int32_t kItemDatabaseText = 2, kItemTraceability = 5, kItemDocumentText = 6, kItemNameTypePackage = 7;
}  // namespace rights

// Lookup kinds of the collections' Item, each collection with its own.
namespace lookup {
inline constexpr int32_t kReqTypeByKey = 1, kReqTypeByPosition = 3, kReqTypeByPrefix = 4;
inline constexpr int32_t kAttrValueByKey = 1, kAttrValueByPosition = 2;
inline constexpr int32_t kListItemByKey = 1, kListItemByPosition = 2, kListItemByText = 4;
inline constexpr int32_t kRevisionByNumber = 1, kRevisionByPosition = 2;
inline constexpr int32_t kDocumentByKey = 1, kAttrByKey = 1;
// CreateRequirement's type argument is a key.
inline constexpr int32_t kCreateTypeByKey = 1;
inline constexpr int32_t kRelationshipByDerivedKey = 1, kRelationshipByPosition = 2;
// Relationships::Add takes the other end by its key or as an object.
inline constexpr int32_t kTraceEndByKey = 1, kTraceEndAsObject = 5;
// Project::GetRequirements takes an array of keys with kRequirementsByKeys.
inline constexpr int32_t kRequirementByKey = 1, kRequirementByPosition = 3, kRequirementsByKeys = 12;
}  // namespace lookup

// Requirement refresh scopes.
namespace refresh {
inline constexpr int32_t kEverything = 0, kRevisions = 32;
}  // namespace refresh

// Attribute data types.
namespace attrtype {
inline constexpr int32_t kSingleList = 0, kText = 1, kInteger = 2, kReal = 3, kDate = 4, kTime = 5, kMultiList = 10;
constexpr bool isTextKind(int32_t type) { return type >= kText && type <= kTime; }
constexpr bool isList(int32_t type) { return type == kSingleList || type == kMultiList; }
}  // namespace attrtype

// The object model's errors that the dialogs handle by number.
namespace objectmodel {
inline constexpr int32_t kWriteRefused = com::objectError(1000);   // 0x800403E8: the change was refused
inline constexpr int32_t kAlreadyLinked = com::objectError(1170);  // 0x80040492
inline constexpr int32_t kMailNotSent = com::objectError(2038);    // 0x800407F6: stored, notification not sent
inline constexpr int32_t kLinkRefused = com::objectError(2113);    // 0x80040841: the requirement cannot be linked
}  // namespace objectmodel

}  // namespace dialogs
