// PlexorSetup on the sample project and the tracker stand-in, both engines: create, remove and
// list read back through the link storage's SetupStorage; the program's error ids, each with
// the fixture that causes it; the real program run as a process with the password on its
// standard input.
#include "helptext.h"
#include "operations.h"
#include "program.h"
#include "setupmodule.h"

#include "resultsfile.h"

#include "setupstorage.h"
#include "storedsetups_testing.h"
#include "ylsetup.h"

#include "dovrel/admin/adminproject.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/logonwindow.h"
#include "dovrel/testing/trackerfixture.h"
#include "dovrel/testing/trackertest.h"
#include "dovrel/trackerschema.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"
#include "testing/runscript.h"
#include "testing/scopedenvironment.h"
#include "testing/testenvironment.h"
#include "testing/testmodule.h"
#include "ui/form.h"
#include "ui/testing/harness.h"
#include "win/codepage.h"
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace plexorsetup {
namespace {

namespace ls = plexorlinkstorage;
using dovrel::testing::TrackerFixture;
using repository::Engine;

const QString kCrLf = QStringLiteral("\r\n");
const QString kAdminName = QStringLiteral("Sample Administration");

using plexorlinkstorage::testing::StoredEntry;

// Runs the program against a sample repository and a tracker, both on the engine given as the test
// parameter. Tests start from a command line that succeeds, change single values in it and compare
// the exit code, the results file and the entries read back from the tracker.
class SetupOnTheSample : public dovrel::testing::TrackerTest<::testing::TestWithParam<Engine>> {
protected:
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
        for (const char* library : {VL_LIB_DOVREL, VL_LIB_KADMINSERVER})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
    }
    // The administration file has to exist and the project's VIZU value has to point to it before
    // the program runs, because the create operation finds the database set through them. The name
    // and GUIDs collected here are what the tests expect in the stored entry.
    void SetUp() override {
        TrackerTest::SetUp();
        adminFile = folder.filePath(QStringLiteral("Sample.adm"));
        writeAdministration(QStringLiteral("CQ"));
        setVizu(QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName));
        const com::Ptr<repository::Project> project = sample.open();
        projectName = com::getProperty(*project, u"Name").toString();
        const com::Ptr<com::Dispatchable> type = com::getProperty(*project, u"ReqType", QStringLiteral("FEAT"), int32_t(4)).toObject();
        typeGuid = com::getProperty(*type, u"GUID").toString();
        // The type is looked up by its prefix FEAT and the attribute by its label Defect, the same
        // two texts that createLine() passes, so these GUIDs are the ones the program should
        // arrive at.
        attrGuid = com::getProperty(*com::getProperty(*type, u"Attr", QStringLiteral("Defect"), int32_t(4)).toObject(), u"GUID").toString();
        com::callMethod(*project, u"CloseProject");
    }
    // The database name is a parameter so that a test can describe a different database than the
    // command line does, which is the cause of error 1033.
    void writeAdministration(const QString& database) {
        dovrel::admin::AdminProject::write(adminFile, {kAdminName, sample.mainPath(), database, TrackerFixture::kSet, {}});
    }
    void setVizu(const QString& vizu) {
        // Changes the value directly in the sample's database, for the row of the main project; an
        // empty text gives the cause of error 1032.
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET VIZU = ? WHERE ID = ?"), {vizu, sample.main().project.projectKey});
    }
    // The create command line with the optional values (set, placeholder, repository user).
    QStringList createLine() const {
        // Tests change values by index: 1 user, 2 database, 3 record type, 4 and 5 the two list
        // fields, 6 project field, 7 action, 8 title, 9 help file, 10 tracker help context, 11
        // project name, 12 project file, 13 type prefix, 14 attribute label, 15 repository help
        // context, 16 database set. Index 17 is the password placeholder, which stays empty, and
        // 18 the repository user. Inserting "-f" at 1 moves all of these up by one.
        return {QStringLiteral("-c"), QStringLiteral("alice"), QStringLiteral("CQ"), QStringLiteral("Defect"),
                QStringLiteral("Requirements_List"), QStringLiteral("Defects_List"), QStringLiteral("KAProject"),
                QStringLiteral("Modify"), QStringLiteral("Link requirements"), QStringLiteral("dvi.hlp"), QStringLiteral("10"),
                projectName, sample.mainPath(), QStringLiteral("FEAT"), QStringLiteral("Defect"), QStringLiteral("20"),
                TrackerFixture::kSet, QString(), QStringLiteral("admin")};
    }
    QStringList removeLine(int32_t dbId, bool forced = true) const {
        QStringList line{QStringLiteral("-r"), QStringLiteral("alice"), QStringLiteral("CQ"), QString::number(dbId),
                         TrackerFixture::kSet, QString(), QStringLiteral("admin")};
        // The switch stands directly after the operation, so the remaining values keep their
        // order.
        if (forced)
            line.insert(1, QStringLiteral("-f"));
        return line;
    }
    // A run in this process, its results file, the password handed over as the wizard does.
    int runHere(const QStringList& arguments, const QString& password = TrackerFixture::kPassword) {
        // The program appends to its results file, so records of an earlier run would otherwise
        // stay in front and break the checks on how the text starts.
        QFile::remove(results());
        return run(arguments + QStringList{QStringLiteral("-o"), results()}, [password] { return password; });
    }
    QString results() const { return folder.filePath(QStringLiteral("results.log")); }
    QString resultsText() const {
        QFile file(results());
        // A file that is missing or cannot be opened reads as empty text. The bytes are decoded
        // from the ANSI code page, in which the program writes them.
        return file.open(QIODevice::ReadOnly) ? win::fromAnsi(file.readAll()) : QString();
    }
    std::vector<StoredEntry> stored() const {
        // Reads through a logon of its own, so the result is what the tracker really holds and not
        // the objects of the run under test.
        return plexorlinkstorage::testing::storedEntries(tracker.logon(QStringLiteral("bob")));
    }
    static QString errorText(int32_t id) {
        // The number is shown twice, first with the object error base and then plain. For 1008 the
        // base -2147221504 gives -2147220496, so the text begins "Error -2147220496 (1008)".
        // Or-ing equals adding here because the low 16 bits of the base are clear.
        return text(5009) + QStringLiteral("%1 (%2)").arg(id | com::kObjectErrorBase).arg(id) + text(5010) + text(id);
    }

    ui::testing::Harness harness;
    QTemporaryDir folder;
    QString adminFile;
    repository::testing::SampleModel sample{GetParam()};
    TrackerFixture tracker{GetParam()};
    QString projectName;
    QString typeGuid;
    QString attrGuid;
};

