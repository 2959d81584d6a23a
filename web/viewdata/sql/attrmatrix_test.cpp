// The attribute matrix through its entry, on the sample pair in one database (SQLite and
// PostgreSQL), with the build state filled as the view builder fills it: golden streams for
// display and export, xmllint, a rejected statement and the statements per build.
#include "sql/attrmatrixstate.h"
#include "sql/attrmatrixviewdata.h"
#include "testing/viewdatatesting.h"

#include "repository/testing/printers.h"

#include "com/error.h"
#include "com/safearray.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <algorithm>

namespace vlipos {
namespace {

using repository::Engine;
using ::testing::HasSubstr;

// No row may have this key, and its digits must not occur elsewhere in a stream, because a test
// searches the whole text for them.
constexpr int32_t kNoSuchRequirement = 999999;

// Every test gets a database of its own from SetUp, so the edits that tests make to rows and
// tables do not reach one another.
class AttrMatrix : public ::testing::TestWithParam<Engine> {
protected:
    // The order matters: the rows are edited first and the project is opened afterwards, so the
    // repository reads the attributes and users as changed here.
    void SetUp() override {
        testing::registerServices();
        m_sample = std::make_unique<testing::SharedDatabaseSample>(GetParam());
        const auto& main = m_sample->set().main;
        const int32_t feat = main.requirementTypes.value(QStringLiteral("FEAT"));
        // "Owner" hidden, "Defect" taken from the type after the view was saved.
        m_sample->database().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET FLAGS = 1 WHERE ID = ?"), {attr("Owner")});
        // Only the link between type and attribute goes. The attribute itself remains, so a saved
        // column list can still name its id.
        m_sample->database().run(QStringLiteral("DELETE FROM VLREQUIREMENTTYPEFIELDS WHERE REQUIREMENTTYPEID = ? AND USERDEFINEDFIELDID = ?"),
                                 {feat, attr("Defect")});
        // Users made with the project have GUIDs of their own: fixed ones keep the streams stable.
        for (const int32_t user : main.users)
            m_sample->database().run(QStringLiteral("UPDATE VLUSERS SET VLGUID = ? WHERE ID = ?"),
                                     {QStringLiteral("{00000000-0000-4000-8000-%1}").arg(user, 12, 10, QLatin1Char('0')), user});
        m_project = m_sample->open();
        m_ipos = testing::createIPOS(m_sample->application());
        // A parent, its first child (in no document) and the next root: rows come parent, child,
        // next; the keys ask for next, parent, child, and for a key without a row.
        for (int n = 1; !m_child; ++n)
            if (main.requirements.contains(QStringLiteral("FEAT%1.1").arg(n))) {
                // The search takes the first FEAT that has a child numbered .1, for example FEAT2,
                // FEAT2.1 and FEAT3. It ends only when such a child is found, so the sample has to
                // contain one.
                m_parent = main.requirements.value(QStringLiteral("FEAT%1").arg(n));
                m_child = main.requirements.value(QStringLiteral("FEAT%1.1").arg(n));
                m_next = main.requirements.value(QStringLiteral("FEAT%1").arg(n + 1));
            }
    }
    // An unknown label gives 0 and raises no error, so a mistyped name would quietly turn into the
    // column 0.
    int32_t attr(const char* label) const { return m_sample->set().main.attributes.value(QString::fromLatin1(label)); }

    // Negative numbers are system columns and the looked-up ones are attributes. 0 and -7 are
    // mixed in as entries that match no attribute, and the order is deliberately not sorted by
    // kind.
    std::vector<int32_t> allColumns() const {
        return {-128, -4, attr("Priority"), attr("Defect"), -512, -32, -16, -64, -8, attr("Owner"), attr("Platforms"), 0, -7,
                -2048, -1024, -4096, attr("Due Date"), attr("Cost"), attr("Effort"), attr("Status")};
    }

