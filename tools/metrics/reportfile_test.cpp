// Report files saved and loaded: the round trip, older versions, the failures a load reports,
// and the recent-file slots and last login in the registry.

#include "metricstexts.h"
#include "recentfiles.h"
#include "reportfile.h"

#include "testing/metricsfixture.h"

#include "com/activation.h"
#include "com/error.h"
#include "win/codepage.h"
#include "win/registry.h"

#include <QFile>

#include <gmock/gmock.h>

namespace metrics {
namespace {

using ::testing::ElementsAre;

// Starts each test with the views loaded and entry 1 selected, so the filter list already has the
// base row that fileLines copies into its files.
class ReportFile : public testing::MetricsTest {
protected:
    void SetUp() override {
        MetricsTest::SetUp();
        window->LoadViews();
        window->MakeSelectedView(1);
        // The key comes from the sample project, so no test relies on a fixed number.
        featKey = sample->main().requirementTypes.value(QStringLiteral("FEAT"));
    }
    // A criterion in the form the window's rows hold; a saved file has to hold another text for
    // it.
    QString typeQuery() const { return QStringLiteral("ReqType.Key(%1)").arg(featKey); }
    // Answers OK to the next box, which must show `text`.
    void expectBox(const QString& text) { services.messageBoxes().queueAnswer(1, text); }

    void writeFile(const QString& path, const QStringList& lines) {
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            file.write(win::toAnsi(line) + "\r\n");
    }
    // A report file of `version` (0: no version line) with the window's base row, the given
    // filter and column rows and time settings.
    QStringList fileLines(int version, const QStringList& filterRows, const QStringList& columnRows, const QStringList& settings) {
        // With a version line the indexes are 0 header, 1 project, 2 version, 3 filter heading, 4
        // to 6 base row, 7 column heading without filter rows. Tests that replace or cut lines
        // rely on these positions.
        QStringList lines{s.text(res::kFileHeader), s.projectPath};
        if (version > 0)
            lines << QStringLiteral("Version = %1").arg(version);
        lines << s.text(res::kFilterSection);
        // The base row's criterion can stay empty because loading skips it.
        lines << window->filterRows().front().label << window->filterRows().front().expression << QString();
        lines << filterRows << s.text(res::kColumnSection) << columnRows << s.text(res::kOptionsSection)
              << s.text(res::kDetailsOff);
        // The second kDetailsOff is the line loading skips before the time settings. Without
        // settings the file ends after the first one, which turns the file time off.
        if (!settings.isEmpty())
            lines << s.text(res::kDetailsOff) << settings;
        return lines;
    }

    int32_t featKey = 0;
};

// Saves rows and settings, checks the raw bytes, then empties the window and loads the file again.
TEST_F(ReportFile, RoundTripInAnsiWithCrLf) {
    // The accented letter shows the encoding: one byte, E9, in the ANSI code page, where UTF-8
    // would have two.
    window->filterRows().push_back({QStringLiteral("Priorité"), QStringLiteral("\"Priority\" = \"High\""), typeQuery(), false});
    window->reportRows().push_back(
        {QStringLiteral("Changed"), window->filterRows().front().expression + QStringLiteral(" AND CHANGE CREATE"), typeQuery(), true});
    // An empty criterion bypasses the query engine both ways but still takes up its line in the
    // file.
    window->reportRows().push_back({QStringLiteral("No criterion"), window->filterRows().front().expression, QString(), true});
    window->setDetailsValue(1);
    window->setFileTimeEnabled(true);
    s.relativeInterval = false;
    s.absoluteInterval = true;
    s.dateOperator = s.text(res::kBetweenDates);
    s.date1 = com::Date::fromParts(QDate(2024, 3, 1));
    s.date2 = com::Date::fromParts(QDate(2024, 12, 31));
    s.ticksValue = 1;
    s.ticks = true;
    s.tickSize = 1;
    s.cumulativeCount = true;
    const QString path = pathInTestFolder(QStringLiteral("report.vmr"));
    ASSERT_EQ(SaveReportFile(s, path), 0);
    EXPECT_EQ(s.reportPath, path);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("Version = 4\r\n"));
    EXPECT_TRUE(bytes.contains("Priorit\xe9\r\n"));
    // Equal counts mean that no LF stands without a CR before it.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_FALSE(bytes.contains(typeQuery().toLatin1()));  // stored in the portable form

