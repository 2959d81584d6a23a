// The helper module's procedures, the registry settings and the open-project bookkeeping.
#include "addincontext.h"
#include "addinprojectmanager.h"
#include "addinregistrycontroller.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "dialogstesting.h"
#include "repository/model/project.h"
#include "repository/model/testing/samplemodel.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "win/registry.h"
#include "xml/document.h"
#include "xml/nodelist.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace morvaneaddin {
namespace {

using com::Variant;

// Opening for writing creates the file, empty. A failed ASSERT leaves only this helper: the
// failure is recorded, but the calling test goes on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(MorvaneAddinModule, FileNamesAndPaths) {
    // The files made here decide the names expected below, so a new file in this folder can change
    // the results.
    const QString folder = testing_env::freshFolder(QStringLiteral("names"));
    touch(folder + QStringLiteral("/log.xml"));
    touch(folder + QStringLiteral("/log_1.xml"));
    touch(folder + QStringLiteral("/a_9.xml"));
    touch(folder + QStringLiteral("/notes"));
    QDir(folder).mkdir(QStringLiteral("sub.xml"));
    using namespace modAddinController;
    // "log.xml" and "log_1.xml" are both taken, so the first free number is 2.
    EXPECT_EQ(MakeUniqueFileName(folder + QStringLiteral("/log.xml")), folder + QStringLiteral("/log_2.xml"));
    // A number already at the end of the name is counted on, not extended: "a_9" leads to "a_10",
    // not to "a_9_1".
    EXPECT_EQ(MakeUniqueFileName(folder + QStringLiteral("/a_9.xml")), folder + QStringLiteral("/a_10.xml"));
    // Mended: a name without an extension no longer comes back unchanged over an existing file.
    EXPECT_EQ(MakeUniqueFileName(folder + QStringLiteral("/notes")), folder + QStringLiteral("/notes_1"));
    // The name may hold a wildcard; "log*.xml" is met by "log.xml" and "log_1.xml".
    EXPECT_TRUE(FileExists(folder + QStringLiteral("/log*.xml")));
    EXPECT_FALSE(FileExists(folder + QStringLiteral("/sub.xml")));  // a folder

    struct Case {
        const char* path;
        const char* directory;
        const char* nameOnly;
        const char* name;
    };
    // One path with backslashes, one without a folder, one with slashes and one with both. The
    // directory keeps its closing separator, so directory and name together give the path again.
    // The first row also shows that the short name ends at the first dot.
    const Case cases[] = {
        {"C:\\a\\b.c.txt", "C:\\a\\", "b", "b.c.txt"},
        {"file.txt", "", "file", "file.txt"},
        {"/srv/p/x.vls", "/srv/p/", "x", "x.vls"},
        {"\\\\srv\\p/mixed.vls", "\\\\srv\\p/", "mixed", "mixed.vls"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectoryPart(QLatin1String(c.path)), QLatin1String(c.directory)) << c.path;
        EXPECT_EQ(GetFileNamePart(QLatin1String(c.path), true), QLatin1String(c.nameOnly)) << c.path;
        EXPECT_EQ(GetFileNamePart(QLatin1String(c.path), false), QLatin1String(c.name)) << c.path;
    }
    // The colon after the drive letter and the separators stay; the colon and the question mark
    // inside the file name are dropped.
    EXPECT_EQ(MakeValidFileName(QStringLiteral("C:\\d\\a:b?.txt")), QStringLiteral("C:\\d\\ab.txt"));
    // Taking the inner "ab" out of "aabb" leaves a new "ab", which has to go as well. A single
    // pass would return "ab".
    EXPECT_EQ(RemoveAll(QStringLiteral("aabb"), QStringLiteral("ab")), QString());
}

