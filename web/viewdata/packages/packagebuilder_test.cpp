// The package explorer on the sample project, SQLite and PostgreSQL: the request state, the
// element search per kind, the package tree in its three modes, the golden texts with xmllint,
// the failure path through the service object, and the HTML conversion.
#include "packages/packagebuilder.h"
#include "packages/packagebuilderdata.h"
#include "outside/services.h"
#include "testing/viewdatatesting.h"

#include "repository/database/database.h"
#include "repository/testing/printers.h"
#include "win/messagelog.h"

#include "com/error.h"

#include <QMap>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// One element of a package text: its name and its attributes in document order.
struct XmlElement {
    QString name;
    // Kept apart from the map because QMap sorts by key and would lose the document order that the
    // search test compares.
    QStringList attributeNames;
    QMap<QString, QString> attributes;
};

// Collects the elements of one name at any depth. The closing check on the reader makes each call
// a test that the whole text is well formed.
std::vector<XmlElement> elementsOf(const QString& xml, const QString& name) {
    std::vector<XmlElement> found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // Everything but a start element of the wanted name is skipped, so an end tag does not
        // count the element a second time.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != name)
            continue;
        XmlElement e{reader.name().toString(), {}, {}};
        for (const QXmlStreamAttribute& a : reader.attributes()) {
            e.attributeNames << a.name().toString();
            e.attributes.insert(a.name().toString(), a.value().toString());
        }
        found.push_back(std::move(e));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return found;
}

// Gives one value per element, an empty one where the attribute is missing, so an index into this
// list is also an index into the elements.
QStringList valuesOf(const std::vector<XmlElement>& elements, const char* attribute) {
    QStringList values;
    for (const XmlElement& e : elements)
        values << e.attributes.value(QString::fromLatin1(attribute));
    return values;
}

// Gives each test an open sample project and a service object made for the sample's application.
// Tests change rows through db() and then read them back through a builder or the service object.
class PackageBuilderTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        testing::registerServices();
        m_sample = std::make_unique<testing::SharedDatabaseSample>(GetParam());
        m_project = m_sample->open();
        m_ipos = testing::createIPOS(m_sample->application());
    }
    int32_t package(const char* name) const { return m_sample->set().main.packages.value(QString::fromLatin1(name)); }
    int32_t root() const { return m_sample->set().main.project.rootPackageKey; }
    QString guid() const { return m_project->guid(); }
    repository::Database& db() { return m_sample->database(); }
    // The tree of a package in plain (0), full (1) or report (2) mode.
    QString tree(int32_t key, int32_t kinds, int mode = 0) {
        // The modes build on each other: 1 turns on the full texts, and 2 also narrows the views
        // to attribute matrices. Every call uses a new builder, so no switch carries over to the
        // next tree.
        PackageBuilder builder;
        builder.setIncludeFullNameAndDesc(mode > 0);
        builder.setIncludeOnlyAttributeMtrixViews(mode > 1);
        return builder.getPackageData(m_ipos, guid(), key, kinds);
    }
    QString search(int32_t kinds, const QString& name) { return PackageBuilder().searchPackageElements(m_ipos, guid(), kinds, name); }

    std::unique_ptr<testing::SharedDatabaseSample> m_sample;
    com::Ptr<repository::Project> m_project;
    com::Ptr<IPOS> m_ipos;
};

TEST_P(PackageBuilderTest, StateFindsTheProjectAndClearEmptiesTheListsItWasGiven) {
    const auto data = com::makeObject<PackageBuilderData>();
    data->setIPOS(m_ipos);
    // An empty GUID is no error: it leaves the state without a project and without data services.
    data->setBaseProjectGUID(QString());
    EXPECT_FALSE(data->getBaseProject());
    EXPECT_FALSE(data->getBaseProjectDataServices());
    EXPECT_TRUE(data->getBaseProjectGUID().isEmpty());

    // The project is found whatever the case of the GUID, and the getter then returns the
    // project's own spelling instead of the one passed in.
    data->setBaseProjectGUID(guid().toLower());
    ASSERT_TRUE(data->getBaseProject());
    EXPECT_EQ(data->getBaseProjectGUID(), guid());
    // This is not the Access kind, so the trees in these tests read their sub-packages by
    // statements, on both engines.
    EXPECT_EQ(data->getBaseProjectDataServices().get("DatabaseKind").toLong(), 7);

    const auto list = createDictionary();
    list->add(QStringLiteral("3"), QStringLiteral("3"));
    data->setDictReqsBaseKeyList(list);
    EXPECT_EQ(data->getDictReqsBaseKeyList(), list);
    // The second call shows that clearing a state that is already empty does no harm.
    data->clear();
    data->clear();
    // The dictionary itself was emptied, not just released: the test still holds it and finds no
    // entries.
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(data->getDictReqsBaseKeyList());
    EXPECT_FALSE(data->getBaseProject());
    EXPECT_FALSE(data->getIPOS());
}

