// Saved views and queries: Views, View, Queries, Query and Project::Query with the callers'
// argument sets, a view on a related project that is not open, list entries and custom types,
// and the criteria the document callers build, on both engines.
#include "repository/model/views.h"

#include "testing/regsvr.h"
#include "com/activation.h"
#include "com/enumerator.h"
#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/customtype.h"
#include "repository/model/listitems.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/queries.h"
#include "repository/model/query.h"
#include "repository/model/requirement.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/view.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

#include <set>

namespace repository {
namespace {

using testing::errorOf;

// Runs each test against the engine given as parameter. The fixture is built anew for every test,
// with its own sample model and open project, and db() reaches the tables directly, so
// expectations come from SQL and not from the classes under test.
class ViewsTest : public ::testing::TestWithParam<Engine> {
protected:
    Database& db() { return sample.mainDatabase(); }
    // Looks in the table and not in the collection, so it also finds views the session's user does
    // not see, such as another user's personal one.
    int32_t viewKey(const QString& name) {
        return db().scalar(QStringLiteral("SELECT ID FROM VLVIEWS WHERE VIEWNAME = ?"), {name}).toInt();
    }
    // Collects the first column in the order the statement returns it; a test that compares
    // positions must therefore give an ORDER BY.
    std::vector<int32_t> keys(const QString& sql, std::initializer_list<QVariant> params) {
        const ResultSet rows = db().run(sql, params);
        std::vector<int32_t> out;
        for (qsizetype i = 0; i < rows.rowCount(); ++i)
            out.push_back(rows.at(i, 0).toInt());
        return out;
    }
    // What QueryFetch gives for a text: the stored form of its query definition.
    QString fetchedDefinition(const QString& text, int32_t form = 2) {
        // The call gets a local copy of the text and fills definition. Comparing definitions
        // instead of texts lets the tests treat two spellings of one query as equal.
        QString t = text;
        com::Variant definition;
        com::Variant keysOut = com::Variant::missing();
        project->queryFetch(1, form, t, definition, keysOut);
        return com::getProperty(*definition.toObject(), "QueryString", com::Variant(2)).toString();
    }
    // Reads a definition the same way as fetchedDefinition(), so the two results can be compared
    // directly.
    static QString storedDefinition(const com::Ptr<com::Dispatchable>& def) {
        return com::getProperty(*def, "QueryString", com::Variant(2)).toString();
    }

