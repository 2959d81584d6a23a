// Structure, packages, documents and requirements from small hand-made baseline folders: what
// each row gets, the text "|" as U+001A read back as "|" through the model, and the failures
// with their messages; both engines.
#include "insgroupinfo.h"
#include "inspkginfo.h"
#include "insprojstruinfo.h"
#include "testing/handmadebaseline.h"
#include "testing/importfixture.h"

#include "repository/model/requirement.h"
#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"
#include "xml/nodelist.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

const QString kPipe = QString(QChar(char16_t(0x1A)));

using testing::guid;
using testing::HandMade;

class VlCreateProjFromBLPackages : public ::testing::TestWithParam<Engine> {
protected:
    // Groups, the structure and the packages of the hand-made folder.
    bool importAll() {
        InsGroupInfo groups(context());
        EXPECT_TRUE(groups.CopyXMLGroupInfo(fixture.data(), fixture.project())) << messages();
        fixture.reopen();
        InsProjStruInfo structure(context());
        EXPECT_TRUE(structure.CopyXMLAttrInfo(fixture.data(), fixture.project()) &&
                    structure.CopyXMLReqTypeInfo(fixture.data(), fixture.project()) &&
                    structure.ConnectXMLReqTypeAttrs(fixture.data(), fixture.project()) &&
                    structure.CopyXMLDocTypeInfo(fixture.data(), fixture.project()))
            << messages();
        fixture.reopen();
        InsPkgInfo packages(context());
        return packages.CopyXMLPkgInfo(fixture.data(), fixture.project());
    }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }
    PlainImportContext& context() { return fixture.context(); }
    QVariant scalar(const QString& sql, std::initializer_list<QVariant> parameters = {}) {
        return fixture.database().scalar(sql, parameters);
    }
    int32_t idOf(const char* table, const QString& oldGuid) {
        return repository::toInt32(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE VLGUID = ?")
                                              .arg(QLatin1String(QByteArray(table) == "VLUSERDEFINEDLISTITEMS" ? "ITEMID" : "ID"),
                                                   QLatin1String(table)),
                                          {context().guidMap.find(oldGuid)}), -1);
    }

    testing::ImportFixture fixture{GetParam()};
};