TEST_P(PackageBuilderTest, SearchWithoutMatchIsTheFrameAlone) {
    // 15 is the sum of all four kinds (1 + 2 + 4 + 8), so the empty result does not come from a
    // kind left out.
    const QString xml = search(15, QStringLiteral("no such element*"));
    EXPECT_THAT(xml.toStdString(), StartsWith("<?xml version=\"1.0\"?> <!DOCTYPE vlipos_stream [<!ELEMENT Elements"));
    EXPECT_THAT(xml.toStdString(), ::testing::EndsWith("]><vlipos_stream></vlipos_stream>"));
}

TEST_P(PackageBuilderTest, SearchWritesEachKindWithItsOwnAttributes) {
    struct Case {
        int32_t kind;
        QStringList attributes;
        int count;
    };
    const QStringList common = {"Name", "Key", "ElementType", "PackageName"};
    // Documents add isOffline, and views add Type and Visibility, ahead of PackageName. A count of
    // -1 means that the number of requirements is not checked, only that there are some.
    for (const Case& c : {Case{1, common, 14}, Case{2, {"Name", "Key", "ElementType", "isOffline", "PackageName"}, 4},
                          Case{4, {"Name", "Key", "ElementType", "Type", "Visibility", "PackageName"}, 5}, Case{8, common, -1}}) {
        SCOPED_TRACE(c.kind);
        const std::vector<XmlElement> found = elementsOf(search(c.kind, QStringLiteral("*")), QStringLiteral("Element"));
        ASSERT_FALSE(found.empty());
        if (c.count >= 0) {
            EXPECT_EQ(int(found.size()), c.count);
        }
        for (const XmlElement& e : found) {
            // Compares lists, so the order of the attributes is tested along with their names.
            EXPECT_EQ(e.attributeNames, c.attributes);
            EXPECT_EQ(e.attributes.value("ElementType"), QString::number(c.kind));
        }
    }
    // The asterisk matches any ending; in the sample exactly one document begins this way, and it
    // is offline.
    const std::vector<XmlElement> documents = elementsOf(search(2, QStringLiteral("Security*")), QStringLiteral("Element"));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].attributes.value("isOffline"), "1");
    EXPECT_EQ(documents[0].attributes.value("PackageName"), "Documents");
}

TEST_P(PackageBuilderTest, SearchEscapesNamesAndLeavesOutUnnamedElements) {
    // Package 901 carries every character that needs escaping inside a double-quoted attribute,
    // while 902 has an empty name and must be missing from the result.
    db().run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME) VALUES (901, ?, ?, 'R&D <lab> \"x\"')"),
             {m_project->key(), root()});
    db().run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME) VALUES (902, ?, ?, '')"), {m_project->key(), root()});
    const QString xml = search(1, QStringLiteral("*"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<Element Name=\"R&amp;D &lt;lab&gt; &quot;x&quot;\" Key=\"901\""));
    EXPECT_THAT(xml.toStdString(), ::testing::Not(HasSubstr("Key=\"902\"")));
}

