// Related data ("ALL_TOLMEX_INFO") on the sample project, SQLite and PostgreSQL: the sections
// by bit, the overflow list, associated-element URIs, views, the requirement and view forms,
// the error chain, and the statement texts by database kind.
#include "packages/packagebuilder.h"
#include "packages/relatedstatements.h"
#include "testing/viewdatatesting.h"

#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"

#include "com/error.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A parsed element without its character data. Attributes are held twice: the map finds a value by
// name, but sorts its keys, so the vector keeps the order in which they were written for the tests
// that check it.
struct Element {
    QString name;
    std::map<QString, QString> attributes;
    std::vector<QString> attributeOrder;
    std::vector<Element> children;

    // In document order and with duplicates, so a comparison with a list of names also checks the
    // order of the sections.
    std::vector<QString> childNames() const {
        std::vector<QString> names;
        for (const Element& child : children)
            names.push_back(child.name);
        return names;
    }
    // Gives the first child of that name, or null. The pointer leads into this element's own
    // vector, so the element must outlive it; tests that keep the pointer therefore hold the root
    // in a variable first.
    const Element* child(const QString& childName) const {
        for (const Element& c : children)
            if (c.name == childName)
                return &c;
        return nullptr;
    }
    // The values of one attribute over the children.
    std::multiset<QString> column(const QString& attribute) const {
        // A multiset, so rows can be compared without regard to their order while repeated values
        // still count. A child that lacks the attribute makes at() throw, which fails the test
        // where an empty value could pass unnoticed.
        std::multiset<QString> values;
        for (const Element& c : children)
            values.insert(c.attributes.at(attribute));
        return values;
    }
};

// The reader must stand on a start element. Name and attributes are taken before the loop, because
// the loop moves the reader on and they are gone after that.
Element parseElement(QXmlStreamReader& reader) {
    Element element{reader.name().toString(), {}, {}, {}};
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        element.attributes[a.name().toString()] = a.value().toString();
        element.attributeOrder.push_back(a.name().toString());
    }
    // readNextStartElement gives false at the end tag of the current element, so each level
    // consumes exactly its own element. For <a><b/></a> the call for b stops at the end of b, and
    // the loop of a then meets the end of a.
    while (reader.readNextStartElement())
        element.children.push_back(parseElement(reader));
    return element;
}

Element parse(const QString& text) {
    QXmlStreamReader reader(text);
    // EXPECT and not ASSERT, since an ASSERT can only be used in a function that returns void.
    // After a failure the caller still gets an element, perhaps an empty one.
    EXPECT_TRUE(reader.readNextStartElement()) << text.toStdString();
    Element root = parseElement(reader);
    // One step past the root's end tag lets the reader report content that follows the root
    // directly.
    reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return root;
}

// The element as text with the rows of each section in sorted order: statements without ORDER BY
// give their rows in the engine's order.
QString canonical(const Element& element, int depth = 0) {
    // Attributes go in by their written order, so a changed order counts as a difference. Values
    // are not escaped again: the result is meant for comparison, not for parsing.
    QString text = QLatin1Char('<') + element.name;
    for (const QString& name : element.attributeOrder)
        text += QLatin1Char(' ') + name + QStringLiteral("=\"") + element.attributes.at(name) + QLatin1Char('"');
    QStringList children;
    for (const Element& child : element.children)
        children << canonical(child, depth + 1);
    // The root has depth 0 and a section depth 1, so what gets sorted here are the rows of a
    // section. The sections themselves keep their order, and so does whatever is nested inside a
    // row.
    if (depth == 1)
        children.sort();
    return text + QLatin1Char('>') + children.join(QString()) + QStringLiteral("</") + element.name + QLatin1Char('>');
}

