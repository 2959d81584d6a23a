// Taking documents offline on both engines: the offline key, the copy with
// its key, variables and macros made under a private name, the key check on
// a private copy of the returned file, and a failure at each step leaving
// the destination and the repository's file as they were.

#include "application.h"
#include "errorids.h"
#include "macrosets.h"
#include "modmain.h"
#include "offlinekey.h"
#include "onlinecopy.h"
#include "testing/officesuite.h"
#include "testing/webdocfixture.h"

#include "com/activation.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "office/docxreader.h"
#include "office/wordenvironment.h"
#include "repository/generalservices/faultplan.h"
#include "repository/testing/printers.h"
#include "win/filelock.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <iostream>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString variableOf(const QString& path, const QString& name) {
    for (const office::DocumentVariable& v : office::readDocx(path).variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return QStringLiteral("<none>");
}

TEST(OfflineKeyTest, DaysFrom1901AndSecondsFromMidnight) {
    struct Case {
        const char* date;
        const char* time;
        const char* key;
    };
    for (const Case& c : {Case{"2003-06-15", "14:30:05", "37420.52205"}, Case{"6/15/2003", "2:30:05 PM", "37420.52205"},
                          Case{"1901-01-01", "00:00:00", "0.0"}, Case{"1900-12-31", "23:59:59", "-1.86399"},
                          Case{"no date", "14:30:05", "-1"}, Case{"2003-06-15", "no time", "-1"}, Case{"", "", "-1"}})
        EXPECT_EQ(OfflineKey::build(QString::fromLatin1(c.date), QString::fromLatin1(c.time)), QString::fromLatin1(c.key)) << c.date << " " << c.time;
    EXPECT_EQ(OfflineKey::ofVersionDateTime(QStringLiteral("2003-06-15 2:30:05 PM")), QStringLiteral("37420.52205"));
    EXPECT_EQ(OfflineKey::ofVersionDateTime(QStringLiteral("2003-06-15")), QStringLiteral("37420.0"));
    EXPECT_EQ(OfflineKey::ofVersionDateTime(QStringLiteral("no-date")), std::nullopt);
}

TEST(OfflineKeyTest, FormDateTimeOrEmpty) {
    EXPECT_EQ(OfflineKey::formDateTime(QStringLiteral("2003-06-15"), QStringLiteral("14:30:05")), QStringLiteral("06/15/2003 02:30 PM"));
    EXPECT_EQ(OfflineKey::formDateTime(QStringLiteral("2003-06-05"), QStringLiteral("09:05:00")), QStringLiteral("06/05/2003 09:05 AM"));
    EXPECT_EQ(OfflineKey::formDateTime(QStringLiteral("no date"), QStringLiteral("09:05:00")), QString());
}

class OfflineTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::registerComponents());
        testing::useInstallFolder();
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
        folders.setDocumentStore(sample.folder());
        app = com::makeObject<Application>();
        source = ObjectPtr(sample.document(QStringLiteral("Core Requirements")));
        sourcePath = get(source, "FullPath").toString();
        sourceBytes = bytesOf(sourcePath);
        const QString stamp = get(source, "VersionDateTime").toString();
        dbDate = stamp.section(u' ', 0, 0);
        dbTime = stamp.section(u' ', 1);
        dest = folders.publish() + QStringLiteral("/offline");
        destFile = dest + u'/' + get(source, "Filename").toString() + u'.' + get(source, "FileExtension").toString();
    }
    void TearDown() override {
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
    }
    bool prepare(const QString& folder) { return call(ObjectPtr(app), "prepareOfflineDoc", source, folder, dbDate, dbTime).toBool(); }
    int32_t prepareFailure(const QString& folder) {
        try {
            prepare(folder);
        } catch (const com::Error& e) {
            description = e.description();
            return e.number();
        }
        return 0;
    }
    bool verify(const QString& path) { return call(ObjectPtr(app), "verifyOfflineKey", source, path).toBool(); }
    QStringList destEntries() const { return QDir(dest).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }

    testing::ServiceFolders folders;
    testing::SampleWithDocuments sample{GetParam()};
    com::Ptr<Application> app;
    ObjectPtr source;
    QString sourcePath, dbDate, dbTime, dest, destFile, description;
    QByteArray sourceBytes;
};