    // Must stay ahead of project: the project is opened from the sample, and members are destroyed
    // in reverse order, so the fixture's pointer is released before the sample goes.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

TEST_P(ViewsTest, TheUsersViewsWithTheirRowsAndQueries) {
    // The rule for what a user sees, written as SQL: the project-wide views and the user's own
    // personal ones. ORDER BY ID matches the collection's key order, which lets position i be
    // compared with expected[i - 1].
    const std::vector<int32_t> expected = keys(QStringLiteral(
        "SELECT ID FROM VLVIEWS WHERE PROJECTID = ? AND (VISIBILITY = 0 OR VIEWUSERID = ?) ORDER BY ID"),
        {project->key(), project->userKey()});
    const com::Ptr<Views> views = project->views();
    ASSERT_EQ(views->count(), int32_t(expected.size()));
    // Guards the loop below against passing on a nearly empty list.
    ASSERT_GE(views->count(), 5);
    const int32_t external = viewKey(QStringLiteral("Partner requirements"));
    for (int32_t i = 1; i <= views->count(); ++i) {
        const int32_t key = expected[size_t(i - 1)];
        // Checked before the skip, because the view on the related project belongs to the keyset
        // even though item() refuses it.
        EXPECT_TRUE(views->isInKeyset(key));
        if (key == external)
            continue;  // its project is not open (below)
        const com::Ptr<View> v = views->item(i, 2);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->key(), key);
        // The inner join on QUERYID gives no row for a view without a primary query, so this check
        // relies on each sample view that reaches it having one.
        const ResultSet row = db().run(QStringLiteral(
            "SELECT V.VIEWNAME, V.VLGUID, V.VIEWTYPE, V.PROPERTIES, V.REQUIREMENTTYPEID, Q.QUERYSTRING, V.SECONDARYQUERYID "
            "FROM VLVIEWS V JOIN VLQUERYDEFINITIONS Q ON Q.ID = V.QUERYID WHERE V.ID = ?"), {key});
        EXPECT_EQ(v->name(), row.at(0, 0).toString());
        EXPECT_EQ(v->guid(), row.at(0, 1).toString());
        EXPECT_EQ(v->viewType(), row.at(0, 2).toInt());
        EXPECT_EQ(v->propertyString(), row.at(0, 3).toString());
        EXPECT_EQ(v->primaryReqTypeKey(), row.at(0, 4).toInt());
        EXPECT_EQ(v->primaryReqType()->key(), row.at(0, 4).toInt());
        EXPECT_EQ(v->primaryQuery()->queryString(), row.at(0, 5).toString());
        // The secondary query is optional: a NULL key in the table must come back as a null
        // pointer, not as an empty query.
        EXPECT_EQ(bool(v->secondaryQuery()), !row.at(0, 6).isNull()) << v->name().toStdString();
        EXPECT_EQ(v->project(), project);
        // By key (number and text, as the view-data service passes it), name in any case and GUID.
        for (const auto& [value, kind] : std::vector<std::pair<com::Variant, int32_t>>{
                 {com::Variant(key), 1}, {com::Variant(QString::number(key)), 1}, {com::Variant(v->name().toUpper()), 3},
                 {com::Variant(v->guid().toLower()), 7}}) {
            const com::Ptr<View> same = views->item(value, kind);
            ASSERT_TRUE(same) << kind;
            EXPECT_EQ(same->key(), key);
            // Project::view() must find the same view for the same value and kind as the
            // collection does.
            EXPECT_EQ(project->view(value, kind)->key(), key);
        }
    }
    // A lookup that finds nothing answers Nothing and does not raise: an unknown key, an unknown
    // name, the position one past the end, and a text that is no number given as a key.
    EXPECT_FALSE(views->item(999999, 1));
    EXPECT_FALSE(views->item(QStringLiteral("no such view"), 3));
    EXPECT_FALSE(views->item(views->count() + 1, 2));
    EXPECT_FALSE(views->item(QStringLiteral("x"), 1));
    EXPECT_FALSE(views->isInKeyset(999999));
    EXPECT_FALSE(project->view(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 7));
    // An unsupported kind raises, unlike a value that is merely absent. Kind 4 is unknown to the
    // collection, and kind 2, a position, is accepted by Views::item() but not by Project::view().
    for (const auto& [call, number] : std::vector<std::pair<std::function<void()>, int32_t>>{
             {[&] { views->item(1, 4); }, com::kErrInvalidProcedureCall},
             {[&] { project->view(1, 2); }, com::kErrInvalidProcedureCall}})
        EXPECT_EQ(errorOf(call), number);

    // Personal views: Ann sees hers, the administrator does not.
    const int32_t personal = viewKey(QStringLiteral("Ann's personal view"));
    EXPECT_FALSE(views->isInKeyset(personal));
    // A second session on the same sample, as another user. The personal view is in her keyset and
    // can be found by name in any case, while the first session's collection does not hold it.
    const com::Ptr<Project> asAnn = sample.open(QStringLiteral("ann"));
    EXPECT_TRUE(asAnn->views()->isInKeyset(personal));
    EXPECT_EQ(asAnn->view(QStringLiteral("ann's PERSONAL view"), 3)->visibility(), 1);

