// The query engine as callers reach it (Project::QueryEngine, every member by name): the three
// text forms and their round trips, Validate2's codes with a cross-project reference, Fetch,
// the query definition's relation expressions, the enumerations and the recorded calls.
#include "repository/database/database.h"
#include "repository/generalservices/propertystring.h"
#include "repository/model/project.h"
#include "repository/model/projectquery.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/query/testing/samplekeys.h"
#include "repository/query/queryparser.h"
#include "repository/query/querywriter.h"
#include "repository/testing/printers.h"
#include "testing/regsvr.h"

#include "com/dispatch.h"


#include <gmock/gmock.h>

namespace repository {
namespace {

// Turns the result of the environment's regsvr into a bool for ASSERT_TRUE, 0 being success. With
// -u in front the component is taken away again.
bool regsvr(const QStringList& args) {
    return testing_env::regsvr(args) == 0;
}

// Calls a member by name, as a script would. The argument vector is a copy, yet a Variant made
// with byRef still points at the test's own variable, so what the member writes is there after the
// call. The object is dereferenced at once: the Variant must hold one.
com::Variant call(const com::Variant& object, const char* member, std::vector<com::Variant> args = {},
                  com::InvokeKind kind = com::InvokeKind::Method) {
    return object.toObject()->invoke(com::MemberName(member), kind, args);
}

com::Variant get(const com::Variant& object, const char* member, std::vector<com::Variant> args = {}) {
    return call(object, member, std::move(args), com::InvokeKind::PropertyGet);
}

// Each test gets a sample model of its own and an engine object obtained in SetUp. Keys are looked
// up through names, because the numbers depend on the sample's data.
class QueryEngineTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // Registration comes before the project is asked for its engine. If it fails, the fatal
        // assertion leaves SetUp and GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(regsvr({QStringLiteral(VL_QUERYENGINE_COMPONENT)}));
        engine = get(com::Variant(com::Ptr<com::Dispatchable>(project)), "QueryEngine", {com::Variant(QString())});
    }
    void TearDown() override { regsvr({QStringLiteral("-u"), QStringLiteral(VL_QUERYENGINE_COMPONENT)}); }

    int32_t type(const char* prefix) const { return names.type(prefix); }
    int32_t attr(const char* label) const { return names.attr(label); }
    int32_t item(const char* label, const char* text) const { return names.item(label, text); }
    // (code, error text, query definition) of Validate2 / Build.
    struct Checked {
        int32_t code;
        QString error;
        com::Variant queryDef;
    };
    // Packs the six arguments in the order of the engine's interface, which Validate, Validate2
    // and Build share. Project, error and definition go by reference to locals that must live
    // until invoke returns; the answers are then copied out into Checked.
    Checked check(const char* member, int32_t form, const QString& text) {
        com::Variant p{com::Ptr<com::Dispatchable>(project)};
        com::Variant error{QString()}, queryDef;
        std::vector<com::Variant> args{com::Variant(1), com::Variant(form), com::Variant::byRef(p), com::Variant(text),
                                       com::Variant::byRef(error), com::Variant::byRef(queryDef)};
        const int32_t code = engine.toObject()->invoke(com::MemberName(member), com::InvokeKind::Method, args).toLong();
        return {code, error.toString(), queryDef};
    }
    // Form 1 names elements by prefix and label, form 2 by key, form 3 by GUID. The definition can
    // render itself in each of them, whichever form it was parsed from.
    static QString queryString(const com::Variant& queryDef, int32_t form) {
        return call(queryDef, "QueryString", {com::Variant(form)}).toString();
    }

    // Members are built in the order of declaration, and names and project both read sample in
    // their initialisers, so sample has to stay above them.
    testing::SampleModel sample{GetParam()};
    testing::SampleKeys names{sample.main(), sample.mainDatabase()};
    com::Ptr<Project> project = sample.open(QStringLiteral("admin"), QString(), 0, 1);
    com::Variant engine;
};

