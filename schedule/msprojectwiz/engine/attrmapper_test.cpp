// The mapping set on the sample project's file (SQLite and PostgreSQL): the default section,
// the keys and values read, the old INI file converted, the proxy type set up; the path and
// print helpers.

#include "clsattrmapper.h"
#include "clswizardutil.h"
#include "mappingfiles.h"
#include "programend.h"
#include "engineprojecttest.h"
#include "wizardstate.h"

#include "testing/textfile.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;
using com::LateBound;

// The cases pin down that only the last path component is searched for an extension, with either
// kind of separator, and that only its last dot counts: "p.old.vls" becomes "p.old".
TEST(VlMSProjectWizMappings, PathsAndPrint) {
    const struct {
        QString path;
        QString stripped;
    } cases[] = {
        {QStringLiteral("/data/p.vls"), QStringLiteral("/data/p")},
        {QStringLiteral("/data/p.old.vls"), QStringLiteral("/data/p.old")},
        {QStringLiteral("/data.d/p"), QStringLiteral("/data.d/p")},  // a "." in a folder is no extension
        {QStringLiteral("C:\\data.d\\p"), QStringLiteral("C:\\data.d\\p")},
        {QStringLiteral("C:\\data\\p.vls"), QStringLiteral("C:\\data\\p")},
        {QStringLiteral("p"), QStringLiteral("p")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modReqMSPrj::RemoveFileExtension(c.path), c.stripped) << c.path.toStdString();
    // The old mapping file keeps the project's folder and base name and ends in ".ini"; the dot in
    // the folder "data.d" must survive here too.
    EXPECT_EQ(modReqMSPrj::OldMappingFilePath(QStringLiteral("/data.d/p")), QStringLiteral("/data.d/p.ini"));

    clsAttrMapping mapping;
    mapping.m_FieldID = QStringLiteral("24");
    mapping.m_reqName = QStringLiteral("Milestone");
    // With a short field ID the arrow starts at a fixed column: 2 characters of "24" and 16 blanks
    // put it after 18 characters, so that printed mappings line up.
    EXPECT_EQ(mapping.PrettyPrint(), QStringLiteral("24") + QString(16, QLatin1Char(' ')) + QStringLiteral("<---->  Milestone"));
    // A field ID of 20 characters is longer than that column. It is not cut, and two blanks still
    // part it from the arrow.
    mapping.m_FieldID = QString(20, QLatin1Char('9'));
    EXPECT_EQ(mapping.PrettyPrint(), QString(20, QLatin1Char('9')) + QStringLiteral("  <---->  Milestone"));
}

// Runs each test on a project of the engine given as parameter. The helpers reach the project file
// directly instead of through the mapper, so a test can prepare the section before loading and
// check afterwards what was really written.
class VlMSProjectWizMapper : public enginetesting::EngineProjectTest {
protected:
    // Writes the entries into the section the mapper reads and saves the file once at the end. It
    // has to run before the mapper loads, because a mapper that has already loaded keeps the list
    // it built then.
    void store(const QList<std::pair<QString, QString>>& entries) {
        const LateBound file = modReqMSPrj::RetrieveProjectFile();
        for (const auto& [key, value] : entries)
            file.call("SetValue", clsAttrMapper::kSection, key, value);
        file.call("save", QString());
    }
    // Fetches the project file anew for each read, so the answer reflects what the mapper stored
    // and not a copy held by the test.
    QString stored(const QString& key) {
        return modReqMSPrj::RetrieveProjectFile().get("KeyValue", clsAttrMapper::kSection, key).toString();
    }
    // Keeps the order of the mapper's list, so a comparison with the result checks the order of
    // the mappings as well as their presence.
    QStringList fields(const clsAttrMapper& mapper) {
        QStringList out;
        for (const clsAttrMapping& m : mapper.m_attrMapping)
            out.append(m.m_FieldID);
        return out;
    }
    QString iniPath() const { return modReqMSPrj::OldMappingFilePath(model.mainPath()); }

};

TEST_P(VlMSProjectWizMapper, DefaultSectionWrittenWhenMissing) {
    clsAttrMapper mapper;
    mapper.LoadMappings();
    // Ten default mappings are expected in exactly this order, with the built-in fields 86, -1 and
    // 14 at the front.
    EXPECT_EQ(fields(mapper), (QStringList{"86", "-1", "14", "24", "25", "49", "29", "36", "35", "5"}));
    // The defaults must also reach the project file, not just the mapper's list; the label of
    // field 24 comes from the resource text.
    EXPECT_EQ(stored(QStringLiteral("24")), resourceText(10011));
    EXPECT_EQ(mapper.find(QStringLiteral("24"))->m_dataType, 1);
    EXPECT_FALSE(mapper.find(QStringLiteral("86"))->m_userModifiable);
    // The streamed part is evaluated only when the check fails, so first() is never called on an
    // empty list.
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizMapper, KeysAndValuesRead) {
    // Each entry tries one reading rule: 14 collides with a built-in field, 113 and -3 are refused
    // field numbers, 112 is still accepted, " 30 " has blanks around key and value, and the last
    // has blanks around its comma.
    store({{"14", "Shadow"}, {"113", "Above"}, {"-3", "Below"}, {"112", "Top,3"}, {" 30 ", "  Padded  "},
           {"31", "Typed , 4"}});
    clsAttrMapper mapper;
    mapper.LoadMappings();
    // The built-in mapping of field 14 wins over the stored "Shadow".
    EXPECT_EQ(mapper.find(QStringLiteral("14"))->m_reqName, QStringLiteral("PRP_Text"));
    // Numbers that are not accepted are left out silently: the check at the end expects no message
    // box for them.
    EXPECT_EQ(mapper.find(QStringLiteral("113")), nullptr);
    EXPECT_EQ(mapper.find(QStringLiteral("-3")), nullptr);
    ASSERT_NE(mapper.find(QStringLiteral("112")), nullptr);
    // A value is split at its comma into label and data type: "Top,3" gives "Top" and 3.
    EXPECT_EQ(mapper.find(QStringLiteral("112"))->m_reqName, QStringLiteral("Top"));
    EXPECT_EQ(mapper.find(QStringLiteral("112"))->m_dataType, 3);
    const clsAttrMapping* typed = mapper.find(QStringLiteral("31"));
    ASSERT_NE(typed, nullptr);
    // Blanks on both sides of the comma are dropped, so "Typed , 4" gives "Typed" and 4.
    EXPECT_EQ(typed->m_reqName, QStringLiteral("Typed"));
    EXPECT_EQ(typed->m_dataType, 4);
    // Looked up by label and not by field ID, so the check does not depend on the form in which
    // the padded key " 30 " is kept.
    QStringList labels;
    for (const clsAttrMapping& m : mapper.m_attrMapping)
        labels.append(m.m_reqName);
    EXPECT_TRUE(labels.contains(QStringLiteral("Padded")));
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizMapper, JunkEndsLoadingWithAReport) {
    // The "x" in "Label,x" is no data type. The entries around it show where loading stops: 24 is
    // read before the bad entry, 41 would come after it.
    store({{"24", "Milestone"}, {"40", "Label,x"}, {"41", "After"}});
    clsAttrMapper mapper;
    mapper.LoadMappings();
    EXPECT_NE(mapper.find(QStringLiteral("24")), nullptr);
    EXPECT_EQ(mapper.find(QStringLiteral("41")), nullptr);
    // One report for the whole load, naming the routine that stopped. What was read before the bad
    // entry stays in the list.
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("LoadMappingsFromVLS")));
}

