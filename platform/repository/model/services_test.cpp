// The small services the dialogs create: date and time formats, system information, the
// recorded help, font and mail requests, and the document data converter with its events.
#include "repository/model/dataconverter.h"

#include "repository/database/database.h"
#include "repository/model/emailmanager.h"
#include "repository/model/fontservice.h"
#include "repository/model/generalutilities.h"
#include "repository/model/helpviewer.h"
#include "repository/model/mailsettings.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/servicecalls.h"
#include "repository/model/systemutilities.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "win/localesettings.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

TEST(GeneralUtilities, FormatsFollowTheRegionalSettings) {
    struct Case {
        win::LocaleSettings locale;
        const char* date;
        const char* time;
    };
    for (const Case& c : {Case{win::LocaleSettings::unitedStates(), "m/d/yyyy", "h:nn:ss AM/PM"},
                          Case{win::LocaleSettings::unitedKingdom(), "dd/mm/yyyy", "hh:nn:ss"},
                          Case{win::LocaleSettings::germany(), "dd.mm.yyyy", "hh:nn:ss"}}) {
        // Holds the case's locale for one pass of the loop, so each expectation is checked under
        // its own settings and the next case starts from a fresh scope.
        win::ScopedLocale scoped(c.locale);
        const auto utilities = com::makeObject<GeneralUtilities>();
        EXPECT_EQ(utilities->dateFormat(), QString::fromLatin1(c.date));
        EXPECT_EQ(utilities->timeFormat(), QString::fromLatin1(c.time));
    }
}

// Calls the same object twice, first directly and then late-bound with overriding environment
// variables, so the overrides have to be honoured at call time and not fixed at construction.
TEST(SystemUtilities, ReportsLinuxUnlessASettingNamesAnotherPlatform) {
    const auto utilities = com::makeObject<SystemUtilities>();
    QString name, release, major, minor, build, platform, machine;
    com::Variant extra;
    utilities->getSystemInfo(name, release, major, minor, build, platform, machine, extra);
    EXPECT_EQ(platform, QStringLiteral("Linux"));
    EXPECT_FALSE(major.isEmpty());
    EXPECT_EQ(extra.toLong(), 0);
    qputenv("VL_SYSTEM_PLATFORM", "NT");
    qputenv("VL_SYSTEM_MAJOR", "5");
    com::Variant out[8];
    com::Variant args[8];
    // Each argument refers to its slot in out, which is how a late-bound call hands back output
    // parameters. The slots follow the order of the direct call above: major is index 2 and
    // platform index 5.
    for (int i = 0; i < 8; ++i)
        args[i] = com::Variant::byRef(out[i]);
    utilities->invoke(u"GetSystemInfo", com::InvokeKind::Method, args);
    EXPECT_EQ(out[5].toString(), QStringLiteral("NT"));
    EXPECT_EQ(out[2].toString(), QStringLiteral("5"));
    // The environment belongs to the whole process, so the overrides are removed before other
    // tests run.
    qunsetenv("VL_SYSTEM_PLATFORM");
    qunsetenv("VL_SYSTEM_MAJOR");
}

TEST(UserInterfaceServices, RecordWhatAPersonWouldSee) {
    // The list is shared by the whole process; without this, calls recorded by earlier tests would
    // break the exact match at the end.
    clearServiceCalls();
    com::makeObject<HelpViewer>()->showHelpTopic(QStringLiteral("com.kordan.veltra.help/reference/r_package_browser_dialog_box.html"));
    // A GeneralUtilities object is passed as the window, and the expected record identifies it by
    // that class name.
    com::Variant window{com::Ptr<com::Dispatchable>(com::makeObject<GeneralUtilities>())};
    com::makeObject<FontService>()->setFormFont(window);
    // Default settings are written first so that the set-up answers False; with a host and a
    // sender address written, the next call answers True. Both outcomes must be recorded.
    MailSettings{}.write();
    EXPECT_FALSE(com::makeObject<EmailManager>()->configureOutBoundEmail());
    MailSettings{QStringLiteral("smtp.example.org"), QStringLiteral("veltra@example.org")}.write();
    EXPECT_TRUE(com::makeObject<EmailManager>()->configureOutBoundEmail());
    EXPECT_THAT(serviceCalls(), ::testing::ElementsAre(
                                    QStringLiteral("HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_package_browser_dialog_box.html)"),
                                    QStringLiteral("Font.SetFormFont(GeneralUtilities)"),
                                    QStringLiteral("EmailManager.ConfigureOutBoundEmail() = False"),
                                    QStringLiteral("EmailManager.ConfigureOutBoundEmail() = True")));
}

