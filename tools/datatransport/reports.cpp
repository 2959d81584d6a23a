// The two reports of the wizard: what will be moved, and what was moved or why it stopped.
#include "modprojectmove.h"

#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"

#include <algorithm>

namespace datatransport::modProjectMove {
namespace {

constexpr auto kLineBreak = "\r\n";
constexpr auto kTwoTabs = "\t\t";

constexpr int32_t kProjectLabel = 6000;
constexpr int32_t kLocationLabel = 6001;
constexpr int32_t kSourceDriverLabel = 6002;
constexpr int32_t kDestDriverLabel = 6003;
constexpr int32_t kMovedToLabel = 6004;
constexpr int32_t kCountsHead = 6005;
constexpr int32_t kFailedHead = 5010;

constexpr qsizetype kTabWidth = 8;

// Pairs a label with a pointer to a member of KeyMaps, so one loop can count the maps of whichever
// context is being reported.
struct CountLine {
    int32_t label;
    clsKeys KeyMaps::*map;
};

// The order here is the order of the report's lines, not that of the label numbers: 6013 comes
// before 6012.
constexpr CountLine kCountLines[] = {
    {6006, &KeyMaps::ReqTypeKeyMap},   {6007, &KeyMaps::DocTypeKeyMap}, {6008, &KeyMaps::RequirementKeyMap},
    {6009, &KeyMaps::DocumentKeyMap},  {6010, &KeyMaps::UserKeyMap},    {6011, &KeyMaps::GroupKeyMap},
    {6013, &KeyMaps::PackageKeyMap},   {6012, &KeyMaps::DiscussionKeyMap},
};

// The separator is fixed, so values after labels of different lengths need not line up;
// AlignedLines is for that.
QString line(int32_t label, const char* separator, const QString& value) {
    return ResourceText(label) + QLatin1String(separator) + value;
}

// The post-move report's labels (those given and the counts'), each followed by the tabs that bring its value to one column:
// the first tab stop after the longest label.
class AlignedLines {
public:
    // The labels are measured as texts at run time, so the column follows the wording of the
    // resources.
    explicit AlignedLines(std::initializer_list<int32_t> labels) {
        qsizetype longest = 0;
        for (const int32_t label : labels)
            longest = std::max(longest, ResourceText(label).size());
        for (const CountLine& count : kCountLines)
            longest = std::max(longest, ResourceText(count.label).size());
        // The column lies strictly beyond the longest label, which leaves room for at least one
        // tab. "Requirement types:" has 18 characters, so (18 / 8 + 1) * 8 = 24; a longest label
        // of exactly 16 would also give 24.
        m_column = (longest / kTabWidth + 1) * kTabWidth;
    }
    QString operator()(int32_t label, const QString& value) const {
        const QString text = ResourceText(label);
        // The label's length is rounded down to the last tab stop it has passed, and one tab is
        // added for each stop still to go. With the column at 24, "Users:" (6) gets 3 tabs,
        // "Documents:" (10) gets 2 and "Requirement types:" (18) gets 1. This holds for labels the
        // constructor has measured.
        return text + QString((m_column - text.size() / kTabWidth * kTabWidth) / kTabWidth, u'\t') + value;
    }

private:
    qsizetype m_column = kTabWidth;
};

// The destination as its link file names it (the database and where it lies), else its driver.
QString destinationName(MoveContext& move) {
    if (move.destLinkFile) {
        try {
            return repository::linkFileSettings(move.destLinkFile->profile()).describe();
        } catch (const com::Error&) {
            // A link file that names no database the platform opens is told by its driver.
        }
    }
    // A link file with only Driver=QPSQL ends up here and gives "QPSQL".
    return GetINIValue(move, move.destLinkFile, QStringLiteral("ODBC"), QStringLiteral("Driver"));
}

}  // namespace

// A missing entry is normal and gives an empty text. A missing file also gives an empty text but
// is reported, by way of the throw below into this function's own catch.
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
        // GetINIValue has already handled a missing source file without throwing, so the check is
        // needed again before folder() is called on it. The lines built so far are still returned.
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
        const AlignedLines aligned{kProjectLabel, kLocationLabel, kMovedToLabel};
        report = aligned(kProjectLabel, GetINIValue(move, move.sourceProjectFile, QStringLiteral("Project"), QStringLiteral("Name")));
        report += QLatin1String(kLineBreak);
        report += aligned(kLocationLabel, move.window->sourceLocation()) + QLatin1String(kLineBreak);
        report += aligned(kMovedToLabel, destinationName(move));
        report += QLatin1String(kLineBreak) + QLatin1String(kLineBreak);
        // A failed move ends the report with the error text; the key maps may hold entries by
        // then, but they are not shown as moved objects.
        if (move.moveFailed)
            return report + ResourceText(kFailedHead) + QLatin1String(kLineBreak) + move.errorText;
        report += ResourceText(kCountsHead) + QLatin1String(kLineBreak);
        for (const CountLine& count : kCountLines) {
            // The break goes before each line but the first, so the list ends without one.
            // Comparing addresses works only because the loop variable is a reference into the
            // table.
            if (&count != kCountLines)
                report += QLatin1String(kLineBreak);
            report += aligned(count.label, QString::number((move.keyMaps.*count.map).count()));
        }
        // Two breaks, so that a blank line separates this text from the counts.
        if (!move.sourceKeptText.isEmpty())
            report += QLatin1String(kLineBreak) + QLatin1String(kLineBreak) + move.sourceKeptText;
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("PreparePostReport"), e);
    }
    return report;
}

}  // namespace datatransport::modProjectMove
