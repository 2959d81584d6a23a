// Groups, users and the project record imported from baselines the export writes from the
// sample project, and from small hand-made folders for the failures; both engines.
#include "insgroupinfo.h"
#include "insprojinfo.h"
#include "insprojstruinfo.h"
#include "password.h"
#include "testing/handmadebaseline.h"
#include "testing/importfixture.h"

#include "repository/model/passwordform.h"
#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;
using testing::ImportFixture;

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QString fieldOf(const QString& stored) {
    QString out;
    for (const QChar c : stored)
        out += QString::number(c.unicode()) + u';';
    return out;
}

TEST(VlCreateProjFromBLGroups, CongealPWDTurnsCodesIntoCharacters) {
    PlainImportContext context;
    InsGroupInfo groups(context);
    struct Case {
        const char* encoded;
        QString decoded;
    };
    for (const Case& c : {Case{"97;98;99;", QStringLiteral("abc")}, Case{"97;98;99", QStringLiteral("ab")},
                          Case{";;", QString()}, Case{"97;x;98;", QStringLiteral("ab")}, Case{"", QString()},
                          Case{"36;112;", QStringLiteral("$p")}}) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(groups.CongealPWD(QString::fromLatin1(c.encoded)), c.decoded);
    }
    EXPECT_TRUE(context.messages.isEmpty());
    // A code beyond the code page ends the decoding with the error box.
    EXPECT_EQ(groups.CongealPWD(QStringLiteral("97;300;98;")), QStringLiteral("a"));
    ASSERT_EQ(context.messages.size(), 1);
    EXPECT_TRUE(context.messages[0].contains(QStringLiteral("CongealPWD "))) << context.messages[0].toStdString();
}

TEST(VlCreateProjFromBLGroups, StoredPasswordsStayVerifiersAndFourZeroFormsBecomeOnes) {
    PlainImportContext context;
    InsGroupInfo groups(context);
    const QString verifier = repository::makeStoredPassword(QStringLiteral("pw"));
    EXPECT_EQ(groups.StoredPassword(verifier), verifier);
    EXPECT_EQ(groups.StoredPassword(QString()), QString());
    Password password(&context);
    const QString fourZero = password.Encrypt40(QStringLiteral("old-pw"));
    const QString stored = groups.StoredPassword(fourZero);
    EXPECT_TRUE(repository::isStoredPasswordVerifier(stored));
    EXPECT_TRUE(repository::verifyStoredPassword(stored, QStringLiteral("old-pw")));
    EXPECT_FALSE(stored.contains(QStringLiteral("old-pw")));
}

class VlCreateProjFromBLSteps : public ::testing::TestWithParam<Engine> {
protected:
    int32_t count(const QString& sql, std::initializer_list<QVariant> parameters = {}) {
        return repository::toInt32(fixture.database().scalar(sql, parameters));
    }
    ImportFixture fixture{GetParam()};
};

