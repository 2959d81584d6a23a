/*
 * Numbers the service's failures so that one id both picks the text from the resource table and
 * tells a caller what went wrong. Code passes an id to modMain::raiseResourceError, and callers
 * compare the raised number with com::objectError(id), not with the bare id.
 */
#pragma once

// Resource identifiers of the service's errors and detail texts (texts in
// the resource table VlWebComRes).

#include <cstdint>

namespace vlwebdoc {

// Each value is written out, so inserting or moving an entry doesn't renumber the others. Texts
// and callers depend on the numbers: keep existing ones and give a new error an unused one.
enum ErrorId : int32_t {
    kErrNoWordObject = 20000,
    kErrWordVersion = 20001,
    kErrDocumentDoesNotOpen = 20002,
    kErrNoHtmlConverter = 20003,
    kErrNoRestrictedService = 20004,
    kErrUnsecure = 20005,
    kErrDocumentFileText = 20011,
    kErrCreateHtmDoc = 20012,
    kErrPublishing = 20013,
    kErrW97AnchorFile = 20014,
    kErrVersionFile = 20015,
    kErrRequirementsNotFetched = 20100,
    kErrNoXmlDom = 20101,
    kErrWriterNoDocument = 20102,
    kErrWriterNoRequirements = 20103,
    kErrNoRequirement = 20105,
    kErrNoFileSystemObject = 20106,
    kErrCopyDocument = 20107,
    kErrW97Fix = 20108,
    kErrVersionFileNotWritten = 20109,
    kErrIsFileValid = 20110,
    kErrCreateTempPath = 20111,
    kErrLockFolderMissing = 20112,
    kErrWordNotStarted = 20113,
    kErrFileHeader = 20200,
    kErrPrepareOffline = 20201,
    kErrOfflineKey = 20202,
    kErrCopyMacros = 20203,
    kErrSetReadOnly = 20204,
    kErrSetReadWrite = 20205,
    kErrFileStatus = 20207,
    kErrLockedFile = 20208,
    kErrDocumentNotLocated = 20209,
    kErrCopyForOffline = 20210,
    kErrVerifyOfflineKey = 20226,
    kErrRemoveOfflineKey = 20230,
    kErrRemoveMacros = 20231,
    kErrRequirementTag = 20234,
    kErrRequirementText = 20235,
    kErrNonTextInfo = 20260,
    kErrFileLock = 20277,
    kErrGetRegistryValue = 20303,
    kErrSetRegistryValue = 20315,
    kErrPackageConversion = 20316,
    kErrNotAvailable = 20318,
};

}  // namespace vlwebdoc