    // The build state as the view builder fills it for an attribute matrix.
    com::Ptr<ViewBuilderData> buildState(const com::Variant& keys, const std::vector<int32_t>& columns, bool showText) {
        // Each build gets a new state object, because the build writes back into it: it replaces
        // the columns that are no longer valid.
        const auto data = com::makeObject<ViewBuilderData>();
        data->setIPOS(m_ipos);
        data->setViewType(1);
        data->setDiscInd(1);
        data->setShowName(1);
        data->setShowText(showText);
        data->setShowIncludeName(1);
        data->setShowRichText(1);
        data->setBaseKeys(keys);
        // An attribute matrix has requirements on its rows only, so the column keys are passed as
        // a missing argument.
        data->setBaseColKeys(com::Variant::missing());
        data->setQueryString(QString());
        data->setBaseProjectGUID(m_project->guid());
        data->setExtProjectGUID(QString());
        data->setColExtProjectGUID(QString());
        data->setViewType(1);
        data->setReqLocations(15);
        // 12 is 8 + 4, and the depth list below has one entry for each of these two directions,
        // both with depth 1. The two settings have to be changed together.
        data->setReqRelDirections(12);
        data->setReqRelDepths(QStringLiteral("8=1,4=1"));
        data->setFlags(0);
        data->SetViewPropertyList(columns);
        return data;
    }
    com::Variant viewKeys() const {
        // The keys are not in row order, so a stream that simply followed the database would put
        // the objects in the wrong places.
        return com::SafeArray::fromList({m_next, m_parent, m_child, int32_t(kNoSuchRequirement)}, com::VarType::Long);
    }
    // The export switch lies outside the build state and keeps its value between builds. It is
    // therefore set every time, or a build would inherit the mode of the one before.
    QString build(bool exportToCSV, const com::Variant& keys, const std::vector<int32_t>& columns, bool showText = true) {
        const auto data = buildState(keys, columns, showText);
        setExportToCSV(exportToCSV);
        return getAttrMatrixViewData(*data, keys).toString();
    }