// Builds one text in form 2, renders it in forms 1 and 3, parses each rendering again and expects
// form 2 to come back letter for letter. Anything a form drops or reorders shows up as a
// difference.
TEST_P(QueryEngineTest, TheThreeFormsRoundTripThroughQueryString) {
    const int32_t sr = type("SR"), tc = type("TC");
    const QString stored = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3,0 AND NOT [x] = 1) %1.Sort(%4 order descending)")
                               .arg(sr).arg(attr("Priority")).arg(item("Priority", "High")).arg(attr("Effort"));
    // "[x]" is not a field of form 2: the text does not parse.
    EXPECT_EQ(check("Validate2", 2, stored).code, 1);
    // Puts a key list, a negated condition, a doubled quote inside a string, a sort and a nested
    // relation into one text. QString::arg fills every %1 with the same key and leaves %% as two
    // signs, which is why the expected text below, written without arg, has them doubled as well.
    const QString text = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 in %3,0 AND NOT -20 Like \"%%a\"\"b%%\") %1.Sort(%4 order descending) "
                                        "%1.RelCriteria(traceto direct %5.Criteria(%6 > \"2023-01-01\"))")
                             .arg(sr).arg(attr("Priority")).arg(item("Priority", "High")).arg(attr("Effort")).arg(tc).arg(attr("Due Date"));
    const Checked built = check("Build", 2, text);
    ASSERT_EQ(built.code, 0) << built.error.toStdString();
    EXPECT_EQ(queryString(built.queryDef, 2), text);
    const QString prefixed = queryString(built.queryDef, 1);
    // Item key 0 is written as <no entry> and field -20 keeps its number, while the other keys
    // become prefixes, labels or item texts.
    EXPECT_EQ(prefixed, QStringLiteral("ReqType.Key(SR) SR.Criteria([Priority] in \"High\",\"<no entry>\" AND NOT -20 Like \"%%a\"\"b%%\") "
                                       "SR.Sort([Effort] order descending) SR.RelCriteria(traceto direct TC.Criteria([Due Date] > \"2023-01-01\"))"));
    const QString portable = queryString(built.queryDef, 3);
    EXPECT_TRUE(portable.startsWith(QStringLiteral("ReqType.Key({"))) << portable.toStdString();
    for (const auto& [form, formText] : {std::pair{1, prefixed}, std::pair{3, portable}}) {
        const Checked again = check("Validate2", form, formText);
        ASSERT_EQ(again.code, 0) << again.error.toStdString();
        EXPECT_EQ(queryString(again.queryDef, form), formText);
        EXPECT_EQ(queryString(again.queryDef, 2), text);
    }
    // The definition's parts.
    const com::Variant spec = get(built.queryDef, "ProjStructSpec");
    EXPECT_EQ(get(spec, "GUID").toString(), project->guid());
    EXPECT_EQ(get(spec, "StructKey").toString(), QString::number(sr));
    EXPECT_EQ(get(spec, "StructPrefix").toString(), QStringLiteral("SR"));
    EXPECT_FALSE(call(spec, "IsExtProj").toBool());
    EXPECT_EQ(get(spec, "ProjRelKey").toString(), QString());
}

// The transport wizard's move: form 2 -> form 1 in one project, form 1 -> form 2 in a copy whose every key
// is another; the texts name the same elements by their new keys.
TEST_P(QueryEngineTest, APrefixedTextCarriesAQueryAcrossAChangeOfKeys) {
    const std::shared_ptr<const QuerySchema> source = querySchemaOf(*project);
    auto moved = std::make_shared<QuerySchema>(*source);
    const auto shift = [](int32_t key) { return key + 1000; };
    for (QuerySchema::Type& t : moved->types) {
        t.key = shift(t.key);
        // A type refers to its attributes by key, so its list has to move together with the
        // attributes themselves, or the copy would point at keys it no longer has.
        for (int32_t& a : t.attrKeys)
            a = shift(a);
    }
    for (QuerySchema::Attr& a : moved->attrs) {
        a.key = shift(a.key);
        for (QuerySchema::Item& i : a.items)
            i.key = shift(i.key);
    }
    const QString from = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2 all in %3,%4 OR %5 = \"x\") %1.RelCriteria(child %6.Criteria())");
    const auto text = [&](const std::function<int32_t(int32_t)>& key) {
        return from.arg(key(type("FEAT"))).arg(key(attr("Platforms"))).arg(key(item("Platforms", "Linux")))
            .arg(key(item("Platforms", "macOS"))).arg(key(attr("Owner"))).arg(key(type("FEAT")));
    };
    const QString prefixed = writeQueryText(parseQueryText(text([](int32_t k) { return k; }), QueryForm::Stored, *source, QString()),
                                            QueryForm::Prefixed, *source);
    // The prefixed text is made with source and read back with moved. A key carried over instead
    // of being looked up by name would miss the expected text by 1000.
    EXPECT_EQ(writeQueryText(parseQueryText(prefixed, QueryForm::Prefixed, *moved, QString()), QueryForm::Stored, *moved), text(shift));
}

TEST_P(QueryEngineTest, Validate2TellsMissingElementsFromTextsThatDoNotParse) {
    const sample::SampleProject& partner = sample.partner();
    const QString partnerType = sample.partnerDatabase()
                                    .scalar(QStringLiteral("SELECT VLGUID FROM VLREQUIREMENTTYPES WHERE ID = ?"),
                                            {partner.requirementTypes.value(QStringLiteral("PR"))})
                                    .toString();
    // the baseline import: "(project GUID.item GUID)" in the first parentheses points into the partner.
    const QString crossProject = QStringLiteral("ReqType.Key(%1.%2) %2.Criteria(-20 Like \"%%\")").arg(partner.project.guid, partnerType);
    const Checked ok = check("Validate2", 3, crossProject);
    ASSERT_EQ(ok.code, 0) << ok.error.toStdString();
    const com::Variant spec = get(ok.queryDef, "ProjStructSpec");
    EXPECT_TRUE(call(spec, "IsExtProj").toBool());
    EXPECT_EQ(get(spec, "GUID").toString(), partner.project.guid);
    EXPECT_EQ(get(spec, "ProjRelKey").toString(), QString::number(sample.main().externalProjectKey));
    EXPECT_EQ(get(spec, "StructKey").toString(), QString::number(partner.requirementTypes.value(QStringLiteral("PR"))));
    EXPECT_EQ(queryString(ok.queryDef, 3), crossProject);
    // QueryFetch runs it on the partner.
    QString text = crossProject;
    com::Variant queryDef, keys;
    const com::Variant found = project->queryFetch(1, 3, text, queryDef, keys);
    ASSERT_TRUE(found.isArray());
    // The keys lie along the second dimension from index 0, so the upper bound plus one is their
    // number. A pattern of percent signs alone keeps every row, hence the plain count of the
    // partner's PR requirements.
    EXPECT_EQ(found.toArray().upperBound(2) + 1,
              sample.partnerDatabase()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"),
                          {partner.requirementTypes.value(QStringLiteral("PR"))})
                  .toInt());

    const QString unknown = QStringLiteral("{00000000-0000-4000-8000-000000000001}");
    // Four ways to miss: an unknown project with a real type, an unknown GUID standing alone, an
    // unknown type key, and a real type with an unknown attribute key.
    for (const QString& missing : {QStringLiteral("ReqType.Key(%1.%2) %2.Criteria()").arg(unknown, partnerType),
                                   QStringLiteral("ReqType.Key(%1)").arg(unknown), QStringLiteral("ReqType.Key(99999)"),
                                   QStringLiteral("ReqType.Key(%1) %1.Criteria(99999 = 1)").arg(type("SR"))}) {
        const int32_t form = missing.contains(u'{') ? 3 : 2;
        const Checked c = check("Validate2", form, missing);
        EXPECT_EQ(c.code, 39) << missing.toStdString();
        EXPECT_FALSE(c.error.isEmpty());
        EXPECT_TRUE(c.queryDef.toObject() == nullptr);
        // Validate has no code of its own for a missing element and answers 1 where Validate2
        // answers 39.
        EXPECT_EQ(check("Validate", form, missing).code, 1);
    }
    // The quote before open is never closed, which is a fault of the text itself: code 1, with a
    // message that tells the position.
    const Checked broken = check("Validate2", 2, QStringLiteral("ReqType.Key(%1) %1.Criteria(-20 = \"open)").arg(type("SR")));
    EXPECT_EQ(broken.code, 1);
    EXPECT_THAT(broken.error.toStdString(), ::testing::HasSubstr("position"));
}

// The view builders' relation expressions of a query definition, each typed condition run as a query of its own.
TEST_P(QueryEngineTest, RelationExpressionsHandTheirConditionsToQueryFetch) {
    const int32_t sr = type("SR"), tc = type("TC"), uc = type("UC");
    QString one = QStringLiteral("ReqType.Key(%1) %1.RelCriteria(tracefrom %2.Criteria(-20 Like \"%%a%%\") %3.Criteria())").arg(sr).arg(uc).arg(tc);
    com::Variant queryDef, keys;
    project->queryFetch(1, 2, one, queryDef, keys);
    const com::Variant rels = get(queryDef, "RelExpressions");
    ASSERT_EQ(get(rels, "Count").toLong(), 1);
    const com::Variant rel = get(rels, "Item", {com::Variant(1)});
    EXPECT_EQ(get(rel, "RelType").toLong(), 2);
    const com::Variant typed = get(rel, "TypedComplexExpressions");
    // One RelCriteria clause is one relation expression; the types listed in it are its typed
    // expressions, here UC and then TC.
    ASSERT_EQ(get(typed, "Count").toLong(), 2);
    std::vector<int32_t> counts;
    for (int32_t i = 1; i <= 2; ++i) {
        const com::Variant e = get(typed, "Item", {com::Variant(i)});
        const int32_t t = get(e, "TypeKey").toLong();
        // The expression renders just the inside of its Criteria parentheses, so the type and the
        // frame are put around it. For TC, whose condition is empty, the text ends in Criteria().
        QString condition = QStringLiteral("ReqType.Key(%1) %1.Criteria(%2)").arg(t).arg(call(e, "QueryString", {com::Variant(2)}).toString());
        com::Variant d, k;
        const com::Variant r = project->queryFetch(1, 2, condition, d, k);
        // QueryFetch answers Empty when nothing matches, so the result is tested for an array
        // before its bound is read; otherwise the count is 0.
        counts.push_back(r.isArray() ? r.toArray().upperBound(2) + 1 : 0);
    }
    EXPECT_EQ(get(get(typed, "Item", {com::Variant(1)}), "TypeKey").toString(), QString::number(uc));
    EXPECT_GT(counts[0], 0);
    // An empty condition filters nothing, so all 50 TC requirements come back, the number Fetch
    // gives for the bare type in the next test.
    EXPECT_EQ(counts[1], 50);
    // arg applies to the added literal alone, before the strings are joined. A second RelCriteria
    // clause makes a second relation expression.
    QString two = one + QStringLiteral(" %1.RelCriteria(Not parent %1.Criteria())").arg(sr);
    project->queryFetch(1, 2, two, queryDef, keys);
    EXPECT_EQ(get(get(queryDef, "RelExpressions"), "Count").toLong(), 2);
}

TEST_P(QueryEngineTest, FetchEnumerationsAndTheRecordedBaseFilter) {
    com::Variant p{com::Ptr<com::Dispatchable>(project)};
    com::Variant error{QString()}, results, queryDef;
    const QString text = QStringLiteral("ReqType.Key(%1)").arg(type("TC"));
    // The order is Fetch's own, with results before the definition and the hierarchy flag last.
    // call copies this vector, but error, results and queryDef are references, so the second call
    // writes into the same variables again.
    std::vector<com::Variant> args{com::Variant(1), com::Variant(2), com::Variant::byRef(p), com::Variant(text),
                                   com::Variant::byRef(error), com::Variant::byRef(results), com::Variant::byRef(queryDef), com::Variant(true)};
    EXPECT_EQ(call(engine, "Fetch", args).toLong(), 50);
    EXPECT_EQ(results.toArray().upperBound(2), 49);
    EXPECT_EQ(queryString(queryDef, 2), text);

    // Nothing found: an empty 2-D array, where the object model's QueryFetch answers Empty.
    QString none = QStringLiteral("ReqType.Key(%1) %1.Criteria(-1 = 999999)").arg(type("TC"));
    args[3] = com::Variant(none);
    EXPECT_EQ(call(engine, "Fetch", args).toLong(), 0);
    ASSERT_TRUE(results.isArray());
    EXPECT_EQ(results.toArray().rank(), 2);
    // No columns: counting from 0, the upper bound is one less than the number of keys, so 50 keys
    // give 49 and none give -1.
    EXPECT_EQ(results.toArray().upperBound(2), -1);
    com::Variant noneDef, noneKeys;
    EXPECT_TRUE(project->queryFetch(1, 2, none, noneDef, noneKeys).isEmpty());
    EXPECT_TRUE(noneKeys.isEmpty());
    args[3] = com::Variant(text);

    com::Variant filter(text), flag(true);
    EXPECT_EQ(call(engine, "AddBaseReqFilter", {com::Variant::byRef(filter), com::Variant::byRef(flag)}).toString(), text);
    // The newest call is the last entry. Earlier calls in this process come before it, so the test
    // looks at the end and not at a fixed index.
    const com::SafeArray log = get(engine, "CallLog").toArray();
    EXPECT_EQ(log.get(log.upperBound(1)).toString(), QStringLiteral("AddBaseReqFilter(%1, True)").arg(text));

    // Each operator must have a number above 0 and get its exact spelling back from it, which also
    // means that no two of them can share a number.
    for (const char* op : {"=", "<>", ">", ">=", "<", "<=", "Like", "in", "all in", "Between"}) {
        com::Variant t(QString::fromLatin1(op));
        com::Variant n(call(engine, "OpStringToEnum", {com::Variant::byRef(t)}).toLong());
        EXPECT_GT(n.toLong(), 0) << op;
        EXPECT_EQ(call(engine, "OpEnumToString", {com::Variant::byRef(n)}).toString(), QString::fromLatin1(op));
    }
    com::Variant order(0);
    EXPECT_EQ(call(engine, "OrdStringToEnum", {com::Variant(QStringLiteral("Descending")), com::Variant::byRef(order)}).toLong(), 0);
    EXPECT_EQ(call(engine, "OrdEnumToString", {order}).toString(), QStringLiteral("descending"));
    EXPECT_EQ(call(engine, "OrdStringToEnum", {com::Variant(QStringLiteral("sideways")), com::Variant::byRef(order)}).toLong(), 1);
    EXPECT_EQ(get(engine, "ClassName").toString(), QStringLiteral("VlQueryEngine.QueryEngine"));
}

// The sample's saved queries: each is valid, runs and is the engine's own rendering (the
// cross-project one on the partner); the views' property strings read and write back unchanged.
TEST_P(QueryEngineTest, TheSamplesSavedQueriesAreValidAndCanonical) {
    const ResultSet rows = sample.mainDatabase().run(QStringLiteral("SELECT QUERYNAME, QUERYSTRING FROM VLQUERYDEFINITIONS WHERE PROJECTID = ?"),
                                                     {project->key()});
    // Without this lower limit an empty result would let the loop pass with nothing checked.
    ASSERT_GE(rows.rowCount(), 7);
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        const QString text = rows.at(i, 1).toString();
        SCOPED_TRACE(rows.at(i, 0).toString().toStdString() + ": " + text.toStdString());
        const Checked c = check("Validate2", 2, text);
        ASSERT_EQ(c.code, 0) << c.error.toStdString();
        // Stored texts must already be in the engine's own spelling: a difference in spacing or
        // order fails here even if the query is valid.
        EXPECT_EQ(queryString(c.queryDef, 2), text);
        QString fetched = text;
        com::Variant d, k;
        EXPECT_TRUE(project->queryFetch(1, 2, fetched, d, k).isArray());
    }
    // Their views' property strings are our writer's texts.
    const ResultSet views = sample.mainDatabase().run(QStringLiteral("SELECT PROPERTIES FROM VLVIEWS WHERE PROJECTID = ?"), {project->key()});
    for (qsizetype i = 0; i < views.rowCount(); ++i) {
        const QString properties = views.at(i, 0).toString();
        const std::optional<PropertySettings> settings = parsePropertyString(properties);
        // A text that cannot be read ends the test here, since the next line dereferences the
        // settings.
        ASSERT_TRUE(settings) << properties.toStdString();
        EXPECT_EQ(writePropertyString(*settings), properties);
    }
}

INSTANTIATE_TEST_SUITE_P(, QueryEngineTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