// Each test runs once for each engine. Tests change rows directly through db() and then ask the
// service through related() or failure(); ipos() opens the project on first use, so a test can
// prepare its rows before that.
class RelatedData : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        testing::registerServices();
        m_sample = std::make_unique<testing::SharedDatabaseSample>(GetParam());
    }
    const repository::sample::SampleProject& main() const { return m_sample->set().main; }
    const repository::sample::SampleProject& partner() const { return m_sample->set().partner; }
    repository::Database& db() { return m_sample->database(); }
    int32_t projectKey() const { return main().project.projectKey; }
    // The statement must hold exactly one parameter marker, which gets the main project's key.
    int count(const QString& sql) { return db().scalar(sql, {projectKey()}).toInt(); }
    // Nothing is reserved: two calls without an insert between them give the same key.
    int32_t nextKey(const char* table) { return db().scalar(QStringLiteral("SELECT MAX(ID) + 1 FROM %1").arg(QLatin1String(table))).toInt(); }
    int32_t viewKey(const char* name) {
        return db().scalar(QStringLiteral("SELECT ID FROM VLVIEWS WHERE VIEWNAME = ? AND PROJECTID = ?"), {QString::fromUtf8(name), projectKey()})
            .toInt();
    }

    // The service object over the opened main project (opened once).
    const com::Ptr<IPOS>& ipos() {
        // This also fills m_project, so a test that needs m_project->database() has to call ipos()
        // first.
        if (!m_ipos) {
            m_project = m_sample->open();
            m_ipos = testing::createIPOS(m_sample->application());
        }
        return m_ipos;
    }
    // SQLite's answer is the golden text; PostgreSQL's has the same rows, in its own order.
    ::testing::AssertionResult sameAsGolden(const QString& name, const QString& text) {
        if (GetParam() == Engine::SQLite)
            return testing::matchesGolden(name, text);
        QFile file(testing::goldenPath(name));
        if (!file.open(QIODevice::ReadOnly))
            return ::testing::AssertionFailure() << "no golden text " << name.toStdString();
        // Both sides are parsed and brought to the same form, so a difference in row order passes
        // while a missing, extra or changed row does not.
        if (canonical(parse(QString::fromUtf8(file.readAll()))) == canonical(parse(text)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << name.toStdString() << " has other rows:\n" << text.toStdString();
    }
    QString related(const QString& typeAndKey, int32_t bits, QString guid = QStringLiteral("main")) {
        const com::Ptr<IPOS>& service = ipos();
        // A default argument cannot read the fixture's members, so the word main is exchanged for
        // the main project's guid here. Other texts go through as they are, such as the guid of a
        // project that is not open.
        if (guid == QStringLiteral("main"))
            guid = main().project.guid;
        const QString text = service->getTolmexRelatedData(guid, typeAndKey, bits);
        lint(text);
        return text;
    }
    com::Error failure(const QString& typeAndKey, int32_t bits, const QString& guid) {
        try {
            // An answer is the unexpected case here: it is recorded as a failure and the function
            // returns error number 0, so the callers' checks for a nonzero number fail too.
            const QString text = ipos()->getTolmexRelatedData(guid, typeAndKey, bits);
            ADD_FAILURE() << "answered " << text.toStdString();
        } catch (const com::Error& e) {
            return e;
        }
        return com::Error(0);
    }
    // Every answer is well-formed for xmllint.
    void lint(const QString& text) {
        QFile file(m_folder.filePath(QStringLiteral("answer.xml")));
        // A failed ASSERT leaves this helper only; the calling test goes on with the text it got.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        // xmllint gets the file by its name, so the text must have left the write buffer before it
        // runs.
        file.close();
        const testing::LintResult result = testing::xmllint({QStringLiteral("--noout")}, file.fileName());
        EXPECT_EQ(result.exitCode, 0) << result.messages.toStdString();
    }

    // Members are destroyed in reverse order, so the service object and the project are released
    // before the sample they were opened from.
    std::unique_ptr<testing::SharedDatabaseSample> m_sample;
    com::Ptr<repository::Project> m_project;
    com::Ptr<IPOS> m_ipos;
    QTemporaryDir m_folder;
};

TEST_P(RelatedData, EachBitWritesItsSectionsWithTheProjectsRows) {
    struct Case {
        int32_t bit;
        std::vector<QString> sections;
        const char* countSql;  // rows of the first section
    };
    // Bits 0 and 4 add no section, and bit 8 adds two. The count statements work on the tables
    // directly, so the expected numbers do not come from the code under test.
    const Case cases[] = {
        {0, {}, nullptr},
        {4, {}, nullptr},
        {1, {"Packages"}, "SELECT COUNT(*) FROM VLPACKAGES WHERE PROJECTID = ?"},
        {2, {"Documents"},
         "SELECT COUNT(*) FROM VLPACKAGEELEMENTS PE, VLPROJECTDOCUMENTS PD WHERE PE.DOCUMENTID = PD.DOCUMENTID AND PD.PROJECTID = ?"},
        {8, {"Requirements", "ReqOFText"}, "SELECT COUNT(*) FROM VLPROJECTREQUIREMENTS WHERE PROJECTID = ?"},
        {16, {"ReqTypes"}, "SELECT COUNT(*) FROM VLPROJECTREQUIREMENTTYPES WHERE PROJECTID = ?"},
        {32, {"PackElements"},
         "SELECT COUNT(*) FROM VLPACKAGEELEMENTS PE, VLREQUIREMENTS R, VLPROJECTREQUIREMENTS PR WHERE PE.REQUIREMENTID = R.ID AND "
         "PR.REQUIREMENTID = R.ID AND LENGTH(R.LONGTAGNUMBER) = 10 AND PR.PROJECTID = ?"},
        {64, {"Views"},
         "SELECT COUNT(*) FROM VLVIEWS V, VLPACKAGEELEMENTS PE WHERE PE.VIEWID = V.ID AND V.VISIBILITY = 0 AND V.PROJECTID = ?"},
        {128, {"RELS"},
         "SELECT COUNT(*) FROM VLTORELATIONSHIPS R, VLPROJECTREQUIREMENTS PR WHERE PR.REQUIREMENTID = R.REQUIREMENTID AND "
         "R.EXTERNALPROJECTID = 0 AND R.EXTERNALPROJECTTOID = 0 AND PR.PROJECTID = ?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        const Element root = parse(related(QString(), c.bit));
        EXPECT_EQ(root.name, QStringLiteral("ALL_TOLMEX_INFO"));
        EXPECT_EQ(root.childNames(), c.sections);
        if (!c.countSql)
            continue;
        const int rows = count(QString::fromLatin1(c.countSql));
        // Guards the next check: with no rows in the sample, an empty section would equal a count
        // of 0 and prove nothing.
        EXPECT_GT(rows, 0);
        EXPECT_EQ(int(root.children.front().children.size()), rows);
    }
    // All bits: the sections in their order; requirements of the partner and its relations stay out.
    const Element all = parse(related(QString(), 255));
    // 255 sets eight bits. Bit 4 writes nothing and bit 8 writes both Requirements and ReqOFText,
    // so the other seven bits give eight sections.
    EXPECT_THAT(all.childNames(), ElementsAre("Packages", "Documents", "Requirements", "ReqOFText", "ReqTypes", "PackElements", "Views", "RELS"));
    const Element& requirement = all.child(QStringLiteral("Requirements"))->children.front();
    EXPECT_THAT(requirement.attributeOrder, ElementsAre("Rid", "Name", "Type", "Prefix", "Text", "DocID", "OInd"));
    std::vector<int32_t> ids;
    for (const QString& id : all.child(QStringLiteral("Requirements"))->column(QStringLiteral("Rid")))
        ids.push_back(id.toInt());
    // The partner's requirements are in the same database, so their absence shows that the
    // statement is limited by project.
    for (const int32_t key : partner().requirementKeys)
        EXPECT_EQ(std::count(ids.begin(), ids.end(), key), 0);
    // Relations come by requirement ascending.
    std::vector<int> from;
    // Compared as numbers, because as text "10" would sort before "9". Equal neighbours are
    // allowed, since one requirement can have several relations.
    for (const Element& rel : all.child(QStringLiteral("RELS"))->children)
        from.push_back(rel.attributes.at(QStringLiteral("ReqID")).toInt());
    EXPECT_TRUE(std::is_sorted(from.begin(), from.end()));
}

TEST_P(RelatedData, OtherRequestTextsGiveTheProjectWideForm) {
    const QString projectWide = related(QString(), 1 | 16 | 64);
    // The prefix letter counts by case: "r15" and "v3" are not taken as a requirement or a view,
    // and neither are an unknown letter or a bare number. Only the bits 1, 16 and 64 then decide
    // the answer.
    for (const char* text : {"r15", "X15", "v3", "15"})
        EXPECT_EQ(related(QString::fromLatin1(text), 1 | 16 | 64), projectWide) << text;
}

TEST_P(RelatedData, TheOverflowListHoldsTheRequirementsWithOverflowText) {
    const Element root = parse(related(QString(), 8));
    std::multiset<QString> flagged;
    // An OInd other than "0" marks a requirement with overflow text; these ids are what the
    // ReqOFText section has to list.
    for (const Element& req : root.child(QStringLiteral("Requirements"))->children)
        if (req.attributes.at(QStringLiteral("OInd")) != QStringLiteral("0"))
            flagged.insert(req.attributes.at(QStringLiteral("Rid")));
    // Two empty lists would be equal as well, so the sample must hold at least one such
    // requirement.
    ASSERT_FALSE(flagged.empty());
    EXPECT_EQ(root.child(QStringLiteral("ReqOFText"))->column(QStringLiteral("OFID")), flagged);
    for (const Element& text : root.child(QStringLiteral("ReqOFText"))->children)
        EXPECT_GT(text.attributes.at(QStringLiteral("OFT")).size(), 4000);

    // Without overflow text neither the section nor its statement.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET OVERFLOWIND = 0"));
    // Opening the project here keeps its statements out of the count and gives the counter its
    // database.
    ipos();
    repository::testing::StatementCounter counter(m_project->database());
    EXPECT_THAT(parse(related(QString(), 8)).childNames(), ElementsAre("Requirements"));
    EXPECT_EQ(counter.count(), 2);  // the requirements and the URI field lookup
    // section(separator, 1) is the text after the first separator, so this checks the tail of the
    // statement: the ids 7, 9 and 12 joined by a comma and a blank, then the closing bracket. Were
    // the separator missing, the result would be empty and the check would fail.
    EXPECT_EQ(relatedOverflowTextStatement({7, 9, 12}).section(QStringLiteral(" WHERE ROT.OverflowID IN ("), 1),
              QStringLiteral("7, 9, 12 )"));
}

TEST_P(RelatedData, AssociatedElementUrisOfThisProjectOnly) {
    // No field labelled AssociatedElementUri: no ALLURIS at all.
    EXPECT_EQ(parse(related(QString(), 8)).child(QStringLiteral("ALLURIS")), nullptr);

    // From here on the field exists, and its existence alone is enough for the section to appear.
    const int32_t field = repository::sample::addTextAttribute(db(), main(), QStringLiteral("AssociatedElementUri"), {QStringLiteral("FEAT")});
    // The field without values: an empty section.
    const Element empty = parse(related(QString(), 8));
    // Has to stop the test on null, because the next line dereferences the same lookup.
    ASSERT_NE(empty.child(QStringLiteral("ALLURIS")), nullptr);
    EXPECT_TRUE(empty.child(QStringLiteral("ALLURIS"))->children.empty());

    const int32_t feat = main().requirements.value(QStringLiteral("FEAT1"));
    db().run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND) VALUES (?, ?, ?, 0)"),
             {feat, field, QStringLiteral("model://element/1")});
    // A requirement of the same type in the partner project, with a value of its own.
    const int32_t foreign = nextKey("VLREQUIREMENTS");
    db().run(QStringLiteral("INSERT INTO VLREQUIREMENTS (ID, REQUIREMENTTYPEID, TAG, LONGTAGNUMBER, REQUIREMENTPREFIX, REQUIREMENTNAME) "
                            "VALUES (?, ?, 999, '0000000999', 'FEAT', 'Foreign')"),
             {foreign, main().requirementTypes.value(QStringLiteral("FEAT"))});
    // Type and field of the foreign requirement both belong to the main project, and this row
    // alone ties it to the partner. The single child expected below therefore shows that the URIs
    // are chosen by project and not just by field or type.
    db().run(QStringLiteral("INSERT INTO VLPROJECTREQUIREMENTS (PROJECTID, REQUIREMENTID) VALUES (?, ?)"), {partner().project.projectKey, foreign});
    db().run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE, OVERFLOWIND) VALUES (?, ?, ?, 0)"),
             {foreign, field, QStringLiteral("model://element/foreign")});

    const Element root = parse(related(QString(), 8));
    const Element* uris = root.child(QStringLiteral("ALLURIS"));
    ASSERT_NE(uris, nullptr);
    ASSERT_EQ(uris->children.size(), 1u);
    const Element& uri = uris->children.front();
    EXPECT_THAT(uri.attributeOrder, ElementsAre("FV", "OFI", "RID", "FID"));
    EXPECT_EQ(uri.attributes.at(QStringLiteral("FV")), QStringLiteral("model://element/1"));
    EXPECT_EQ(uri.attributes.at(QStringLiteral("RID")), QString::number(feat));
    EXPECT_EQ(uri.attributes.at(QStringLiteral("FID")), QString::number(field));
}