TEST_P(OfflineTest, CopyCarriesKeyVariablesAndMacrosAndVerifiesAgainstTheCurrentVersion) {
    for (const QString& folder : {dest, dest + u'\\'}) {
        ASSERT_TRUE(prepare(folder));
        EXPECT_THAT(destEntries(), ElementsAreArray({QFileInfo(destFile).fileName()}));
        const office::DocumentContent copy = office::readDocx(destFile);
        EXPECT_EQ(variableOf(destFile, QStringLiteral("offLineKey")), OfflineKey::build(dbDate, dbTime));
        EXPECT_EQ(variableOf(destFile, QStringLiteral("DOCEDITONLINE")), QStringLiteral("FALSE"));
        EXPECT_EQ(copy.fileFormat, office::kFormatXmlDocumentMacroEnabled);
        EXPECT_THAT(copy.macroItems, ElementsAreArray(MacroSets::offlineItems().cbegin(), MacroSets::offlineItems().cend()));
        EXPECT_EQ(std::count_if(copy.variables.cbegin(), copy.variables.cend(),
                                [](const auto& v) { return v.name.compare(QStringLiteral("offLineKey"), Qt::CaseInsensitive) == 0; }),
                  1);
        EXPECT_EQ(bytesOf(sourcePath), sourceBytes);
        EXPECT_FALSE(app->word());
    }
    const QByteArray returned = bytesOf(destFile);
    EXPECT_TRUE(verify(destFile));
    EXPECT_EQ(bytesOf(destFile), returned);
    EXPECT_FALSE(app->word());

    // A key of another version, and a file without a key.
    const ObjectPtr word = com::createObject(u"word.application");
    ObjectPtr doc = call(object(word, "Documents"), "Open", destFile).toObject();
    EXPECT_TRUE(app->setOfflineKey(QStringLiteral("2003-06-15"), QStringLiteral("14:30:05"), doc));
    call(doc, "Close", true);
    EXPECT_FALSE(verify(destFile));
    doc = call(object(word, "Documents"), "Open", destFile).toObject();
    app->removeOfflineKey(doc);
    call(doc, "Close", true);
    call(word, "Quit", false);
    EXPECT_FALSE(verify(destFile));
}

TEST_P(OfflineTest, KeyFoundInAnyLetterCaseIsReplacedNotAdded) {
    const QString path = folders.publish() + QStringLiteral("/upper.docx");
    const ObjectPtr word = com::createObject(u"word.application");
    const ObjectPtr doc = call(object(word, "Documents"), "Add").toObject();
    call(object(doc, "Variables"), "Add", QStringLiteral("OFFLINEKEY"), QStringLiteral("1.1"));
    EXPECT_TRUE(app->setOfflineKey(dbDate, dbTime, doc));
    EXPECT_EQ(get(object(doc, "Variables"), "Count").toLong(), 1);
    call(doc, "SaveAs", path, 12);
    call(doc, "Close", false);
    call(word, "Quit", false);
    EXPECT_EQ(variableOf(path, QStringLiteral("OFFLINEKEY")), OfflineKey::build(dbDate, dbTime));
    EXPECT_TRUE(verify(path));
}

TEST_P(OfflineTest, AFailureAtEachStepLeavesTheDestinationAndTheRepositoryFile) {
    ASSERT_TRUE(QDir().mkpath(dest));
    QFile previous(destFile);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("the user's earlier copy");
    previous.close();
    struct Case {
        const char* step;
        std::function<void()> inject;
        int32_t inner;
    };
    const auto wordFault = [](const char* member) {
        return [member] { office::wordEnvironment().faults[QString::fromLatin1(member)] = {1, 5153, QStringLiteral("injected")}; };
    };
    for (const Case& c : {Case{"unsecure", [] { repository::FaultPlan::current().setUnSecureFails(true); }, kErrFileHeader},
                          Case{"word refused", [] { office::wordEnvironment().refuseCreation = true; }, kErrNoWordObject},
                          Case{"open", wordFault("Documents.Open"), 0}, Case{"key", wordFault("Variables.Add"), kErrOfflineKey},
                          Case{"save as", wordFault("Document.SaveAs"), 0}, Case{"close", wordFault("Document.Close"), 0},
                          Case{"macros", wordFault("Application.OrganizerCopy"), kErrCopyMacros}}) {
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
        c.inject();
        EXPECT_EQ(prepareFailure(dest), com::objectError(kErrPrepareOffline)) << c.step;
        if (c.inner) {
            EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(c.inner).toStdString())) << c.step;
        }
        EXPECT_EQ(bytesOf(destFile), QByteArray("the user's earlier copy")) << c.step;
        EXPECT_THAT(destEntries(), ElementsAreArray({QFileInfo(destFile).fileName()})) << c.step;
        EXPECT_EQ(bytesOf(sourcePath), sourceBytes) << c.step;
        EXPECT_FALSE(app->word()) << c.step;
    }
}