    // Declared first and so destroyed last: the project and the service object are released before
    // the database they work on.
    std::unique_ptr<testing::SharedDatabaseSample> m_sample;
    com::Ptr<repository::Project> m_project;
    com::Ptr<IPOS> m_ipos;
    int32_t m_parent = 0;
    int32_t m_child = 0;
    int32_t m_next = 0;
};

TEST_P(AttrMatrix, DisplayAndExportStreamsMatchTheirGoldenTextsAndParse) {
    for (const auto& [exportToCSV, name] : {std::pair{false, QStringLiteral("attrmatrix-display.xml")},
                                            std::pair{true, QStringLiteral("attrmatrix-export.xml")}}) {
        // The state is kept in a variable here, which build() does not allow, because the column
        // list is read back from it after the build.
        const auto data = buildState(viewKeys(), allColumns(), true);
        setExportToCSV(exportToCSV);
        const QString text = getAttrMatrixViewData(*data, viewKeys()).toString();
        EXPECT_TRUE(testing::matchesGolden(name, text));
        // The attribute the type no longer has is 0 in the build state's list; the hidden one stays.
        std::vector<int32_t> stored = allColumns();
        // Only the entry of "Defect" changes to 0; the list keeps its length and order, so the
        // positions of the other columns stay valid.
        std::replace(stored.begin(), stored.end(), attr("Defect"), 0);
        EXPECT_EQ(data->getViewPropertyList(), stored);
        // The parser reads the golden file and not the built text. Its result counts for the
        // stream because the two were compared above.
        const testing::LintResult lint = testing::xmllint({QStringLiteral("--noout")}, testing::goldenPath(name));
        EXPECT_EQ(lint.exitCode, 0) << lint.messages.toStdString();
        // The objects stand in key order; the key without a row is left out.
        const qsizetype next = text.indexOf(QStringLiteral("<obj type=\"3\" key=\"%1\"").arg(m_next));
        const qsizetype parent = text.indexOf(QStringLiteral("<obj type=\"3\" key=\"%1\"").arg(m_parent));
        const qsizetype child = text.indexOf(QStringLiteral("<obj type=\"3\" key=\"%1\"").arg(m_child));
        // indexOf gives -1 for a text that is not there. Since next must be above 0 and the others
        // above it, the comparison also proves that all three objects exist.
        EXPECT_TRUE(next > 0 && next < parent && parent < child) << name.toStdString();
        EXPECT_FALSE(text.contains(QString::number(kNoSuchRequirement)));
    }
}

TEST_P(AttrMatrix, AViewWithoutKeysOrColumnsHasItsFrameAndHeaderOnly) {
    // Both the key array and the column list are empty. No external project is set, so the same
    // prefix fills both project entries, and the header keeps just its requirements title.
    const QString text = build(false, com::SafeArray(com::VarType::Long), {});
    EXPECT_EQ(text, QStringLiteral("<vlipos_stream><nvp name=\"viewtype\" value=\"attrmatrix\"/><nvp name=\"count\" value=\"0\"/>"
                                   "<nvp name=\"projcontview\" value=\"%1\"/><nvp name=\"projcontreqs\" value=\"%1\"/>"
                                   "<obj type=\"-1\" key=\"0\" disp=\"header\"><nvp name=\"requirements\" value=\"Requirements\"/></obj>"
                                   "</vlipos_stream>")
                        .arg(m_sample->set().main.prefix));
}

TEST_P(AttrMatrix, AKeyTwiceStandsOnceAtItsLaterPlace) {
    // The child is asked for in the first and the third place. Its later place counts, so the
    // stream shows the parent and then the child, two objects for three keys.
    const QString text = build(true, com::SafeArray::fromList({m_child, m_parent, m_child}, com::VarType::Long), {-128}, false);
    EXPECT_EQ(text.count(QStringLiteral("<obj type=\"3\"")), 2);
    EXPECT_LT(text.indexOf(QStringLiteral("key=\"%1\"").arg(m_parent)), text.indexOf(QStringLiteral("key=\"%1\"").arg(m_child)));
}

TEST_P(AttrMatrix, StatementsPerBuildDoNotGrowWithTheKeys) {
    std::vector<com::Variant> all;
    for (const int32_t key : m_sample->set().main.requirementKeys)
        all.emplace_back(key);
    // The comparison means something only if the large build has far more keys than the four of
    // viewKeys().
    ASSERT_GE(all.size(), 300u);
    const std::vector<int32_t> columns = allColumns();
    // The statements of a build, and how many of them are the matrix's own.
    const auto statementsFor = [&](const com::Variant& keys) {
        // Filled before the observer is set, so that the count covers the matrix build alone.
        const auto data = buildState(keys, columns, false);
        data->setDiscInd(0);
        setExportToCSV(false);
        QStringList texts;
        // The observer holds a reference to the local list, so it must be taken off again before
        // this lambda returns.
        m_project->database().setStatementObserver([&](const QString& text) { texts.append(text); });
        getAttrMatrixViewData(*data, keys);
        m_project->database().setStatementObserver({});
        // The matrix's statements by the aliases of their first tables.
        static const QRegularExpression own(QStringLiteral(" as (vls|rudlv|rudfv|vltorels) "));
        // The first number is all statements of the build, the second those whose first table has
        // one of the matrix's aliases. Comparing the pair catches growth in either.
        return std::pair{texts.size(), texts.filter(own).size()};
    };
    // The result is dropped on purpose: the first build also pays for reads that later ones do not
    // repeat, which would make the small build look larger.
    statementsFor(viewKeys());  // the repository's first reads of the project's structure
    const auto few = statementsFor(viewKeys());
    // All requirements must cost exactly as many statements as four keys. This array holds Variant
    // elements where viewKeys() holds Long ones, so both forms are read.
    EXPECT_EQ(statementsFor(com::SafeArray::fromVector(all, com::VarType::Variant)), few);
    EXPECT_EQ(few.second, 5);  // requirements, list and field values, trace-to and trace-from
}

TEST_P(AttrMatrix, ARejectedStatementFailsWithItsChainAndLeavesNoState) {
    // With the table renamed, the database itself rejects the statement that reads it, so the
    // error takes the same way up as a real failure.
    m_sample->database().run(QStringLiteral("ALTER TABLE VLOVERFLOWVALUES RENAME TO VLOVERFLOWVALUESAWAY"));
    try {
        build(false, viewKeys(), allColumns());
        // Reached only when nothing was thrown; without it the test would pass although the
        // statement succeeded.
        ADD_FAILURE() << "the build went through";
    } catch (const com::Error& e) {
        // Outermost procedure first, each on its own line. The check is on the beginning only, as
        // deeper levels may follow.
        EXPECT_THAT(e.source().toStdString(), ::testing::StartsWith("VlIPOS.modIPOSXML.getAttrMatrixViewData\r\n"
                                                                    "VlIPOS.modIPOSXML.ReadViewReqs\r\n"
                                                                    "VlIPOS.modIPOSXML.GetViewReqsRecordset\r\n"));
        // PostgreSQL folds unquoted names to lower case, so the text is raised to upper case
        // before the table name is looked for.
        EXPECT_THAT(e.description().toUpper().toStdString(), HasSubstr("VLOVERFLOWVALUES"));
    }
    // This state is reached through a static function and outlives the build. Recordsets or flags
    // left by a failed build would still be there for the next one.
    const AttrMatrixState& state = AttrMatrixState::current();
    EXPECT_FALSE(state.reqs || state.listValues || state.fieldValues || state.traceToRels || state.traceFromRels);
    EXPECT_FALSE(state.traceToWanted || state.traceFromWanted || state.discInd);
    m_sample->database().run(QStringLiteral("ALTER TABLE VLOVERFLOWVALUESAWAY RENAME TO VLOVERFLOWVALUES"));
    // With the table back under its name, the next build must give the full golden stream, which
    // shows that the failure left nothing behind.
    EXPECT_TRUE(testing::matchesGolden(QStringLiteral("attrmatrix-display.xml"), build(false, viewKeys(), allColumns())));
}

// The text of one requirement's object in a stream.
QString objectOf(const QString& stream, int32_t key) {
    // Cuts from the object's start to the start of the next requirement, or to the closing tag for
    // the last one. Nested objects have other type numbers, so they stay inside the cut. A key
    // without an object gives an empty text.
    const qsizetype start = stream.indexOf(QStringLiteral("<obj type=\"3\" key=\"%1\"").arg(key));
    if (start < 0)
        return QString();
    // The search starts one character further on, or it would find the same object again.
    qsizetype end = stream.indexOf(QStringLiteral("<obj type=\"3\" "), start + 1);
    if (end < 0)
        end = stream.indexOf(QStringLiteral("</vlipos_stream>"), start);
    return stream.mid(start, end - start);
}

TEST_P(AttrMatrix, ValuesAndColumnsComeFromTheirRows) {
    repository::Database& db = m_sample->database();
    const auto& main = m_sample->set().main;
    const auto run = [&](const char* sql, std::initializer_list<QVariant> parameters) { db.run(QString::fromLatin1(sql), parameters); };
    // The old row is deleted before the new one goes in, so the attribute has exactly one value
    // row whether or not the sample already had one.
    const auto setValue = [&](const char* label, const QVariant& value) {
        run("DELETE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?", {m_parent, attr(label)});
        run("INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)", {m_parent, attr(label), value});
    };
    // Cost gets an ordinary value and an overflow value together, and the stream must show the
    // overflow text and not 12.5.
    setValue("Cost", QStringLiteral("12.5"));
    run("DELETE FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ? AND OVERFLOWFIELDID = ?", {m_parent, attr("Cost")});
    run("INSERT INTO VLOVERFLOWVALUES (OVERFLOWREQUIREMENTID, OVERFLOWFIELDID, OVERFLOWFIELDVALUE) VALUES (?, ?, ?)",
        {m_parent, attr("Cost"), QStringLiteral("the overflow wins")});
    setValue("Effort", QString());  // the attribute's default
    // Stored as a number of days: 1 gives 1/2/1901, so 0 would be the first of January 1901.
    setValue("Due Date", QStringLiteral("1"));
    // The literal is split because \x1ac would be read as one longer escape. In the stream the
    // carriage return becomes an escaped "&#10;" and the character 0x1A becomes "|".
    setValue("Owner", QStringLiteral("a\rb\x1a" "c"));
    // The type has to own the attribute before a value of it can show up in the type's column.
    run("INSERT INTO VLREQUIREMENTTYPEFIELDS (REQUIREMENTTYPEID, USERDEFINEDFIELDID) VALUES (?, ?)",
        {main.requirementTypes.value(QStringLiteral("FEAT")), attr("Review Time")});
    // Seconds of the day: 3661 = 3600 + 60 + 1, which is shown as 1:01:01 AM.
    setValue("Review Time", QStringLiteral("3661"));
    run("DELETE FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?", {m_parent, attr("Platforms")});
    // Every list item of the attribute is selected, so the column must join all of them with
    // commas into one value.
    run("INSERT INTO VLUSERDEFINEDLISTVALUES (REQUIREMENTID, FIELDID, LISTITEMID) "
        "SELECT ?, FIELDID, ITEMID FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID = ?", {m_parent, attr("Platforms")});
    // A requirement in a second package, one whose version user is gone, one of 15 tag digits,
    // and one of another type with the same tag number.
    run("INSERT INTO VLPACKAGEELEMENTS (PACKAGEID, REQUIREMENTID) VALUES (?, ?)", {main.packages.value(QStringLiteral("Tests")), m_parent});
    // No user has this id, so the child's version user must come out as an empty object while the
    // row itself stays in the stream.
    run("UPDATE VLREQUIREMENTS SET VERSIONUSERID = 99999 WHERE ID = ?", {m_child});
    run("UPDATE VLREQUIREMENTS SET LONGTAGNUMBER = '000000000000009' WHERE ID = ?", {m_next});
    // A relation without a state has to be written with suspect 0, and not with an empty value.
    run("UPDATE VLTORELATIONSHIPS SET STATE = NULL WHERE REQUIREMENTID = ? AND TYPE = 0", {m_parent});
    const QString tag = m_sample->database().scalar(QStringLiteral("SELECT TAG FROM VLREQUIREMENTS WHERE ID = ?"), {m_parent}).toString();
    // If the parent's tag is 7, this is SR7. The lookup gives 0 when there is none, hence the
    // assertion before the key is used.
    const int32_t sameNumber = main.requirements.value(QStringLiteral("SR") + tag);
    ASSERT_NE(sameNumber, 0);

    const QString stream = build(true, com::SafeArray::fromList({m_parent, m_child, m_next, sameNumber}, com::VarType::Long),
                                 {attr("Cost"), attr("Effort"), attr("Due Date"), attr("Owner"), attr("Review Time"),
                                  attr("Platforms"), attr("Priority"), -8, -1024});
    const QString parent = objectOf(stream, m_parent);
    // Lying in two packages gives the parent two package rows, yet it must appear as one object.
    EXPECT_EQ(stream.count(QStringLiteral("<obj type=\"3\" key=\"%1\"").arg(m_parent)), 1);
    for (const QString& expected :
         {QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"the overflow wins\"/>").arg(attr("Cost")),
          QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"0\"/>").arg(attr("Effort")),
          QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"1/2/1901\"/>").arg(attr("Due Date")),
          QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"a&amp;#10;b|c\"/>").arg(attr("Owner")),
          QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"1:01:01 AM\"/>").arg(attr("Review Time")),
          QStringLiteral("<obj type=\"9\" key=\"%1\" disp=\"macOS, Windows, Linux\"/>").arg(attr("Platforms")),
          QStringLiteral("<nvp name=\"suspect\" value=\"0\"/>")})
        EXPECT_TRUE(parent.contains(expected)) << expected.toStdString() << "\n" << parent.toStdString();
    EXPECT_TRUE(objectOf(stream, m_child).contains(QStringLiteral("<obj type=\"39\"/>"))) << objectOf(stream, m_child).toStdString();
    EXPECT_TRUE(objectOf(stream, m_next).contains(QStringLiteral("<nvp name=\"tglvl\" value=\"0.5\"/>")));
    // The other type's requirement of the same number keeps its own values.
    const QString other = objectOf(stream, sameNumber);
    // The expected text is read straight from the tables, so the check does not depend on which
    // priority the sample gave this requirement.
    const QString priority =
        m_sample->database()
            .scalar(QStringLiteral("SELECT I.ITEMTEXT FROM VLUSERDEFINEDLISTVALUES V JOIN VLUSERDEFINEDLISTITEMS I ON I.ITEMID = V.LISTITEMID "
                                   "WHERE V.REQUIREMENTID = ? AND V.FIELDID = ?"),
                    {sameNumber, attr("Priority")})
            .toString();
    // A requirement without a priority has an object with no disp attribute, so the expected text
    // leaves it out as well.
    EXPECT_TRUE(other.contains(QStringLiteral("<obj type=\"9\" key=\"%1\"%2/>")
                                   .arg(attr("Priority"))
                                   .arg(priority.isEmpty() ? QString() : QStringLiteral(" disp=\"%1\"").arg(priority))))
        << other.toStdString();
}