TEST_P(RelatedData, PersonalViewsOfTheUserInThisProjectOnly) {
    // Asks the service again on each call, so the second use sees the views inserted in between.
    const auto viewKeys = [&] {
        std::set<int32_t> keys;
        // column() returns its own copies, so the loop stays valid although the parsed element is
        // gone once the range has been evaluated.
        for (const QString& key : parse(related(QString(), 64)).child(QStringLiteral("Views"))->column(QStringLiteral("RPEdid")))
            keys.insert(key.toInt());
        return keys;
    };
    const int32_t anns = viewKey("Ann's personal view");
    // A key of 0 would not appear in the answer either, and the check that the view is left out
    // would pass for the wrong reason.
    ASSERT_NE(anns, 0);
    EXPECT_EQ(viewKeys().count(anns), 0u);
    EXPECT_EQ(viewKeys().count(viewKey("Trace tree")), 1u);

    const int32_t admin = main().users.value(QStringLiteral("admin"));
    // Inserts a view with visibility 1 for the user admin, whose personal views the service is
    // expected to list. Project and package are the parameters, so two views can differ in nothing
    // else that matters.
    const auto personalView = [&](int32_t project, int32_t package) {
        const int32_t key = nextKey("VLVIEWS");
        db().run(QStringLiteral("INSERT INTO VLVIEWS (ID, PROJECTID, VIEWNAME, VIEWTYPE, VISIBILITY, VIEWUSERID, PROPERTIES) "
                                "VALUES (?, ?, 'Mine', 3, 1, ?, '')"),
                 {key, project, admin});
        // The Views section joins views with package elements, so without this row the new view
        // would be missing whatever its visibility.
        db().run(QStringLiteral("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, VIEWID) VALUES (?, ?)"), {package, key});
        return key;
    };
    const int32_t own = personalView(projectKey(), main().project.rootPackageKey);
    // Same user and same visibility as the view above; the project is the reason it must stay out.
    const int32_t elsewhere = personalView(partner().project.projectKey, partner().project.rootPackageKey);
    const std::set<int32_t> keys = viewKeys();
    EXPECT_EQ(keys.count(own), 1u);
    EXPECT_EQ(keys.count(elsewhere), 0u);
    EXPECT_EQ(keys.count(anns), 0u);
}

