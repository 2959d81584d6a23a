// Views from hand-made package elements on the sample's imported users, requirement types and
// packages: the row and its link, renewed GUIDs in the properties, a view without its
// requirement type left out, a view of a parked query definition parked; the properties'
// external project keys; both engines.
#include "insviewinfo.h"
#include "testing/importfixture.h"

#include "repository/generalservices/propertystring.h"
#include "repository/generalservices/typedvalue.h"
#include "repository/model/rowvalues.h"
#include "repository/project/projectstore.h"
#include "repository/query/projstructspecifier.h"
#include "repository/testing/printers.h"
#include "xml/nodelist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace createprojfrombl {
namespace {

using repository::Engine;

// Packs two keys, given as text, into the one object the property routines take. In the cases
// below structKey comes back as the requirement type and projRelKey becomes the external project's
// key.
com::Ptr<com::Dispatchable> specifier(const QString& structKey, const QString& relKey) {
    repository::ProjStructInfo info;
    info.structKey = structKey;
    info.projRelKey = relKey;
    return com::makeObject<repository::ProjStructSpecifier>(info);
}

// A property string as the view editor writes it.
struct Setting {
    const char* name;
    // The type letter stands between the slash and the value in the written text, as in
    // ";externalProjectID=/i5;", where i is the letter and 5 the value.
    const char* letter;
    com::Variant value;
};

// Builds inputs and expected texts alike with the repository's own writer, so a case compares
// settings and does not depend on a hand-copied layout. Settings are written from a list in the
// given order, which matters because the tests compare whole strings.
QString written(std::initializer_list<Setting> settings) {
    repository::PropertySettings typed;
    for (const Setting& s : settings) {
        const auto value = com::makeObject<repository::TypedValue>();
        value->setTypeLetter(QString::fromLatin1(s.letter));
        value->setValue(s.value);
        typed.emplace_back(QString::fromLatin1(s.name), com::Variant(com::Ptr<com::Dispatchable>(value)));
    }
    return repository::writePropertyString(typed);
}

// Checks two routines that edit property text. The first part swaps the external project's key and
// hands back the requirement type; the second replaces old GUIDs through the run's map.
TEST(VlCreateProjFromBLViewProperties, ExternalProjectKeysAndRenewedGuids) {
    const auto key = [](int32_t k) { return com::Variant(k); };
    const auto text = [](const char* t) { return com::Variant(QString::fromLatin1(t)); };
    struct Case {
        QString properties;
        // Given as text because the specifier holds text. Both "0" and the empty string mean that
        // there is no key to put in, so the properties stay as they are.
        const char* relKey;
        // Chooses the routine, and with it the marker that is looked for: externalProjectIDHoriz
        // when true, externalProjectID when false. Neither routine touches the other's marker.
        bool horizontal;
        QString expected;
    };
    // In the first case key 5 becomes 12 while the settings on both sides stay, including b, which
    // has the same letter i and keeps its 2. This shows that the setting is found by its name and
    // not by its letter.
    const Case cases[] = {
        {written({{"a", "b", com::Variant(true)}, {"externalProjectID", "i", key(5)}, {"b", "i", key(2)}}), "12", false,
         written({{"a", "b", com::Variant(true)}, {"externalProjectID", "i", key(12)}, {"b", "i", key(2)}})},
        {written({{"externalProjectID", "i", key(5)}}), "0", false, written({{"externalProjectID", "i", key(5)}})},
        {written({{"externalProjectID", "i", key(5)}}), "", false, written({{"externalProjectID", "i", key(5)}})},
        {written({{"externalProjectIDHoriz", "i", key(7)}}), "9", true, written({{"externalProjectIDHoriz", "i", key(9)}})},
        // The other marker.
        {written({{"externalProjectIDHoriz", "i", key(7)}}), "9", false, written({{"externalProjectIDHoriz", "i", key(7)}})},
        // A text value holding the marker is no setting.
        {written({{"note", "y", text(";externalProjectID=/i5;")}}), "3", false, written({{"note", "y", text(";externalProjectID=/i5;")}})},
        {written({{"x", "s", text("1")}}), "4", false, written({{"x", "s", text("1")}})},
        // A text edited by hand, without the closing ";".
        {QStringLiteral(";externalProjectID=/i5"), "3", false, QStringLiteral(";externalProjectID=/i3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.properties.toStdString());
        // Starts at a value no case expects, so that 33 afterwards proves the routine wrote it,
        // even where the properties are left alone.
        int32_t reqType = -1;
        // The routine edits the text in place, so it works on a copy and the table entry stays
        // constant.
        QString properties = c.properties;
        const com::Ptr<com::Dispatchable> spec = specifier(QStringLiteral("33"), QString::fromLatin1(c.relKey));
        (c.horizontal ? InsViewInfo::SetExtProjectIDHoriz : InsViewInfo::SetExtProjectID)(reqType, properties, *spec);
        EXPECT_EQ(properties, c.expected);
        // The requirement type is handed back in every case, also where the key is "0" or empty or
        // the marker is absent.
        EXPECT_EQ(reqType, 33);
    }

    GuidMap renewed;
    const QString oldGuid = QStringLiteral("{11111111-1111-4111-8111-111111111111}");
    const QString newGuid = QStringLiteral("{22222222-2222-4222-8222-222222222222}");
    renewed.add(oldGuid, newGuid);
    // Has the full form of a GUID but no entry in the map. Such a GUID must come through unchanged
    // instead of being blanked.
    const QString unmapped = QStringLiteral("{33333333-3333-4333-8333-333333333333}");
    struct Renewal {
        QString properties;
        QString expected;
    };
    // The old GUID is renewed under letter s as well as under g, so the letter alone does not
    // decide. An empty property text gives an empty text back.
    const Renewal renewals[] = {
        {written({{"p", "g", com::Variant(oldGuid)}, {"q", "s", com::Variant(oldGuid)}, {"r", "g", com::Variant(unmapped)}}),
         written({{"p", "g", com::Variant(newGuid)}, {"q", "s", com::Variant(newGuid)}, {"r", "g", com::Variant(unmapped)}})},
        // A brace text of another length after "/g" is no GUID.
        {written({{"p", "g", text("{1111}")}}), written({{"p", "g", text("{1111}")}})},
        {QString(), QString()},
    };
    for (const Renewal& r : renewals) {
        SCOPED_TRACE(r.properties.toStdString());
        EXPECT_EQ(InsViewInfo::RenewViewPropGUIDs(renewed, r.properties), r.expected);
    }
}

// Covers query texts that name an item of another project as "(project.item)", and the replacement
// of GUIDs inside such texts with a lookup function supplied by the caller.
TEST(VlCreateProjFromBLQueryTexts, ProjectReferencesAndRenewal) {
    const QString p = QStringLiteral("{AAAAAAAA-AAAA-4AAA-8AAA-AAAAAAAAAAAA}");
    const QString t = QStringLiteral("{BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB}");
    struct Ref {
        QString text;
        bool found;
        QString project, item;
    };
    // A reference needs an opening parenthesis, a dot and a closing parenthesis, in that order.
    // One GUID without a dot is an item of the own project and gives nothing, and so does ") a.b
    // (", where the parentheses are reversed. "K(ab.cd)" yields "ab" and "cd", so the halves are
    // not checked for being GUIDs.
    const Ref refs[] = {
        {QStringLiteral("ReqType.Key(") + p + u'.' + t + QStringLiteral(") x"), true, p, t},
        {QStringLiteral("ReqType.Key(") + t + QStringLiteral(") x"), false, {}, {}},
        {QString(), false, {}, {}},
        {QStringLiteral(") a.b ("), false, {}, {}},
        {QStringLiteral("K(ab.cd)"), true, QStringLiteral("ab"), QStringLiteral("cd")},
    };
    for (const Ref& r : refs) {
        SCOPED_TRACE(r.text.toStdString());
        const std::optional<InsViewInfo::ProjectRef> ref = InsViewInfo::GetQStringProjectRef(r.text);
        ASSERT_EQ(ref.has_value(), r.found);
        if (ref) {
            EXPECT_EQ(ref->projectGuid, r.project);
            EXPECT_EQ(ref->itemGuid, r.item);
        }
    }

    const QString renewed = QStringLiteral("{CCCCCCCC-CCCC-4CCC-8CCC-CCCCCCCCCCCC}");
    // An empty result is how the lookup says that it has no replacement. What follows from that is
    // decided by the required flag.
    const auto map = [&](const QString& guid) { return guid == t ? renewed : QString(); };
    struct Renewal {
        QString text;
        // False keeps an unmapped GUID as it stands; true turns it into an error, since the text
        // would otherwise point at something the target project does not have.
        bool required;
        QString expected;  // empty: error 5
    };
    // The first text holds the mapped GUID twice, once in parentheses and once bare, and both are
    // replaced while "{not a guid}" between them stays. The last text passes even with required
    // set: "{x}" is too short for a GUID and the final brace is never closed, so neither is looked
    // up.
    const Renewal renewals[] = {
        {QStringLiteral("K(") + t + QStringLiteral(") {not a guid} ") + t, false, QStringLiteral("K(") + renewed + QStringLiteral(") {not a guid} ") + renewed},
        {QStringLiteral("K(") + p + u')', false, QStringLiteral("K(") + p + u')'},  // unmapped, the run's map: kept
        {QStringLiteral("K(") + p + u')', true, QString()},                       // unmapped, the external map: refused
        {QStringLiteral("{x} {"), true, QStringLiteral("{x} {")},
    };
    for (const Renewal& r : renewals) {
        SCOPED_TRACE(r.text.toStdString());
        if (r.expected.isEmpty()) {
            EXPECT_THROW(InsViewInfo::RenewGuids(r.text, map, r.required), com::Error);
        } else {
            EXPECT_EQ(InsViewInfo::RenewGuids(r.text, map, r.required), r.expected);
        }
    }
}

// Gives each test a project into which users, requirement types and packages are already imported.
// Views refer to these by their old GUIDs, so the run's GUID map must be filled before a view can
// be copied.
class VlCreateProjFromBLViews : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        testing::registerExportEngine();
        fixture.writeBaseline();
        fixture.writeDocumentCopies();
        // The assertion stops the set-up here, because without the imported rows the later lookups
        // would fail for reasons that have nothing to do with views.
        ASSERT_TRUE(fixture.importUpToStructure() && fixture.importStructureAndPackages()) << messages();
        // These GUIDs come from the sample, the source of the baseline, and are therefore the old
        // ones. A package element carries them, and the import has to translate them.
        user = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT VLGUID FROM VLUSERS WHERE LOGINNAME = 'admin'")).toString();
        // MIN picks one row without relying on the order in which an engine returns rows.
        reqType = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT MIN(VLGUID) FROM VLREQUIREMENTTYPES")).toString();
        package = fixture.sample().mainDatabase().scalar(QStringLiteral("SELECT MIN(VLGUID) FROM VLPACKAGES")).toString();
        // A query definition of the new project, known by its old GUID.
        context().guidMap.add(kQuery, QStringLiteral("{44444444-4444-4444-8444-444444444444}"));
        // The row carries the renewed GUID, not the old one, so the path from a view's old query
        // GUID goes through the map to key 901, which the first test expects in QUERYID.
        fixture.database().run(QStringLiteral("INSERT INTO VLQUERYDEFINITIONS (ID, PROJECTID, QUERYNAME, VLGUID) VALUES (901, ?, 'q', ?)"),
                               {fixture.project().key(), context().guidMap.find(kQuery)});
        // The import has left its own messages and result lines. Clearing them makes the checks
        // see only what the view code adds.
        context().messages.clear();
        context().resultsLines.clear();
    }
    // Builds one View element. The name's length plus 10 gives the last two digits of the GUID, so
    // "Plain" ends in 15; names of equal length share a GUID. The first arg call fills %1 and the
    // second fills %2 to %6 in one pass, so a percent sign in the properties is not taken for a
    // placeholder. SecReqTypeID is "x" and SecQueryID is empty, two forms of a missing secondary
    // reference.
    QString view(const QString& name, const QString& type, const QString& query, const QString& properties) const {
        return QStringLiteral("<View><GUID>{55555555-5555-4555-8555-5555555555%1}</GUID><ViewName>%2</ViewName><ViewDescription>d</ViewDescription>"
                              "<Type>2</Type><Visibility>1</Visibility><ViewDateTime>2022-03-04 05:06:07</ViewDateTime><ViewReason>r</ViewReason>"
                              "<ReqTypeID>%3</ReqTypeID><SecReqTypeID>x</SecReqTypeID><ViewQueryDefGUID>%4</ViewQueryDefGUID><SecQueryID></SecQueryID>"
                              "<ViewUserGUID>%5</ViewUserGUID><ViewProperties>%6</ViewProperties></View>")
            .arg(name.size() + 10)
            .arg(name, type, query, user, properties);
    }
    PlainImportContext& context() { return fixture.context(); }
    std::string messages() { return context().messages.join(u'\n').toStdString(); }

    // An old GUID with an entry in the GUID map, added in SetUp.
    static inline const QString kQuery = QStringLiteral("{66666666-6666-4666-8666-666666666666}");
    // Has no entry in the GUID map; the first test lists it among the unresolved definitions
    // instead, and that is what sends a view to the parked file.
    static inline const QString kParkedQuery = QStringLiteral("{77777777-7777-4777-8777-777777777777}");
    testing::ImportFixture fixture{GetParam()};
    QString user, reqType, package;
};

// Sends three views through one call, one for each outcome: written, left out and parked.
TEST_P(VlCreateProjFromBLViews, RowsSkipsAndParkedViews) {
    // The map entry marks the definition as parked elsewhere. A view that needs it has no query
    // key yet and can't be written as a row.
    context().unresolvedQueryDefs.insert(kParkedQuery, QStringLiteral("UnResQDefName:elsewhere"));
    auto doc = com::makeObject<xml::Document>();
    // "Plain" has a mapped type and query, "No type" names a requirement type that is not in the
    // map, and "Waiting" has a good type but the parked query. The package GUID in the first
    // view's properties must be renewed as well.
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<Pkg><Views>") +
                             view(QStringLiteral("Plain"), reqType, kQuery, QStringLiteral(";showName=/b1;pkg=/g") + package + u';') +
                             view(QStringLiteral("No type"), QStringLiteral("{88888888-8888-4888-8888-888888888888}"), kQuery, QString()) +
                             view(QStringLiteral("Waiting"), reqType, kParkedQuery, QStringLiteral(";a=/b1;")) +
                             QStringLiteral("</Views></Pkg>")));
    // A number that is handed through: it must turn up in the link row and in the Pkg attribute of
    // the parked view.
    const int32_t packageKey = 7;
    // The call reports success although one view is left out and one is parked; neither counts as
    // a failure.
    EXPECT_TRUE(InsViewInfo(context()).CopyXMLPkgViewInfo(*doc->documentElement(), packageKey, fixture.data(), fixture.project()))
        << messages();

    // The inner join yields a row only if the view and its package link both exist, so a single
    // result checks both tables at once.
    const repository::ResultSet rows = fixture.database().run(QStringLiteral(
        "SELECT V.VIEWNAME, V.REQUIREMENTTYPEID, V.SECONDARYREQTYPEID, V.QUERYID, V.SECONDARYQUERYID, V.VIEWTYPE, V.VISIBILITY, "
        "V.PROPERTIES, V.VIEWREASON, V.VLGUID, E.PACKAGEID FROM VLVIEWS V JOIN VLPACKAGEELEMENTS E ON E.VIEWID = V.ID"));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.at(0, 0).toString(), QStringLiteral("Plain"));
    // Compared as text, so the check does not depend on the number type an engine returns for a
    // key.
    EXPECT_EQ(rows.at(0, 1).toString(),
              fixture.database().scalar(QStringLiteral("SELECT ID FROM VLREQUIREMENTTYPES WHERE VLGUID = ?"), {context().guidMap.find(reqType)}).toString());
    // The secondary type "x" is in no map, and the column becomes null instead of keeping the text
    // or stopping the view.
    EXPECT_TRUE(rows.at(0, 2).isNull());
    EXPECT_EQ(repository::toInt32(rows.at(0, 3)), 901);
    // The empty secondary query likewise becomes null, not zero or an empty text.
    EXPECT_TRUE(rows.at(0, 4).isNull());
    EXPECT_EQ(repository::toInt32(rows.at(0, 5)), 2);
    EXPECT_EQ(repository::toInt32(rows.at(0, 6)), 1);
    // Only the GUID inside the properties changes; the showName setting and the separators stay as
    // written.
    EXPECT_EQ(rows.at(0, 7).toString(), QStringLiteral(";showName=/b1;pkg=/g") + context().guidMap.find(package) + u';');
    EXPECT_EQ(rows.at(0, 8).toString(), QStringLiteral("r"));
    EXPECT_FALSE(rows.at(0, 9).toString().isEmpty());
    EXPECT_EQ(repository::toInt32(rows.at(0, 10)), packageKey);
    // A view that is left out leaves a line in the results with its name, so the user learns what
    // is absent from the new project.
    EXPECT_TRUE(context().resultsLines.contains(context().resourceText(20111, {QStringLiteral("No type")})));

    auto parked = com::makeObject<xml::Document>();
    ASSERT_TRUE(parked->load(com::Variant(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResViews.xml")))));
    const com::Ptr<xml::NodeList> views = parked->getElementsByTagName(QStringLiteral("View"));
    ASSERT_EQ(views->length(), 1);
    xml::Node& waiting = *views->item(0);
    // The package's key is kept with the parked view because the link row can be written only
    // later, together with the view.
    EXPECT_EQ(waiting.getAttribute(QStringLiteral("Pkg")).toString(), QString::number(packageKey));
    EXPECT_EQ(waiting.selectSingleNode(QStringLiteral("ViewName"))->text(), QStringLiteral("Waiting"));
    // The user was already translated into a key when the view was parked. A GUID still standing
    // here would convert to 0 and fail the check.
    EXPECT_GT(waiting.selectSingleNode(QStringLiteral("ViewUserGUID"))->text().toInt(), 0);
    // The query reference keeps its old GUID, which is what a later run can look up once the
    // definition is known.
    EXPECT_EQ(waiting.selectSingleNode(QStringLiteral("ViewQueryDefGUID"))->text(), kParkedQuery);
}

// A package element without a Views child is a normal case: success, no rows and no parked file,
// not even an empty one.
TEST_P(VlCreateProjFromBLViews, APackageWithoutViewsWritesNothing) {
    auto doc = com::makeObject<xml::Document>();
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<Pkg><PkgName>n</PkgName></Pkg>")));
    EXPECT_TRUE(InsViewInfo(context()).CopyXMLPkgViewInfo(*doc->documentElement(), 1, fixture.data(), fixture.project()));
    EXPECT_EQ(repository::toInt32(fixture.database().scalar(QStringLiteral("SELECT COUNT(*) FROM VLVIEWS"))), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(context().settings.projectFolder).filePath(QStringLiteral("UnResViews.xml"))));
}

// An open external project's parked views: one whose halves were resolved when it was parked is
// written into that project and leaves the file; one whose definition is still unknown stays; a
// definition parked there for another baseline stays. A file whose last view goes is deleted.
TEST_P(VlCreateProjFromBLViews, AnOpenExternalProjectsParkedViewsResolve) {
    // A second project with its own folder and database, on the same engine as the run. Rows for
    // its parked views go there, not into the new project.
    testing::ExternalProject other(GetParam(), *fixture.sample().application());
    const QDir folder(other.folder());
    const QString path = other.path;
    const std::shared_ptr<repository::Database> externalDb = other.database;
    const com::Ptr<repository::Project> external = other.project;
    // The run looks for parked files in the external projects listed here as open, so the project
    // has to be added before the call.
    context().openExtProjects.push_back({external->guid(), com::Ptr<com::Dispatchable>(external)});
    // Replaces the whole file, which lets the test put a fresh one in place for its second run. A
    // failed assertion leaves only this lambda, and the file is closed when the lambda ends,
    // before the import reads it.
    const auto write = [&](const QString& name, const QString& body) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?><PROJECT>") + body + QStringLiteral("</PROJECT>")).toUtf8());
    };
    // The numbers are keys of the external project already, and RESOLVED="True" says so for the
    // query. They are taken over as they are: type 12, query 34, user 5, and package 3 from the
    // Pkg attribute.
    const QString resolved = QStringLiteral(
        "<View Pkg=\"3\"><GUID>{99999999-9999-4999-8999-999999999991}</GUID><ViewName>Ready</ViewName><Type>1</Type>"
        "<ReqTypeID>12</ReqTypeID><ViewQueryDefGUID RESOLVED=\"True\">34</ViewQueryDefGUID><ViewUserGUID>5</ViewUserGUID>"
        "<ViewProperties>;a=/b1;</ViewProperties></View>");
    // Type and query are still GUIDs without a RESOLVED mark, and nothing in this run supplies
    // them.
    const QString waiting = QStringLiteral(
        "<View Pkg=\"3\"><GUID>{99999999-9999-4999-8999-999999999992}</GUID><ViewName>Waiting</ViewName>"
        "<ReqTypeID>{12121212-1212-4121-8121-121212121212}</ReqTypeID><ViewQueryDefGUID>{34343434-3434-4343-8343-343434343434}</ViewQueryDefGUID>"
        "<ViewUserGUID>5</ViewUserGUID></View>");
    write(QStringLiteral("UnResViews.xml"), resolved + waiting);
    // The query text names a project before the dot, the form that GetQStringProjectRef splits.
    // That project is not the one being imported, so this run can't resolve the definition.
    const QString otherDefinition = QStringLiteral(
        "<QUERYDEF Name=\"q\" ID=\"{56565656-5656-4565-8565-565656565656}\" queryuserid=\"\" querydatetime=\"\" queryreason=\"\""
        " querybasetype=\"0\"><QUERYDESCRIPTION/><QUERYSTRING>ReqType.Key({78787878-7878-4787-8787-787878787878}.{12121212-1212-4121-8121-121212121212})"
        "</QUERYSTRING></QUERYDEF>");
    write(QStringLiteral("UnResQueryDefs.xml"), otherDefinition);
    auto doc = com::makeObject<xml::Document>();
    ASSERT_TRUE(doc->loadXML(QStringLiteral("<PROJECT><QUERYDEFS/></PROJECT>")));
    // The baseline's own query definitions are replaced by an empty list, so that whatever the run
    // writes comes from the parked files.
    QFile queries(QDir(fixture.baselineFolder()).filePath(QStringLiteral("QueryDefs.XML")));
    ASSERT_TRUE(queries.open(QIODevice::WriteOnly | QIODevice::Truncate));
    queries.write("<PROJECT><QUERYDEFS/></PROJECT>");
    // Closed explicitly, because the stream stays in scope and the text could otherwise still sit
    // in its buffer during the call.
    queries.close();

    // The waiting view stays parked; waiting is no failure.
    EXPECT_TRUE(InsViewInfo(context()).CopyXMLQueryDefs(fixture.data(), fixture.project())) << messages();
    // The values of a row are joined with a bar, in the order of the selected columns.
    EXPECT_EQ(repository::testing::rowTexts(*externalDb, QStringLiteral("SELECT V.VIEWNAME, V.REQUIREMENTTYPEID, V.QUERYID, V.VIEWUSERID, "
                                                                        "E.PACKAGEID FROM VLVIEWS V JOIN VLPACKAGEELEMENTS E ON E.VIEWID = V.ID")),
              QStringList({QStringLiteral("Ready|12|34|5|3")}));
    auto left = com::makeObject<xml::Document>();
    ASSERT_TRUE(left->load(com::Variant(folder.filePath(QStringLiteral("UnResViews.xml")))));
    // The view that was written has been taken out of the file, so a later run does not write it
    // again.
    ASSERT_EQ(left->getElementsByTagName(QStringLiteral("View"))->length(), 1);
    EXPECT_EQ(left->selectSingleNode(QStringLiteral("//View/ViewName"))->text(), QStringLiteral("Waiting"));
    ASSERT_TRUE(left->load(com::Variant(folder.filePath(QStringLiteral("UnResQueryDefs.xml")))));
    EXPECT_EQ(left->getElementsByTagName(QStringLiteral("QUERYDEF"))->length(), 1);

    // The same resolved view once more, now alone in the file, so that writing it empties the file
    // and leads to its deletion.
    write(QStringLiteral("UnResViews.xml"), resolved);
    EXPECT_TRUE(InsViewInfo(context()).CopyXMLQueryDefs(fixture.data(), fixture.project())) << messages();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("UnResViews.xml"))));
    // One row from each run: a parked view is inserted without a search for an earlier row with
    // its GUID. Removal from the file is therefore what prevents duplicates.
    EXPECT_EQ(repository::toInt32(externalDb->scalar(QStringLiteral("SELECT COUNT(*) FROM VLVIEWS"))), 2);
}

// Runs each parameterised test of the class once per engine, with the engine's label as the end of
// the test name.
INSTANTIATE_TEST_SUITE_P(Engines, VlCreateProjFromBLViews, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace createprojfrombl