TEST_P(AttrMatrix, AnExternalProjectsViewReadsItsOwnDatabaseAndItsRelationsWithTheBase) {
    // Here the two projects have separate databases, unlike the fixture's shared one, so the
    // matrix has to read the partner's rows from the partner's own database.
    repository::testing::SampleModel apart(GetParam());
    const auto project = apart.open(QStringLiteral("admin"), QString(), 0, 1);
    const auto ipos = testing::createIPOS(apart.application());
    const auto& partner = apart.set().partner;
    std::vector<com::Variant> keys;
    for (const auto& [tag, key] : partner.requirements.asKeyValueRange())
        if (tag.startsWith(QLatin1String("PR")))
            keys.emplace_back(key);
    // buildState() uses the fixture's project and service object, so the state for this separate
    // pair is filled by hand.
    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(ipos);
    data->setViewType(1);
    data->setShowName(1);
    data->setBaseKeys(com::SafeArray::fromVector(keys, com::VarType::Variant));
    data->setBaseProjectGUID(project->guid());
    // This GUID makes the partner the source of the rows, while the project set above remains the
    // base of the view.
    data->setExtProjectGUID(partner.project.guid);
    data->SetViewPropertyList({-128, -1024, -2048});
    setExportToCSV(true);
    const QString stream = getAttrMatrixViewData(*data, data->getBaseKeys()).toString();
    // The two prefixes differ here: the view belongs to the base project and its requirements to
    // the partner.
    EXPECT_TRUE(stream.contains(QStringLiteral("<nvp name=\"projcontview\" value=\"%1\"/><nvp name=\"projcontreqs\" value=\"%2\"/>")
                                    .arg(apart.set().main.prefix, partner.prefix)));
    EXPECT_EQ(stream.count(QStringLiteral("<obj type=\"3\" ")), qsizetype(keys.size()));
    EXPECT_EQ(stream.count(QStringLiteral("<nvp name=\"projprefix\" value=\"%1\"/><nvp name=\"projGUID\" value=\"%2\"/>")
                               .arg(partner.prefix, partner.project.guid)),
              qsizetype(keys.size()));
    // Only the relations into the base project, each naming it; the related requirement lies in
    // the other database, so the statement has no tag for it.
    const qsizetype related = stream.count(QStringLiteral("<obj type=\"5\">"));
    // Without this the comparisons below would also hold for a stream with no relations at all, as
    // 0 equals 0.
    EXPECT_GT(related, 0);
    // The first count took objects whose tag closes right after the type, this one takes every
    // object of that type. Equal counts mean that none carries further attributes.
    EXPECT_EQ(stream.count(QStringLiteral("<obj type=\"5\"")), related);
    // The requirements themselves name the partner's GUID, so the base project's GUID must occur
    // exactly once per relation.
    EXPECT_EQ(stream.count(QStringLiteral("<nvp name=\"projGUID\" value=\"%1\"/>").arg(apart.set().main.project.guid)), related);
}

INSTANTIATE_TEST_SUITE_P(, AttrMatrix, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlipos
