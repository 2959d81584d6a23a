#pragma once

#include <QString>

#include <cstdint>

namespace repository {

// The names of the model's code values, as ServerInformation's Conv members give them. A code a
// table does not hold raises run-time error 5.
enum class CodeTable {
    ClassId,
    EventType,
    ContextState,
    AttrValueDataType,
    RelationshipDirection,
    RelationshipType,
    QueryBaseType,
    EventSubType,
    EventDataType,
    RequirementWeight,  // bits
    ViewVisibility,
    ViewType,
    ValueType,  // return and parameter types
    DatabaseType,
    Permissions,  // bits
    PermissionClass,
    ReqTypeColor,
    ReqTypeStyle,  // bits
    ProjectFlags,  // bits
    DiscussionEMailStatus,
};

QString codeName(CodeTable table, int32_t code);

// The relationship type (0 trace, 1 hierarchy) of a direction code (1 to, 2 from, 3 parent,
// 4 child).
int32_t relationshipTypeOfDirection(int32_t direction);

}  // namespace repository