TEST_P(VlMSProjectWizMapper, OldIniFileConvertedOnceAndDeleted) {
    // The old file replaces one default label (24) and adds a field that has no default (90, data
    // type 2).
    ASSERT_TRUE(testing_env::writeFile(iniPath(), "[Mappings]\r\n24=Old milestone\r\n90=Extra,2\r\n"));
    clsAttrMapper mapper;
    mapper.LoadMappings();
    EXPECT_EQ(stored(QStringLiteral("24")), QStringLiteral("Old milestone"));
    // Field 25 is not in the old file and still gets its default, so conversion adds to the
    // defaults and does not replace the whole set.
    EXPECT_EQ(stored(QStringLiteral("25")), resourceText(10012));
    EXPECT_EQ(mapper.find(QStringLiteral("90"))->m_dataType, 2);
    // The old file has to go after a successful conversion; otherwise a later load would find it
    // again.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizMapper, IniLineWithoutFieldNumberKeepsTheOldFile) {
    // A good line stands before the broken one, to show what happens to values already read when
    // the conversion fails.
    ASSERT_TRUE(testing_env::writeFile(iniPath(), "[Mappings]\r\n24=Old\r\nbroken line\r\n"));
    clsAttrMapper mapper;
    mapper.LoadMappings();
    EXPECT_TRUE(QFileInfo::exists(iniPath()));
    // Field 24 holds the default and not "Old": a failed conversion leaves none of the old file's
    // values in the project, even from lines before the bad one.
    EXPECT_EQ(stored(QStringLiteral("24")), resourceText(10011));
    ASSERT_FALSE(window.boxes.isEmpty());
    EXPECT_TRUE(window.boxes[0].text.contains(QStringLiteral("broken line"))) << window.boxes[0].text.toStdString();
    EXPECT_NE(mapper.find(QStringLiteral("25")), nullptr);  // the stored mappings still load
}