// Receives the converter's events by name, as the conversion wizard does.
class ConverterEvents final : public com::AutomationObject<ConverterEvents> {
public:
    QStringList seen;
    // Position at which preProcess asks to stop. Positions start at 1, so the default 0 matches
    // none and the run goes to its end.
    int cancelAtPreProcess = 0;

    void preProcess(const QString& name, const QString&, int32_t, int32_t position, int32_t total, bool& cancel) {
        seen << QStringLiteral("PreProcess %1 %2/%3").arg(name).arg(position).arg(total);
        // cancel is a reference back to the converter's side and is assigned on every event, so it
        // is false at each position but the chosen one.
        cancel = position == cancelAtPreProcess;
    }
    void passed(const QString& name, const QString&, int32_t, int32_t, int32_t, bool&) { seen << QStringLiteral("Passed %1").arg(name); }
    void failed(const QString& name, const QString&, int32_t, const QString& message, int32_t, int32_t, bool&) {
        // A message containing "not found" is shortened to "missing", which keeps the expectations
        // independent of its full wording; any other message is kept whole, so an unexpected
        // failure shows up in the test output.
        seen << QStringLiteral("Failed %1: %2").arg(name, message.contains(QStringLiteral("not found")) ? QStringLiteral("missing") : message);
    }
    // The names registered here are the ones the converter's events are matched against; renaming
    // one would leave its handler uncalled.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ConverterEvents>()
            .method("PreProcess", &ConverterEvents::preProcess)
            .method("Passed", &ConverterEvents::passed)
            .method("Failed", &ConverterEvents::failed);
        return table;
    }
};

// Opens a fresh sample project on the engine given as the test parameter.
class DataConverterTest : public ::testing::TestWithParam<Engine> {
protected:
    // Must stay declared before project: members are initialised in this order and destroyed in
    // reverse, so the project pointer is released before the sample it came from.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// Runs the converter over one project in stages: a full pass with two files present and two
// absent, a second pass cancelled at its first document, and finally the cases that must raise an
// error.
TEST_P(DataConverterTest, MarksNonTextContentDocumentByDocument) {
    // Only these two documents get a file, which is why two of the four pass below and two fail as
    // missing. Each QFile closes at the end of its pass, so the content is on disk before the
    // conversion.
    for (const char* file : {"vision.vis", "core.srs"}) {
        QFile f(QDir(sample.folder()).filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("document");
    }
    const int32_t sr2 = sample.main().requirements.value(QStringLiteral("SR2"));
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = ?, FLAGS = 0 WHERE ID = ?"),
                              {QStringLiteral("A table: \u0007cell\u0007 and a picture \u0001."), sr2});
    const com::Ptr<DataConverter> converter = com::makeObject<DataConverter>();
    const auto events = com::makeObject<ConverterEvents>();
    // The sink is attached before processing starts, since events raised earlier would not reach
    // it.
    converter->advise(com::Ptr<com::Dispatchable>(events));
    com::Ptr<Project> p = project;
    converter->setProject(p);
    EXPECT_EQ(converter->countDocuments(), 4);
    converter->processDocuments();
    EXPECT_THAT(events->seen, ::testing::ElementsAre(
                                  QStringLiteral("PreProcess Product Vision 1/4"), QStringLiteral("Passed Product Vision"),
                                  QStringLiteral("PreProcess Core Requirements 2/4"), QStringLiteral("Passed Core Requirements"),
                                  QStringLiteral("PreProcess Security Requirements 3/4"), QStringLiteral("Failed Security Requirements: missing"),
                                  QStringLiteral("PreProcess Login Use Case 4/4"), QStringLiteral("Failed Login Use Case: missing")));
    EXPECT_TRUE(project->getRequirement(sr2, 1)->textContainsNonTextData());
    EXPECT_EQ(converter->countDocuments(), 2);  // the failed ones still need processing

    // seen accumulates across runs, so it is emptied before the second pass.
    events->seen.clear();
    // Two documents remain, so the first event is 1/2. Cancelling there must end the run with
    // neither a Passed nor a Failed event and without reaching the second document.
    events->cancelAtPreProcess = 1;
    converter->processDocuments();
    EXPECT_THAT(events->seen, ::testing::ElementsAre(QStringLiteral("PreProcess Security Requirements 1/2")));

    com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    converter->setProject(readOnly);
    // Processing must raise an error for the project opened this way, although the same converter
    // has just worked on the other one.
    EXPECT_NE(errorOf([&] { converter->processDocuments(); }), 0);
    // A new converter has no project set, so even counting must raise an error.
    EXPECT_NE(errorOf([&] { com::makeObject<DataConverter>()->countDocuments(); }), 0);
}

// Runs the fixture's tests once for each engine, with the engine's label as the suffix of the test
// name.
INSTANTIATE_TEST_SUITE_P(, DataConverterTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
