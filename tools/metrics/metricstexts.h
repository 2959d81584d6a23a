/*
 * Numbers the resource texts that MetricsState::text and textS fetch, so that code names a text
 * and not its number. Each value is the key handed to the resource service, so changing one here
 * without the matching resource entry fetches another text or none. Without the service the number
 * itself is shown: kReady then reads "Message 11034".
 */
#pragma once

#include <cstdint>

// Identifiers of the metrics program's resource texts (vlMetricsRes).
namespace metrics::res {

// Used for the title of each box that showMessage opens; title() asks for it only when the
// resource service is there.
inline constexpr int32_t kTitle = 100;

inline constexpr int32_t kReportPathMessage = 5000;
inline constexpr int32_t kFailureStep = 5002;
inline constexpr int32_t kErrorNumberIntro = 5003;
inline constexpr int32_t kNoCurrentProjectAfterFailure = 5004;
inline constexpr int32_t kOtherProject = 5005;
inline constexpr int32_t kFileNotFound = 5007;
inline constexpr int32_t kProjectNotOpened = 5008;
inline constexpr int32_t kLogonFailed = 5009;
inline constexpr int32_t kLoadFailed = 5010;
inline constexpr int32_t kSaveRefused = 5011;
inline constexpr int32_t kSaveFailed = 5012;
inline constexpr int32_t kBatchFailed = 5014;
inline constexpr int32_t kReportFileMissing = 5015;
inline constexpr int32_t kUserNameMissing = 5016;
inline constexpr int32_t kReportNotWritten = 5017;

inline constexpr int32_t kProjectDeleted = 6006;
inline constexpr int32_t kQueryInvalid = 6007;
inline constexpr int32_t kNotReportFile = 6008;
inline constexpr int32_t kExcelGone = 6009;
inline constexpr int32_t kTooManyTokens = 6012;
inline constexpr int32_t kNoDesktop = 6013;
// Shown by VerifyCurrentProject when a call to the project or the client fails; the cause itself
// goes to the log.
inline constexpr int32_t kNoProject = 6014;
// Shown before the save prompt, while the old project is still the held one.
inline constexpr int32_t kProjectSwitched = 6017;
inline constexpr int32_t kBaseNotFound = 6020;
inline constexpr int32_t kBaseViewGone = 6021;
inline constexpr int32_t kEmptySavePath = 6022;
inline constexpr int32_t kLoadError2 = 6023;
inline constexpr int32_t kBatchRunFailed = 6024;
inline constexpr int32_t kNoExcel = 6027;
inline constexpr int32_t kExcelFailed = 6028;
inline constexpr int32_t kViewQueryInvalid = 6029;
inline constexpr int32_t kCriterionConversion = 6033;
inline constexpr int32_t kColumnFilterPlace = 6035;
inline constexpr int32_t kColumnDetailsPlace = 6036;

inline constexpr int32_t kNoEntry = 9026;

inline constexpr int32_t kRecentHeading = 11005;
// The status text that the plain window's ResetForm puts back.
inline constexpr int32_t kReady = 11034;
inline constexpr int32_t kUntitled = 11035;
// The first entry of the plain window's view list, at position 0; its criterion is
// kAllTypesCriterion and not a query.
inline constexpr int32_t kAllTypes = 11036;
// Start and end enclose a requirement type's prefix to make its view entry. Code that looks an
// entry up by its text must build it from the same two parts, since the whole string is compared.
inline constexpr int32_t kTypeEntryStart = 11037;
inline constexpr int32_t kTypeEntryEnd = 11038;
inline constexpr int32_t kSaveChanges = 11050;
// Label of the base row, which is also how the row is recognised: setBaseRow replaces the first
// filter row only when its label equals this text. A filter row with the same label in first place
// would be taken for the base.
inline constexpr int32_t kBaseLabel = 11053;
// Put before the chosen view entry to form the base row's expression. Report columns that extend
// the base start with that whole expression.
inline constexpr int32_t kBaseExpression = 11054;
// Stands between the type prefix and the view's name in a view entry, where type entries use
// kTypeEntryStart and kTypeEntryEnd instead.
inline constexpr int32_t kViewEntrySeparator = 11062;

inline constexpr int32_t kAfter = 15007;
inline constexpr int32_t kBefore = 15008;
inline constexpr int32_t kSince = 15009;
inline constexpr int32_t kUpTo = 15010;
inline constexpr int32_t kBetweenDates = 15011;
inline constexpr int32_t kOutsideDates = 15032;

inline constexpr int32_t kFileHeader = 30000;
inline constexpr int32_t kFilterSection = 30001;
inline constexpr int32_t kColumnSection = 30002;
inline constexpr int32_t kOptionsSection = 30003;
inline constexpr int32_t kDetailsOn = 30004;
inline constexpr int32_t kDetailsOff = 30005;  // also the time-settings header
inline constexpr int32_t kRelativeLabel = 30006;
inline constexpr int32_t kAbsoluteLabel = 30007;
inline constexpr int32_t kPeriodLabel = 30008;
inline constexpr int32_t kOperatorLabel = 30009;
inline constexpr int32_t kDate1Label = 30010;
inline constexpr int32_t kDate2Label = 30011;
inline constexpr int32_t kTicksLabel = 30012;
inline constexpr int32_t kTickSizeLabel = 30013;
inline constexpr int32_t kCumulativeLabel = 30014;
inline constexpr int32_t kEvaluatingColumn = 30016;
inline constexpr int32_t kEvaluatingRequirements = 30017;
inline constexpr int32_t kWritingResults = 30018;
inline constexpr int32_t kReportDone = 30019;
inline constexpr int32_t kReportFailed = 30020;
inline constexpr int32_t kReportDoneWorkbook = 30021;
inline constexpr int32_t kReportDoneNotShown = 30022;
inline constexpr int32_t kReportLoaded = 30023;
inline constexpr int32_t kLoadingReport = 30024;
inline constexpr int32_t kWritingWorkbook = 30025;
inline constexpr int32_t kMainSheet = 30026;
inline constexpr int32_t kDetailsSheetStart = 30027;
inline constexpr int32_t kDetailsSheetEnd = 30028;
inline constexpr int32_t kGreater = 30029;
inline constexpr int32_t kGreaterEqual = 30030;
inline constexpr int32_t kLess = 30031;
inline constexpr int32_t kLessEqual = 30032;
inline constexpr int32_t kEqual = 30033;
inline constexpr int32_t kNotEqual = 30034;
inline constexpr int32_t kBetween = 30035;
inline constexpr int32_t kNotBetween = 30036;
inline constexpr int32_t kTotalRow = 30037;

inline constexpr int32_t kRecentPrefix = 40000;
inline constexpr int32_t kChartTitle = 40001;

}  // namespace metrics::res