TEST_P(VlMSProjectWizMapper, ProxyTypeSetUpWithTheMappedAttributes) {
    clsAttrMapper mapper;
    mapper.Load();  // finds no type: creates it
    EXPECT_TRUE(wizardState().proxyTypeCreated);
    // The first call adds the missing attributes to the proxy type, the second finds them and
    // fills in their IDs. The ID check below therefore needs both.
    EXPECT_TRUE(mapper.SetupMapping(project));
    EXPECT_TRUE(mapper.SetupMapping(project));  // the attributes added before now resolve
    // Pseudo-attributes have no attribute of their own in the repository, so only the others must
    // have an ID other than 0.
    for (const clsAttrMapping& m : mapper.m_attrMapping)
        EXPECT_TRUE(m.isPseudoAttribute() || m.m_reqId != 0) << m.m_reqName.toStdString();
    EXPECT_TRUE(window.boxes.isEmpty()) << window.boxes.first().text.toStdString();
}

TEST_P(VlMSProjectWizMapper, UnaddableAttributeReportedUnderTheRepositoryTitle) {
    // Sets up the type with the default labels first, so that "Milestone" already exists when the
    // second mapper asks for "MILESTONE".
    clsAttrMapper setup;
    setup.Load();
    ASSERT_TRUE(setup.SetupMapping(project));
    // Not the label "Milestone" (labels compare exactly), yet taken for it by the repository.
    store({{"40", "MILESTONE"}});
    // Only messages of the second set-up are to be counted below.
    window.boxes.clear();
    clsAttrMapper mapper;
    mapper.Load();
    // The return value is left unchecked; the test is about the message and its caption.
    mapper.SetupMapping(project);
    ASSERT_EQ(window.boxes.size(), 1);
    EXPECT_EQ(window.boxes[0].text,
              QStringLiteral("The mapping of MILESTONE cannot be set up: the attribute is missing and could not be added."));
    EXPECT_EQ(window.boxes[0].caption, QStringLiteral("Veltra"));
    EXPECT_NE(window.boxes[0].caption, wizardState().title);
}

TEST_P(VlMSProjectWizMapper, MissingRightsEndTheProgram) {
    // Rights apply only once the project is secured, so this comes before the logins are opened.
    model.secureMainProject();
    // The reviewers' group has no rights to the proxy type: 8077 ends the program; the users'
    // group works with it.
    const struct {
        const char* login;
        // The refused login comes before and after a permitted one, so a result carried over from
        // the previous login would show up.
        int32_t message;  // 0: set up
    } cases[] = {{"carol", 8077}, {"ann", 0}, {"carol", 8077}, {"dave", 0}};
    for (const auto& c : cases) {
        const QString user = QString::fromLatin1(c.login);
        // Each case opens the project under its own login, because the mapper works with the
        // rights of the project held in the wizard state.
        wizardState().project = LateBound(model.open(user, user + QStringLiteral("-pw")));
        window.boxes.clear();
        clsAttrMapper mapper;
        if (c.message == 0) {
            mapper.Load();
            EXPECT_TRUE(mapper.SetupMapping(wizardState().project)) << c.login;
            EXPECT_TRUE(window.boxes.isEmpty()) << c.login;
            continue;
        }
        // Load and set-up stand in one block because the program may end in either of them; the
        // test does not fix which.
        EXPECT_THROW(
            {
                mapper.Load();
                mapper.SetupMapping(wizardState().project);
            },
            ProgramEnd)
            << c.login;
        ASSERT_FALSE(window.boxes.isEmpty()) << c.login;
        // The last box is the one shown before the program ended; others may precede it.
        EXPECT_EQ(window.boxes.last().text, resourceText(c.message)) << c.login;
    }
}

TEST_P(VlMSProjectWizMapper, ReadOnlyProxyAttributeEndsTheProgram) {
    model.secureMainProject();
    wizardState().project = LateBound(model.open(QStringLiteral("ann"), QStringLiteral("ann-pw")));
    // The type and its attributes must exist before a right can be set on one of them, so a first
    // pass creates them under the same login.
    clsAttrMapper setup;
    setup.Load();
    ASSERT_TRUE(setup.SetupMapping(wizardState().project));
    clsAttrMapper resolved;  // the attributes made by the set-up, resolved by their labels
    resolved.Load();
    ASSERT_TRUE(resolved.SetupMapping(wizardState().project));
    // Field 86 is mapped to "TaskId"; its resolved ID is the FIELDID of the rights row below.
    const int32_t taskId = resolved.find(QStringLiteral("86"))->m_reqId;
    ASSERT_NE(taskId, 0);
    // The users' group may only read the proxy type's "TaskId".
    model.mainDatabase().run(
        QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDUSERS (PROJECTID, USERGROUPID, FIELDID, ACCESSRIGHTS) VALUES (?, ?, ?, ?)"),
        {model.main().project.projectKey, model.main().groups.value(QStringLiteral("Users")), taskId, 1});
    window.boxes.clear();
    // Opened again after the row is inserted, so that the session under test starts with the
    // restricted right.
    wizardState().project = LateBound(model.open(QStringLiteral("ann"), QStringLiteral("ann-pw")));
    clsAttrMapper again;
    EXPECT_THROW(
        {
            again.Load();
            again.SetupMapping(wizardState().project);
        },
        ProgramEnd);
    ASSERT_FALSE(window.boxes.isEmpty());
    // A read-only attribute has its own message, 8076, distinct from 8077 for missing rights to
    // the whole type.
    EXPECT_EQ(window.boxes.last().text, resourceText(8076));
}

TEST_P(VlMSProjectWizMapper, ReadOnlyGroupMayNotSetUpTheProxyType) {
    model.secureMainProject();
    // Lowers the whole group to read access on the project before the login opens it. No proxy
    // type exists yet, so the mapper would have to create one.
    model.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTUSERS SET ACCESSRIGHTS = 1 WHERE USERGROUPID = ?"),
                             {model.main().groups.value(QStringLiteral("Reviewers"))});
    wizardState().project = LateBound(model.open(QStringLiteral("carol"), QStringLiteral("carol-pw")));
    clsAttrMapper mapper;
    EXPECT_THROW(
        {
            mapper.Load();
            mapper.SetupMapping(wizardState().project);
        },
        ProgramEnd);
    ASSERT_FALSE(window.boxes.isEmpty());
    EXPECT_EQ(window.boxes.last().text, resourceText(8075));
    EXPECT_EQ(modReqMSPrj::GetMSPTReqTypeKey(), 0);  // nothing was created
}

// Every test above runs twice, once per database engine, and engineName supplies the suffix that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(, VlMSProjectWizMapper,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         enginetesting::engineName);

}  // namespace
