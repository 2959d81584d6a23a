// Group rights from hand-made "Permissions.XML" files on the hand-made structure: the rows of
// each kind, an empty requirement-type right as NULL, and the failures with their messages;
// both engines.
#include "insgroupinfo.h"
#include "insgroupsecinfo.h"
#include "insprojstruinfo.h"
#include "testing/handmadebaseline.h"
#include "testing/importfixture.h"

#include "repository/model/rowvalues.h"
#include "repository/testing/printers.h"

#include <QFile>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;
using testing::guid;

// Each test gets its own database on the engine of its parameter, with groups and project
// structure already imported, so that only the rights import is left to exercise. A test builds
// the XML of one group with group(), hands it to importRights() and compares the written rows, or
// the messages left in the shared import context. Expected ids are looked up through the context's
// GUID map, which the imports in SetUp must have filled first.
class VlCreateProjFromBLGroupRights : public ::testing::TestWithParam<Engine> {
protected:
    // The steps are joined by && so that the first failing import ends the set-up with its
    // messages shown. Attributes and requirement types come before the call that connects them.
    void SetUp() override {
        testing::HandMade().write(fixture.baselineFolder());
        InsGroupInfo groups(context());
        ASSERT_TRUE(groups.CopyXMLGroupInfo(fixture.data(), fixture.project())) << messages();
        fixture.reopen();
        InsProjStruInfo structure(context());
        ASSERT_TRUE(structure.CopyXMLAttrInfo(fixture.data(), fixture.project()) &&
                    structure.CopyXMLReqTypeInfo(fixture.data(), fixture.project()) &&
                    structure.ConnectXMLReqTypeAttrs(fixture.data(), fixture.project()) &&
                    structure.CopyXMLDocTypeInfo(fixture.data(), fixture.project()))
            << messages();
        fixture.reopen();
        // Whatever the set-up reported is dropped, so a test sees messages of the rights import
        // alone.
        context().messages.clear();
    }
    // Replaces the whole "Permissions.XML" and clears the messages before the import, so a test
    // may call it repeatedly and read the last call's messages. Rows from earlier calls stay in
    // the database. The file check is an EXPECT because ASSERT needs a function returning void.
    bool importRights(const QString& groups) {
        QFile file(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Permissions.XML")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("<Project>") + groups + QStringLiteral("</Project>")).toUtf8());
        file.close();
        context().messages.clear();
        return InsGroupSecInfo(context()).CopyXMLGroupSecInfo(fixture.data(), fixture.project());
    }
    // The import gives rows new GUIDs, so the baseline's GUID is first translated through the map
    // and the row then found by VLGUID. `column` is for tables whose key is not called ID, such as
    // the list items' ITEMID.
    QString id(const char* table, const QString& oldGuid, const char* column = "ID") {
        return QString::number(repository::toInt32(fixture.database().scalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE VLGUID = ?").arg(QLatin1String(column), QLatin1String(table)),
            {context().guidMap.find(oldGuid)})));
    }
    // One text per row, its columns joined by '|' in the order of the SELECT and NULL shown as
    // "<null>"; expected rows must be built in that same order.
    QStringList rows(const char* sql) { return repository::testing::rowTexts(fixture.database(), QString::fromLatin1(sql)); }
    PlainImportContext& context() { return fixture.context(); }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }

    testing::ImportFixture fixture{GetParam()};
};

// The three texts go into one arg() call, which fills all places at once: a '%' sequence inside
// the inserted XML is not taken for a place. Empty rights still leave their enclosing elements in
// the file, unlike a missing element.
QString group(const QString& docRights, const QString& typeRights, const QString& id = guid('G', 1)) {
    return QStringLiteral("<Group ID=\"%1\" AccessRights=\"7\"><DocumentTypeRights>%2</DocumentTypeRights>"
                          "<RequirementTypeRights>%3</RequirementTypeRights></Group>")
        .arg(id, docRights, typeRights);
}