TEST_P(RelatedData, GoldenPackagesAndRequirementTypes) {
    const QString text = related(QString(), 1 | 16);
    EXPECT_TRUE(sameAsGolden(QStringLiteral("related-packages-reqtypes.xml"), text));
    EXPECT_TRUE(testing::goldenParses(QStringLiteral("related-packages-reqtypes.xml")));
    EXPECT_THAT(parse(text).childNames(), ElementsAre("Packages", "ReqTypes"));
}

TEST_P(RelatedData, TheRequirementForm) {
    const QString key = QString::number(main().requirements.value(QStringLiteral("FEAT1")));
    // An upper-case R before the key asks for the requirement form. Its root carries the name and
    // text itself and holds a single section.
    const QString text = related(QStringLiteral("R") + key, 1);
    EXPECT_TRUE(sameAsGolden(QStringLiteral("related-requirement.xml"), text));
    const Element root = parse(text);
    EXPECT_THAT(root.attributeOrder, ElementsAre("ReqName", "ReqText"));
    ASSERT_THAT(root.childNames(), ElementsAre("Req_AttrValues"));
    // One child is expected for each field of the requirement's type, so the number comes from the
    // type's field table and not from the stored values.
    const int values = db().scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID = ?"),
                                   {main().requirementTypes.value(QStringLiteral("FEAT"))})
                           .toInt();
    EXPECT_EQ(int(root.children.front().children.size()), values);
    bool sawList = false;
    for (const Element& value : root.children.front().children) {
        // The first six attributes are the same for each value. What follows depends on the kind
        // of field, so the comparison stops there.
        EXPECT_THAT(std::vector<QString>(value.attributeOrder.begin(), value.attributeOrder.begin() + 6),
                    ElementsAre("Key", "Label", "Text", "Hidden", "PGUID", "Custom"));
        EXPECT_EQ(value.attributes.at(QStringLiteral("PGUID")), main().project.guid);
        const bool custom = value.attributes.at(QStringLiteral("Custom")) == QStringLiteral("True");
        // Exactly one of the two is present: CT_Name when Custom is "True", D_Type otherwise.
        EXPECT_EQ(value.attributes.count(QStringLiteral("CT_Name")), custom ? 1u : 0u);
        EXPECT_EQ(value.attributes.count(QStringLiteral("D_Type")), custom ? 0u : 1u);
        // List items are numbered from 0, so LI0 to LI2 are three items, and the absence of LI3
        // shows that the list ends there.
        if (value.attributes.at(QStringLiteral("Label")) == QStringLiteral("Priority")) {
            sawList = true;
            EXPECT_EQ(value.attributes.at(QStringLiteral("LI0")), QStringLiteral("High"));
            EXPECT_EQ(value.attributes.at(QStringLiteral("LI2")), QStringLiteral("Low"));
            EXPECT_EQ(value.attributes.count(QStringLiteral("LI3")), 0u);
        }
    }
    // Without this, the checks on the list items would be skipped silently if no value were
    // labelled Priority.
    EXPECT_TRUE(sawList);
    // Without bit 1, or for a key that names no requirement: the bare root.
    EXPECT_EQ(related(QStringLiteral("R") + key, 0), QStringLiteral("<ALL_TOLMEX_INFO/>"));
    EXPECT_EQ(related(QStringLiteral("R999999"), 1), QStringLiteral("<ALL_TOLMEX_INFO/>"));
}