TEST_P(VlCreateProjFromBLSteps, GroupsUsersAndTheProjectRecordOfTheSampleBaseline) {
    fixture.writeBaseline();
    ASSERT_TRUE(fixture.importUpToStructure()) << fixture.context().messages.join(u'\n').toStdString();
    PlainImportContext& context = fixture.context();
    const repository::sample::SampleProject& sample = fixture.sample().main();

    // Every user of the sample exists, mapped, with the sample's group name, and logs on with
    // the old password.
    for (auto it = sample.users.cbegin(); it != sample.users.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QString oldGuid = fixture.sample().mainDatabase().scalar(
            QStringLiteral("SELECT VLGUID FROM VLUSERS WHERE ID = ?"), {it.value()}).toString();
        const QString newGuid = context.guidMap.find(oldGuid);
        ASSERT_FALSE(newGuid.isEmpty());
        const QString oldGroup = fixture.sample().mainDatabase().scalar(QStringLiteral(
            "SELECT G.NAME FROM VLUSERS U JOIN VLUSERGROUPS G ON G.ID = U.GROUPID WHERE U.ID = ?"), {it.value()}).toString();
        EXPECT_EQ(fixture.database().scalar(QStringLiteral(
            "SELECT G.NAME FROM VLUSERS U JOIN VLUSERGROUPS G ON G.ID = U.GROUPID WHERE U.VLGUID = ?"), {newGuid}).toString(),
                  oldGroup);
        const QString stored = fixture.database().scalar(QStringLiteral("SELECT PASSWORD FROM VLUSERS WHERE VLGUID = ?"),
                                                         {newGuid}).toString();
        EXPECT_TRUE(repository::verifyStoredPassword(stored, it.key() + QStringLiteral("-pw")));
    }
    // Groups the sample has beside the two every project has were made and recorded.
    const int32_t sampleGroups = repository::toInt32(fixture.sample().mainDatabase().scalar(
        QStringLiteral("SELECT COUNT(*) FROM VLUSERGROUPS")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLUSERGROUPS")), sampleGroups);
    EXPECT_EQ(context.importedGroups.size(), sampleGroups);

    // The project record takes the sample's prefix and flags (bit 16 always set) and history.
    const int32_t key = fixture.project().key();
    const repository::ResultSet source = fixture.sample().mainDatabase().run(
        QStringLiteral("SELECT PREFIX, FLAGS, VERSIONNUMBER FROM VLPROJECTS WHERE ID = ?"), {sample.project.projectKey});
    const repository::ResultSet row = fixture.database().run(
        QStringLiteral("SELECT PREFIX, FLAGS, VERSIONNUMBER FROM VLPROJECTS WHERE ID = ?"), {key});
    EXPECT_EQ(row.at(0, 0).toString(), source.at(0, 0).toString());
    EXPECT_EQ(repository::toInt32(row.at(0, 1)), repository::toInt32(source.at(0, 1)) | 16);
    EXPECT_EQ(row.at(0, 2).toString(), source.at(0, 2).toString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {key}),
              repository::toInt32(fixture.sample().mainDatabase().scalar(
                  QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {sample.project.projectKey})));

    // Every active imported user logs on to the new project with the old password.
    fixture.project().closeProject();
    int loggedOn = 0;
    for (auto it = sample.users.cbegin(); it != sample.users.cend(); ++it) {
        if (repository::toInt32(fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT ACTIVE FROM VLUSERS WHERE ID = ?"),
                                                                        {it.value()})) == 0)
            continue;
        SCOPED_TRACE(it.key().toStdString());
        com::Ptr<repository::Project> opened;
        EXPECT_NO_THROW(opened = fixture.sample().application()->openProject(com::Variant(fixture.projectPath()), 1, it.key(),
                                                                             it.key() + QStringLiteral("-pw"), 0, 2));
        if (opened)
            opened->closeProject();
        ++loggedOn;
    }
    EXPECT_GT(loggedOn, 1);
}

TEST_P(VlCreateProjFromBLSteps, WithoutHistoryOneRecordNamesTheBaseline) {
    fixture.writeBaseline();
    fixture.context().settings.createHistory = false;
    const int32_t key = fixture.project().key();
    const QString labelBefore = fixture.database().scalar(QStringLiteral("SELECT VERSIONLABEL FROM VLPROJECTS WHERE ID = ?"),
                                                          {key}).toString();
    InsProjInfo record(fixture.context());
    ASSERT_TRUE(record.CopyXMLProjInfo(fixture.data(), fixture.project()));
    const repository::ResultSet history = fixture.database().run(
        QStringLiteral("SELECT VERSIONNUMBER, VERSIONLABEL, VERSIONREASON FROM VLPROJECTHISTORY WHERE ID = ?"), {key});
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.at(0, 0).toString(), QStringLiteral("1.000"));
    EXPECT_EQ(history.at(0, 1).toString(), QString());
    const QString reason = fixture.context().resourceText(20071, {fixture.baselineFolder(), QStringLiteral("Release 1"),
                                                                  QStringLiteral("First release")});
    EXPECT_EQ(history.at(0, 2).toString(), reason);
    const repository::ResultSet row = fixture.database().run(
        QStringLiteral("SELECT VERSIONNUMBER, VERSIONLABEL, VERSIONREASON FROM VLPROJECTS WHERE ID = ?"), {key});
    EXPECT_EQ(row.at(0, 0).toString(), QStringLiteral("1.000"));
    EXPECT_EQ(row.at(0, 1).toString(), labelBefore);
    EXPECT_EQ(row.at(0, 2).toString(), reason);
}