TEST_P(VlCreateProjFromBLGroupRights, EachKindOfRowAndAnEmptyRightAsNull) {
    const QString docRight = QStringLiteral("<DocumentTypeRight ID=\"%1\" AccessRights=\"3\"/>").arg(guid('D', 2));
    // Attribute 1 has an empty list of item rights and attribute 3 has one item, so two attribute
    // rows but a single list item row are expected below.
    const QString typeRight = QStringLiteral(
        "<RequirementTypeRight ID=\"%1\" AccessRights=\"5\" RequirementTextAccessRights=\"\" RequirementTraceabilityAccessRights=\"2\""
        " RequirementNameAccessRights=\"\"><AttributeRights><AttributeRight ID=\"%2\" AccessRights=\"4\"><ListItemRights/></AttributeRight>"
        "<AttributeRight ID=\"%3\" AccessRights=\"6\"><ListItemRights><ListItemRight ID=\"%4\" AccessRights=\"1\"/></ListItemRights>"
        "</AttributeRight></AttributeRights></RequirementTypeRight>").arg(guid('C', 1), guid('A', 1), guid('A', 3), guid('B', 2));
    ASSERT_TRUE(importRights(group(docRight, typeRight))) << messages();
    const QString project = QString::number(fixture.project().key());
    const QString g = id("VLUSERGROUPS", guid('G', 1));
    EXPECT_EQ(rows("SELECT PROJECTID, DOCUMENTTYPEID, USERGROUPID, ACCESSRIGHTS FROM VLDOCUMENTTYPEUSERS"),
              QStringList({QStringList({project, id("VLDOCUMENTTYPES", guid('D', 2)), g, QStringLiteral("3")}).join(u'|')}));
    // The two rights given as "" must arrive as NULL, not as 0; the filled ones beside them show
    // that the columns are not mixed up.
    EXPECT_EQ(rows("SELECT PROJECTID, REQUIREMENTTYPEID, USERGROUPID, ACCESSRIGHTS, REQTEXTACCESSRIGHTS, TRACEABILITYACCESSRIGHTS, "
                   "REQNAMEACCESSRIGHTS FROM VLREQUIREMENTTYPEUSERS"),
              QStringList({QStringList({project, id("VLREQUIREMENTTYPES", guid('C', 1)), g, QStringLiteral("5"), QStringLiteral("<null>"),
                                        QStringLiteral("2"), QStringLiteral("<null>")}).join(u'|')}));
    // The query sets no order, so both sides are sorted as text before they are compared.
    QStringList attributes = rows("SELECT PROJECTID, USERGROUPID, FIELDID, ACCESSRIGHTS FROM VLUSERDEFINEDFIELDUSERS");
    attributes.sort();
    QStringList expected = {QStringList({project, g, id("VLUSERDEFINEDFIELDS", guid('A', 1)), QStringLiteral("4")}).join(u'|'),
                            QStringList({project, g, id("VLUSERDEFINEDFIELDS", guid('A', 3)), QStringLiteral("6")}).join(u'|')};
    expected.sort();
    EXPECT_EQ(attributes, expected);
    EXPECT_EQ(rows("SELECT PROJECTID, USERGROUPID, LISTITEMID, ACCESSRIGHTS FROM VLUSERDEFINEDLISTITEMUSERS"),
              QStringList({QStringList({project, g, id("VLUSERDEFINEDLISTITEMS", guid('B', 2), "ITEMID"), QStringLiteral("1")}).join(u'|')}));
    // The 7 is the AccessRights that group() writes on the Group element itself; it belongs to the
    // group's row for the project.
    EXPECT_EQ(fixture.database().scalar(QStringLiteral("SELECT ACCESSRIGHTS FROM VLPROJECTUSERS WHERE USERGROUPID = ?"), {g.toInt()}).toString(),
              QStringLiteral("7"));
    // No group at all: nothing to do.
    EXPECT_TRUE(importRights(QString())) << messages();
}

TEST_P(VlCreateProjFromBLGroupRights, FailuresStopWithTheirMessage) {
    struct Case {
        const char* what;
        QString groups;
        QString message;  // the start of the one message
    };
    // Each case breaks one thing. "no document type rights" leaves the element out, whereas an
    // empty one passes, as the last case shows by getting as far as the attribute rights. That
    // case also has all four requirement type rights empty, so its failure comes from the missing
    // AttributeRights element.
    const Case cases[] = {
        {"unknown group", group(QString(), QString(), guid('G', 7)), context().resourceText(20089)},
        {"unknown document type", group(QStringLiteral("<DocumentTypeRight ID=\"%1\" AccessRights=\"3\"/>").arg(guid('D', 7)), QString()),
         context().resourceText(20099)},
        {"no document type rights", QStringLiteral("<Group ID=\"%1\" AccessRights=\"7\"><RequirementTypeRights/></Group>").arg(guid('G', 1)),
         QStringLiteral("An error occurred in CopyGroupDocTypeRights")},
        {"rights not a number", group(QStringLiteral("<DocumentTypeRight ID=\"%1\" AccessRights=\"x\"/>").arg(guid('D', 2)), QString()),
         QStringLiteral("An error occurred in CopyGroupDocTypeRights")},
        {"no attribute rights", group(QString(), QStringLiteral("<RequirementTypeRight ID=\"%1\" AccessRights=\"\" RequirementTextAccessRights=\"\""
                                                                " RequirementTraceabilityAccessRights=\"\" RequirementNameAccessRights=\"\"/>")
                                                     .arg(guid('C', 1))),
         QStringLiteral("An error occurred in CopyGroupRTAttrRights")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(importRights(c.groups));
        // Exactly one message: a failure must not be reported again by the callers further up.
        ASSERT_EQ(context().messages.size(), 1) << messages();
        EXPECT_TRUE(context().messages.first().startsWith(c.message)) << messages();
    }
    // The missing file is tested by calling the import directly, since importRights() would write
    // the file again; the messages are therefore cleared by hand.
    QFile::remove(QDir(fixture.baselineFolder()).filePath(QStringLiteral("Permissions.XML")));
    context().messages.clear();
    EXPECT_FALSE(InsGroupSecInfo(context()).CopyXMLGroupSecInfo(fixture.data(), fixture.project()));
    EXPECT_EQ(context().messages, QStringList({QStringLiteral("Permissions.XML") + context().resourceText(11011) + QStringLiteral("Project")}));
}

// The engine's label becomes part of the test's name, so a failure shows which database it came
// from.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLGroupRights, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