TEST_P(RelatedData, TheViewForms) {
    // The view form answers in full with bits 0, while the requirement form needs bit 1.
    const QString matrix = related(QStringLiteral("V%1").arg(viewKey("Attributes of the rows")), 0);
    EXPECT_TRUE(sameAsGolden(QStringLiteral("related-view.xml"), matrix));
    const Element root = parse(matrix);
    EXPECT_THAT(root.childNames(), ElementsAre("Req_keys", "VProp_keys", "LIIDs", "UDFIDs", "AllUDFV", "AllUDLV", "AllProperties"));
    const QString keys = root.children.front().attributes.at(QStringLiteral("Keys"));
    // Each key is followed by a comma, the last one too, so the number of commas is the number of
    // keys: "5,9," holds two. The next check relies on this to expect one AllProperties row for
    // each key.
    EXPECT_TRUE(keys.endsWith(u','));
    EXPECT_EQ(int(root.child(QStringLiteral("AllProperties"))->children.size()), int(keys.count(u',')));
    // Every entry of attributeKeys is listed, the author entry too; only the "i" entries reach the statements.
    EXPECT_EQ(root.child(QStringLiteral("VProp_keys"))->column(QStringLiteral("DataType")).count(QStringLiteral("y")), 1u);
    EXPECT_EQ(root.child(QStringLiteral("UDFIDs"))->children.size(),
              root.child(QStringLiteral("VProp_keys"))->column(QStringLiteral("DataType")).count(QStringLiteral("i")));

    // The view behind the key decides which sections are written: seven for the first view above,
    // two for this one and one for the trace tree.
    EXPECT_THAT(parse(related(QStringLiteral("V%1").arg(viewKey("Rows to columns")), 0)).childNames(), ElementsAre("Req_keys", "Req_keysSQ"));
    EXPECT_THAT(parse(related(QStringLiteral("V%1").arg(viewKey("Trace tree")), 0)).childNames(), ElementsAre("Req_keys"));
    // A key that names no view, and a project that is not open: the bare root.
    EXPECT_EQ(related(QStringLiteral("V999999"), 0), QStringLiteral("<ALL_TOLMEX_INFO/>"));
    EXPECT_EQ(related(QStringLiteral("Vx"), 0), QStringLiteral("<ALL_TOLMEX_INFO/>"));
    // An unknown project gives the bare root only in the view form; the project-wide and
    // requirement forms raise an error for the same guid, as a later test checks.
    EXPECT_EQ(related(QStringLiteral("V%1").arg(viewKey("Trace tree")), 0, QStringLiteral("{00000000-0000-0000-0000-000000000000}")),
              QStringLiteral("<ALL_TOLMEX_INFO/>"));
}

