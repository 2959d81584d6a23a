/*
 * Examines a project file in steps that go from cheap to costly: file size, connection string,
 * database kind, project checker, then the project's row. A step that refuses the project returns
 * the verdict as filled so far, with projectOk still false.
 */
#include "projectexamination.h"

#include "opendatabase.h"

#include "com/error.h"
#include "repository/dataservices/dataservices.h"
#include "repository/dataservices/datarecordset.h"
#include "repository/generalservices/files.h"
#include "repository/project/projectchecker.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

constexpr int32_t kAcceptedKinds[] = {1, 3, 5, 7};

}  // namespace

ExaminationVerdict ProjectExamination::examine(const QString& projectFilePath) {
    ExaminationVerdict verdict;
    // The limit itself is accepted: 400000 bytes pass and 400001 do not. Nothing of the file has
    // been read at this point.
    if (QFileInfo(projectFilePath).size() > kMaximumProjectFileBytes) {
        verdict.tooLarge = true;
        return verdict;
    }
    const repository::Files files;
    const com::Ptr<repository::ProjectFile> projectFile = files.retrieveVlsFile(projectFilePath);
    // A null project file leaves the connection empty, so it ends in the same error as a string
    // that could not be built.
    if (projectFile)
        verdict.connection = files.buildConnectionString(com::Variant(projectFile), kTableMarker);
    if (verdict.connection.isEmpty())
        throw com::Error(com::objectError(kNoConnectionString), u"VlReqNameConvWiz"_s,
                         u"The connection string of the project cannot be built."_s);
    // Closes the database when it goes out of scope, which covers the early returns and the
    // exceptions below.
    const OpenDatabase data(verdict.connection);
    verdict.databaseKind = (*data).databaseKind();
    if (std::find(std::begin(kAcceptedKinds), std::end(kAcceptedKinds), verdict.databaseKind) == std::end(kAcceptedKinds))
        return verdict;
    int32_t result = -1;
    repository::ProjectChecker().CheckProject(projectFilePath, &*data, result);
    verdict.needsUpgrade = result == repository::ProjectChecker::kNeedsUpgrade;
    if (result != repository::ProjectChecker::kAccepted)
        return verdict;
    // projectFile cannot be null here, because the empty connection would already have raised.
    verdict.projectKey = projectFile->keyValue(u"Project"_s, u"Key"_s).toInt();
    com::Variant status;
    const auto rows = (*data).getRecordset(u"SELECT securityenabled FROM "_s + kTableMarker + u"vlProjects WHERE id="_s
                                               + QString::number(verdict.projectKey),
                                           status, com::Variant(), com::Variant());
    // Both ends true at once means an empty recordset, which has no first row to move to.
    if (rows->bof() && rows->eof())
        throw com::Error(com::objectError(kNoProjectRow), u"VlReqNameConvWiz"_s,
                         u"The table vlProjects holds no row of the project."_s);
    rows->moveFirst();
    verdict.securityEnabled = rows->value(0).toLong() != 0;
    // Set last, so that projectOk implies a valid key and security flag.
    verdict.projectOk = true;
    return verdict;
}

}  // namespace reqnameconv