TEST_P(SetupOnTheSample, CreateAsAProcessStoresOneSetupReadBackThroughTheStorage) {
    win::ProcessOptions options;
    // The line break ends the password line; nothing more is needed, since the closing wait
    // applies to a terminal only.
    options.standardInput = TrackerFixture::kPassword.toUtf8() + "\n";
    const QStringList arguments = createLine() + QStringList{QStringLiteral("-o"), results()};
    const win::ProcessResult result = win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), arguments, options);
    ASSERT_EQ(result.exitCode, 0) << resultsText().toStdString();
    const std::vector<StoredEntry> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].projectName, projectName);
    EXPECT_EQ(entries[0].typeGuid, typeGuid);
    EXPECT_EQ(entries[0].attrGuid, attrGuid);
    EXPECT_EQ(entries[0].databasePath, TrackerFixture::kSet);
    EXPECT_EQ(entries[0].dvHelp, 10);
    EXPECT_EQ(entries[0].ylHelp, 20);
    // Two records: the message, then the setup's labelled values and the closing line.
    const QString values = QStringList{QStringLiteral("Setup entry (DbID): 0"),
                                       QStringLiteral("Change-request database: CQ"),
                                       QStringLiteral("Database set: ") + TrackerFixture::kSet,
                                       QStringLiteral("Record type holding the links: Defect"),
                                       QStringLiteral("Reference-list field: Requirements_List"),
                                       QStringLiteral("Back-reference list field: Defects_List"),
                                       QStringLiteral("Administration project field: KAProject"),
                                       QStringLiteral("Action that modifies records: Modify"),
                                       QStringLiteral("Help file: dvi.hlp"),
                                       QStringLiteral("Change-request help context: 10"),
                                       QStringLiteral("Repository project: ") + projectName,
                                       QStringLiteral("Repository project file: ") + sample.mainPath(),
                                       QStringLiteral("Requirement type (GUID): ") + typeGuid,
                                       QStringLiteral("Link attribute (GUID): ") + attrGuid,
                                       QStringLiteral("Repository help context: 20")}
                               .join(kCrLf);
    // The second record ends its values with ";" and an empty line from setupInformationString,
    // then a second ";" with an empty line added by createSetup, then the closing prompt. The DbID
    // reads 0 because the text is made from the setup built from the command line. A quote and a
    // line break close each record.
    EXPECT_EQ(resultsText(), u'"' + text(5007) + kCrLf + u'"' + kCrLf + u'"' + values + QStringLiteral(";") + kCrLf + kCrLf
                                 + QStringLiteral(";") + kCrLf + kCrLf + QStringLiteral("Press Enter to close.\r\n\"") + kCrLf);
    // The password reached neither the results file nor the command line.
    EXPECT_FALSE(resultsText().contains(TrackerFixture::kPassword));
    EXPECT_FALSE(arguments.join(u' ').contains(TrackerFixture::kPassword));
}