TEST(MorvaneAddinModule, SqlLiteralsControlCharactersAndLinks) {
    using namespace modAddinController;
    const QString substitute(QChar(26));
    // Both changes in one text: the apostrophe is doubled and the separator becomes character 26.
    EXPECT_EQ(FormatSqlValue(Variant(QStringLiteral("O'Brien|X")), false, 0),
              QStringLiteral("'O''Brien") + substitute + QStringLiteral("X'"));
    EXPECT_EQ(FormatSqlValue(Variant(QStringLiteral("it''s")), false, 0), QStringLiteral("'it''s'"));
    // Blanks alone become the empty literal even though NULL was not asked for; the next case, an
    // empty text with NULL asked for, gives NULL.
    EXPECT_EQ(FormatSqlValue(Variant(QStringLiteral("   ")), false, 0), QStringLiteral("''"));
    EXPECT_EQ(FormatSqlValue(Variant(QString()), true, 0), QStringLiteral("NULL"));
    // Zero counts as empty only when the caller asks for it; the same value without the flag is
    // written as 0 in the next check.
    EXPECT_EQ(FormatSqlValue(Variant(int32_t(0)), true, 0), QStringLiteral("NULL"));
    EXPECT_EQ(FormatSqlValue(Variant(int32_t(0)), false, 0), QStringLiteral("0"));
    // No seconds are given, so they must appear as 00. The month 02 and the minutes 05 differ,
    // which shows that "mm" is read rightly in both places.
    EXPECT_EQ(FormatSqlValue(Variant(com::Date::fromDateTime(QDateTime(QDate(2004, 2, 29), QTime(13, 5)))), false, 0),
              QStringLiteral("{ ts '2004-02-29 13:05:00'}"));
    EXPECT_EQ(FormatSqlValue(Variant(true), false, 0), QStringLiteral("1"));
    // A Byte is not among the numeric types that are written out, so even a value other than 0
    // gives NULL.
    EXPECT_EQ(FormatSqlValue(Variant(uint8_t(3)), false, 0), QStringLiteral("NULL"));
    EXPECT_EQ(NumericOrZero(Variant(QStringLiteral("x"))), 0);

    EXPECT_FALSE(HasControlChars(QStringLiteral("a\r\nb"), true));
    // CR and LF are allowed here, so it is the tab at the end that is found.
    EXPECT_TRUE(HasControlChars(QStringLiteral("a\r\nb\t"), true));
    EXPECT_TRUE(HasControlChars(QStringLiteral("a\r"), false));

    QString classId, first, second;
    // A link may begin with the separator: the class id is then empty and the two parts are still
    // found.
    EXPECT_TRUE(ParseClsidLink(QStringLiteral("|A|B"), classId, first, second));
    EXPECT_EQ(classId, QString());
    EXPECT_EQ(first, QStringLiteral("A"));
    EXPECT_EQ(second, QStringLiteral("B"));
    // The class id comes back without "clsid:" and the colon after it, and a part after the
    // second, here "C", is ignored.
    EXPECT_TRUE(ParseClsidLink(QStringLiteral("clsid:{X}:|A|B|C"), classId, first, second));
    EXPECT_EQ(classId, QStringLiteral("{X}"));
    EXPECT_EQ(second, QStringLiteral("B"));
    // Without a separator there are no two parts to take, so the text is refused.
    EXPECT_FALSE(ParseClsidLink(QStringLiteral("A"), classId, first, second));
}

class MorvaneAddinContextTest : public ::testing::Test {
protected:
    // Runs once for each suite name. The aliases MorvaneAddinHelp and MorvaneAddinProjects name
    // this same class but are suites of their own, so the components are registered for each.
    // GetUpgradeLogFileName needs the general services component, as it creates an object from it.
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                              dialogs::testing::Component::ResourceServices});
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}), 0);
    }
    void SetUp() override {
        // The resources are loaded before the context is activated, and again for each test, since
        // every test has a context of its own.
        context.loadResources(testing_env::processFolder());
        context.activate();
    }

    // Declared before the context, so it is made first and destroyed last: the user-interface
    // services it stands in for are there for the context's whole life.
    ui::testing::Harness harness;
    AddinContext context;
};

using MorvaneAddinHelp = MorvaneAddinContextTest;

