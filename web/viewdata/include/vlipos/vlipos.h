/*
 * Gives the numbers that the view-data service and its callers exchange. The enumerations are
 * unscoped with fixed integer types, so they mix freely with the plain int32_t values that the
 * builder state stores. Flags, locations and directions are bits to be combined, while view types,
 * query locations and messages are single values. Because callers outside the library use these
 * numbers and identifiers, changing an existing one breaks them.
 */
#pragma once

// The type library of VlIPOS: its public enumerations, the depth record and the
// identifiers of its classes and interfaces.

#include "com/guid.h"

#include <cstdint>

namespace vlipos {

// Bits that can be added up: 5 asks for eFlag_SweepYLXBucket and eFlag_RefreshQueryResults
// together.
enum enumFlags : int32_t {
    eFlag_Empty = 0,
    eFlag_SweepYLXBucket = 1,
    eFlag_SweepQueryResults = 2,
    eFlag_RefreshQueryResults = 4,
};

// Keep the types consecutive: ViewBuilderData::setViewType accepts whatever lies between the first
// and the last, so a type added at the end must be added to that check too.
enum enumViewTypes : int32_t {
    eViewType_Empty = 0,
    eViewType_ReqAttrMatrix = 1,
    eViewType_ReqTraceMatrix = 2,
    eViewType_ReqTraceTree = 3,
};

// Tells the list builders whether to work for the rows or the columns of a view.
enum enumQueryLocation : int32_t {
    eQueryLoc_Row = 1,
    eQueryLoc_Column = 2,
};

enum enumViewVisibility : int32_t {
    eViewVis_ProjectWide = 1,
    eViewVis_Personal = 2,
};

// The bits agree with those of the same name in enumReqLocations; 2 is left free here because it
// has no project counterpart.
enum enumProjLocations : int32_t {
    eProjLocs_Empty = 0,
    eProjLocs_Base = 1,
    eProjLocs_XProjIntern = 4,
    eProjLocs_XProjExtern = 8,
};

// The combined values are sums: 3 is 1 + 2, 12 is 4 + 8, and 15 is all four. The modifiers 64 and
// 128 lie outside 15, so masking with eReqLocs_All removes them.
enum enumReqLocations : int32_t {
    eReqLocs_Empty = 0,
    eReqLocs_Base = 1,
    eReqLocs_Intern = 2,
    eReqLocs_XProjIntern = 4,
    eReqLocs_XProjExtern = 8,
    eReqLocs_AllNonXProj = 3,
    eReqLocs_AllXProj = 12,
    eReqLocs_All = 15,
    eReqLocsModifier_Submitted = 64,
    eReqLocsModifier_Related = 128,
};

// Empty and None share the value 0, so an unset depth and a direction that is not followed look
// the same.
enum enumReqRelDepthValues : int16_t {
    eReqRelDepthVal_Empty = 0,
    eReqRelDepthVal_None = 0,
    eReqRelDepthVal_All = -1,
};

// One bit per direction, also used as the key in depth strings, where "4=3" means TraceTo to depth
// 3. The combined values are sums, such as 5 for Parent 1 + TraceTo 4.
enum enumReqRelDirections : int32_t {
    eReqRelDir_Empty = 0,
    eReqRelDir_Parent = 1,
    eReqRelDir_Child = 2,
    eReqRelDir_TraceTo = 4,
    eReqRelDir_TraceFrom = 8,
    eReqRelDir_Hierarchy = 3,
    eReqRelDir_Traces = 12,
    eReqRelDir_ToDirectionTraceAndHierarchy = 5,
    eReqRelDir_FromDirectionTraceAndHierarchy = 10,
    eReqRelDir_All = 15,
};

enum enumInterfaceIdentifiers : int32_t {
    eInterfaceID_Empty = 0,
    eInterfaceID_IPOS = 1401,
};

// These numbers go to raiseMessage, and callers see them wrapped by com::objectError, so compare
// an error's number with objectError(26004) and not with 26004 itself.
enum enumMessages : int32_t {
    eMsg_Empty = 0,
    eMsg_InvalidTraceTreeDirection = 26001,
    eMsg_MaxDepthExceeded = 26002,
    eMsg_CannotResolveRequirement = 26003,
    eMsg_ViewTypeNotSupported = 26004,
    eMsg_ViewPropertyStringParseError = 26005,
    eMsg_ExternalProjectNotAvailable = 26006,
    eMsg_ExternalProjectNotRelatedToBaseProject = 26007,
    eMsg_ExternalProjectNoLongerRelated = 26008,
    eMsg_ProjectNotOpen = 26009,
    eMsg_NonDocBasedReqContainerName = 26010,
    eMsg_NoEntry = 26011,
    eMsg_VPTagName_Key = 26012,
    eMsg_sVPTagName_Container = 26013,
    eMsg_sVPTagName_RootNumber = 26014,
    eMsg_sVPTagName_VersionDateTime = 26015,
    eMsg_sVPTagName_VersionNumber = 26016,
    eMsg_sVPTagName_VersionReason = 26017,
    eMsg_sVPTagName_VersionUser = 26018,
    eMsg_sVPTagName_TraceFrom = 26019,
    eMsg_sVPTagName_TraceTo = 26020,
    eMsg_ResourcesUnavailable = 26021,
    eMsg_sVPTagName_Package = 26022,
};

// A depth per relation direction: -1 every level, 0 not followed, 1 to 25 levels.
struct udtReqRelDepths {
    // The field order matters for brace initialization and differs from the order of the direction
    // bits: {3, 0, 0, 5} is TraceTo 3 and Parent 5.
    int16_t iTraceTo = 0;
    int16_t iTraceFrom = 0;
    int16_t iChild = 0;
    int16_t iParent = 0;
    friend bool operator==(const udtReqRelDepths&, const udtReqRelDepths&) = default;
};

// Automation clients find the classes and interfaces by these identifiers, so each must stay as it
// is; an incompatible interface needs a new one.
inline constexpr com::Guid kClsidIPOS = com::Guid::literal("{F72EB366-2453-4DC2-9C46-95A3F26F53D1}");
inline constexpr com::Guid kIidIPOS = com::Guid::literal("{C67BF0DC-5E13-4C6F-84E9-89648CB2C0A1}");
inline constexpr com::Guid kIidIPOSEvents = com::Guid::literal("{0309C813-FC79-4796-8F9E-B17CB882BC86}");
inline constexpr com::Guid kClsidIClassInfo = com::Guid::literal("{ED5CEB6D-8D21-407C-B5ED-0EC7C44CEC5D}");
inline constexpr com::Guid kIidIClassInfo = com::Guid::literal("{4726532A-9FAB-4B26-B255-7727D9A91956}");
inline constexpr com::Guid kClsidIIPOSDataDefs = com::Guid::literal("{C8AFCFAA-8A37-4C25-B55F-8BFA0E3E5A4D}");
inline constexpr com::Guid kIidIIPOSDataDefs = com::Guid::literal("{1029E9DC-A3AE-4059-9231-B5A9F757C7D3}");

}  // namespace vlipos