TEST_P(SetupOnTheSample, AMatchingSetupIsAnErrorRecordUnlessForced) {
    ASSERT_EQ(runHere(createLine()), 0) << resultsText().toStdString();
    // The same line again finds the stored setup. With no way to answer, the run prints the match
    // and the question, ends with error 1072 and exit code 1, and leaves the single entry as it
    // was.
    EXPECT_EQ(runHere(createLine()), 1);
    const QString shown = resultsText();
    EXPECT_TRUE(shown.startsWith(u'"' + text(5011) + kCrLf + u'"' + kCrLf)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u'"' + text(5003) + u'"' + kCrLf + u'"' + errorText(1072))) << shown.toStdString();
    EXPECT_EQ(stored().size(), 1u);

    // "-f": stored without asking; the link storage's Save rewrites the matching record.
    QStringList forced = createLine();
    forced.insert(1, QStringLiteral("-f"));
    // Index 11 is the tracker help context here, because the inserted "-f" moved it up from 10.
    forced[11] = QStringLiteral("11");
    EXPECT_EQ(runHere(forced), 0) << resultsText().toStdString();
    const std::vector<StoredEntry> entries = stored();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].dvHelp, 11);
}

TEST_P(SetupOnTheSample, InConsoleModeTheAnswerDecides) {
    ASSERT_EQ(runHere(createLine()), 0) << resultsText().toStdString();
    QStringList changed = createLine();
    // A different help context does not keep the two setups from matching, so the question is
    // still asked. The value then tells whether the old record (10) or the new one (11) is stored.
    changed[10] = QStringLiteral("11");
    const QString password = dovrel::testing::TrackerFixture::kPassword;
    const struct {
        QByteArray answer;
        int help;
        const char* outcome;
    } cases[] = {{"no", 10, "The new setup was not stored.\r\n\r\nPress Enter to close.\r\n"},
                 {"yes please", 11, "Repository help context: 20;\r\n\r\n;\r\n\r\nPress Enter to close.\r\n"}};
    for (const auto& [answer, help, outcome] : cases) {
        win::ProcessOptions options;
        // Two lines are read in this order: the password while the command line is parsed, then
        // the answer to the question.
        options.standardInput = password.toUtf8() + "\n" + answer + "\n";
        const win::ProcessResult result = win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), changed, options);
        // A refusal is a normal end, so both answers give exit code 0.
        EXPECT_EQ(result.exitCode, 0);
        const QString shown = QString::fromLatin1(result.standardOutput);
        EXPECT_TRUE(shown.startsWith(text(5011) + kCrLf)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Store the new setup as well? (Y/N) ")));
        EXPECT_TRUE(shown.endsWith(QLatin1String(outcome))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(password));
        ASSERT_EQ(stored().size(), 1u);
        EXPECT_EQ(stored().front().dvHelp, help) << answer.constData();
    }
}