// A package name and description made of the writers' placeholders stay texts: the tree and
// the search hold the project's elements, the package once with its name and description as stored.
TEST_P(PackageBuilderTest, PlaceholdersInNamesAndDescriptionsForgeNoMarkup) {
    // The numbers before the insert are the measure: each text may grow by exactly one element, so
    // a forged one would show as a second.
    const size_t treeBefore = elementsOf(tree(root(), 1, 1), QStringLiteral("Package")).size();
    const size_t searchBefore = elementsOf(search(1, QStringLiteral("*")), QStringLiteral("Element")).size();
    // Written in placeholders, the name closes its own attribute and element and opens another
    // Package. If a writer took it for markup, an element named FORGED would turn up. The single @
    // at the end stands directly before whatever the writer adds next.
    const QString name = QStringLiteral("p@@quot; Description=@@quot;@@quot; Count=@@quot;0@@quot; Key=@@quot;1@@quot; /@@gt; "
                                        "@@lt;Package Name=@@quot;FORGED@@quot; Key=@@quot;2@");
    // Mixes complete placeholders with an escaped ampersand and a doubled @@, all of which must
    // come back unchanged.
    const QString description = QStringLiteral("@@lt;b@@gt;d@@lt;/b@@gt; @@amp;amp; @@@@quot;");
    db().run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME, DESCRIPTION) VALUES (904, ?, ?, ?, ?)"),
             {m_project->key(), root(), name, description});
    const std::vector<XmlElement> packages = elementsOf(tree(root(), 1, 1), QStringLiteral("Package"));
    const std::vector<XmlElement> found = elementsOf(search(1, QStringLiteral("*")), QStringLiteral("Element"));
    EXPECT_EQ(packages.size(), treeBefore + 1);
    EXPECT_EQ(found.size(), searchBefore + 1);
    for (const auto* elements : {&packages, &found}) {
        const QStringList keys = valuesOf(*elements, "Key");
        // Has to be an ASSERT: with no match indexOf gives -1, and the next line would read
        // outside the vector.
        ASSERT_EQ(keys.count(QStringLiteral("904")), 1);
        const XmlElement& forged = (*elements)[size_t(keys.indexOf(QStringLiteral("904")))];
        EXPECT_EQ(forged.attributes.value(QStringLiteral("Name")), name);
        EXPECT_FALSE(valuesOf(*elements, "Name").contains(QStringLiteral("FORGED")));
    }
    const QStringList keys = valuesOf(packages, "Key");
    EXPECT_EQ(packages[size_t(keys.indexOf(QStringLiteral("904")))].attributes.value(QStringLiteral("Description")), description);
}

TEST_P(PackageBuilderTest, SearchGoldenTextIsValidAgainstItsDTD) {
    // 7 asks for packages, documents and views, not for requirements. The comparison comes first,
    // so the stored file that xmllint checks below is known to match the fresh text.
    ASSERT_TRUE(testing::matchesGolden(QStringLiteral("packagesearch.xml"), search(7, QStringLiteral("*"))));
    // With --valid the file is checked against the DTD it carries, and --noout suppresses the copy
    // of the document, so a valid file leaves no messages.
    const testing::LintResult valid = testing::xmllint({QStringLiteral("--valid"), QStringLiteral("--noout")},
                                                       testing::goldenPath(QStringLiteral("packagesearch.xml")));
    EXPECT_EQ(valid.exitCode, 0) << valid.messages.toStdString();
    EXPECT_TRUE(valid.messages.isEmpty()) << valid.messages.toStdString();
}

TEST_P(PackageBuilderTest, TreeGoldenTextsParse) {
    struct Case {
        const char* golden;
        int32_t key;
        int32_t kinds;
        int mode;
    };
    // The cases cover all kinds at the root in plain mode, all kinds in full mode, and documents
    // alone in full mode.
    for (const Case& c : {Case{"packagetree-root.xml", root(), 15, 0}, Case{"packagetree-views.xml", package("Views"), 15, 1},
                          Case{"packagetree-documents.xml", package("Documents"), 2, 1}}) {
        SCOPED_TRACE(c.golden);
        // A stored text that differs ends the test here, so the parse check below speaks for the
        // fresh text as well.
        ASSERT_TRUE(testing::matchesGolden(QString::fromLatin1(c.golden), tree(c.key, c.kinds, c.mode)));
        EXPECT_TRUE(testing::goldenParses(QString::fromLatin1(c.golden)));
    }
}

