/*
 * Compile-time constants with which a bridge finds the component and addresses its members by
 * number. Classes are reached through a class or program identifier, their interfaces through an
 * interface identifier, and a member through its place in the array of that interface. Values and
 * array order are therefore a contract with callers: a changed identifier or a moved name still
 * compiles here and shows only when a call goes astray.
 */
#pragma once

// The type library of VlWebDoc: identifiers of its classes and interfaces and
// the members of _Application and _FileLock in interface order (dispatch id =
// position + 1), for the bridges that call the component.

#include "com/guid.h"

#include <array>
#include <cstdint>

namespace vlwebdoc {

inline constexpr com::Guid kLibIdVlWebDoc = com::Guid::literal("{EC0C8E1D-56CB-41B0-B83F-D984D39AD304}");
inline constexpr com::Guid kClsidApplication = com::Guid::literal("{8BADF9F6-DD26-491F-B923-F114A58C75DE}");
inline constexpr com::Guid kIidApplication = com::Guid::literal("{ADB0710A-D9BB-40F1-9575-F57FD41CF869}");
inline constexpr com::Guid kClsidFileLock = com::Guid::literal("{C22AACF9-F3D9-44D2-B679-0BF2EB918F68}");
inline constexpr com::Guid kIidFileLock = com::Guid::literal("{9CD815C9-64D0-40A7-8A17-D04823276D44}");
inline constexpr com::Guid kEnumInterfaceIdentifiers = com::Guid::literal("{6E253D92-8378-4EED-AB3C-A20C82DC5DE5}");

inline constexpr const char* kProgIdApplication = "VlWebDoc.Application";
inline constexpr const char* kProgIdFileLock = "VlWebDoc.FileLock";

// The fixed underlying type keeps the values 32 bits wide, and as the enum is unscoped they
// convert to integers without a cast.
enum enumInterfaceIdentifiers : int32_t {
    eInterfaceID_Empty = 0,
    eInterfaceID_Application = 401,
};

// By index, "GenerateHTMLDoc" stands at 5 and has dispatch id 6; the last name stands at 75 and
// has id 76. Inserting, removing or reordering a name shifts the id of those behind it. The size
// must change with the list: a surplus name fails to compile, but a missing one leaves a null
// pointer at the end.
inline constexpr std::array<const char*, 76> kApplicationMembers = {
    "m_oWord", "ClassName", "ClassVersion", "ClassDescription", "ClassID", "GenerateHTMLDoc",
    "GenerateDocHtmlResources", "IsHTMLDocUpdateRequired", "CreateWord", "isFileValid", "createTempPath",
    "LockWord", "UnlockWord", "copyDocFile", "SetAltTemplateDir", "SetRegistryValue", "setDocToReadOrWrite",
    "isFileOpenedExternal", "prepareOfflineDoc", "CopyFileForOffline", "setOfflineKey", "copyOfflineMacros",
    "copyOnlineMacros", "verifyOfflineKey", "getFormDateTime", "getBringOnlineReport", "isNewReqCreated",
    "isReqModified", "isReqNameModified", "ReqsModified", "GetModReqTags", "GetNewReqTexts", "GetNewReqTags",
    "GetNewReqOldBookMarks", "GetNewReqNewBookMarks", "GetNewReqsKeys", "GetNameModReqTags",
    "GetNameModReqNames", "GetModReqTexts", "GetDelReqTags", "ReqsDeleted", "ReqsCreated", "ReqsNameModified",
    "ReqsMissingNameBMs", "IsParentReqsDeleted", "BringOnlineDesc", "ChildReqsDelOption", "processBringOnline",
    "buildDocVersionReason", "revertProcessBringOnline", "prepareForProcessBringOnline", "removeOfflineKey",
    "removeOfflineMacros", "removeOnlineMacros", "removeAutoMacros", "DeleteRequirements", "BuildChildBMNames",
    "CreateRequirement", "RecreateBookMark", "isLastCharTabelBoundaryOrReqPostfix", "GenerateBookmarkName",
    "GetPendingDBChanges", "SyncDBPending", "ImportDocAndApplyTemplate", "doesDocHasReqBookMarks",
    "deletReqBookMarks", "CreateNewDocument", "GetVeltraInstallDirectory", "GetAltTemplateDir",
    "releaseGetBringOnlineReportData", "GetRegistryValue", "prepareDocEditOnline", "ArraySize",
    "GetPackageFromIPackage", "GetTempFolder", "ReqsForeignTags",
};

// Numbered on its own: CreateLock has id 1, as m_oWord has in the other array, so an id has a
// meaning only together with its interface.
inline constexpr std::array<const char*, 1> kFileLockMembers = {"CreateLock"};

}  // namespace vlwebdoc