TEST_P(RelatedData, AttributeMatrixViewsWithMissingPartsGiveEmptySections) {
    const int32_t view = viewKey("Attributes of the rows");
    // Maps a section's name to its number of rows. Reading a name that is not in the map gives 0,
    // so the zero checks below do not tell an empty section from an absent one.
    const auto sections = [&] {
        std::map<QString, size_t> rows;
        for (const Element& section : parse(related(QStringLiteral("V%1").arg(view), 0)).children)
            rows[section.name] = section.children.size();
        return rows;
    };
    const int32_t priority = main().attributes.value(QStringLiteral("Priority"));
    // Replaces the view's whole property text. For the argument "i12" it becomes
    // ";showName=/b1;attributeKeys=/c(i12);", one entry whose first letter is its type.
    const auto showOnly = [&](const QString& attributeKeys) {
        db().run(QStringLiteral("UPDATE VLVIEWS SET PROPERTIES = ? WHERE ID = ?"),
                 {QStringLiteral(";showName=/b1;attributeKeys=/c(%1);").arg(attributeKeys), view});
    };
    // Only a list attribute: values empty, list values present.
    showOnly(QStringLiteral("i%1").arg(priority));
    std::map<QString, size_t> rows = sections();
    EXPECT_EQ(rows[QStringLiteral("UDFIDs")], 1u);
    EXPECT_EQ(rows[QStringLiteral("AllUDFV")], 0u);
    // A list attribute has its values in AllUDLV, so that section is filled while AllUDFV stays
    // empty.
    EXPECT_GT(rows[QStringLiteral("AllUDLV")], 0u);
    // No attribute of type "i": the attribute sections are empty.
    showOnly(QStringLiteral("yauthor:"));
    rows = sections();
    // The sizes are unsigned, so a sum of 0 means that each of the four is 0.
    EXPECT_EQ(rows[QStringLiteral("LIIDs")] + rows[QStringLiteral("UDFIDs")] + rows[QStringLiteral("AllUDFV")] + rows[QStringLiteral("AllUDLV")], 0u);
    // The rows of the view do not depend on its attributes, so their properties are still listed.
    EXPECT_GT(rows[QStringLiteral("AllProperties")], 0u);
    // A row query that finds nothing: every section empty.
    db().run(QStringLiteral("UPDATE VLQUERYDEFINITIONS SET QUERYSTRING = ? WHERE ID = (SELECT QUERYID FROM VLVIEWS WHERE ID = ?)"),
             {QStringLiteral("ReqType.Key(%1) %1.Criteria(-20 Like \"%nothing matches this%\")").arg(main().requirementTypes.value(QStringLiteral("FEAT"))),
              view});
    // Back to the list attribute, which filled AllUDLV before. With the author entry left in place
    // that section would be empty anyway, and the check would say nothing about the row query.
    showOnly(QStringLiteral("i%1").arg(priority));
    rows = sections();
    EXPECT_EQ(rows[QStringLiteral("AllUDLV")] + rows[QStringLiteral("AllProperties")], 0u);
}