TEST_F(MorvaneAddinHelp, TheUpgradeLogIsPreparedAndNamedBesideTheProject) {
    const com::Ptr<xml::Document> log = com::makeObject<xml::Document>();
    ASSERT_TRUE(modAddinController::InitializeXMLDoc(context, log));
    // The declaration, the comment and the root, in that order; the next two checks look at the
    // first and the last.
    EXPECT_EQ(log->childNodes()->length(), 3);
    EXPECT_TRUE(log->xml().startsWith(QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>")));
    EXPECT_TRUE(log->xml().contains(QStringLiteral("<Log/>")));
    // An empty pointer is refused before anything is called on it.
    EXPECT_FALSE(modAddinController::InitializeXMLDoc(context, {}));

    repository::testing::SampleModel sample(repository::Engine::SQLite);
    const com::LateBound project(sample.open());
    // The slash is written here because the sample's folder has none at its end, while the
    // procedure gets it from the project's path.
    EXPECT_EQ(modAddinController::GetUpgradeLogFileName(project),
              sample.folder() + QStringLiteral("/CalderPackageUpgradeLog.xml"));
    EXPECT_EQ(modAddinController::GetUpgradeLogFileName({}), QString());
}

TEST_F(MorvaneAddinHelp, HelpFoldersFollowTheWholeBinFolderAndTheHelpOpensThere) {
    const QString tembu = modAddinController::TembuHelpDir(context);
    const QString ordal = modAddinController::OrdalHelpDir(context);
    // The test program is in build/bin: the help folder is build/help.
    EXPECT_TRUE(tembu.endsWith(QStringLiteral("/build/help/tembu"))) << tembu.toStdString();
    // The closing slash is expected: nothing follows the help folder for Ordal, but the separator
    // is still added.
    EXPECT_TRUE(ordal.endsWith(QStringLiteral("/build/help/"))) << ordal.toStdString();
    modAddinController::CallHelp(context, 0, QStringLiteral("/srv/help/tembu"), QStringLiteral("tembu_index.htm"));
    // A name of blanks must open nothing, so the count below stays at 1 after two calls. The topic
    // recorded for the first call shows the slash put between folder and file.
    modAddinController::CallHelp(context, 0, QStringLiteral("/srv/help/tembu"), QStringLiteral("  "));
    ASSERT_EQ(harness.services().help().calls().size(), 1);
    EXPECT_EQ(harness.services().help().calls().front().topic, QStringLiteral("/srv/help/tembu/tembu_index.htm"));
}

class MorvaneAddinRegistry : public MorvaneAddinContextTest {
protected:
    // The registry outlives a test, so the three keys are deleted after the base set-up. Without
    // this, values written by an earlier test would hide the defaults that are checked here.
    void SetUp() override {
        MorvaneAddinContextTest::SetUp();
        for (const char* key : {AddinRegistryController::kApplicationKey, AddinRegistryController::kPreferencesKey,
                                AddinRegistryController::kPathMapKey})
            win::regDeleteTree(win::HKEY_CURRENT_USER, QLatin1String(key));
    }
    // Bound to the base class's context, which exists before this member is made. Its resources
    // are loaded only later, in SetUp.
    AddinRegistryController registry{context};
};

TEST_F(MorvaneAddinRegistry, SettingsAndTheirDefaults) {
    EXPECT_EQ(registry.GetRegProUser(), QString());
    QStringList names{QStringLiteral("kept")};
    // With no path map the answer is 0 and the caller's list is left as it was.
    EXPECT_EQ(registry.GetCalderEnvVariablePaths(names), 0);
    EXPECT_EQ(names, QStringList{QStringLiteral("kept")});
    const QString map = QLatin1String(AddinRegistryController::kPathMapKey);
    win::writeString(win::HKEY_CURRENT_USER, map, QStringLiteral("MODELS"), QStringLiteral("/srv/models"));
    // Two folders under one name: the list takes the names of the values and not their contents,
    // so this adds a single "PROJECTS".
    win::writeString(win::HKEY_CURRENT_USER, map, QStringLiteral("PROJECTS"), QStringLiteral("/srv/a;/srv/b"));
    registry.GetCalderEnvVariablePaths(names);
    // Found names are added after what the list already held; "kept" is still the first.
    EXPECT_EQ(names, (QStringList{QStringLiteral("kept"), QStringLiteral("MODELS"), QStringLiteral("PROJECTS")}));

    // No Preferences key: nothing to show it by, nothing written.
    EXPECT_FALSE(registry.getDisplayNameBookmarkDialog());
    EXPECT_FALSE(registry.setDisplayNameBookmarkDialog(true));
    const QString preferences = QLatin1String(AddinRegistryController::kPreferencesKey);
    const QString value = QLatin1String(AddinRegistryController::kBookmarkDialogValue);
    // Any value makes the Preferences key exist while the bookmark value itself is still missing.
    // That is the case in which the default applies: the next read answers true and also stores 1.
    win::writeString(win::HKEY_CURRENT_USER, preferences, QStringLiteral("Other"), QStringLiteral("x"));
    EXPECT_TRUE(registry.getDisplayNameBookmarkDialog());
    EXPECT_EQ(win::readDword(win::HKEY_CURRENT_USER, preferences, value), 1u);
    // Only a stored 1 reads as true; a 2 is not taken as "not zero".
    for (const uint32_t stored : {0u, 2u}) {
        win::writeDword(win::HKEY_CURRENT_USER, preferences, value, stored);
        EXPECT_FALSE(registry.getDisplayNameBookmarkDialog()) << stored;
    }
    // The loop left 2 behind, so this also shows that setting replaces an existing value.
    EXPECT_TRUE(registry.setDisplayNameBookmarkDialog(true));
    EXPECT_TRUE(registry.getDisplayNameBookmarkDialog());
}

TEST(MorvaneAddinActions, OneActiveActionPerElementRepositoryElementAndCodes) {
    // Used without resources or activation: the bookkeeping of actions needs neither.
    AddinContext context;
    AddinProjectManager manager(context);
    const QString model = QStringLiteral("{M1}");
    // Varies only the parts that tell actions apart; the original value, the current value and the
    // current path are derived from `value`, so each check can tell which call they came from.
    const auto add = [&](const char* path, const char* element, const char* guid, int32_t type, int32_t code,
                         const char* value) {
        return manager.AddAction(model, QLatin1String(path), QLatin1String(element), QLatin1String(guid), type, code,
                                 QStringLiteral("orig-") + QLatin1String(value), QLatin1String(value),
                                 QStringLiteral("orig-path"), QStringLiteral("path-") + QLatin1String(value), 14);
    };
    EXPECT_TRUE(add("p.vls", "E1", "{R}", ElementRequirement, ActionReqBackLink, "first"));
    EXPECT_TRUE(add("p.vls", "E1", "{R}", ElementRequirement, ActionReqBackLink, "second"));
    add("p.vls", "E1", "{R}", ElementRequirement, ActionReqName, "name");  // another code
    add("p.vls", "E1", "{R}", ElementDocument, ActionReqBackLink, "doc");  // another element type
    add("q.vls", "E1", "{R}", ElementRequirement, ActionReqBackLink, "path");  // another project path
    add("p.vls", "E1", "{r}", ElementRequirement, ActionReqBackLink, "case");  // GUIDs differ in case
    const Actions& actions = manager.GetModelActions(model);
    // Six calls leave five actions: "second" joins "first", while "name", "doc", "path" and "case"
    // each differ in one part of the key and are kept apart.
    ASSERT_EQ(actions.Count(), 5);
    // Items count from 1. The repeated call keeps the original value of the first and takes over
    // the current value and path of the second, so one action spans the whole change.
    EXPECT_EQ(actions.Item(1).OrigValue, QStringLiteral("orig-first"));
    EXPECT_EQ(actions.Item(1).CurrentValue, QStringLiteral("second"));
    EXPECT_EQ(actions.Item(1).CurrentPath, QStringLiteral("path-second"));
    EXPECT_EQ(actions.Item(1).MorvaneElementType, 14);
    // The addresses are compared, so the look-up has to return the stored action itself and not a
    // copy. "name" was the third call but is item 2, because the second call added nothing.
    EXPECT_EQ(manager.GetActiveAction(model, QStringLiteral("p.vls"), QStringLiteral("E1"), QStringLiteral("{R}"),
                                      ElementRequirement, ActionReqName),
              &manager.GetModelActions(model).Item(2));

    // A look-up makes an empty set; removal takes the model's set once.
    EXPECT_EQ(manager.GetModelActions(QStringLiteral("{m1}")).Count(), 0);
    EXPECT_TRUE(manager.RemoveActions(model));
    EXPECT_FALSE(manager.RemoveActions(model));
    // The look-up makes a new, empty set after the removal, so it is Item(1) that throws. The
    // reference `actions` taken above must not be used once the set is removed.
    EXPECT_THROW(manager.GetModelActions(model).Item(1), com::Error);
}

using MorvaneAddinProjects = MorvaneAddinContextTest;

TEST_F(MorvaneAddinProjects, ModelsShareAnEntryAndTheLastOneClosesIt) {
    repository::testing::SampleModel sample(repository::Engine::SQLite);
    const com::Ptr<repository::Project> mainProject = sample.open();
    const com::Ptr<repository::Project> partnerProject = sample.openPartner();
    const com::LateBound main(mainProject);
    const com::LateBound partner(partnerProject);
    // The context's own manager, not a separate one: the check of the mediator's user below
    // depends on the two working in the same context.
    AddinProjectManager& manager = *context.g_oAddinProjectManager;
    const QString m1 = QStringLiteral("{M1}"), m2 = QStringLiteral("{M2}"), m3 = QStringLiteral("{M3}");
    EXPECT_TRUE(manager.AddProject(main, QStringLiteral("admin"), QStringLiteral("admin-pw"), m1, QString()));
    // The same GUID in another case adds the model to the entry.
    const QString guid = main.get("GUID").toString();
    EXPECT_TRUE(manager.AddProject(main, QStringLiteral("other"), QString(), m2, QStringLiteral("{LOCK}")));
    ASSERT_EQ(manager.projects().Count(), 1);
    // One entry now holds both models. It keeps the user of the first call; "other" from the
    // second is not taken.
    EXPECT_EQ(manager.projects().Item(1).ModelGuidCount(), 2);
    EXPECT_EQ(manager.projects().Item(1).UserID(), QStringLiteral("admin"));
    EXPECT_EQ(guid.toUpper(), manager.projects().Item(1).VeltraProject().get("GUID").toString().toUpper());

    // Found by path in another case, with the user it was opened with and no password; the
    // logged-in user is that user, whatever "LastLoginID" says.
    win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                     QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("intruder"));
    com::LateBound found;
    QString user = QStringLiteral("untouched"), password = QStringLiteral("untouched");
    // A path that is not found must leave the caller's variables alone, hence the "untouched"
    // values set before.
    EXPECT_FALSE(manager.GetProjectByPath(sample.folder() + QStringLiteral("/none.vls"), found, m1, user, password));
    EXPECT_EQ(user, QStringLiteral("untouched"));
    EXPECT_TRUE(manager.GetProjectByPath(sample.mainPath().toUpper(), found, m1, user, password));
    EXPECT_EQ(found, main);
    EXPECT_EQ(user, QStringLiteral("admin"));
    EXPECT_EQ(password, QString());
    EXPECT_EQ(context.g_oVeltraMediator->userId(), QStringLiteral("admin"));

    const QString path = sample.mainPath();
    // True because the model was removed from the entry; the project stays open, as {M2} still
    // uses it.
    EXPECT_TRUE(manager.RemoveProjectByPath(path, m1));
    EXPECT_EQ(manager.projects().Item(1).ModelGuidCount(), 1);
    // {M3} was never added to this entry, so nothing is removed and {M2} goes on holding the
    // project.
    EXPECT_FALSE(manager.RemoveProjectByPath(path, m3));  // one other model uses it
    EXPECT_EQ(manager.projects().Count(), 1);
    // {M2} was the last model, so the entry goes and the project itself is closed.
    EXPECT_TRUE(manager.RemoveProjectByPath(path, m2));
    EXPECT_EQ(manager.projects().Count(), 0);
    EXPECT_FALSE(mainProject->isProjectOpen());

    // Copy and restore: what was added since the copy is closed (mended) and dropped.
    const com::LateBound again(sample.open());
    manager.AddProject(again, QStringLiteral("admin"), QString(), m1, QString());
    EXPECT_TRUE(manager.MakeCopyOfProjects());
    manager.AddProject(partner, QStringLiteral("admin"), QString(), m1, QString());
    EXPECT_TRUE(manager.RestoreProjects());
    ASSERT_EQ(manager.projects().Count(), 1);
    EXPECT_EQ(manager.projects().Item(1).VeltraProject(), again);
    EXPECT_FALSE(partnerProject->isProjectOpen());
    // Restoring uses up the copy, so another restore would need a new copy first.
    EXPECT_FALSE(manager.hasSavedCopy());

    // The entries the model alone uses are closed; the one it shares loses the model.
    const com::LateBound third(sample.openPartner());
    manager.AddProject(third, QStringLiteral("admin"), QString(), m1, QString());
    manager.AddProject(com::LateBound(sample.open()), QStringLiteral("admin"), QString(), m2, QString());
    ASSERT_EQ(manager.projects().Count(), 2);  // the main project's GUID joins the first entry
    // {M1} is in both entries. The partner's entry has no other model and goes; the first entry
    // also has {M2} from the call above and stays, so one is left of two.
    EXPECT_TRUE(manager.RemoveProjectByModel(m1));
    EXPECT_EQ(manager.projects().Count(), 1);
}

}  // namespace
}  // namespace morvaneaddin