TEST_P(VlCreateProjFromBLPackages, EveryRowOfTheHandMadeBaseline) {
    HandMade made;
    made.write(fixture.baselineFolder());
    ASSERT_TRUE(importAll()) << messages();

    // Structure: the later of two default items, the change-request link attribute, a document
    // type whose default type is not in the file keeps none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEFAULTVALUE FROM VLUSERDEFINEDFIELDS WHERE ID = ?"),
                     {idOf("VLUSERDEFINEDFIELDS", guid('A', 3))}).toString(),
              QString::number(idOf("VLUSERDEFINEDLISTITEMS", guid('B', 2))));
    EXPECT_EQ(context().connectorAttrIds, QSet<QString>({guid('A', 2)}));
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT DEFAULTREQUIREMENTTYPE FROM VLDOCUMENTTYPES WHERE ID = ?"),
                                         {idOf("VLDOCUMENTTYPES", guid('D', 1))})),
              idOf("VLREQUIREMENTTYPES", guid('C', 1)));
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT DEFAULTREQUIREMENTTYPE FROM VLDOCUMENTTYPES WHERE ID = ?"),
                                         {idOf("VLDOCUMENTTYPES", guid('D', 2))})), 0);
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTTYPEFIELDS"))), 3);
    // The attribute views exist: a query on the text attribute's view runs.
    EXPECT_NO_THROW(fixture.database().runTranslated(
        QStringLiteral("SELECT * FROM VlAttrValuesView_%1").arg(idOf("VLUSERDEFINEDFIELDS", guid('A', 1)))));

    // "ResRTGUIDs.xml": list items before their attribute, attributes before requirement types.
    auto guids = com::makeObject<xml::Document>();
    ASSERT_TRUE(guids->load(com::Variant(QDir(context().settings.projectFolder).filePath(QStringLiteral("ResRTGUIDs.xml")))));
    QStringList order;
    const com::Ptr<xml::NodeList> entries = guids->getElementsByTagName(QStringLiteral("GUID"));
    for (int32_t i = 0; i < entries->length(); ++i) {
        order << entries->item(i)->getAttribute(QStringLiteral("OLDGUID")).toString();
        EXPECT_EQ(entries->item(i)->getAttribute(QStringLiteral("NEWGUID")).toString(), context().guidMap.find(order.last()));
    }
    EXPECT_EQ(order, QStringList({guid('A', 1), guid('A', 2), guid('B', 1), guid('B', 2), guid('A', 3), guid('C', 1)}));
    EXPECT_EQ(guids->documentElement()->getAttribute(QStringLiteral("NEWGUID")).toString(), fixture.project().guid());

    // Packages: the root row keeps its key and takes the name; the child under it; only one root.
    const int32_t root = repository::toInt32(scalar(QStringLiteral("SELECT ID FROM VLPACKAGES WHERE VLGUID = ?"),
                                                    {context().guidMap.find(guid('P', 1))}));
    // The root row is written through its recordset, so its name keeps "|".
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM VLPACKAGES WHERE ID = ?"), {root}).toString(), QStringLiteral("Root|Name"));
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT PARENTID FROM VLPACKAGES WHERE VLGUID = ?"),
                                         {context().guidMap.find(guid('P', 2))})), root);
    EXPECT_FALSE(context().guidMap.contains(guid('P', 3)));
    const repository::ResultSet rights = fixture.database().run(QStringLiteral(
        "SELECT PACKAGEACCESSRIGHTS, REQUIREMENTACCESSRIGHTS, DOCUMENTACCESSRIGHTS, VIEWACCESSRIGHTS FROM VLPACKAGEUSERS WHERE PACKAGEID = ?"), {root});
    ASSERT_EQ(rights.rowCount(), 1);
    EXPECT_EQ(repository::toInt32(rights.at(0, 0)), 15);
    EXPECT_TRUE(rights.at(0, 1).isNull());
    EXPECT_TRUE(rights.at(0, 2).isNull());
    EXPECT_EQ(repository::toInt32(rights.at(0, 3)), 3);

    // The document: its row, its links and its file, writable.
    const int32_t document = idOf("VLDOCUMENTS", guid('E', 1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRIPTION FROM VLDOCUMENTS WHERE ID = ?"), {document}).toString(), QString());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DESCRIPTION FROM VLDOCUMENTS WHERE ID = ?"), {document}).isNull());
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE PACKAGEID = ? AND DOCUMENTID = ?"),
                                         {root, document})), 1);
    QFile copy(QDir(context().settings.projectFolder).filePath(QStringLiteral("specone.sdoc")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), made.documentBytes);
    EXPECT_TRUE(QFileInfo(copy.fileName()).isWritable());

    // Requirements: "|" as U+001A in the database, LF as CR LF, the link attribute's value hidden,
    // the document position kept, the child under its parent and the orphan reported.
    const QString first = context().reqGuidMap.find(guid('R', 1));
    const repository::ResultSet r = fixture.database().run(QStringLiteral(
        "SELECT ID, REQUIREMENTNAME, REQUIREMENTTEXT, DOCUMENTPOSITION, BOOKMARKDOCUMENTID, LASTDOCTEXT FROM VLREQUIREMENTS WHERE VLGUID = ?"), {first});
    ASSERT_EQ(r.rowCount(), 1);
    const int32_t firstId = repository::toInt32(r.at(0, 0));
    EXPECT_EQ(r.at(0, 1).toString(), QStringLiteral("a") + kPipe + QStringLiteral("b"));
    EXPECT_EQ(r.at(0, 2).toString(), QStringLiteral("line1\r\nline") + kPipe + QStringLiteral("2"));
    EXPECT_EQ(repository::toInt32(r.at(0, 3)), 40000);
    EXPECT_EQ(repository::toInt32(r.at(0, 4)), document);
    EXPECT_EQ(repository::toInt32(r.at(0, 5)), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                     {firstId, idOf("VLUSERDEFINEDFIELDS", guid('A', 2))}).toString(), QStringLiteral("...."));
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT LISTITEMID FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ?"), {firstId})),
              idOf("VLUSERDEFINEDLISTITEMS", guid('B', 2)));
    const repository::ResultSet hierarchy = fixture.database().run(QStringLiteral("SELECT REQUIREMENTID, TOID FROM VLTORELATIONSHIPS WHERE TYPE = 1"));
    ASSERT_EQ(hierarchy.rowCount(), 1);
    EXPECT_EQ(repository::toInt32(hierarchy.at(0, 0)), firstId);
    EXPECT_TRUE(context().resultsLines.contains(context().resourceText(20103, {QStringLiteral("SR9")})));

    // Every requirement's values start afresh: the second has no name, bookmark or document.
    const repository::ResultSet second = fixture.database().run(QStringLiteral(
        "SELECT REQUIREMENTNAME, BOOKMARKNAME, BOOKMARKDOCUMENTID, DOCUMENTPOSITION FROM VLREQUIREMENTS WHERE VLGUID = ?"),
        {context().reqGuidMap.find(guid('R', 2))});
    ASSERT_EQ(second.rowCount(), 1);
    EXPECT_EQ(second.at(0, 0).toString(), QString());
    EXPECT_EQ(second.at(0, 1).toString(), QString());
    EXPECT_TRUE(second.at(0, 2).isNull());
    EXPECT_EQ(repository::toInt32(second.at(0, 3)), 0);

    // Read through the model, the stand-in reads as "|" again.
    fixture.reopen();
    const com::Ptr<com::Dispatchable> read(fixture.project().getRequirement(com::Variant(firstId), 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(com::getProperty(*read, com::MemberName("Name")).toString(), QStringLiteral("a|b"));
    EXPECT_EQ(com::getProperty(*read, com::MemberName("Text")).toString(), QStringLiteral("line1\r\nline|2"));
    EXPECT_EQ(com::getProperty(*com::callMethod(fixture.project(), com::MemberName("GetRootPackage")).toObject(), com::MemberName("Name")).toString(),
              QStringLiteral("Root|Name"));
}

TEST_P(VlCreateProjFromBLPackages, FailuresStopWithTheirMessageAndWriteNothingOutsideTheProjectFolder) {
    struct Case {
        const char* name;
        HandMade made;
        QString message;  // shown first
    };
    HandMade unmappedType;
    unmappedType.docTypeOfDocument = guid('D', 9);
    HandMade escaping;
    escaping.fileName = QStringLiteral("../../x");
    HandMade unknownGroup;
    unknownGroup.extraGroup = QStringLiteral("Ghosts");
    PlainImportContext texts;
    const std::vector<Case> cases = {
        {"unmapped document type", unmappedType, QStringLiteral("Unable to locate translated document type GUID")},
        {"file name leaving the folder", escaping, texts.resourceText(20102)},
        {"unknown group", unknownGroup, texts.resourceText(20105)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ImportFixture own(GetParam());
        c.made.write(own.baselineFolder());
        InsGroupInfo groups(own.context());
        ASSERT_TRUE(groups.CopyXMLGroupInfo(own.data(), own.project()));
        own.reopen();
        InsProjStruInfo structure(own.context());
        ASSERT_TRUE(structure.CopyXMLAttrInfo(own.data(), own.project()) && structure.CopyXMLReqTypeInfo(own.data(), own.project()) &&
                    structure.ConnectXMLReqTypeAttrs(own.data(), own.project()) && structure.CopyXMLDocTypeInfo(own.data(), own.project()));
        own.reopen();
        InsPkgInfo packages(own.context());
        EXPECT_FALSE(packages.CopyXMLPkgInfo(own.data(), own.project()));
        ASSERT_FALSE(own.context().messages.isEmpty());
        EXPECT_EQ(own.context().messages.first(), c.message) << own.context().messages.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(own.context().settings.projectFolder).filePath(QStringLiteral("../../x.sdoc"))));
    }
}