TEST_P(RelatedData, FailuresCarryOneTagPerLevelAndNoText) {
    // The outermost level comes first and each tag ends with CR LF. The checks compare only the
    // beginning, so tags of deeper levels may follow.
    const QString chain = QStringLiteral("VlIPOS.IPOS.getTolmexRelatedData\r\nVlIPOS.PackageBuilder.getTolmexRelatedData\r\n");
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // The empty text asks for the project-wide form and "R1" for the requirement form; both have
    // to fail with the same two leading tags.
    for (const char* text : {"", "R1"}) {
        SCOPED_TRACE(text);
        const com::Error error = failure(QString::fromLatin1(text), 0, unknown);
        EXPECT_NE(error.number(), 0);
        EXPECT_THAT(error.source().toStdString(), StartsWith(chain.toStdString()));
    }
    // Takes away the table that bit 128 reads. With 255 the request fails as a whole, while 127,
    // which is 255 without 128, still answers.
    db().run(QStringLiteral("DROP TABLE VLTORELATIONSHIPS"));
    const com::Error rejected = failure(QString(), 255, main().project.guid);
    EXPECT_NE(rejected.number(), 0);
    EXPECT_THAT(rejected.source().toStdString(), StartsWith(chain.toStdString()));
    // The sections before the failed one still answer.
    EXPECT_THAT(parse(related(QString(), 127)).childNames(), ElementsAre("Packages", "Documents", "Requirements", "ReqOFText", "ReqTypes",
                                                                          "PackElements", "Views"));
}

