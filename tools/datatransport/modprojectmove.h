#pragma once

#include "movecontext.h"

#include "com/error.h"
#include "ui/msgboxstyle.h"
#include "repository/model/sessionmarker.h"
#include "win/registry.h"

#include <QString>

#include <functional>
#include <vector>

namespace ui {
class Form;
}

namespace datatransport::modProjectMove {

// The table-name marker ahead of every table name in the move's statement texts.
QString marker();
// marker() + table.
QString markedTable(const QString& table);

// Error reporting. ReportError sets the abort flag and reports `error` (the one being handled)
// under the procedure's name: the text becomes the move's error text and is shown.
// ReportDataServiceErrors does the same with the destination connection's first provider
// error and `detail` (the table, marker removed); without provider errors it is ReportError.
void ReportError(MoveContext& move, const QString& procedure, const com::Error& error);
void ReportDataServiceErrors(MoveContext& move, const QString& procedure, const QString& detail, const com::Error& error);
// A problem the move goes on after (a value kept as it was): shown, the flag left clear.
void ReportNotice(MoveContext& move, const QString& procedure, const com::Error& error);
// Resource text `id` of the wizard's resource table; a text continued over the following ids
// (each but the last ending in "_"); the product's font name ("" when there is none).
QString ResourceText(int32_t id, const QStringList& values = {});
QString JoinResourceText(int32_t id);
// Centres a window on its screen.
void CenterForm(ui::Form& window);
QString ResourceFontName();

// The reports. GetINIValue answers the value of a project file's entry, "" when there is none
// (a failure reported). The pre-move report: source project name, folder, source and
// destination drivers, a line each; the post-move report: name, location, destination driver,
// a blank line, then the failure (text 5010 and the error text) or the counts of eight key maps.
// Lines end with CR LF, the last without; a failure while building is reported and the text
// so far answered.
QString GetINIValue(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile, const QString& section,
                    const QString& key);
QString PreparePreReport(MoveContext& move);
QString PreparePostReport(MoveContext& move);

// Selection. IsSameDatabase: the two link files name one database (texts compared without
// case; Access link files never). CanWriteProjectFile: the project file takes a save (its name
// set to a probe and back; the file's bytes are put back when the second save fails).
// GetVeltraPath: the product folder, the current user's "path" less its "\BIN" ending, else "".
// QueryRegistryValue: a text value read into a buffer of 1024 bytes, cut at its first NUL;
// False and "" when the key or value cannot be read.
bool IsSameDatabase(const repository::ProjectFile& source, const repository::ProjectFile& destination);
bool CanWriteProjectFile(const QString& projectFilePath);
QString GetVeltraPath();
bool QueryRegistryValue(win::HKEY root, const QString& key, const QString& valueName, QString& text);
QString TrimAtNull(const QString& text);

// The step driver's pre-move sequence (Next onto the pre-move report). SelectStepOK: a project
// is chosen (else text 5003) and nobody else is in it (else 5000, 5002, 5006). The sequence
// clears an earlier attempt's failure, then runs while each passes: SelectStepOK, the GUID
// check (5014), the destination not holding the project, the logon of a secured project (asked
// again after each refusal, 5009, until it passes or is cancelled), the logon copied for the
// move, the write test (5013), the lock, the external projects (5022 unless a logon there was
// cancelled) and the Ostrel question. A refusal deletes the temporary files, releases the lock
// and answers false; otherwise the pre-move report goes to the window and the answer is true.
// ReleaseExternalProjects closes the external projects the sequence opened (a refusal, Back).
bool SelectStepOK(MoveContext& move);
bool RunPreMoveSequence(MoveContext& move);
void ReleaseExternalProjects(MoveContext& move);

// What the project-files step shows of a selection: the source project box, whether Choose and
// Next are enabled, and the destination's type text.
struct ProjectSelection {
    QString sourceLocation;
    bool chooseEnabled = false;
    bool nextEnabled = false;
    QString destinationTypeText;
};
// Browse with the file the dialog gave ("" when it was cancelled): the schema state (0 and 5
// pass; 4: 5041, 99: 5042, other: 5057 or for a file database 5058 with the file name), the
// link file (written by the datastore when missing, else 5038), the project file and link file
// writable (5054 / 5055, then 5056), the project file opened as source and again as target
// (5013 / 5039), each with ("Project", "Directory") set to its location and nothing saved. A
// failure disables Choose and drops the target; the box keeps the last path that passed the
// state check. Every browse discards the destination: Next off, type text empty, kind 0.
bool Browse(MoveContext& move, ProjectSelection& selection, const QString& chosenPath);

// The database set-up dialog as Choose calls it: the target project file's location in, the
// kind out; the destination link file, or nothing when cancelled; 0x8004426A when it failed.
using DatabaseChooser = std::function<com::Ptr<repository::ProjectFile>(const QString& targetLocation, int32_t& kind)>;
// Choose: the earlier choice discarded, then the dialog's; the source's own database refused
// with 5037 (the choice stays recorded, Next off); 0x8004426A shown as 5043 (Next as it was),
// another failure with its description; otherwise the kind's text (kind 7: the engine's name)
// and Next on.
bool Choose(MoveContext& move, ProjectSelection& selection, const DatabaseChooser& chooseDatabase);

// Data sources and project files.
com::Ptr<repository::DataServices> CreateDataService(MoveContext& move);
QString BuildConnectString(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile);
// An open data-service object, or nothing (reported when a failure was raised).
com::Ptr<repository::DataServices> OpenDataSource(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile);
// Releases the data services, the files and the key maps.
void UnloadObjects(MoveContext& move);
// True without a data-service object or for a database of kind 1.
bool IsProjectMSAccess(MoveContext& move, const com::Ptr<repository::DataServices>& data);
// Whether the project file's folder holds an entry (file or folder) named "*.usr" that stands
// for a live session: a session file whose session is gone does not count.
bool OtherUsersPresentInProject(MoveContext& move, const QString& projectFilePath);
// Those entries, each with what it tells of its session; a session file whose session is gone
// is removed on the way.
std::vector<repository::SessionMarker::Session> SessionsInProjectFolder(MoveContext& move, const QString& projectFilePath);
// The tools' lock of the project file (held while the object lives), or nothing after
// telling the user (texts 5000 and 5006).
com::Ptr<repository::ProjectFile> LockProject(MoveContext& move, const QString& projectFilePath);
// The project file, or its database link file, of a project file path; nothing, silently,
// when it cannot be read.
com::Ptr<repository::ProjectFile> GetVLS(const QString& projectFilePath);
com::Ptr<repository::ProjectFile> GetVLL(const QString& projectFilePath);
// The text before the last "."; "" when there is none.
QString RemoveFileExtension(MoveContext& move, const com::Variant& name);

// Overflow limits and cuts. The limits are read from both databases' product settings; a
// failure stops the move with a report.
void GetOverflowLimits(MoveContext& move);
// False and nothing changed when the limit is negative or the text fits; otherwise the text's
// first `limit` characters go into the field, 1 into OVERFLOWIND, and the answer is true.
bool TruncateToOverflowLimit(repository::DataRecordset& destination, const QString& text, const QString& fieldName,
                             int32_t limit);

// The source's whole texts ("" when the source has none) and the destination's overflow rows.
// Failures are reported and answer "".
QString GetFullHistoryText(MoveContext& move, int32_t overflowType, int32_t overflowId, const QString& versionNumber);
QString GetFullRequirementText(MoveContext& move, int32_t requirementKey);
QString GetFullValueText(MoveContext& move, int32_t requirementKey, int32_t fieldKey);
void AddNewVlOverflowHistoryEntry(MoveContext& move, int32_t overflowType, int32_t overflowId,
                                  const QString& versionNumber, const QString& reason);
void AddNewVlOverflowTextEntry(MoveContext& move, int32_t requirementKey, const QString& text);
void AddNewVlOverflowValueEntry(MoveContext& move, int32_t requirementKey, int32_t fieldKey, const QString& value);

// Copies the rows of `sql` on the source into `markedTableName` (the table with the marker)
// on the destination, each through its clsSC member.
void AddTable(MoveContext& move, const QString& markedTableName, const QString& sql);
// Each row: a new destination row with the source's values, the long texts kept whole and cut,
// the table's member, the store; one destination transaction per row, so that a failed row
// leaves nothing behind. A failure is reported with the table and the row and stops the move.
void ExchangeTableValues(MoveContext& move, com::Ptr<repository::DataRecordset> source,
                         com::Ptr<repository::DataRecordset> destination, const QString& markedTableName);
// The project's packages, every package before its children.
void ExchangePackageValues(MoveContext& move, int32_t sourceProjectKey);
// The packages of `condition` (one bound value) and, after each, its children; raises.
void ExchangePackageLevel(MoveContext& move, com::Ptr<repository::DataRecordset> destination, const QString& condition,
                          const QVariant& conditionValue);

// Overflow types of the overflow history table.
inline constexpr int32_t kRequirementHistory = 1;
inline constexpr int32_t kDocumentHistory = 2;
inline constexpr int32_t kProjectHistory = 3;

// Attribute value views of the moved project's attributes in the destination, under their new
// keys (a view that cannot be created is reported); the data type of an attribute there (0 when
// it cannot be read).
void CreateAttrViews(MoveContext& move);
int32_t GetAttrDataType(MoveContext& move, int32_t attributeKey);

// The key conversion log: every key map, old and new key a line, replaced on every move.
// Its place is the move's keyLogFolder, else VL_DATATRANSPORT_LOG_DIR, else the program's folder.
QString KeyConversionLogPath(const MoveContext& move);
QString KeyConversionLogText(const KeyMaps& maps);
void WriteKeyConversionLog(MoveContext& move);

// List defaults with the new list item keys (every item of a list with several choices);
// the default a list attribute of `dataType` holds after the move.
void ChangeDefaultListItemValues(MoveContext& move);
QString MapListDefault(MoveContext& move, int32_t dataType, const QString& defaultValue);
// Oracle only: the moved project's real-number values computed from their texts. The
// statement for a decimal character ("," or "." only; empty for any other).
void UpdateNumericValueField(MoveContext& move);
QString NumericValueUpdateText(const QString& decimalCharacter, int32_t projectKey);
QString GetSessionDecimalCharacter(const com::Ptr<repository::DataServices>& data);

// Clean-up. DeleteProjectFromDatasource runs VLDELETE_PROJECT and reports a failure;
// the file deletions pass over every failure and never delete a file a link file of the
// move names.
void ReleaseSourceLock(MoveContext& move);
void DeleteTempFiles(MoveContext& move);
void DeleteProjectFromDatasource(MoveContext& move, const com::Ptr<repository::DataServices>& data, int32_t projectKey);
// A stopped move's rows in the destination: the project the move copied (VLDELETE_PROJECT),
// then every row under a key the move drew that the project's links did not reach yet. Rows
// of other projects stay; with no project row copied only the drawn keys' rows go.
void RemovePartialCopy(MoveContext& move);
// The moved project's rows leave the source (none of a desktop database). When that fails the
// move stands: `sourceKeptText` says the project is in both databases and which copy to remove.
void RemoveProjectFromSource(MoveContext& move);
// The running move's journal removed (a failure to remove it is shown, the move goes on).
void EndMoveJournal(MoveContext& move);
// Settles the journal a killed move left beside `projectFile`: its copy removed from the
// destination, or, when the project files already name the destination, the project removed
// from the old source. False, with a report, when it cannot be settled.
bool SettleMoveJournal(MoveContext& move, const QString& projectFile);
// A database as its link file connects to it, without a password.
QString DatabaseDescription(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile);
void CloseDatasources(MoveContext& move, const com::Ptr<repository::DataServices>& data);
void PerformAccessFileModifications(MoveContext& move);
void DeleteDestinationMDBFiles(MoveContext& move);
void DeleteNTDFile(MoveContext& move);

// Query definitions. The source's are read in the query engine's prefixed form before the copy
// (nothing, after a report, without an engine); after the copy each moved row gets the stored
// form that its prefixed form gives on the moved project, opened from owner-only copies of its
// new files beside the old ones.
com::LateBound Application(MoveContext& move);
std::optional<clsQueryDefinations> BuildQueryDefinations(MoveContext& move, const com::Ptr<repository::DataServices>& data,
                                                         int32_t projectKey, const com::LateBound& project);
QString GetPrefixedQString(const clsQueryDefinations& definitions, int32_t id);
void ModifyQueryDefination(MoveContext& move, int32_t id, const com::LateBound& project, const com::Ptr<repository::DataServices>& data,
                           const clsQueryDefinations& entries);
void ConvertDestQueryStrings(MoveContext& move, const clsQueryDefinations& definitions,
                             const com::Ptr<repository::DataServices>& destData);

// The move (the phases of movephases.h) and the project's FIPS bit in the destination.
void ExecuteMove(MoveContext& move);
void UpdateProjectFlags(MoveContext& move, const QString& table, const QString& projectGuid);

// The account that opens an unsecured project, with an empty password.
QString UnsecuredProjectLogin();

// External projects. The collection is made before the move (a secured project asks for a
// logon through the window); the moved project's records of them are made again in the
// destination during the copy; after the copy each external project's database is repointed
// in a transaction of its own (the move's connection where it is the source's or the
// destination's), committed or rolled back by FinishExternalProjectModifications.
struct ExternalProjectRecord {
    int32_t id = 0;
    QString name;
    QString prefix;
    QString guid;
    QString directory;
    QString fileName;
};
bool BuildExternalProjectCollection(MoveContext& move, const com::Ptr<repository::ProjectFile>& sourceFile, bool& canceled);
// Whether two files name the same database (their connection texts without the password).
bool SameDatabase(MoveContext& move, const com::Ptr<repository::ProjectFile>& a, const com::Ptr<repository::ProjectFile>& b);
int32_t DetermineNextProjectKeyExternal(MoveContext& move, const com::Ptr<repository::ProjectFile>& a,
                                        const com::Ptr<repository::ProjectFile>& b);
int32_t MakeVlExternalProjectEntry(MoveContext& move, const ExternalProjectRecord& record, const com::Ptr<repository::ProjectFile>& vllFile,
                                   int32_t entryType);
void ProcessCPTEntries(MoveContext& move);
void PerformExternalProjectModifications(MoveContext& move);
void ModifyVlRelationshipsExternalProjectReferences(MoveContext& move, repository::Database& db, int32_t newPointer, int32_t oldPointer,
                                                    int32_t projectKey);
void FinishExternalProjectModifications(MoveContext& move, bool commit);

// Other projects' saved views of the moved project.
bool IsExternalProjectInString(MoveContext& move, const QString& properties, int32_t pointerKey, bool horizontal);
QString ChangeExternalProjectInfoInPropertyString(MoveContext& move, const QString& properties, int32_t oldPointerKey,
                                                  int32_t newPointerKey, bool horizontal);
void ModifyCPSavedViews(MoveContext& move, const com::Ptr<repository::DataServices>& data, const clsExternalProject& project);

// Pre-move checks.
bool IsSecurityEnabled(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile);
bool IsLoginOK(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile);
QString GetProjectGUID(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile, int32_t projectKey);
bool PerformGUIDCheck(MoveContext& move);
bool PerformGUIDExistsCheck(MoveContext& move);
bool IsDBOstrelIntegratedReady(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile);
bool IsProjectIntegratedWithOstrel(MoveContext& move, const com::Ptr<repository::ProjectFile>& linkFile, const QString& guid);
bool PerformOstrelIntegrationCheck(MoveContext& move);

// An information or a warning box (title text 106): shown and kept in the reports; the error flag
// stays as it is.
void ShowInformation(MoveContext& move, const QString& text);
void ShowWarning(MoveContext& move, const QString& text);

// The project files after the move: new owner and document keys, the destination's link and
// LDAP settings, backups beside the old files, the stored password converted for a FIPS
// project; then the revision that records the move.
void WriteVLSModifications(MoveContext& move);
void SetVLLFIPS(MoveContext& move);
// The revision (label and reason) saved on the project its file now opens.
void WriteRevision(MoveContext& move, const QString& label, const QString& reason);

// The move as the step driver runs it on its last step: the move, the external projects'
// repointing, the wait for the destination, `afterWait` (the driver's report), then either the
// partial copy removed (only rows of a project row the move copied) or the files rewritten, the
// repointing committed, the project removed from the source and the revision written; then the
// clean-up. A failure before the files are saved leaves the destination, the source and every
// external project's database as they were.
// `afterWait` runs once the destination's transactions are ended, `afterMove` once the project
// files are rewritten and the project left the source (the closing report is built there).
void RunMoveSequence(MoveContext& move, const std::function<void()>& afterWait = {}, const std::function<void()>& afterMove = {});

// Database kinds, and the arguments the move opens projects with through the object model
// (a project file path, the related projects loaded).
inline constexpr int32_t kKindMSAccess = 1;
inline constexpr int32_t kKindOracle = 3;
inline constexpr int32_t kKindSqlServer = 5;
inline constexpr int32_t kKindDB2 = 7;
inline constexpr int32_t kProjectOptionPath = 1;
inline constexpr int32_t kOpenFlags = 1;
inline constexpr int32_t kRelatedProjects = 2;

// Run-time error numbers the move raises itself.
inline constexpr int32_t kInvalidProcedureCall = 5;
inline constexpr int32_t kNoCurrentRecord = 3021;
inline constexpr int32_t kCannotCreateObject = 429;

}  // namespace datatransport::modProjectMove