    // Late bound, as the callers reach them.
    const com::Variant byName = com::getProperty(*project, "View", com::Variant(QString::number(expected.front())), com::Variant(1));
    EXPECT_EQ(com::getProperty(*byName.toObject(), "Key").toLong(), expected.front());
    EXPECT_EQ(com::getProperty(*byName.toObject(), "ClassName").toString(), QStringLiteral("Veltra40.View"));
}

TEST_P(ViewsTest, AViewOnARelatedProjectThatIsNotOpenRaisesWhereItIsExamined) {
    // The sample's view whose query runs on the partner project, which stays closed until
    // openPartner() near the end of the test.
    const int32_t external = viewKey(QStringLiteral("Partner requirements"));
    const com::Ptr<Views> views = project->views();
    for (const auto& [value, kind] : std::vector<std::pair<com::Variant, int32_t>>{
             {com::Variant(external), 1}, {com::Variant(QStringLiteral("Partner requirements")), 3}})
        EXPECT_EQ(errorOf([&] { views->item(value, kind); }), modelerr::ViewProjectClosed) << kind;
    EXPECT_EQ(errorOf([&] { project->view(external, 1); }), modelerr::ViewProjectClosed);
    // Being refused by item() does not take the view out of the keyset.
    EXPECT_TRUE(views->isInKeyset(external));

    // As callers reach the collection late-bound: Count counts the view, a walk by position meets
    // 0x80040488 at it, and both enumerators leave it out.
    const int32_t count = com::getProperty(*views, "Count").toLong();
    // The refused view is included in this count, so the walk below should reach four views and
    // raise once.
    EXPECT_EQ(count, 5);
    std::vector<int32_t> walked;
    std::vector<int32_t> raised;
    for (int32_t i = 1; i <= count; ++i) {
        // errorOf() answers 0 when nothing is raised. When Item raises, push_back is never
        // reached, so a position ends up either in walked or in raised, not in both.
        const int32_t number = errorOf([&] {
            walked.push_back(int32_t(com::getProperty(*com::getProperty(*views, "Item", com::Variant(i), com::Variant(2)).toObject(),
                                                      "Key").toLong()));
        });
        if (number != 0)
            raised.push_back(number);
    }
    // Comparing the whole list checks two things at once: exactly one position raises, and it
    // raises this error.
    EXPECT_EQ(raised, std::vector<int32_t>{modelerr::ViewProjectClosed});
    EXPECT_EQ(std::count(walked.begin(), walked.end(), external), 0);
    // Turns enumerated objects into their keys, in order, so both enumerators can be compared with
    // the walk by position.
    const auto keysOf = [](std::span<const com::Variant> items) {
        std::vector<int32_t> keys;
        for (const com::Variant& item : items)
            keys.push_back(int32_t(com::getProperty(*item.toObject(), "Key").toLong()));
        return keys;
    };
    std::vector<com::Variant> enumerated;
    const com::Ptr<com::EnumVariant> enumerator = com::enumeratorOf(com::callMethod(*views, "NewEnum"));
    ASSERT_TRUE(enumerator);
    // The body is empty because next() adds each item to enumerated itself; the loop ends at the
    // first call that does not deliver the one item asked for.
    while (enumerator->next(1, enumerated) == 1) {
    }
    EXPECT_EQ(keysOf(enumerated), walked);
    // This member answers an array where NewEnum answered an enumerator object, yet both must hold
    // the same views in the same order.
    EXPECT_EQ(keysOf(com::callMethod(*views, "_NewEnum").toArray().elements()), walked);
    // The saved query itself raises where it needs its project.
    const com::Ptr<Query> query = project->queries()->item(QStringLiteral("Partner requirements query"), 3);
    // The query can be looked up and its text read while the project is closed; only the members
    // that need the project itself raise.
    ASSERT_TRUE(query);
    EXPECT_FALSE(query->queryString().isEmpty());
    EXPECT_EQ(errorOf([&] { query->subjectProject(); }), modelerr::ViewProjectClosed);
    EXPECT_EQ(errorOf([&] { query->queryDef(); }), modelerr::ViewProjectClosed);

    // Held in a variable so that the partner project stays referenced while the view's query is
    // resolved against it.
    const com::Ptr<Project> partner = sample.openPartner();
    const com::Ptr<View> view = project->views()->item(external, 1);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->primaryQuery()->subjectProject()->guid(), partner->guid());
    EXPECT_EQ(com::getProperty(*com::getProperty(*view->primaryQuery()->queryDef(), "ProjStructSpec").toObject(), "Guid").toString(),
              partner->guid());
    // With the partner open no view is left out any more, so the enumeration is as long as the
    // count, which included the view all along.
    EXPECT_EQ(project->views()->newEnum().elementCount(), views->count());
}

TEST_P(ViewsTest, QueryTextsInEveryFormSelectTheSameRequirements) {
    // This view has both a primary and a secondary query, so the loop covers two different texts.
    const com::Ptr<View> view = project->view(QStringLiteral("Rows to columns"), 3);
    ASSERT_TRUE(view);
    for (const com::Ptr<Query>& query : {view->primaryQuery(), view->secondaryQuery()}) {
        ASSERT_TRUE(query);
        const QString stored = query->getQueryString(2);
        EXPECT_EQ(stored, query->queryString());
        EXPECT_EQ(query->subjectProject(), project);
        EXPECT_EQ(storedDefinition(query->queryDef()), fetchedDefinition(stored));
        // Forms 1 and 3 must differ from the stored text yet lead to the same definition. The text
        // is fetched with the form it was written in, since that tells queryFetch() how to read
        // it.
        for (const int32_t form : {1, 3}) {
            const QString text = query->getQueryString(form);
            EXPECT_NE(text, stored);
            EXPECT_EQ(fetchedDefinition(text, form), fetchedDefinition(stored)) << form;
        }
        // Form 4 does not exist and must raise instead of falling back to another form.
        EXPECT_EQ(errorOf([&] { query->getQueryString(4); }), com::kErrInvalidProcedureCall);
    }
    // By name, with the member name the view-data service uses.
    const com::Variant primary = com::getProperty(*view, "PrimaryQuery");
    EXPECT_EQ(com::callMethod(*primary.toObject(), "GetQueryString", com::Variant(2)).toString(), view->primaryQuery()->queryString());
    EXPECT_FALSE(project->view(QStringLiteral("Trace tree"), 3)->secondaryQuery());
}

TEST_P(ViewsTest, ProjectQueryByKeyKeyTextGuidAndQueryText) {
    const com::Ptr<Queries> saved = project->queries();
    ASSERT_GT(saved->count(), 0);
    const com::Ptr<Query> first = saved->item(1, 2);
    const QString fetched = fetchedDefinition(first->queryString());
    // Four ways to name one saved query under the same kind: its key as number, its key as text,
    // its GUID and its query text. The spaces around the text must not prevent the match.
    for (const com::Variant& value : {com::Variant(first->key()), com::Variant(QString::number(first->key())),
                                      com::Variant(first->guid()), com::Variant(u' ' + first->queryString() + u' ')}) {
        const com::Ptr<Query> q = project->query(value, 7);
        ASSERT_TRUE(q) << value.toString().toStdString();
        // The key shows that the saved query was found; a transient query made from the same text
        // would have key 0.
        EXPECT_EQ(q->key(), first->key());
        EXPECT_EQ(storedDefinition(q->queryDef()), fetched);
    }
    // A text no saved query holds gives a transient query.
    const int32_t sr = sample.main().requirementTypes.value(QStringLiteral("SR"));
    // The type key goes in twice: with key 12 the text reads ReqType.Key(12) 12.Criteria(-20 Like
    // "%a%"). The percent signs around the letter stay, because arg() replaces only a percent sign
    // followed by a digit.
    const QString text = QStringLiteral("ReqType.Key(%1) %1.Criteria(-20 Like \"%a%\")").arg(sr);
    const com::Ptr<Query> transient = project->query(text, 7);
    ASSERT_TRUE(transient);
    // Key 0 marks a query that is not stored; its text is kept exactly as it was given.
    EXPECT_EQ(transient->key(), 0);
    EXPECT_EQ(transient->queryString(), text);
    EXPECT_EQ(storedDefinition(transient->queryDef()), fetchedDefinition(text));
    EXPECT_EQ(com::getProperty(*project, "Query", com::Variant(text), com::Variant(7)).toObject().query<Query>()->key(), 0);

    // An unknown key or GUID answers Nothing and is not taken for a query text.
    EXPECT_FALSE(project->query(999999, 7));
    EXPECT_FALSE(project->query(QStringLiteral("{00000000-0000-0000-0000-000000000001}"), 7));
    // A text that cannot be parsed, here one cut off inside its criteria, raises NotFound, while a
    // kind other than 7 is refused as an invalid call.
    for (const auto& [call, number] : std::vector<std::pair<std::function<void()>, int32_t>>{
             {[&] { project->query(QStringLiteral("ReqType.Key(%1) %1.Criteria(").arg(sr), 7); }, modelerr::NotFound},
             {[&] { project->query(first->key(), 1); }, com::kErrInvalidProcedureCall}})
        EXPECT_EQ(errorOf(call), number);
    // Queries lookups.
    EXPECT_EQ(saved->item(first->name().toLower(), 3)->key(), first->key());
    EXPECT_EQ(saved->item(first->guid(), 7)->key(), first->key());
    EXPECT_EQ(saved->item(QString::number(first->key()), 1)->key(), first->key());
    EXPECT_EQ(saved->newEnum().elementCount(), saved->count());
    EXPECT_EQ(errorOf([&] { saved->item(1, 5); }), com::kErrInvalidProcedureCall);
}

TEST_P(ViewsTest, RefreshReadsTheViewAgainAndThePropertyStringStaysAsStored) {
    const com::Ptr<View> view = project->view(QStringLiteral("Trace tree"), 3);
    ASSERT_TRUE(view);
    // Quotes, an ampersand, angle brackets and apostrophes would show any escaping or rewriting on
    // the way to the table and back.
    const QString odd = QStringLiteral(";showName=/b1;note=/s(a \"quoted\" & <odd> 'text');");
    db().run(QStringLiteral("UPDATE VLVIEWS SET VIEWNAME = ?, PROPERTIES = ? WHERE ID = ?"),
             {QStringLiteral("Renamed tree"), odd, view->key()});
    // The row was changed behind the object's back: the view goes on answering from the row it
    // holds until Refresh reads the table again.
    EXPECT_EQ(view->name(), QStringLiteral("Trace tree"));
    com::callMethod(*view, "Refresh");
    EXPECT_EQ(view->name(), QStringLiteral("Renamed tree"));
    EXPECT_EQ(view->propertyString(), odd);
}

TEST_P(ViewsTest, ListItemsOfAnAttributeAndTheNameOfACustomType) {
    // Builds the attribute straight from its key in the sample, without going through a
    // requirement type. An unknown label would give the map's default value, so the labels must
    // match the sample's.
    const auto attr = [&](const char* label) {
        return com::makeObject<Attr>(project, sample.main().attributes.value(QString::fromLatin1(label)));
    };
    const com::Ptr<ListItems> priority = attr("Priority")->listItems();
    const ResultSet rows = db().run(QStringLiteral("SELECT ITEMID, ITEMTEXT FROM VLUSERDEFINEDLISTITEMS WHERE FIELDID = ? ORDER BY ITEMRANK"),
                                    {sample.main().attributes.value(QStringLiteral("Priority"))});
    ASSERT_EQ(priority->count(), int32_t(rows.rowCount()));
    // Positions start at 1 and result rows at 0, hence i - 1. In this collection kind 3 is the
    // position, whereas in Views it is the name.
    for (int32_t i = 1; i <= priority->count(); ++i) {
        EXPECT_EQ(priority->item(i, 3)->key(), rows.at(i - 1, 0).toInt());
        EXPECT_EQ(priority->item(i, 3)->text(), rows.at(i - 1, 1).toString());
    }
    EXPECT_FALSE(priority->item(priority->count() + 1, 3));
    EXPECT_EQ(errorOf([&] { priority->item(1, 1); }), com::kErrInvalidProcedureCall);
    // An attribute without list entries still answers a collection, only an empty one.
    EXPECT_EQ(attr("Owner")->listItems()->count(), 0);
    const com::Variant byName = com::getProperty(*attr("Status"), "ListItems");
    EXPECT_EQ(com::getProperty(*byName.toObject(), "Count").toLong(), 4);
    EXPECT_EQ(attr("Defect")->getCustomType()->name(), QStringLiteral("Defect"));
    EXPECT_EQ(com::getProperty(*attr("EnhancementRequest")->getCustomType(), "Name").toString(), QStringLiteral("EnhancementRequest"));
}

TEST_P(ViewsTest, ApplicationProjectByGuid) {
    const com::Ptr<Application> app = project->application();
    // The application must hand back the very project that is open, since the pointers are
    // compared. In this call kind 3 means a GUID, and its letter case does not matter.
    EXPECT_EQ(app->project(project->guid(), 3), project);
    EXPECT_EQ(app->project(project->guid().toLower(), 3), project);
    EXPECT_EQ(com::getProperty(*app, "Project", com::Variant(project->guid()), com::Variant(3)).toObject().query<Project>(), project);
    // The partner project exists in the sample but was not opened here, so the lookup finds
    // nothing.
    EXPECT_FALSE(app->project(sample.partner().project.guid, 3));
    EXPECT_EQ(errorOf([&] { app->project(project->guid(), 1); }), com::kErrInvalidProcedureCall);
}

TEST_P(ViewsTest, DocumentCriteriaAndTheTagNumberOfChildBookmarks) {
    const int32_t doc = sample.main().documents.value(QStringLiteral("Core Requirements"));
    // Flags one requirement of the document so that the expected set cannot be empty.
    db().run(QStringLiteral("UPDATE VLREQUIREMENTS SET FLAGS = 1 WHERE ID = (SELECT MIN(ID) FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ?)"), {doc});
    const com::Ptr<Requirements> pending =
        project->getRequirements(QStringLiteral("requirement.criteria(-19 = false and -7 in %1)").arg(doc), 4, 2, 1);
    // 17 is 16 + 1, so a row counts when either bit is set: flags 1 and 16 qualify, flags 4 give 0
    // and do not. Deleted rows are left out, and a NULL in DELETED counts as not deleted.
    const std::vector<int32_t> expected = keys(QStringLiteral(
        "SELECT ID FROM VLREQUIREMENTS WHERE BOOKMARKDOCUMENTID = ? AND (FLAGS & 17) <> 0 AND COALESCE(DELETED, 0) = 0"), {doc});
    ASSERT_FALSE(expected.empty());
    // Compared as sets, because this check is about which requirements come back and not about
    // their order.
    std::set<int32_t> got;
    for (int32_t i = 1; i <= pending->count(); ++i)
        got.insert(pending->item(i, 3)->key());
    EXPECT_EQ(got, std::set<int32_t>(expected.begin(), expected.end()));

    // ReqType.key(K) K.criteria(-3=T), T the parent's Tag(4): the parent first, then its descendants.
    const int32_t parentKey = db().scalar(QStringLiteral(
        "SELECT MIN(REQUIREMENTID) FROM VLTORELATIONSHIPS WHERE TYPE = 1 AND EXTERNALPROJECTID = 0")).toInt();
    const com::Ptr<Requirement> parent = project->getRequirement(parentKey, 1, 2);
    ASSERT_TRUE(parent);
    const QString tagNumber = parent->tag(4);
    // Form 2 is form 3 followed by form 4: if form 2 is "SR4" and form 4 is "4", form 3 must be
    // "SR".
    EXPECT_EQ(parent->tag(3) + tagNumber, parent->tag(2));
    const com::Ptr<Requirements> family = project->getRequirements(
        QStringLiteral("ReqType.key(%1) %1.criteria(-3=%2)").arg(parent->reqTypeKey()).arg(tagNumber), 4, 2, 1, 1000, 2);
    // The parent was picked from the relationships, so at least one other requirement is expected
    // beside it; a single result would mean the descendants were missed.
    ASSERT_GT(family->count(), 1);
    EXPECT_EQ(family->item(1, 3)->key(), parentKey);
    // Despite the variable's name the count includes the parent, matched by the equals sign. The
    // dot before the wildcard limits the rest to real descendants: for "SR1" it takes "SR1.2" but
    // not "SR10".
    const int descendants = db().scalar(QStringLiteral(
        "SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ? AND COALESCE(DELETED, 0) = 0 AND (REQUIREMENTPREFIX = ? OR REQUIREMENTPREFIX LIKE ?)"),
        {parent->reqTypeKey(), parent->tag(2), parent->tag(2) + QStringLiteral(".%")}).toInt();
    EXPECT_EQ(family->count(), descendants);
}

// The view builders' and the package explorer's road through the component, every member by name.
TEST_P(ViewsTest, TheBuildersRoadThroughTheComponentByName) {
    // The component has to be registered before createObject() can find the application by name;
    // the last statement of the test unregisters it.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_VELTRA_COMPONENT)}), 0);
    // Calls a member by name on the object inside a Variant. The invoke kind is a parameter
    // because get() uses the same road for property reads.
    const auto call = [](const com::Variant& object, const char* member, std::vector<com::Variant> args = {},
                         com::InvokeKind how = com::InvokeKind::Method) {
        return object.toObject()->invoke(com::MemberName(member), how, args);
    };
    const auto get = [&](const com::Variant& object, const char* member, std::vector<com::Variant> args = {}) {
        return call(object, member, std::move(args), com::InvokeKind::PropertyGet);
    };
    const com::Variant app{com::createObject(u"Veltra40.Application")};
    const com::Variant opened = call(app, "OpenProject", {sample.mainPath(), int32_t(1), QStringLiteral("admin"), QString(), int32_t(0), int32_t(2)});
    // Finds the opened project again through its own GUID and goes on with that object, so the
    // lookup is exercised by everything that follows.
    const com::Variant byGuid = get(app, "Project", {get(opened, "GUID"), int32_t(3)});
    EXPECT_EQ(get(byGuid, "Key").toLong(), get(opened, "Key").toLong());

    // The key is passed as text, which kind 1 accepts just like a number.
    const com::Variant view = get(byGuid, "View", {QString::number(viewKey(QStringLiteral("Attributes of the rows"))), int32_t(1)});
    call(view, "Refresh");
    const QString text = call(get(view, "PrimaryQuery"), "GetQueryString", {int32_t(2)}).toString();
    const com::Variant query = get(byGuid, "Query", {text, int32_t(7)});
    // Starting from the bare query text, the definition must still point to the project the query
    // was asked of.
    EXPECT_EQ(get(get(get(query, "QueryDef"), "ProjStructSpec"), "Guid").toString(), get(byGuid, "GUID").toString());

    const com::Variant root = call(byGuid, "GetRootPackage", {int32_t(0)});
    const com::Variant found = call(root, "FindPackageElements", {int32_t(15), QStringLiteral("*"), int32_t(0), int32_t(0), int32_t(0)});
    // The elements come back in an array of several dimensions, so the check reads the upper bound
    // of one dimension and not a number of elements.
    EXPECT_GT(found.toArray().upperBound(2), 10);
    // The two requirement keys are joined by a comma into one text, and the list must hold exactly
    // those two.
    const com::Variant list = call(byGuid, "GetRequirements", {QStringLiteral("%1,%2").arg(sample.main().requirementKeys[0]).arg(sample.main().requirementKeys[1]),
                                                               int32_t(12), int32_t(2), int32_t(1), int32_t(20000), int32_t(1)});
    EXPECT_EQ(get(list, "Count").toLong(), 2);
    // The first argument is deliberately a 16-bit integer, which a Variant carries as a type of
    // its own, apart from the 32-bit one beside it.
    call(get(get(list, "Project"), "RequirementsBucket"), "Sweep", {int16_t(0), int32_t(1)});
    call(list, "Sweep");
    testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_VELTRA_COMPONENT)});
}