TEST_P(SetupOnTheSample, RemoveAndListReadBack) {
    ASSERT_EQ(runHere(createLine()), 0) << resultsText().toStdString();
    QStringList other = createLine();
    // Another record type and back-reference field make this a setup of its own, so it is stored
    // beside the first without a question.
    other[5] = QStringLiteral("EnhancementRequests_list");
    other[3] = QStringLiteral("EnhancementRequest");
    ASSERT_EQ(runHere(other), 0) << resultsText().toStdString();
    std::vector<StoredEntry> entries = stored();
    ASSERT_EQ(entries.size(), 2u);

    // List: the tracker asks for the logon; every stored entry is written to the results file.
    const auto answerLogon = [&] {
        // Has to be registered before the run, because runHere does not return until the logon
        // window has been answered. It is called anew ahead of each listing.
        harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) {
            harness.type(form, QStringLiteral("txtUser"), QStringLiteral("alice"));
            harness.type(form, QStringLiteral("txtPassword"), TrackerFixture::kPassword);
            harness.click(form, QStringLiteral("cmdOK"));
        });
    };
    answerLogon();
    ASSERT_EQ(runHere({QStringLiteral("-l"), QStringLiteral("CQ")}), 0) << resultsText().toStdString();
    QString listed = resultsText();
    // The listing is expected in the same order as the entries read back, so the first one follows
    // the heading directly.
    EXPECT_TRUE(listed.startsWith(u'"' + text(5005) + kCrLf + QStringLiteral("Setup entry (DbID): %1").arg(entries[0].dbId) + kCrLf))
        << listed.toStdString();
    EXPECT_TRUE(listed.contains(kCrLf + QStringLiteral("Setup entry (DbID): %1").arg(entries[1].dbId) + kCrLf));

    // Not forced in results-file mode: shown, asked, nothing removed, an error record.
    EXPECT_EQ(runHere(removeLine(entries[0].dbId, false)), 1);
    EXPECT_TRUE(resultsText().contains(errorText(1073)));
    EXPECT_EQ(stored().size(), 2u);

    // At the console, answered no: nothing removed, and it says so.
    {
        win::ProcessOptions options;
        // The password comes first and the answer second. The exit code is 0 here, unlike the
        // results-file run above, where the same unforced removal ends with error 1073.
        options.standardInput = TrackerFixture::kPassword.toUtf8() + "\nno\n";
        const win::ProcessResult kept =
            win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), removeLine(entries[0].dbId, false), options);
        EXPECT_EQ(kept.exitCode, 0);
        const QString shown = QString::fromLatin1(kept.standardOutput);
        EXPECT_TRUE(shown.contains(QStringLiteral("Remove this setup? (Y/N) "))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("The setup was not removed.\r\n\r\nPress Enter to close.\r\n"))) << shown.toStdString();
        EXPECT_EQ(stored().size(), 2u);
    }

    ASSERT_EQ(runHere(removeLine(entries[0].dbId)), 0) << resultsText().toStdString();
    // The removed entry is still described after its deletion, because the text comes from the
    // setup that was fetched before it.
    EXPECT_TRUE(resultsText().startsWith(u'"' + text(5012) + kCrLf + u'"' + kCrLf + u'"'
                                         + QStringLiteral("Setup entry (DbID): %1").arg(entries[0].dbId)));
    entries = stored();
    ASSERT_EQ(entries.size(), 1u);

    ASSERT_EQ(runHere(removeLine(entries[0].dbId)), 0);
    EXPECT_TRUE(stored().empty());
    answerLogon();
    ASSERT_EQ(runHere({QStringLiteral("-l"), QStringLiteral("-all"), QStringLiteral("CQ")}), 0);
    // An empty store is not an error: the message and the closing prompt form one record and the
    // exit code is 0. The line with "-all" is accepted just like the shorter one used above.
    EXPECT_EQ(resultsText(), QStringLiteral("\"No setup is stored.\r\n\r\nPress Enter to close.\r\n\"\r\n"));
}