TEST_P(RelatedData, AllSectionsCostAtMostTenStatements) {
    // With this field present the lookup of the URIs runs as well, so the count covers that
    // section too.
    repository::sample::addTextAttribute(db(), main(), QStringLiteral("AssociatedElementUri"), {QStringLiteral("FEAT")});
    // The project has to be open before the counter starts, or the statements of opening it would
    // be counted.
    ipos();
    repository::testing::StatementCounter counter(m_project->database());
    related(QString(), 255);
    // The number is exact, so a change that saves a statement also fails here and needs a new
    // number.
    EXPECT_EQ(counter.count(), 10);
}

INSTANTIATE_TEST_SUITE_P(, RelatedData, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

TEST(RelatedStatements, DialectPiecesByDatabaseKind) {
    struct Case {
        int32_t kind;
        const char* length;
        bool innerJoin;
    };
    // The length function and the join form vary independently: kinds 3 and 7 both use LENGTH, but
    // only 7 has INNER JOIN, as 1 and 5 do.
    for (const Case& c : {Case{1, " LEN(R.LongTagNumber) = 10 ", true}, Case{5, " LEN(R.LongTagNumber) = 10 ", true},
                          Case{3, " LENGTH(R.LongTagNumber) = 10 ", false}, Case{7, " LENGTH(R.LongTagNumber) = 10 ", true}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_THAT(relatedPackElementsStatement(4, c.kind).toStdString(), HasSubstr(c.length));
        const QString views = relatedViewsStatement(4, 9, c.kind);
        EXPECT_EQ(views.contains(QStringLiteral(" INNER JOIN ")), c.innerJoin);
        // Both branches of the visibility stay inside the project condition.
        EXPECT_TRUE(views.endsWith(QStringLiteral("V.ProjectID = 4 AND ((V.Visibility = 0) OR ((V.Visibility = 1) AND (V.ViewUserID = 9)))")) ||
                    views.endsWith(QStringLiteral("V.ProjectID = 4 AND (V.ID = RPE.ViewID) AND ((V.Visibility = 0) OR ((V.Visibility = 1) AND "
                                                  "(V.ViewUserID = 9)))")))
            << views.toStdString();
    }
    // A kind without a dialect is refused with error number 5 and gives no statement text.
    EXPECT_EQ(repository::testing::errorOf([] { relatedPackElementsStatement(4, 2); }), 5);
    // Each condition has its own brackets but the whole has none, so a caller that combines it
    // with AND must add them.
    EXPECT_EQ(fieldFilter({3, 8}), QStringLiteral("(FIELDID = 3) OR (FIELDID = 8)"));
}

}  // namespace
}  // namespace vlipos