// Late-bound, a view's Package is the package interface a requirement's and a document's
// Package answer; Nothing once the view is in no package.
TEST_P(ViewsTest, AViewsPackageIsThePackageInterfaceAsAnElementsIs) {
    // Takes any view that lies in a package; MIN over no rows would give NULL and thus 0, which
    // the next check catches.
    const int32_t key = db().scalar(QStringLiteral("SELECT MIN(VIEWID) FROM VLPACKAGEELEMENTS WHERE VIEWID IS NOT NULL")).toInt();
    ASSERT_GT(key, 0);
    const com::Ptr<View> view = project->view(key, 1);
    const com::Ptr<com::Dispatchable> package = com::getProperty(*view, "Package").toObject();
    ASSERT_TRUE(package);
    const int32_t inPackage =
        db().scalar(QStringLiteral("SELECT MIN(REQUIREMENTID) FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID IS NOT NULL")).toInt();
    const com::Ptr<com::Dispatchable> requirementPackage =
        com::getProperty(*project->getRequirement(inPackage, 1), "Package").toObject();
    ASSERT_TRUE(requirementPackage);
    // Equal class names show that views and requirements answer the same interface; the next check
    // pins down which one it is.
    EXPECT_EQ(com::getProperty(*package, "ClassName").toString(), com::getProperty(*requirementPackage, "ClassName").toString());
    EXPECT_EQ(com::getProperty(*package, "ClassName").toString(), QStringLiteral("Veltra40.iPackage"));
    EXPECT_EQ(com::getProperty(*package, "Key").toLong(), view->packageKey());

    // The same View object is asked again without a Refresh. That works because packageKey()
    // queries the table on each call and the package is not part of the view's row.
    db().run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE VIEWID = ?"), {key});
    EXPECT_FALSE(com::getProperty(*view, "Package").toObject());
}

// Every test above runs once per engine, and the label function puts the engine's name into the
// test name so that a failure shows which one it concerns.
INSTANTIATE_TEST_SUITE_P(, ViewsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
