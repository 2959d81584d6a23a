#pragma once

// The codes the window passes to the repository's automation objects.

#include <cstdint>

namespace vlrequirementgui {

// Rights: the access asked for and the part of a requirement it concerns.
namespace rights {
inline constexpr int32_t kChange = 3;
inline constexpr int32_t kCreate = 7;
// Every right: what removing a trace needs.
inline constexpr int32_t kRemove = 15;
inline constexpr int32_t kItemDatabaseText = 2;
inline constexpr int32_t kItemTraceability = 5;
inline constexpr int32_t kItemDocumentText = 6;
inline constexpr int32_t kItemNameTypePackage = 7;
}  // namespace rights

// Lookup kinds of the collections' Item (each collection has its own).
namespace lookup {
inline constexpr int32_t kReqTypeByKey = 1;
inline constexpr int32_t kReqTypeByPosition = 3;
inline constexpr int32_t kReqTypeByPrefix = 4;
inline constexpr int32_t kAttrValueByKey = 1;
inline constexpr int32_t kAttrValueByPosition = 2;
inline constexpr int32_t kListItemByKey = 1;
inline constexpr int32_t kListItemByPosition = 2;
inline constexpr int32_t kListItemByText = 4;
inline constexpr int32_t kRevisionByNumber = 1;
inline constexpr int32_t kRevisionByPosition = 2;
inline constexpr int32_t kDocumentByKey = 1;
inline constexpr int32_t kAttrByKey = 1;
// CreateRequirement's type argument is a key.
inline constexpr int32_t kCreateTypeByKey = 1;
inline constexpr int32_t kRelationshipByDerivedKey = 1;
inline constexpr int32_t kRelationshipByPosition = 2;
// Relationships::Add takes the other end by its key or as an object.
inline constexpr int32_t kTraceEndByKey = 1;
inline constexpr int32_t kTraceEndAsObject = 5;
inline constexpr int32_t kRequirementByKey = 1;
inline constexpr int32_t kRequirementByPosition = 3;
// Project::GetRequirements with an array of keys.
inline constexpr int32_t kRequirementsByKeys = 12;
}  // namespace lookup

// Requirement refresh scopes.
namespace refresh {
inline constexpr int32_t kEverything = 0;
inline constexpr int32_t kRevisions = 32;
}  // namespace refresh

}  // namespace vlrequirementgui