    // Copies, because the reset and the load change the window's own lists.
    const std::vector<ListRow> filters = window->filterRows();
    const std::vector<ListRow> columns = window->reportRows();
    MetricsState saved = s;
    window->ResetForm();
    EXPECT_TRUE(window->reportRows().empty());
    ASSERT_TRUE(LoadReportFile(s, path, QString(), QString()));
    ASSERT_EQ(window->filterRows().size(), filters.size());
    for (size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(window->filterRows()[i].label, filters[i].label);
        EXPECT_EQ(window->filterRows()[i].expression, filters[i].expression);
    }
    // Index 1, as the base row is at 0. The text has gone to the portable form and back and has to
    // equal the key query again.
    EXPECT_EQ(window->filterRows()[1].criterion, typeQuery());
    ASSERT_EQ(window->reportRows().size(), 2u);
    EXPECT_EQ(window->reportRows()[0].expression, columns[0].expression);
    EXPECT_EQ(window->reportRows()[0].criterion, typeQuery());
    EXPECT_TRUE(window->reportRows()[1].criterion.isEmpty());
    EXPECT_EQ(window->detailsValue(), 1);
    // Never set by this test: it follows from the details line, as loading sets all three controls
    // from it.
    EXPECT_TRUE(window->showRequirementsChecked());
    EXPECT_TRUE(window->fileTimeEnabled());
    EXPECT_EQ(s.relativeInterval, false);
    EXPECT_EQ(s.absoluteInterval, true);
    EXPECT_EQ(s.dateOperator, saved.dateOperator);
    EXPECT_EQ(s.date1.days, saved.date1.days);
    EXPECT_EQ(s.date2.days, saved.date2.days);
    EXPECT_EQ(s.ticksValue, 1);
    EXPECT_TRUE(s.ticks);
    EXPECT_EQ(s.tickSize, 1);
    // Derived from the tick size, which is 1 here; only 0 means daily.
    EXPECT_FALSE(s.dailyTicks);
    EXPECT_TRUE(s.cumulativeCount);
    EXPECT_EQ(window->statusText(), s.text(res::kReportLoaded));
}

TEST_F(ReportFile, ASaveThatFailsNamesTheFile) {
    // The folder does not exist, so opening the file already fails and commit is not reached.
    const QString path = pathInTestFolder(QStringLiteral("no such folder/report.vmr"));
    try {
        SaveReportFile(s, path);
        ADD_FAILURE() << "saved";
    } catch (const com::Error& e) {
        // The description joins the message for the path with the reason QSaveFile gives.
        EXPECT_EQ(e.description(), "The report file " + path + " cannot be written: No such file or directory");
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ReportFile, OlderVersionsAreReadAsTheyWereWritten) {
    const QString path = pathInTestFolder(QStringLiteral("old.vmr"));
    // Version 0: no version line, commas in filter rows become TABs, the operator is a number.
    writeFile(path, fileLines(0, {QStringLiteral("F"), QStringLiteral("CHANGE \"Priority\" IN [High, Low] TO \"Priority\" IN [Low]"),
                                  QStringLiteral("stored")},
                              {QStringLiteral("C"), QStringLiteral("A, B"), QStringLiteral("kept")},
                              {s.text(res::kRelativeLabel) + "False", s.text(res::kAbsoluteLabel) + "True",
                               s.text(res::kPeriodLabel) + "2", s.text(res::kOperatorLabel) + "1",
                               s.text(res::kDate1Label) + "2023-05-04", s.text(res::kDate2Label) + "2023-06-01",
                               s.text(res::kTicksLabel) + "0", s.text(res::kTickSizeLabel) + "0",
                               s.text(res::kCumulativeLabel) + "true"}));
    // One box for the filter row and one for the column, since criteria before version 3 are kept
    // unconverted.
    expectBox(QStringLiteral("Old version"));
    expectBox(QStringLiteral("Old version"));
    ASSERT_TRUE(LoadReportFile(s, path, QString(), QString()));
    // The comma and its space turn into a single TAB.
    EXPECT_EQ(window->filterRows()[1].expression, u"CHANGE \"Priority\" IN [High\tLow] TO \"Priority\" IN [Low]");
    EXPECT_EQ(window->filterRows()[1].criterion, u"stored");
    // Only filter rows have their commas replaced, so the column's stays.
    EXPECT_EQ(window->reportRows()[0].expression, u"A, B");
    EXPECT_EQ(window->reportRows()[0].criterion, u"kept");
    // The stored 1 is counted from kAfter, which gives kBefore.
    EXPECT_EQ(s.dateOperator, s.text(res::kBefore));
    EXPECT_EQ(s.date1.date(), QDate(2023, 5, 4));
    EXPECT_FALSE(s.relativeInterval);
    EXPECT_FALSE(s.cumulativeCount);  // only "True" exactly
    EXPECT_EQ(s.relativePeriod, 2);

    // Version 2: two filter rows and two columns warn four times, never for the base row.
    window->ResetForm();
    // Six texts are two rows of label, expression and criterion. No settings are passed, so the
    // file ends at the details line.
    writeFile(path, fileLines(2, {"F1", "X, Y", "q1", "F2", "Z", "q2"}, {"C1", "e1", "c1", "C2", "e2", "c2"}, {}));
    for (int i = 0; i < 4; ++i)
        expectBox(QStringLiteral("Old version"));
    ASSERT_TRUE(LoadReportFile(s, path, QString(), QString()));
    EXPECT_EQ(window->filterRows()[1].expression, u"X, Y");  // version 2 keeps commas
    EXPECT_FALSE(window->fileTimeEnabled());
    // No answer left over means that all four boxes appeared.
    EXPECT_EQ(services.messageBoxes().pendingAnswers(), 0);
}

// Each case breaks one thing in an otherwise valid file and expects a false result with a single
// message.
TEST_F(ReportFile, FailuresOfALoadAreEachReportedOnce) {
    const QString path = pathInTestFolder(QStringLiteral("bad.vmr"));
    struct Case {
        const char* what;
        QStringList lines;
        QString message;
    };
    QStringList otherProject = fileLines(4, {}, {}, {});
    // Outside batch mode another project is refused, so this path need not exist.
    otherProject[1] = QStringLiteral("/elsewhere/Other.vls");
    QStringList missingBase = fileLines(4, {}, {}, {});
    // Index 5 is the base row's expression; the entry named here is not among the views.
    missingBase[5] = QStringLiteral("BASE = <GONE> requirements");
    // A version 4 criterion goes to the query engine, which rejects this text.
    QStringList badCriterion = fileLines(4, {"F", "e", "not a query ((("}, {}, {});
    QStringList early = fileLines(4, {}, {}, {});
    early.resize(7);
    const Case cases[] = {
        {"not a report", {QStringLiteral("hello")}, s.text(res::kNotReportFile)},
        {"another project", otherProject, s.textS(res::kOtherProject, QStringLiteral("/elsewhere/Other.vls"))},
        {"base gone", missingBase, s.textS(res::kBaseNotFound, s.projectPath)},
        {"criterion", badCriterion, s.text(res::kCriterionConversion)},
        {"ends early", early, QStringLiteral("The report file cannot be read. Input past end of file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.lines);
        expectBox(c.message);
        EXPECT_FALSE(LoadReportFile(s, path, QString(), QString()));
        // Comparing the whole list also catches a second message.
        EXPECT_EQ(takeMessages(), QStringList{c.message});
    }
    // The count covers all five cases, so it also shows that the other four failures leave the
    // form alone.
    EXPECT_EQ(window->resetCount, 1);  // the criterion failure empties the window
    // A path that was never written gives the file-not-found message.
    expectBox(s.textS(res::kFileNotFound, path + "x"));
    EXPECT_FALSE(LoadReportFile(s, path + "x", QString(), QString()));
}

// Loads the same file twice in batch mode with no user given, first with a last login that is
// refused, then with one that is accepted.
TEST_F(ReportFile, BatchLoadOpensTheFilesProjectWithTheLastLoginWhenNoUserIsGiven) {
    const QString path = pathInTestFolder(QStringLiteral("partner.vmr"));
    QStringList lines = fileLines(4, {}, {}, {});
    lines[1] = sample->partnerPath();
    // The base entry has to exist in the partner project, since the views are reloaded after it is
    // opened.
    lines[5] = QStringLiteral("BASE = <PR> requirements");
    writeFile(path, lines);
    s.batchMode = true;
    // Loading opens the other project through this object, so it has to be set first.
    s.veltraApp = com::createObject(u"Veltra40.Application");
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), QStringLiteral("LastLoginID"),
                               QStringLiteral("nobody-here")), 0);
    // No text is given because only the number of messages is checked here.
    services.messageBoxes().queueAnswer(1);
    EXPECT_FALSE(LoadReportFile(s, path, QString(), QString()));
    EXPECT_EQ(takeMessages().size(), 1);
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), QStringLiteral("LastLoginID"),
                               QStringLiteral("admin")), 0);
    ASSERT_TRUE(LoadReportFile(s, path, QString(), QString()));
    // The path changes only when the project has opened, so after the second load the two have to
    // agree.
    EXPECT_EQ(s.projectPath, sample->partnerPath());
    EXPECT_EQ(com::getProperty(*s.project, "VLSFilepath").toString(), sample->partnerPath());
    EXPECT_EQ(GetLastLoginID(), u"admin");
}