TEST_P(OfflineTest, HeldFilesAndRefusedPathsFailCleanly) {
    {
        const win::ExclusiveFile held(sourcePath);
        ASSERT_TRUE(held);
        EXPECT_EQ(prepareFailure(dest), com::objectError(kErrPrepareOffline));
        EXPECT_FALSE(QFileInfo::exists(destFile));
    }
    ASSERT_TRUE(prepare(dest));
    const QByteArray first = bytesOf(destFile);
    {
        const win::ExclusiveFile held(destFile);
        ASSERT_TRUE(held);
        EXPECT_EQ(prepareFailure(dest), com::objectError(kErrPrepareOffline));
        EXPECT_THAT(description.toStdString(), HasSubstr(destFile.toStdString()));
    }
    EXPECT_EQ(bytesOf(destFile), first);
    EXPECT_THAT(destEntries(), ElementsAreArray({QFileInfo(destFile).fileName()}));
    for (const QString& folder : {folders.publish() + QStringLiteral("/missing/offline"), QStringLiteral("/etc/offline"),
                                  folders.publish() + QStringLiteral("/../offline")}) {
        EXPECT_EQ(prepareFailure(folder), com::objectError(kErrPrepareOffline)) << folder.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    }
    for (const QString& path : {QStringLiteral("/etc/passwd"), folders.publish() + QStringLiteral("/none.docx")}) {
        try {
            verify(path);
            ADD_FAILURE() << path.toStdString();
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(kErrVerifyOfflineKey));
        }
    }
}

TEST_P(OfflineTest, CopyFileForOfflineReplacesOnlyAFreeDestination) {
    const QString to = folders.publish() + QStringLiteral("/plain.docx");
    call(ObjectPtr(app), "CopyFileForOffline", sourcePath, to);
    EXPECT_EQ(bytesOf(to), sourceBytes);
    QFile(to).open(QIODevice::WriteOnly);
    const win::ExclusiveFile held(to);
    try {
        call(ObjectPtr(app), "CopyFileForOffline", sourcePath, to);
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(kErrCopyForOffline));
    }
    EXPECT_EQ(bytesOf(to), QByteArray());
}

TEST_P(OfflineTest, OnlineCopyCarriesTheOnlineVariablesOnceAndTheOnlineMacros) {
    const QString base = QStringLiteral("http://host/app/");
    const QString k = QString::number(get(source, "Key").toLong());
    for (const QString& folder : {dest, dest + u'\\'})
        ASSERT_TRUE(call(ObjectPtr(app), "prepareDocEditOnline", source, folder, QStringLiteral("S1"), base, QString()).toBool());
    EXPECT_THAT(destEntries(), ElementsAreArray({QFileInfo(destFile).fileName()}));
    const office::DocumentContent copy = office::readDocx(destFile);
    EXPECT_EQ(copy.fileFormat, office::kFormatXmlDocumentMacroEnabled);
    EXPECT_THAT(copy.macroItems, ElementsAreArray(MacroSets::onlineItems().cbegin(), MacroSets::onlineItems().cend()));
    EXPECT_EQ(bytesOf(sourcePath), sourceBytes);
    EXPECT_FALSE(app->word());
    const ObjectPtr project = object(source, "Project");
    const QString p = get(project, "VLSFilepath").toString();
    struct Expected {
        const char* name;
        QString value;
    };
    for (const Expected& e : {Expected{"BINDTOSESSIONURL", base + QStringLiteral("/DocEditOnline_BindToActiveSession.jsp?OnlineDocRequest=true&SessionId=")},
                              Expected{"LOGINURL", base + QStringLiteral("/Login_Ctl.jsp?OnlineDocRequest=true&cmdSubmit=Log In&cboCatalog=") + p +
                                                       QStringLiteral("&txtUID=&txtPWD=")},
                              Expected{"DOCUPLOADURL", base + QStringLiteral("/DocEditOnline_Upload.jsp?OnlineDocRequest=true&DocKey=") + k +
                                                           QStringLiteral("&filename=") + QFileInfo(destFile).fileName() + QStringLiteral("&version=")},
                              Expected{"DOCSYNCURL", base + QStringLiteral("/DocSynchronize_Page.jsp?OnlineDocRequest=true&DocKey=") + k + QStringLiteral("&Phase=PHASE1")},
                              Expected{"DOCUMENTVIEWURL", base + QStringLiteral("/Doc_Frame.jsp?DocKey=") + k + QStringLiteral("&DocAction=1")},
                              Expected{"MAINHELPURL", base + QStringLiteral("/help/Help_Frame.jsp?Context=procgetstart")},
                              Expected{"DOCEDITONLINE", QStringLiteral("TRUE")}, Expected{"SESSIONID", QStringLiteral("S1")},
                              Expected{"USERNAME", QString()}, Expected{"BASEURL", base}, Expected{"LASTPENDTAG", QStringLiteral("0")},
                              Expected{"DOCVERSION", get(source, "NextVersionNumber").toString()},
                              Expected{"PROJECTNAME", get(project, "Name").toString()}, Expected{"DOCUMENTNAME", get(source, "Name").toString()}}) {
        EXPECT_EQ(variableOf(destFile, QString::fromLatin1(e.name)), e.value) << e.name;
    }
    for (const auto& [name, value] : OnlineCopy::variables(source, QStringLiteral("S1"), base, QString()))
        EXPECT_EQ(std::count_if(copy.variables.cbegin(), copy.variables.cend(), [&](const auto& v) { return v.name == name; }), 1) << name.toStdString();

    QXmlStreamReader types(variableOf(destFile, QStringLiteral("REQUIREMENTTYPES")));
    int elements = 0;
    while (!types.atEnd()) {
        if (types.readNext() == QXmlStreamReader::StartElement && types.name() == QStringLiteral("RequirementType") && ++elements > 1) {
            EXPECT_FALSE(types.attributes().value(QStringLiteral("Permissions")).isEmpty());
        }
    }
    EXPECT_FALSE(types.hasError()) << types.errorString().toStdString();
    EXPECT_EQ(elements, get(object(project, "ReqTypes"), "Count").toLong() + 1);

    office::resetWordEnvironment();
    office::wordEnvironment().faults[QStringLiteral("Application.OrganizerCopy")] = {1, 5153, QStringLiteral("injected")};
    const QByteArray before = bytesOf(destFile);
    try {
        call(ObjectPtr(app), "prepareDocEditOnline", source, dest, QStringLiteral("S2"), base, QStringLiteral("u"));
        ADD_FAILURE();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), com::objectError(kErrPrepareOffline));
        EXPECT_EQ(e.source(), QStringLiteral("VlWebDoc.Application.prepareOpenOnlineDoc"));
    }
    EXPECT_EQ(bytesOf(destFile), before);
    EXPECT_THAT(destEntries(), ElementsAreArray({QFileInfo(destFile).fileName()}));
    EXPECT_FALSE(app->word());
}