TEST_P(SetupOnTheSample, ErrorIdsEachWithItsCause) {
    using Change = std::function<void(QStringList&)>;
    // The inner lambda copies the position and the text, since it is called in the loop below,
    // long after the arguments of value() are gone.
    const auto value = [](int position, const QString& v) -> Change { return [=](QStringList& l) { l[position] = v; }; };
    const auto nothing = [] {};
    // A record type whose reference list and action suit the command line, so that the project
    // field is what fails: Owner refers to another type (1029) and Nowhere to none (1030).
    dovrel::RecordType task{QStringLiteral("Task"), 1, dovrel::kIdField, {},
                            {{QStringLiteral("Requirements_List"), dovrel::FieldKind::ReferenceList, QStringLiteral("Requirement"), 0},
                             {QStringLiteral("Owner"), dovrel::FieldKind::Reference, QStringLiteral("Defect"), 0},
                             {QStringLiteral("Nowhere"), dovrel::FieldKind::Reference, QString(), 0}},
                            {{QStringLiteral("Modify"), dovrel::kActionModify}}};
    tracker.store().defineRecordType(task);
    struct Case {
        const char* cause;
        Change change;
        std::function<void()> fixture;
        QString password;
        int32_t id;
    };
    const QString password = TrackerFixture::kPassword;
    // Each row spoils the command line, the fixture or the password in one respect and names the
    // error that must come of it. The rows for Task change two values, because the unsuitable
    // project fields exist on that type alone. The last row passes validation and fails in the
    // storage's save, with a title of 300 characters.
    const Case cases[] = {
        {"not a super user", value(1, QStringLiteral("bob")), nothing, password, 1008},
        {"wrong password", {}, nothing, QStringLiteral("wrong"), 1008},
        {"other project name", value(11, QStringLiteral("Another Project")), nothing, password, 1100},
        {"type name, not prefix", value(13, QStringLiteral("Feature")), nothing, password, 1017},
        {"no such label", value(14, QStringLiteral("No Such Label")), nothing, password, 1016},
        {"no such record type", value(3, QStringLiteral("Defekt")), nothing, password, 1020},
        {"record kind", value(3, QStringLiteral("Requirement")), nothing, password, 1026},
        {"no list field", value(4, QStringLiteral("Items")), nothing, password, 1021},
        {"list field of text", value(4, QStringLiteral("Headline")), nothing, password, 1027},
        {"no project field", value(6, QStringLiteral("Project")), nothing, password, 1023},
        {"project field of text", value(6, QStringLiteral("RepoProject")), nothing, password, 1028},
        {"reference to another type", [&](QStringList& l) { l[3] = QStringLiteral("Task"); l[6] = QStringLiteral("Owner"); },
         nothing, password, 1029},
        {"reference to no type", [&](QStringList& l) { l[3] = QStringLiteral("Task"); l[6] = QStringLiteral("Nowhere"); },
         nothing, password, 1030},
        {"no such action", value(7, QStringLiteral("Edit")), nothing, password, 1024},
        {"action of another kind", value(7, QStringLiteral("Delete")), nothing, password, 1025},
        {"no data-source text", {}, [&] { setVizu(QString()); }, password, 1032},
        {"administration project missing", {}, [&] { QFile::remove(adminFile); }, password, 1004},
        {"another database", {}, [&] { writeAdministration(QStringLiteral("OTHER")); }, password, 1033},
        {"field refused", value(8, QString(300, u'T')), nothing, password, 1014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        // Both are put back before the row's own fixture runs, because earlier rows leave an empty
        // VIZU value, a deleted file or another database name behind.
        writeAdministration(QStringLiteral("CQ"));
        setVizu(QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName));
        c.fixture();
        QStringList line = createLine();
        // Rows without a change hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.change)
            c.change(line);
        EXPECT_EQ(runHere(line, c.password), 1);
        // The error must be the first record, which shows that nothing was printed as a success or
        // a question before it.
        EXPECT_TRUE(resultsText().startsWith(u'"' + errorText(c.id))) << resultsText().toStdString();
        EXPECT_TRUE(stored().empty());
    }
    writeAdministration(QStringLiteral("CQ"));
    setVizu(QStringLiteral("clsid:{6B2C1A55-0000-4000-8000-00000000AD01}:|%1|%2").arg(adminFile, kAdminName));

    // Remove: no such entry, a refused deletion, a refused logon.
    EXPECT_EQ(runHere(removeLine(4242)), 1);
    EXPECT_TRUE(resultsText().startsWith(u'"' + errorText(1015))) << resultsText().toStdString();
    ASSERT_EQ(runHere(createLine()), 0);
    const int32_t dbId = stored().front().dbId;
    // Makes the first DeleteEntity call fail, so the entry is found and the logon succeeds, but
    // the storage's remove reports failure and the run ends with 1013.
    dovrel::DovrelFaults::instance().raiseAt(QStringLiteral("DeleteEntity"), 1, 14094);
    EXPECT_EQ(runHere(removeLine(dbId)), 1);
    EXPECT_TRUE(resultsText().startsWith(u'"' + errorText(1013))) << resultsText().toStdString();
    // The refused logon comes before any look at the stored setups, hence 1008 although the DbID
    // exists.
    EXPECT_EQ(runHere(removeLine(dbId), QStringLiteral("wrong")), 1);
    EXPECT_TRUE(resultsText().startsWith(u'"' + errorText(1008)));
    // Neither the failed deletion nor the refused logon has cost the stored entry.
    EXPECT_EQ(stored().size(), 1u);
}