// The document's last revision names a user the new project lacks: its row is written with an
// empty user and the history step stops with the lookup's message, no SQL error.
TEST_P(VlCreateProjFromBLPackages, ADocumentRevisionOfAnUnknownUserStopsAtTheHistoryWithTheLookupsMessage) {
    struct Case {
        const char* name;
        bool mapped;  // the user's GUID has a new GUID, but no row carries it
        QString message;
    };
    const std::vector<Case> cases = {
        {"not in the map", false, QStringLiteral("A user's GUID was not translated.")},
        {"no row", true, QStringLiteral("A user was not found in the database.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ImportFixture own(GetParam());
        HandMade made;
        made.documentUser = guid('U', 9);
        made.write(own.baselineFolder());
        if (c.mapped)
            own.context().guidMap.add(guid('U', 9), guid('U', 10));
        InsGroupInfo groups(own.context());
        ASSERT_TRUE(groups.CopyXMLGroupInfo(own.data(), own.project()));
        own.reopen();
        InsProjStruInfo structure(own.context());
        ASSERT_TRUE(structure.CopyXMLAttrInfo(own.data(), own.project()) && structure.CopyXMLReqTypeInfo(own.data(), own.project()) &&
                    structure.ConnectXMLReqTypeAttrs(own.data(), own.project()) && structure.CopyXMLDocTypeInfo(own.data(), own.project()));
        own.reopen();
        InsPkgInfo packages(own.context());
        EXPECT_FALSE(packages.CopyXMLPkgInfo(own.data(), own.project()));
        EXPECT_EQ(own.context().messages,
                  QStringList({c.message, QStringLiteral("The documents of a package could not be imported.")}));
        const repository::ResultSet row = own.database().run(
            QStringLiteral("SELECT VERSIONNUMBER, VERSIONLABEL, VERSIONUSERID, VERSIONREASON FROM VLDOCUMENTS WHERE VLGUID = ?"),
            {own.context().guidMap.find(guid('E', 1))});
        ASSERT_EQ(row.rowCount(), 1);
        EXPECT_EQ(row.at(0, 0).toString(), QStringLiteral("1.0001"));
        EXPECT_EQ(row.at(0, 1).toString(), QStringLiteral("first"));
        EXPECT_TRUE(row.at(0, 2).isNull());
        EXPECT_EQ(row.at(0, 3).toString(), QStringLiteral("made"));
        EXPECT_EQ(repository::toInt32(own.database().scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTHISTORY"))), 0);
    }
}

// A damaged package file stops the package step with a message naming the file and the parser's
// reason; a document type declaration is never read.
TEST_P(VlCreateProjFromBLPackages, ADamagedPackageFileIsNamedWithTheParsersReason) {
    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the file is missing
        QString reason;
    };
    const std::vector<Case> cases = {
        {"truncated", "<PROJECT><Pkg><PkgName>Root</PkgName>",
         QStringLiteral("Premature end of data in tag Pkg line 1 (line 1, column 38)")},
        {"entity bomb", "<!DOCTYPE PROJECT [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><PROJECT>&b;</PROJECT>",
         QStringLiteral("DTD is prohibited. (line 1, column 0)")},
        {"external entity", "<!DOCTYPE PROJECT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><PROJECT><Pkg><PkgName>&x;</PkgName></Pkg></PROJECT>",
         QStringLiteral("DTD is prohibited. (line 1, column 0)")},
        {"U+001A", QByteArray("<PROJECT><Pkg><PkgName>a\x1A" "b</PkgName></Pkg></PROJECT>"),
         QStringLiteral("PCDATA invalid Char value 26 (line 1, column 25)")},
        {"NUL", QByteArray("<PROJECT><Pkg><PkgName>a\0b</PkgName></Pkg></PROJECT>", 48),
         QStringLiteral("Char 0x0 out of allowed range (line 1, column 25)")},
        {"missing", QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ImportFixture own(GetParam());
        HandMade().write(own.baselineFolder());
        const QString file = QDir(own.baselineFolder()).filePath(guid('P', 1) + QStringLiteral(".XML"));
        QFile::remove(file);
        QString reason = c.reason;
        if (c.bytes.isEmpty()) {
            reason = QStringLiteral("The system cannot open the file %1: No such file or directory").arg(file);
        } else {
            QFile damaged(file);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write(c.bytes);
        }
        InsGroupInfo groups(own.context());
        ASSERT_TRUE(groups.CopyXMLGroupInfo(own.data(), own.project()));
        own.reopen();
        InsPkgInfo packages(own.context());
        EXPECT_FALSE(packages.CopyXMLPkgInfo(own.data(), own.project()));
        EXPECT_EQ(own.context().messages,
                  QStringList({QStringLiteral("An error occurred in AddXMLPackage (number -2147467259): The package file %1 could not be read: %2 ")
                                   .arg(file, reason)}));
    }
}

TEST_P(VlCreateProjFromBLPackages, SkippedDocumentsWriteTheirRowsButNoFile) {
    HandMade made;
    made.write(fixture.baselineFolder());
    context().skipDocuments = true;
    ASSERT_TRUE(importAll()) << messages();
    EXPECT_EQ(repository::toInt32(scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTS"))), 1);
    EXPECT_FALSE(QFileInfo::exists(QDir(context().settings.projectFolder).filePath(QStringLiteral("specone.sdoc"))));
}

TEST_P(VlCreateProjFromBLPackages, APackageListWithoutProjectIsRefused) {
    InsPkgInfo packages(context());
    EXPECT_FALSE(packages.CopyXMLPkgInfo(fixture.data(), fixture.project()));
    EXPECT_EQ(context().messages, QStringList({QStringLiteral("PackageList.XML") + context().resourceText(11011) + QStringLiteral("PROJECT")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLPackages, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