class RecentFiles : public testing::MetricsTest {
protected:
    // Reads through GetMetricsValue, so a slot that does not exist yet is created as "Empty" on
    // the way.
    QStringList slots() {
        QStringList values;
        for (int i = 1; i <= 4; ++i)
            values << GetMetricsValue(QStringLiteral("Rep%1").arg(i));
        return values;
    }
    // Writes all four slots, so that nothing of an earlier case remains.
    void setSlots(const QStringList& values) {
        for (int i = 0; i < 4; ++i)
            SetMetricsValue(QStringLiteral("Rep%1").arg(i + 1), values[i]);
    }
};

TEST_F(RecentFiles, SlotsFillMoveAndDrop) {
    // Has to come first: it creates the key that the slot functions only open.
    ASSERT_TRUE(LoadRecentFiles(s));
    EXPECT_THAT(slots(), ElementsAre("Empty", "Empty", "Empty", "Empty"));
    // Item 0 stays hidden as long as no slot is used.
    EXPECT_FALSE(window->recentFileItem(0).visible);
    // Read directly from the registry, because GetMetricsValue does not tell the type.
    const auto type = win::readValue(win::HKEY_CURRENT_USER, QString::fromLatin1(kMetricsKey), QStringLiteral("Rep1"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->type(), win::REG_NONE);

    struct Case {
        QStringList before;
        QString added;
        QStringList after;
    };
    // In order: a free slot, a move from the second place, a full list that drops its last path, a
    // move from the last place, and a path already in front. The last two show that spaces around
    // a stored path are ignored in the comparison but kept when it moves, and that case counts.
    const Case cases[] = {
        {{"A", "Empty", "Empty", "Empty"}, "B", {"A", "B", "Empty", "Empty"}},
        {{"A", "B", "Empty", "Empty"}, "B", {"B", "A", "Empty", "Empty"}},
        {{"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}},
        {{"E", "A", "B", "C"}, "C", {"C", "E", "A", "B"}},
        {{"A", "B", "Empty", "Empty"}, "A", {"A", "B", "Empty", "Empty"}},
        {{"A", " B ", "Empty", "Empty"}, "B", {" B ", "A", "Empty", "Empty"}},
        {{"a", "Empty", "Empty", "Empty"}, "A", {"a", "A", "Empty", "Empty"}},
    };
    for (const Case& c : cases) {
        setSlots(c.before);
        AddRecentFile(s, c.added);
        EXPECT_EQ(slots(), c.after) << c.added.toStdString();
    }
    // The window now shows the last case, with "a" in slot 1 and "A" in slot 2.
    EXPECT_TRUE(window->recentFileItem(0).visible);
    EXPECT_TRUE(window->recentFileItem(2).visible);
    EXPECT_EQ(window->recentFileItem(2).caption, s.text(res::kRecentPrefix) + "2 A");
    // The path starts at 3, after a prefix of one character, the digit and a space.
    EXPECT_EQ(window->recentFileItem(2).caption.mid(3), u"A");
}

TEST_F(RecentFiles, LastLoginIsReadUpToItsBuffer) {
    // A value that does not exist gives an empty name, not an error.
    win::deleteValue(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), QStringLiteral("LastLoginID"));
    EXPECT_TRUE(GetLastLoginID().isEmpty());
    win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), QStringLiteral("LastLoginID"), QStringLiteral("ann"));
    EXPECT_EQ(GetLastLoginID(), u"ann");
    // 300 characters do not fit the 255-byte buffer, so the result is empty rather than a
    // shortened name.
    win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(kApplicationKey), QStringLiteral("LastLoginID"), QString(300, u'x'));
    EXPECT_TRUE(GetLastLoginID().isEmpty());
}

}  // namespace
}  // namespace metrics