TEST_P(PackageBuilderTest, ViewsByMode) {
    struct Case {
        int mode;
        QStringList names;
        QStringList types;
        QString description;
    };
    const QStringList all = {"Attributes of the rows", "Partner requirements", "Rows to columns", "Backward trace tree", "Trace tree"};
    // The expected order is by stored type and then by name. In full mode the backward trace tree
    // turns from 3 into 4 but stays ahead of the trace tree, because the sorting happens before
    // the change. Report mode keeps the two views of type 1 only.
    for (const Case& c : {Case{0, all, {"1", "1", "2", "3", "3"}, QString()},
                          Case{1, all, {"1", "1", "2", "4", "3"}, QStringLiteral("Package Views")},
                          Case{2, {"Attributes of the rows", "Partner requirements"}, {"1", "1"}, QStringLiteral("Package Views")}}) {
        SCOPED_TRACE(c.mode);
        const QString xml = tree(package("Views"), 15, c.mode);
        const std::vector<XmlElement> views = elementsOf(xml, QStringLiteral("View"));
        EXPECT_EQ(valuesOf(views, "Name"), c.names);
        EXPECT_EQ(valuesOf(views, "Type"), c.types);
        // The personal view of another user is neither listed nor counted.
        EXPECT_EQ(valuesOf(views, "Visibility"), QStringList(c.names.size(), QStringLiteral("1")));
        const std::vector<XmlElement> parent = elementsOf(xml, QStringLiteral("ParentPackage"));
        ASSERT_EQ(parent.size(), 1u);
        // All kinds are asked for, so the Count would also show a sub-package, a document or a
        // requirement among the views.
        EXPECT_EQ(parent[0].attributes.value("Count"), QString::number(c.names.size()));
        EXPECT_EQ(parent[0].attributes.value("Description"), c.description);
    }
    // Type 4 only for a trace tree: the same properties on a trace matrix keep its type.
    db().run(QStringLiteral("UPDATE VLVIEWS SET PROPERTIES = ';forward=/b0;' WHERE VIEWNAME = 'Rows to columns'"));
    EXPECT_EQ(valuesOf(elementsOf(tree(package("Views"), 4, 1), QStringLiteral("View")), "Type"),
              QStringList({"1", "1", "2", "4", "3"}));
}

TEST_P(PackageBuilderTest, RequirementsCarryTheirChildCountsAndNamesFromTheirTexts) {
    const int32_t features = package("Features");
    const auto rows = db().run(QStringLiteral("SELECT R.ID, R.LONGTAGNUMBER FROM VLREQUIREMENTS R, VLPACKAGEELEMENTS E "
                                              "WHERE E.REQUIREMENTID = R.ID AND E.PACKAGEID = ? ORDER BY R.LONGTAGNUMBER"),
                               {features});
    std::vector<int32_t> keys;
    // Drops tags of more than 10 characters just as the tree's statement does, so keys lists the
    // expected requirements in the expected order.
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        if (rows.at(i, 1).toString().size() <= 10)
            keys.push_back(rows.at(i, 0).toInt());
    ASSERT_GE(keys.size(), 3u);
    // An empty name makes the text step in, and its blanks show which attributes are trimmed.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = '', REQUIREMENTTEXT = '  only text  ' WHERE ID = ?"), {keys[0]});
    // With neither name nor text the requirement must still be listed, under an empty name.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = NULL, REQUIREMENTTEXT = NULL WHERE ID = ?"), {keys[1]});
    // The old relationships go first, so the three inserted next are the only ones and the count
    // has to be exactly 3.
    db().run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE REQUIREMENTID = ? AND TYPE = 1"), {keys[2]});
    // All three rows point to the same target, so the expected 3 counts relationships and not
    // different children.
    for (int i = 0; i < 3; ++i)
        db().run(QStringLiteral("INSERT INTO VLTORELATIONSHIPS (REQUIREMENTID, TOID, TYPE) VALUES (?, ?, 1)"), {keys[2], keys[0]});

    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const QString xml = tree(features, 8, mode);
        const std::vector<XmlElement> reqs = elementsOf(xml, QStringLiteral("Requirement"));
        ASSERT_EQ(reqs.size(), keys.size());
        EXPECT_EQ(elementsOf(xml, QStringLiteral("ParentPackage"))[0].attributes.value("Count"), QString::number(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i) {
            // The expected number is read from the table itself, so requirements that the test did
            // not touch are checked too, including those with 0.
            const auto children = db().run(
                QStringLiteral("SELECT COUNT(*) FROM VLTORELATIONSHIPS WHERE REQUIREMENTID = ? AND TYPE = 1"), {keys[i]});
            EXPECT_EQ(reqs[i].attributes.value("Key"), QString::number(keys[i]));
            EXPECT_EQ(reqs[i].attributes.value("HasChildren"), QString::number(children.at(0, 0).toInt()));
            // A missing attribute reads as an empty value here, so this holds whether hasRichText
            // is left out or written empty.
            EXPECT_EQ(reqs[i].attributes.value("hasRichText"), QString());
        }
        EXPECT_EQ(reqs[0].attributes.value("Name"), QStringLiteral("only text"));
        // The full text keeps the blanks that the name has lost, and it is filled in full mode
        // only.
        EXPECT_EQ(reqs[0].attributes.value("FullText"), mode ? QStringLiteral("  only text  ") : QString());
        EXPECT_EQ(reqs[1].attributes.value("Name"), QString());
        EXPECT_EQ(reqs[2].attributes.value("HasChildren"), QStringLiteral("3"));
        EXPECT_EQ(reqs[3].attributes.value("FullName").isEmpty(), mode == 0);
    }
}