TEST_P(VlCreateProjFromBLSteps, HandMadeFoldersForTheFailures) {
    PlainImportContext& context = fixture.context();
    const QDir folder(fixture.baselineFolder());
    const int32_t key = fixture.project().key();
    fixture.database().run(QStringLiteral("INSERT INTO VLPROJECTHISTORY (ID, VERSIONNUMBER) VALUES (?, '0.9')"), {key});
    const int32_t historyBefore = count(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {key});
    InsProjInfo record(context);
    InsGroupInfo groups(context);
    const QString noElement = context.resourceText(11011);

    // No files at all.
    EXPECT_FALSE(record.CopyXMLProjInfo(fixture.data(), fixture.project()));
    EXPECT_FALSE(groups.CopyXMLGroupInfo(fixture.data(), fixture.project()));
    EXPECT_EQ(context.messages, QStringList({QStringLiteral("Project.xml") + noElement + QStringLiteral("PROJECT"),
                                             QStringLiteral("ProjectUserGroups.XML") + noElement + QStringLiteral("PROJECT")}));

    // "Project.XML" as the export spells it is found; without "ProjectHistory.xml" the old
    // history stays (checked before anything is deleted).
    context.messages.clear();
    writeFile(folder.filePath(QStringLiteral("Project.XML")),
              "<Project Prefix=\"P\" DocumentWordFormat=\"-1\" SecurityEnabled=\"False\" Flags=\"5\" VersionNumber=\"2.0\""
              " VersionLabel=\"L\" VersionDateTime=\"2020-01-02 03:04:05\" VersionReason=\"why\"/>");
    EXPECT_FALSE(record.CopyXMLProjInfo(fixture.data(), fixture.project()));
    EXPECT_EQ(context.messages, QStringList({QStringLiteral("ProjectHistory.xml") + noElement + QStringLiteral("PROJECT")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLPROJECTHISTORY WHERE ID = ?"), {key}), historyBefore);

    // With the history file: FLAGS 5 | 16, "-1" stores 1, "False" 0; a revision without a user
    // goes to the active administrator.
    writeFile(folder.filePath(QStringLiteral("ProjectHistory.XML")),
              "<PROJECT><History><RVer><VNum>1.0</VNum><VLbl>it's</VLbl><VUGUID></VUGUID><VDate>2020-01-02 03:04:05</VDate>"
              "<VResn>a|b</VResn><RTextFlag>2</RTextFlag></RVer></History></PROJECT>");
    context.messages.clear();
    ASSERT_TRUE(record.CopyXMLProjInfo(fixture.data(), fixture.project())) << context.messages.join(u'\n').toStdString();
    const repository::ResultSet row = fixture.database().run(
        QStringLiteral("SELECT FLAGS, DOCUMENTWORDFORMAT, SECURITYENABLED, PREFIX, VERSIONREASON FROM VLPROJECTS WHERE ID = ?"), {key});
    EXPECT_EQ(repository::toInt32(row.at(0, 0)), 21);
    EXPECT_EQ(repository::toInt32(row.at(0, 1)), 1);
    EXPECT_EQ(repository::toInt32(row.at(0, 2)), 0);
    EXPECT_EQ(row.at(0, 3).toString(), QStringLiteral("P"));
    const repository::ResultSet history = fixture.database().run(
        QStringLiteral("SELECT VERSIONLABEL, VERSIONUSERID, VERSIONREASON, FLAGS FROM VLPROJECTHISTORY WHERE ID = ?"), {key});
    ASSERT_EQ(history.rowCount(), 1);
    EXPECT_EQ(history.at(0, 0).toString(), QStringLiteral("it's"));
    EXPECT_EQ(repository::toInt32(history.at(0, 1)), fixture.project().userKey());
    EXPECT_EQ(history.at(0, 2).toString(), QStringLiteral("a") + QChar(char16_t(0x1A)) + QStringLiteral("b"));
    EXPECT_EQ(repository::toInt32(history.at(0, 3)), 2);

    // An absent DocumentWordFormat fails through the error box.
    writeFile(folder.filePath(QStringLiteral("Project.XML")), "<Project Prefix=\"P\" SecurityEnabled=\"0\" Flags=\"16\"/>");
    context.messages.clear();
    EXPECT_FALSE(record.CopyXMLProjInfo(fixture.data(), fixture.project()));
    ASSERT_EQ(context.messages.size(), 1);
    EXPECT_TRUE(context.messages[0].contains(QStringLiteral("frmWizard.CopyXMLProjInfo")));

    // A value that is no number or Boolean names the file, the element and the attribute.
    const std::pair<const char*, const char*> mismatches[] = {
        {"SecurityEnabled=\"0\" DocumentWordFormat=\"0\" Flags=\"many\"",
         "Project.xml: the attribute Flags of the element Project is no whole number: \"many\"."},
        {"SecurityEnabled=\"perhaps\" DocumentWordFormat=\"0\" Flags=\"1\"",
         "Project.xml: the attribute SecurityEnabled of the element Project is no Boolean: \"perhaps\"."},
    };
    for (const auto& [attributes, description] : mismatches) {
        SCOPED_TRACE(attributes);
        writeFile(folder.filePath(QStringLiteral("Project.XML")), QByteArray("<Project Prefix=\"P\" ") + attributes + "/>");
        context.messages.clear();
        EXPECT_FALSE(record.CopyXMLProjInfo(fixture.data(), fixture.project()));
        ASSERT_EQ(context.messages.size(), 1);
        EXPECT_TRUE(context.messages[0].contains(QString::fromLatin1(description))) << context.messages[0].toStdString();
        EXPECT_EQ(context.messages[0], context.resourceText(20083, {QStringLiteral("frmWizard.CopyXMLProjInfo"), QStringLiteral("13"),
                                                                    QString::fromLatin1(description), QString()}));
    }

    // A user whose group the project lacks ends the user step; a 4.0 stored form logs on.
    Password password(&context);
    const QString fourZero = password.Encrypt40(QStringLiteral("legacy"));
    writeFile(folder.filePath(QStringLiteral("ProjectUserGroups.XML")),
              (QStringLiteral("<PROJECT><Users><User LoginName=\"old\" Password=\"") + fieldOf(fourZero) +
               QStringLiteral("\" Active=\"True\" FullName=\"O'Old\" EmailAddress=\"o@x\" GroupName=\"Users\" ID=\"{1}\"/>"
                              "<User LoginName=\"lost\" Password=\"\" Active=\"True\" FullName=\"\" EmailAddress=\"\""
                              " GroupName=\"Nobody\" ID=\"{2}\"/></Users></PROJECT>")).toUtf8());
    context.messages.clear();
    EXPECT_FALSE(groups.CopyXMLUserInfo(fixture.data(), fixture.project()));
    ASSERT_EQ(context.messages.size(), 1);
    EXPECT_TRUE(context.messages[0].contains(QStringLiteral("CopyXMLUserInfo "))) << context.messages[0].toStdString();
    EXPECT_EQ(fixture.database().scalar(QStringLiteral("SELECT FULLNAME FROM VLUSERS WHERE LOGINNAME = 'old'")).toString(),
              QStringLiteral("O'Old"));
    fixture.project().closeProject();
    EXPECT_NO_THROW(fixture.sample().application()->openProject(com::Variant(fixture.projectPath()), 1, QStringLiteral("old"),
                                                                 QStringLiteral("legacy"), 0, 2));
}

TEST_P(VlCreateProjFromBLSteps, NonNumbersInTheStructureNameTheFileAndTheField) {
    PlainImportContext& context = fixture.context();
    const QString path = QDir(fixture.baselineFolder()).filePath(QStringLiteral("ProjectStructure.XML"));
    struct Case {
        const char* from;
        const char* to;
        const char* description;
    };
    const Case cases[] = {
        {"Rank=\"1\"", "Rank=\"first\"", "the attribute Rank of the element Attribute is no whole number: \"first\"."},
        {"DataType=\"0\"", "DataType=\"list\"", "the attribute DataType of the element Attribute is no whole number: \"list\"."},
        {"AutoSuspect=\"False\"", "AutoSuspect=\"no\"", "the attribute AutoSuspect of the element Attribute is no Boolean: \"no\"."},
        {"ItemRank=\"2\"", "ItemRank=\"2nd\"", "the attribute ItemRank of the element ListItem is no whole number: \"2nd\"."},
        {"Default=\"True\"", "Default=\"yes\"", "the attribute Default of the element ListItem is no Boolean: \"yes\"."},
        {"RequirementColor=\"0\"", "RequirementColor=\"red\"",
         "the attribute RequirementColor of the element RequirementType is no whole number: \"red\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case's attributes are new ones: labels of their own, no connector seen before.
        context.connectorAttrIds.clear();
        testing::HandMade{}.write(fixture.baselineFolder());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray structure = file.readAll();
        file.close();
        ASSERT_TRUE(structure.contains(c.from));
        structure.replace("Label=\"", "Label=\"" + QByteArray::number(&c - cases));
        writeFile(path, structure.replace(c.from, c.to));
        context.messages.clear();
        InsProjStruInfo steps(context);
        EXPECT_FALSE(steps.CopyXMLAttrInfo(fixture.data(), fixture.project()) &&
                     steps.CopyXMLReqTypeInfo(fixture.data(), fixture.project()));
        ASSERT_EQ(context.messages.size(), 1);
        EXPECT_TRUE(context.messages[0].contains(QStringLiteral("ProjectStructure.XML: ") + QString::fromLatin1(c.description)))
            << context.messages[0].toStdString();
        EXPECT_FALSE(context.messages[0].contains(QStringLiteral("Type mismatch")));
    }
}

TEST_P(VlCreateProjFromBLSteps, AGroupThatFailsIsReportedAndTheOthersAreMade) {
    PlainImportContext& context = fixture.context();
    writeFile(QDir(fixture.baselineFolder()).filePath(QStringLiteral("ProjectUserGroups.XML")),
              "<PROJECT><Groups>"
              "<Group DESCRIPTION=\"no name\" ProjectAccessRights=\"1\" DocTypeAccessRights=\"1\" ReqTypeAccessRights=\"1\""
              " AttributeAccessRights=\"1\" ListItemAccessRights=\"1\" ID=\"{1}\"/>"
              "<Group NAME=\"Writers\" DESCRIPTION=\"w\" ProjectAccessRights=\"1\" DocTypeAccessRights=\"1\" ReqTypeAccessRights=\"1\""
              " AttributeAccessRights=\"1\" ListItemAccessRights=\"1\" ID=\"{2}\"/>"
              "<Group NAME=\"Administrators\" DESCRIPTION=\"a\" ProjectAccessRights=\"1\" DocTypeAccessRights=\"1\" ReqTypeAccessRights=\"1\""
              " AttributeAccessRights=\"1\" ListItemAccessRights=\"1\" ID=\"{3}\"/></Groups></PROJECT>");
    InsGroupInfo groups(context);
    EXPECT_FALSE(groups.CopyXMLGroupInfo(fixture.data(), fixture.project()));
    ASSERT_EQ(context.messages.size(), 1);
    EXPECT_TRUE(context.messages[0].contains(QStringLiteral("CopyXMLGroupInfo"))) << context.messages[0].toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VLUSERGROUPS WHERE NAME = 'Writers'")), 1);
    // The project's own group is mapped and, found, joins the imported groups for package rights.
    EXPECT_EQ(context.guidMap.find(QStringLiteral("{3}")),
              fixture.database().scalar(QStringLiteral("SELECT VLGUID FROM VLUSERGROUPS WHERE NAME = 'Administrators'")).toString());
    EXPECT_TRUE(context.importedGroups.contains(QStringLiteral("{2}")));
    EXPECT_TRUE(context.importedGroups.contains(QStringLiteral("{3}")));
}

INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLSteps, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