TEST_P(SetupOnTheSample, WithoutADisplayNonAsciiValuesKeepTheWizardsCodePageAndTheTerminalsCharacterSet) {
    const QString user = QStringLiteral("j\u00FCrgen");
    const QString password = QStringLiteral("P\u00E4ssw\u00F6rd-\u20AC");
    const QString helpFile = QStringLiteral("Hilfe-\u00DCbersicht.hlp");
    // The user is added as a super user, since the logon would otherwise be refused with 1008
    // whatever the characters of the name.
    dovrel::trackerschema::addUser(tracker.store(), user, password, true);
    QStringList line = createLine();
    line[1] = user;
    line[9] = helpFile;
    testing_env::ScopedEnvironment session;
    // Creating a setup passes the logon on the command line and standard input, so it has to work
    // without a window, unlike listing.
    session.withoutDisplay();

    // For the wizard: the password line and the results file in the ANSI code page.
    const QString folderName = QStringLiteral("Protokolle \u00E4");
    ASSERT_TRUE(QDir(folder.path()).mkpath(folderName));
    const QString resultsFile = folder.filePath(folderName + QStringLiteral("/results.log"));
    win::ProcessOptions options;
    // The password in the ANSI code page: 0xE4 and 0xF6 are the two umlauts and 0x80 is the euro
    // sign. A wrong decoding would give a different password and so a failed logon, which makes
    // the exit code a check of the decoding.
    options.standardInput = "P\xE4ssw\xF6rd-\x80\r\n";
    const win::ProcessResult created =
        win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), line + QStringList{QStringLiteral("-o"), resultsFile}, options);
    QFile file(resultsFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << created.standardError.constData();
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(created.exitCode, 0) << win::fromAnsi(bytes).toStdString();
    EXPECT_TRUE(bytes.startsWith('"' + win::toAnsi(text(5007)))) << win::fromAnsi(bytes).toStdString();
    // The literal is split after \xDC because the following "be" are hexadecimal digits too and
    // would be read as part of the escape.
    EXPECT_TRUE(bytes.contains("\r\nHelp file: Hilfe-\xDC" "bersicht.hlp\r\n"));
    ASSERT_EQ(stored().size(), 1u);

    // At a terminal: what is typed and shown follows the locale, whether installed or not.
    line.insert(1, QStringLiteral("-f"));
    // The same password and file name in two character sets. The euro sign shows the difference
    // best: three bytes in UTF-8, 0xA4 in ISO-8859-15 and 0x80 in the wizard's line above.
    const struct {
        const char* locale;
        QByteArray typed;
        QByteArray shownHelpFile;
    } terminals[] = {
        {"C.UTF-8", "P\xC3\xA4ssw\xC3\xB6rd-\xE2\x82\xAC\n", "Hilfe-\xC3\x9C" "bersicht.hlp"},
        {"de_DE.ISO-8859-15", "P\xE4ssw\xF6rd-\xA4\n", "Hilfe-\xDC" "bersicht.hlp"},
    };
    for (const auto& terminal : terminals) {
        SCOPED_TRACE(terminal.locale);
        // Set for the child process, which takes its terminal character set from this locale.
        session.set("LC_ALL", terminal.locale);
        options.standardInput = terminal.typed;
        const win::ProcessResult console = win::runProcess(QStringLiteral(VL_PLEXORSETUP_PATH), line, options);
        EXPECT_EQ(console.exitCode, 0) << console.standardOutput.constData();
        EXPECT_TRUE(console.standardOutput.contains("\r\nHelp file: " + terminal.shownHelpFile + "\r\n"))
            << console.standardOutput.constData();
    }
    // The forced runs rewrote the matching record instead of adding two more.
    EXPECT_EQ(stored().size(), 1u);
}