TEST_P(OfflineTest, RequirementTypeTextEscapesItsValues) {
    ASSERT_TRUE(sample.project().reqTypes()->add(QStringLiteral("Safety & \"<Risk>\""), QStringLiteral("S&R"), {}, {}, {}, {}, {}, {}));
    QXmlStreamReader types(OnlineCopy::requirementTypes(object(source, "Project")));
    QStringList names;
    while (!types.atEnd()) {
        if (types.readNext() == QXmlStreamReader::StartElement && types.attributes().hasAttribute(QStringLiteral("Name")))
            names << types.attributes().value(QStringLiteral("Name")).toString() + u'/' + types.attributes().value(QStringLiteral("Prefix")).toString();
    }
    EXPECT_FALSE(types.hasError()) << types.errorString().toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Safety & \"<Risk>\"/S&R"))) << names.join(u',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(, OfflineTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// The office suite as the user's word processor: the offline copy through
// flat ODF and back to DOCX keeps the requirements' text; the key check then
// answers by whether the suite kept the key variable.
class PeerOfflineTest : public OfflineTest {};

TEST_P(PeerOfflineTest, TheOfficeSuitesRoundTripKeepsTheTextAndTheKeyCheckFollowsTheVariable) {
    ASSERT_TRUE(prepare(dest));
    const QString flat = testing::convert(destFile, QStringLiteral("fodt"), folders.publish() + QStringLiteral("/odf"));
    const QString back = testing::convert(flat, QStringLiteral("docx:MS Word 2007 XML"), folders.publish() + QStringLiteral("/docx"));
    ASSERT_TRUE(QFileInfo::exists(back));
    const QString first = get(sample.firstRequirementOf(QStringLiteral("Core Requirements")), "Text").toString();
    const QString text = office::readDocx(back).body->text();
    EXPECT_TRUE(text.contains(first)) << first.toStdString();
    const bool keptKey = variableOf(back, QStringLiteral("offLineKey")) == OfflineKey::build(dbDate, dbTime);
    std::cout << "The office suite " << (keptKey ? "kept" : "did not keep") << " the offline key variable.\n";
    EXPECT_EQ(verify(back), keptKey);
}

INSTANTIATE_TEST_SUITE_P(, PeerOfflineTest, ::testing::Values(repository::Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlwebdoc
