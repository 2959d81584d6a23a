// The two reports of the wizard: what will be moved, and what was moved or why it stopped.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"

namespace datatransport::modProjectMove {
namespace {

constexpr auto kLineBreak = "\r\n";
constexpr auto kTwoTabs = "\t\t";
constexpr auto kThreeTabs = "\t\t\t";

constexpr int32_t kProjectLabel = 6000;
constexpr int32_t kLocationLabel = 6001;
constexpr int32_t kSourceDriverLabel = 6002;
constexpr int32_t kDestDriverLabel = 6003;
constexpr int32_t kMovedToLabel = 6004;
constexpr int32_t kCountsHead = 6005;
constexpr int32_t kFailedHead = 5010;

struct CountLine {
    int32_t label;
    const char* separator;
    clsKeys KeyMaps::*map;
};

constexpr CountLine kCountLines[] = {
    {6006, kTwoTabs, &KeyMaps::ReqTypeKeyMap},   {6007, kTwoTabs, &KeyMaps::DocTypeKeyMap},
    {6008, kTwoTabs, &KeyMaps::RequirementKeyMap}, {6009, kTwoTabs, &KeyMaps::DocumentKeyMap},
    {6010, kThreeTabs, &KeyMaps::UserKeyMap},    {6011, kThreeTabs, &KeyMaps::GroupKeyMap},
    {6013, kTwoTabs, &KeyMaps::PackageKeyMap},   {6012, kTwoTabs, &KeyMaps::DiscussionKeyMap},
};

QString line(int32_t label, const char* separator, const QString& value) {
    return ResourceText(label) + QLatin1String(separator) + value;
}

}  // namespace

QString GetINIValue(MoveContext& move, const com::Ptr<repository::ProjectFile>& projectFile, const QString& section,
                    const QString& key) {
    try {
        if (!projectFile)
            throw com::Error(com::kErrObjectNotSet);
        const com::Ptr<repository::ProjectFileEntry> entry = projectFile->entry(section, key);
        return entry ? entry->value().toString() : QString();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("GetINIValue"), e);
        return {};
    }
}

QString PreparePreReport(MoveContext& move) {
    QString report;
    try {
        report = line(kProjectLabel, kTwoTabs, GetINIValue(move, move.sourceProjectFile, QStringLiteral("Project"), QStringLiteral("Name")));
        report += QLatin1String(kLineBreak);
        if (!move.sourceProjectFile)
            throw com::Error(com::kErrObjectNotSet);
        report += line(kLocationLabel, kTwoTabs, move.sourceProjectFile->folder()) + QLatin1String(kLineBreak);
        report += line(kSourceDriverLabel, kTwoTabs, GetINIValue(move, move.sourceLinkFile, QStringLiteral("ODBC"), QStringLiteral("Driver")));
        report += QLatin1String(kLineBreak);
        report += line(kDestDriverLabel, kTwoTabs, GetINIValue(move, move.destLinkFile, QStringLiteral("ODBC"), QStringLiteral("Driver")));
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PreparePreReport"), e);
    }
    return report;
}

QString PreparePostReport(MoveContext& move) {
    QString report;
    try {
        report = line(kProjectLabel, kTwoTabs, GetINIValue(move, move.sourceProjectFile, QStringLiteral("Project"), QStringLiteral("Name")));
        report += QLatin1String(kLineBreak);
        report += line(kLocationLabel, kTwoTabs, move.window->sourceLocation()) + QLatin1String(kLineBreak);
        report += line(kMovedToLabel, kTwoTabs, GetINIValue(move, move.destLinkFile, QStringLiteral("ODBC"), QStringLiteral("Driver")));
        report += QLatin1String(kLineBreak) + QLatin1String(kLineBreak);
        if (move.moveFailed)
            return report + ResourceText(kFailedHead) + QLatin1String(kLineBreak) + move.errorText;
        report += ResourceText(kCountsHead) + QLatin1String(kLineBreak);
        for (const CountLine& count : kCountLines) {
            if (&count != kCountLines)
                report += QLatin1String(kLineBreak);
            report += line(count.label, count.separator, QString::number((move.keyMaps.*count.map).count()));
        }
        if (!move.sourceKeptText.isEmpty())
            report += QLatin1String(kLineBreak) + QLatin1String(kLineBreak) + move.sourceKeptText;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PreparePostReport"), e);
    }
    return report;
}

}  // namespace datatransport::modProjectMove