TEST_P(SetupOnTheSample, AFailedLogonSaysWhyNamingTheDatabase) {
    const QString failed = QStringLiteral(
        "\"Error -2147220496 (1008): The logon to the change-request database failed, or the user is not a super user.\r\n");
    QStringList noSuperUser = createLine();
    noSuperUser[1] = QStringLiteral("bob");
    QStringList noSuchDatabase = createLine();
    noSuchDatabase[2] = QStringLiteral("NOPE");
    // The reasons come from different places: the first from dovrelLogon's own check of the
    // is_superuser field, the other two from the tracker's error, whose description is passed on.
    // The DbID 1 of the removal is never looked up.
    const struct {
        QStringList line;
        QString reason;
    } cases[] = {
        {noSuperUser, QStringLiteral("The user bob of the change-request database CQ is not a super user.")},
        {noSuchDatabase, QStringLiteral("The database set TestSet has no database NOPE.")},
        {removeLine(1), QStringLiteral("The user name or password is not valid.")},
    };
    for (const auto& c : cases) {
        // The removal line is the case of the wrong password, so "-r" selects it here; the other
        // lines use the right one.
        EXPECT_EQ(runHere(c.line, c.line.front() == QStringLiteral("-r") ? QStringLiteral("wrong") : TrackerFixture::kPassword), 1);
        // Message, reason and closing prompt stand in one record, with the reason on the line
        // after the general message.
        EXPECT_TRUE(resultsText().startsWith(failed + c.reason + QStringLiteral("\r\n\r\nPress Enter to close.\r\n")))
            << resultsText().toStdString();
    }
    // Cancel in the tracker's logon window.
    harness.whenShown(QStringLiteral("frmDovrelLogon"),
                      [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    // After a cancelled window the tracker answers Nothing instead of raising an error, so the
    // reason is the program's own text with the database name filled in.
    EXPECT_EQ(runHere({QStringLiteral("-l"), QStringLiteral("CQ")}), 1);
    EXPECT_TRUE(resultsText().startsWith(failed + QStringLiteral("The logon to the change-request database CQ was cancelled.")))
        << resultsText().toStdString();
    EXPECT_TRUE(stored().empty());
}

TEST_P(SetupOnTheSample, AProjectFileThatIsMissingIsReportedWithItsNameInOneRecord) {
    // The quotes and the umlaut test the record format and the code page along with the message
    // itself.
    const QString missing = folder.filePath(QStringLiteral("Missing \"Plan\" \u00DCbersicht.vls"));
    QStringList line = createLine();
    line[12] = missing;
    EXPECT_EQ(runHere(line), 1);
    // Just the general heading is compared, with no error number, because the repository's own
    // error is passed on as it was raised.
    EXPECT_TRUE(resultsText().startsWith(u'"' + text(5009))) << resultsText().toStdString();
    // The quotes of the name are doubled in the record, so the reason reads back as one field.
    QFile file(results());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList fields = common::resultsfile::fields(file.readAll());
    // One field in the whole file means that the quotes in the name did not end the record early.
    // The next check finds the name with its quotes single again.
    ASSERT_EQ(fields.size(), 1) << fields.join(u'|').toStdString();
    EXPECT_TRUE(fields[0].contains(missing)) << fields[0].toStdString();
    EXPECT_TRUE(fields[0].endsWith(QStringLiteral("\r\n\r\nPress Enter to close.\r\n")));
    EXPECT_TRUE(stored().empty());
}

// As a user runs it: the run script on a fresh sample with its tracker, from the build's
// programs; the stored setup read back from that tracker; then the program in that run's
// settings with a database the set does not hold.
TEST(PlexorSetupProgram, TheRunStoresTheSampleSetupAndAMissingDatabaseIsNamed) {
    const QString run = QDir(testing_env::processFolder()).filePath(QStringLiteral("plexorsetup-run"));
    // The script builds its own sample and tracker under `run`, so this test shares nothing with
    // the fixture above.
    const win::ProcessResult script =
        testing_env::runScript(QStringLiteral(VL_SOURCE_DIR), QStringLiteral(VL_BUILD_DIR), QStringLiteral("PlexorSetup"), run);
    ASSERT_EQ(script.exitCode, 0) << script.standardError.constData() << script.standardOutput.constData();
    QFile report(run + QStringLiteral("/PlexorSetup.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.startsWith("The setup was stored:\r\nSetup entry (DbID): 0\r\nChange-request database: CQ\r\n"
                                "Database set: SampleSet\r\nRecord type holding the links: Defect\r\n"))
        << text.constData();
    EXPECT_TRUE(text.endsWith("\r\nPress Enter to close.\r\n")) << text.constData();

    testing_env::ScopedEnvironment session;
    // Points this process and the programs it starts to the registry, data and configuration
    // folders of the script's run. It must come before the logon below, which would otherwise look
    // for SampleSet in other settings.
    session.withoutDisplay()
        .set("VL_REGISTRY_DIR", (run + QStringLiteral("/registry")).toUtf8())
        .set("XDG_DATA_HOME", (run + QStringLiteral("/data")).toUtf8())
        .set("XDG_CONFIG_HOME", (run + QStringLiteral("/config")).toUtf8());
    auto logon = dovrel::DovrelApplication::tryLogon(QStringLiteral("SampleSet"),
                                                      {QStringLiteral("alice"), QStringLiteral("alice-tracker"), QStringLiteral("CQ")});
    // tryLogon returns a variant, so the session has to be confirmed as the alternative held
    // before std::get takes it out.
    ASSERT_TRUE(std::holds_alternative<com::Ptr<dovrel::DovrelSession>>(logon));
    const std::vector<StoredEntry> entries = plexorlinkstorage::testing::storedEntries(std::get<com::Ptr<dovrel::DovrelSession>>(logon));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].projectName, QStringLiteral("Sample Project"));
    EXPECT_EQ(entries[0].databasePath, QStringLiteral("SampleSet"));

    win::ProcessOptions options;
    options.standardInput = "alice-tracker\n";
    const win::ProcessResult missing = win::runProcess(
        QStringLiteral(VL_PLEXORSETUP_PATH),
        {QStringLiteral("-r"), QStringLiteral("-f"), QStringLiteral("alice"), QStringLiteral("NOPE"), QStringLiteral("1"),
         QStringLiteral("SampleSet"), QString(), QStringLiteral("admin")},
        options);
    EXPECT_EQ(missing.exitCode, 1);
    // Without "-o" the text goes to standard output as it stands, so it starts with "Error" and
    // not with the quote that opens a record.
    EXPECT_TRUE(missing.standardOutput.startsWith(
        "Error -2147220496 (1008): The logon to the change-request database failed, or the user is not a super user.\r\n"
        "The database set SampleSet has no database NOPE."))
        << missing.standardOutput.constData();
}

// Runs the fixture's tests once for each of the two engines, with the engine's label in the test
// name in place of an index.
INSTANTIATE_TEST_SUITE_P(, SetupOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace plexorsetup