TEST_P(PackageBuilderTest, KindsCountsAndUnnamedElements) {
    // No kind: the parent alone.
    const QString none = tree(package("Features"), 0);
    EXPECT_THAT(none.toStdString(), ::testing::EndsWith("<vlipos_stream><ParentPackage Name=\"Features\" Description=\"\" Count=\"0\" "
                                                        "Key=\"3\"> </ParentPackage> </vlipos_stream>"));
    // Sub-packages with the number of their memberships and sub-packages; an unnamed one is counted, not written.
    db().run(QStringLiteral("INSERT INTO VLPACKAGES (ID, PROJECTID, PARENTID, NAME) VALUES (903, ?, ?, '')"),
             {m_project->key(), package("Software Requirements")});
    db().run(QStringLiteral("UPDATE VLDOCUMENTS SET NAME = '' WHERE ID = ?"), {m_sample->set().main.documents.value("Login Use Case")});
    const QString packages = tree(package("Software Requirements"), 15);
    EXPECT_EQ(valuesOf(elementsOf(packages, QStringLiteral("Package")), "Name"), QStringList({"Functional", "Non-functional"}));
    EXPECT_EQ(valuesOf(elementsOf(packages, QStringLiteral("Package")), "Count"), QStringList({"40", "2"}));
    // Three sub-packages are counted: the two written above and the one just inserted without a
    // name.
    EXPECT_EQ(elementsOf(packages, QStringLiteral("ParentPackage"))[0].attributes.value("Count"), "3");
    const QString documents = tree(package("Documents"), 2);
    EXPECT_EQ(valuesOf(elementsOf(documents, QStringLiteral("Document")), "Name"),
              QStringList({"Core Requirements", "Product Vision", "Security Requirements"}));
    // Four documents are counted although three are written, since "Login Use Case" has lost its
    // name.
    EXPECT_EQ(elementsOf(documents, QStringLiteral("ParentPackage"))[0].attributes.value("Count"), "4");
    // A package without a name: neither ParentPackage tag, and the text still parses.
    db().run(QStringLiteral("UPDATE VLPACKAGES SET NAME = '' WHERE ID = ?"), {package("Documents")});
    const QString unnamed = tree(package("Documents"), 2);
    EXPECT_TRUE(elementsOf(unnamed, QStringLiteral("ParentPackage")).empty());
    // The closing tag is looked for in the plain text, as it is written separately from the
    // opening one; left alone it would break the parse.
    EXPECT_EQ(unnamed.count(QStringLiteral("</ParentPackage>")), 0);
    EXPECT_EQ(elementsOf(unnamed, QStringLiteral("Document")).size(), 3u);
}

// The service object's package members: a failure comes back with one tag per level,
// outermost first, and no text.
TEST_P(PackageBuilderTest, FailuresCarryOneTagPerLevel) {
    using Member = std::function<QString(IPOS&, const QString&)>;
    // member is the service object's tag and builder the tag expected below it. The three tree
    // members differ in their modes but all reach getPackageData.
    struct Case {
        const char* member;
        const char* builder;
        Member call;
    };
    const int32_t views = package("Views");
    const std::vector<Case> cases = {
        {"getPackageData", "getPackageData", [&](IPOS& s, const QString& g) { return s.getPackageData(g, views, 15); }},
        {"getFullPackageData", "getPackageData", [&](IPOS& s, const QString& g) { return s.getFullPackageData(g, views, 15); }},
        {"getPackageExplorerDataForReports", "getPackageData",
         [&](IPOS& s, const QString& g) { return s.getPackageExplorerDataForReports(g, views, 15); }},
        {"searchPackageElements", "searchPackageElements",
         [&](IPOS& s, const QString& g) { return s.searchPackageElements(g, 15, QStringLiteral("*")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // The same call has to succeed for the open project first, so the failure that follows can
        // only come from the GUID.
        EXPECT_FALSE(c.call(*m_ipos, guid()).isEmpty());
        try {
            c.call(*m_ipos, QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
            ADD_FAILURE() << "no error";
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), 91);
            const QStringList lines = e.source().split(QStringLiteral("\r\n"));
            // One tag for the service member, one for the builder, and at least one line for the
            // source of the error itself.
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], QStringLiteral("VlIPOS.IPOS.") + QLatin1String(c.member));
            EXPECT_EQ(lines[1], QStringLiteral("VlIPOS.PackageBuilder.") + QLatin1String(c.builder));
            // No further tag of this library may follow, so no level between the two has added one
            // or repeated its own.
            EXPECT_FALSE(lines.mid(2).join(u'\n').contains(QStringLiteral("VlIPOS.")));
        }
    }
    // A rejected statement fails the tree the same way.
    db().run(QStringLiteral("DROP TABLE VLVIEWS"));
    try {
        // Asks for views alone, so the dropped table is the one that the statement reads.
        m_ipos->getFullPackageData(guid(), views, 4);
        ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
        // Building the statement still succeeds and only running it fails, so the second tag is
        // the tree request's and not that of BuildLoadElementsQuery.
        EXPECT_THAT(e.source().toStdString(), StartsWith("VlIPOS.IPOS.getFullPackageData\r\nVlIPOS.PackageBuilder.getPackageData\r\n"));
    }
    // An unknown package key.
    EXPECT_THROW(m_ipos->getPackageData(guid(), 999999, 2), com::Error);
}

TEST_P(PackageBuilderTest, HtmlToTextThroughTheUtilitiesOrAnEmptyTextAndALoggedMessage) {
    // The library is registered for the first conversion and unregistered before the second, which
    // covers both outcomes in one test. Each step is asserted, because the result depends on the
    // registration.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_UTILITIES_LIBRARY)}), 0);
    EXPECT_EQ(m_ipos->htmlToText(QStringLiteral("<p>One &amp; <b>two</b></p>")), QStringLiteral("One & two"));
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_UTILITIES_LIBRARY)}), 0);
    // The log may already hold messages, so the test compares with the number before the call
    // instead of expecting exactly one.
    const qsizetype before = win::loggedMessages().size();
    // This conversion has to create the utilities object anew, so it fails even though the first
    // one succeeded, and the caller sees an empty text instead of an error.
    EXPECT_EQ(m_ipos->htmlToText(QStringLiteral("<p>One</p>")), QString());
    const QList<win::LoggedMessage> logged = win::loggedMessages();
    ASSERT_GT(logged.size(), before);
    EXPECT_EQ(logged.back().style, 16);
    EXPECT_EQ(logged.back().source, QStringLiteral("VlIPOS"));
}

// Runs every test of the fixture once on each engine; engineLabel supplies the ending of the test
// name, so a failure shows which engine it belongs to.
INSTANTIATE_TEST_SUITE_P(, PackageBuilderTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
