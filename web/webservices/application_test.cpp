// The web session on the sample pair: the repository application it is given, the main project with its
// related projects, closing, queries and the identity values.
#include "vlwebservices/typelib.h"

#include "shared/testing/components.h"

#include "repository/database/database.h"
#include "repository/model/testing/samplemodel.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/latebound.h"
#include "com/safearray.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using repository::Engine;

// Returns the error that the call throws, or one with number 0 when it throws nothing, so a
// missing failure shows up as a wrong number in the caller's expectation. Exceptions of other
// types pass through.
com::Error errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const com::Error& e) {
        return e;
    }
    return com::Error(0);
}

// Runs each test once per database engine, on a fresh sample and a new session created by its
// registered name. SetUp leaves the session without a repository application, so a test that needs
// one calls setRepository() first.
class WebSessionTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override {
        // The second registerComponents() call is evaluated only when the assertion fails, to list
        // the names in the message.
        ASSERT_TRUE(web::testing::registerComponents().isEmpty()) << web::testing::registerComponents().join(", ").toStdString();
        session = com::LateBound(com::createObject(u"VlWebServices.Application"));
    }

    void setRepository() {
        // The pointer sits in a named variant because setYLX takes its argument by reference.
        com::Variant ylx{com::Ptr<com::Dispatchable>(sample.application())};
        session.call("setYLX", com::Variant::byRef(ylx));
    }

    // ProjectOpen of the main project as admin; `errors` gets sExtProjOpenErrs, which is a text, never a
    // null one (the Java peer reads a null text as null).
    com::LateBound open(int32_t relatedOption, QString* errors = nullptr) {
        // The starting text makes an unwritten output visible: a test that expects "" would get
        // "untouched" instead.
        com::Variant related(QStringLiteral("untouched"));
        const com::LateBound project = com::LateBound::of(session.call("ProjectOpen", sample.mainPath(), QStringLiteral("webhost"), 1,
                                                                       QStringLiteral("admin"), QString(), 0, relatedOption,
                                                                       com::Variant::byRef(related)));
        EXPECT_EQ(related.type(), com::VarType::String);
        EXPECT_FALSE(related.isNullString());
        if (errors)
            *errors = related.toString();
        return project;
    }

    // ProjectClose's result; `errors` gets sErrInfo, a text that is never a null one.
    bool close(QString* errors = nullptr) {
        // As in open(), the starting text shows whether ProjectClose really wrote its output, also
        // when it has nothing to report.
        com::Variant info(QStringLiteral("stale"));
        const bool closed = session.call("ProjectClose", com::Variant::byRef(info)).toBool();
        EXPECT_EQ(info.type(), com::VarType::String);
        EXPECT_FALSE(info.isNullString());
        if (errors)
            *errors = info.toString();
        return closed;
    }

    // Asks the repository application directly instead of the session, so the tests see the real
    // state and not what the session believes.
    bool partnerOpen() const { return bool(sample.application()->findOpenProject(sample.partner().project.guid)); }

    // Sets the flag on every external project row of the main project, so rows added by
    // addMissingRelated() before this call would change too.
    void setPartnerAutoConnect(bool on) {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTEXTERNALPROJECTS SET CONNECTATOPEN = ? WHERE PROJECTID = ?"),
                                  {on ? 1 : 0, sample.main().project.projectKey});
    }

    // A related project of the main project whose file is missing; the description its open fails with.
    QString addMissingRelated(int32_t offset) {
        // The key is placed well above the partner's: offset 1 gives externalProjectKey + 1001.
        // Offsets must differ within a test and stay a single digit, because the digit completes
        // the last group of the GUID below, as in 000000001001.
        const int32_t key = sample.main().externalProjectKey + 1000 + offset;
        const QString name = QStringLiteral("Missing%1").arg(offset);
        auto& db = sample.mainDatabase();
        db.run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, ?, ?, ?, ?, ?)"),
               {key, name, QStringLiteral("MS%1").arg(offset), QStringLiteral("{00000000-0000-4000-8000-00000000100%1}").arg(offset),
                sample.folder(), name});
        db.run(QStringLiteral("INSERT INTO VLPROJECTEXTERNALPROJECTS (PROJECTID, EXTERNALPROJECTID, CONNECTATOPEN) VALUES (?, ?, 1)"),
               {sample.main().project.projectKey, key});
        // Opening the same file directly through the repository yields the description that the
        // session is expected to report later, so no message text is fixed in the tests.
        const com::Error e = errorOf([&] {
            sample.application()->openProject(sample.folder() + "/" + name + ".vls", 1, QStringLiteral("admin"), QString(), 0, 2);
        });
        // errorOf() gives 0 for an open that succeeds, so this also proves that the file is really
        // missing.
        EXPECT_LT(e.number(), 0);
        return e.description();
    }

    // Declared before the session, so it is destroyed after it: the session lets go of the
    // repository application while the sample still exists.
    repository::testing::SampleModel sample{GetParam()};
    com::LateBound session;
};

TEST_P(WebSessionTest, WithoutRepositoryApplicationEveryMemberFailsWith10013) {
    const QString text = QStringLiteral("The web session has no repository application.");
    com::Variant guid(sample.main().project.guid);
    com::Variant errorInfo{QString()}, results, queryDef;
    // Three ways into the session that all end in getYLX. In open(3) the call throws before the
    // helper reaches its own expectations about the output text.
    const std::vector<std::function<void()>> calls = {
        [&] { session.call("getYLX"); },
        [&] { open(3); },
        [&] {
            session.get("QueryFetch", 1, 2, com::Variant::byRef(guid), QString(), com::Variant::byRef(errorInfo),
                        com::Variant::byRef(results), com::Variant::byRef(queryDef), false);
        },
    };
    for (const auto& call : calls) {
        const com::Error e = errorOf(call);
        // 0x80040000 is -2147221504 as a signed number; adding 10013 gives -2147211491.
        EXPECT_EQ(e.number(), -2147211491);
        EXPECT_EQ(e.source(), "VlWebServices.Application.getYLX");
        EXPECT_EQ(e.description(), text);
    }
    com::Variant info;
    // ProjectClose is the exception: it does not throw but returns false and hands the same text
    // back through its argument.
    EXPECT_FALSE(session.call("ProjectClose", com::Variant::byRef(info)).toBool());
    EXPECT_EQ(info.toString(), text);
}

TEST_P(WebSessionTest, OnlyARepositoryApplicationIsTaken) {
    // A valid automation object of the wrong kind, so the refusal comes from the interface check
    // and not from a null or a non-object.
    com::Variant notAnApplication{com::createObject(u"VlWebServices.Catalog")};
    EXPECT_EQ(errorOf([&] { session.call("setYLX", com::Variant::byRef(notAnApplication)); }).number(), com::kErrTypeMismatch);
    EXPECT_EQ(errorOf([&] { session.call("getYLX"); }).number(), com::objectError(vlwebservices::kResNoApplication));

    setRepository();
    // A refused object must leave the earlier application in place, which the identity comparison
    // on the next line proves.
    EXPECT_EQ(errorOf([&] { session.call("setYLX", com::Variant::byRef(notAnApplication)); }).number(), com::kErrTypeMismatch);
    EXPECT_TRUE(session.call("getYLX").toObject() == com::Ptr<com::Dispatchable>(sample.application()));
    // An object variant holding a null pointer is accepted and clears the session, so getYLX fails
    // again as it did at the start.
    com::Variant nothing{com::Ptr<com::Dispatchable>()};
    session.call("setYLX", com::Variant::byRef(nothing));
    EXPECT_EQ(errorOf([&] { session.call("getYLX"); }).number(), com::objectError(vlwebservices::kResNoApplication));
}

TEST_P(WebSessionTest, RelatedProjectsByOption) {
    // Option 1 opens the partner whatever its auto-connect flag says, 2 never does, and 3 follows
    // the flag. An unlisted option such as 7 opens nothing, even with the flag on.
    const struct { int32_t option; bool autoConnect; bool partnerOpened; } cases[] = {
        {1, true, true}, {1, false, true}, {2, true, false}, {3, true, true}, {3, false, false}, {7, true, false},
    };
    setRepository();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "option " << c.option << ", auto-connect " << c.autoConnect);
        setPartnerAutoConnect(c.autoConnect);
        QString errors;
        const com::LateBound project = open(c.option, &errors);
        ASSERT_TRUE(project);
        EXPECT_EQ(project.get("GUID").toString(), sample.main().project.guid);
        EXPECT_EQ(partnerOpen(), c.partnerOpened);
        EXPECT_EQ(errors, "");
        QString closeErrors;
        // Closing in each round gives the next case a start with nothing open; the partner must go
        // along with the main project.
        EXPECT_TRUE(close(&closeErrors));
        EXPECT_EQ(closeErrors, "");
        EXPECT_FALSE(partnerOpen());
    }
}

TEST_P(WebSessionTest, AnOpenRelatedProjectIsClosedAndOpenedAgain) {
    setRepository();
    // The partner is opened outside the session. Keeping this pointer also keeps the old object
    // alive, so a new project cannot reuse its address and the later comparison is reliable.
    const com::Ptr<repository::Project> before = sample.openPartner();
    ASSERT_TRUE(before);
    const com::LateBound project = open(3);
    EXPECT_FALSE(before->isProjectOpen());
    // The partner is open under the same GUID but as another object, which shows a real close and
    // reopen instead of reuse of the open project.
    const com::Ptr<repository::Project> after = sample.application()->findOpenProject(sample.partner().project.guid);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after == before);
    // The main project's own context must report the partner as open too, not just the
    // repository's list of open projects.
    EXPECT_TRUE(com::LateBound(project.object("RelatedProjectContexts").object("Item", 1, 2)).get("IsOpen").toBool());
}

TEST_P(WebSessionTest, FailedRelatedOpensAreListedAndTheMainProjectReturned) {
    const QString first = addMissingRelated(1);
    const QString second = addMissingRelated(2);
    setRepository();
    QString errors;
    const com::LateBound project = open(1, &errors);
    ASSERT_TRUE(project);
    // Each failure ends in "<BR>" and a line break stands only between entries, so two failures
    // give one "\r\n" and none at the end.
    EXPECT_EQ(errors, first + "<BR>" + "\r\n" + second + "<BR>");
    EXPECT_TRUE(partnerOpen());
}

// Faults while reading the data around a related project must not stop the loop over the others.
// An unreadable GUID of the project changes nothing in the result, while an unreadable context
// drops just that one project, without an entry in the errors.
TEST_P(WebSessionTest, AnUnreadableGuidOrContextLeavesTheOtherRelatedProjectsOpened) {
    const QString first = addMissingRelated(1);
    const QString second = addMissingRelated(2);
    setRepository();
    repository::FaultSwitches& faults = sample.application()->faults();
    const int32_t unreadable = com::objectError(0x4E3);
    const struct { const char* what; std::function<void()> refuse; QString errors; } cases[] = {
        // The partner's context comes first, the missing projects' after it.
        {"the project's GUID", [&] { faults.refuseGuidReads(unreadable); }, first + "<BR>\r\n" + second + "<BR>"},
        {"the first missing project's context", [&] { faults.refuseRelatedContextReads(2, unreadable); }, second + "<BR>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.refuse();
        QString errors;
        ASSERT_TRUE(open(1, &errors));
        EXPECT_EQ(errors, c.errors);
        EXPECT_TRUE(partnerOpen());
        // Both faults are lifted whichever one was set, so that close() and the next case work
        // with readable data.
        faults.allowGuidReads();
        faults.allowRelatedContextReads();
        EXPECT_TRUE(close());
    }
}

TEST_P(WebSessionTest, MainProjectOpenFailureKeepsNumberAndDescription) {
    setRepository();
    const QString missing = sample.folder() + "/Nowhere.vls";
    // The same open made directly on the repository gives the number and description to compare
    // with; only the source is replaced, by "ProjectOpen".
    const com::Error expected = errorOf([&] { sample.application()->openProject(missing, 1, QStringLiteral("admin"), QString(), 0, 2); });
    com::Variant related;
    const com::Error e = errorOf([&] {
        session.call("ProjectOpen", missing, QString(), 1, QStringLiteral("admin"), QString(), 0, 3, com::Variant::byRef(related));
    });
    EXPECT_EQ(e.number(), expected.number());
    EXPECT_EQ(e.source(), "ProjectOpen");
    EXPECT_EQ(e.description(), expected.description());
}

TEST_P(WebSessionTest, ProjectCloseReportsEachFailureOnce) {
    setRepository();
    QString errors;
    // With nothing opened yet, closing counts as success and still writes an empty text.
    EXPECT_TRUE(close(&errors));
    EXPECT_EQ(errors, "");

    const com::LateBound project = open(3);
    ASSERT_TRUE(partnerOpen());
    const com::Ptr<repository::Project> main = sample.application()->findOpenProject(sample.main().project.guid);
    // Only the main project refuses to close. The result is false with its message once, yet the
    // partner is closed all the same, so one failure does not stop the rest.
    main->faults().refuseCloses(com::objectError(0x4E2), QStringLiteral("The project is busy."));
    EXPECT_FALSE(close(&errors));
    EXPECT_EQ(errors, "The project is busy.");
    EXPECT_FALSE(partnerOpen());
    EXPECT_TRUE(main->isProjectOpen());
    // Lifts the refusal so that the main project, still open here, can be closed afterwards.
    main->faults().allowCloses();
}

TEST_P(WebSessionTest, QueriesOfAnOpenProject) {
    setRepository();
    const com::LateBound project = open(2);
    auto& db = sample.mainDatabase();
    const int32_t sr = sample.main().requirementTypes.value(QStringLiteral("FEAT"));
    // Guards the expected key lists below: if the sample data changes, the test stops here with a
    // clear reason instead of failing on a query result.
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ? AND ID IN (12, 15, 20)"), {sr}).toInt(), 3)
        << "the sample's features include the keys 12, 15 and 20";

    // The first arg() fills both %1 places with the type key and the second fills %2. With a type
    // key of 7 and the condition "-1 = 15" the query reads "ReqType.Key(7) 7.Criteria(-1 = 15)".
    const auto keys = [&](const QString& guid, const QString& condition) {
        com::Variant projectGuid(guid);
        com::Variant error{QString()};
        return session.call("getQueryFetchReqKeys", 1, 2, com::Variant::byRef(projectGuid),
                            QStringLiteral("ReqType.Key(%1) %1.Criteria(%2)").arg(sr).arg(condition), com::Variant::byRef(error), false)
            .toString();
    };
    EXPECT_EQ(keys(sample.main().project.guid, "-1 = 12 OR -1 = 15 OR -1 = 20"), "12,15,20");
    EXPECT_EQ(keys(sample.main().project.guid, "-1 = 15"), "15");
    // A valid query without matches gives an empty text, unlike the text below that does not
    // parse, which raises an error.
    EXPECT_EQ(keys(sample.main().project.guid, "-1 = 999999"), "");
    // A fetch that leaves no array (the text does not parse): the array access fails.
    EXPECT_EQ(errorOf([&] { keys(sample.main().project.guid, "-20 = \"open"); }).number(), com::kErrTypeMismatch);

    // An unknown GUID: 0, the results untouched.
    com::Variant guid(QStringLiteral("{00000000-0000-4000-8000-0000000000AA}"));
    com::Variant error{QString()}, results(QStringLiteral("untouched")), queryDef;
    EXPECT_EQ(session.get("QueryFetch", 1, 2, com::Variant::byRef(guid), QStringLiteral("ReqType.Key(%1)").arg(sr),
                          com::Variant::byRef(error), com::Variant::byRef(results), com::Variant::byRef(queryDef), false).toLong(), 0);
    // The starting text is still there, so a query on an unknown project returns before it writes
    // any results.
    EXPECT_EQ(results.toString(), "untouched");

    // The engine's own count and its query definition handed back.
    guid = sample.main().project.guid;
    const int32_t count = session.get("QueryFetch", 1, 2, com::Variant::byRef(guid), QStringLiteral("ReqType.Key(%1)").arg(sr),
                                      com::Variant::byRef(error), com::Variant::byRef(results), com::Variant::byRef(queryDef), false).toLong();
    EXPECT_EQ(count, db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = ?"), {sr}).toInt());
    // Rows run along the second dimension from 0, so a count of 3 goes with an upper bound of 2.
    EXPECT_EQ(results.toArray().upperBound(2), count - 1);
    EXPECT_TRUE(queryDef.toObject());
    com::Variant built;
    // QueryBuild only prepares the definition: it returns 0 on success and hands the object back
    // in its last argument.
    EXPECT_EQ(session.get("QueryBuild", 1, 2, com::Variant::byRef(guid), QStringLiteral("ReqType.Key(%1)").arg(sr),
                          com::Variant::byRef(error), com::Variant::byRef(built)).toLong(), 0);
    EXPECT_TRUE(built.toObject());
    // A text that does not parse: the engine's negative error leaves 0 and no text of ours.
    error = QString();
    EXPECT_EQ(session.get("QueryFetch", 1, 2, com::Variant::byRef(guid), QStringLiteral("ReqType.Key(%1) %1.Criteria(-20 = \"open)").arg(sr),
                          com::Variant::byRef(error), com::Variant::byRef(results), com::Variant::byRef(queryDef), false).toLong(), 0);
}

TEST_P(WebSessionTest, IdentityAndProductVersion) {
    EXPECT_EQ(session.get("ClassName").toString(), "VlWebServices.Application");
    EXPECT_EQ(session.get("ClassDescription").toString(), "VlWebServices.Application");
    EXPECT_EQ(session.get("ClassID").toLong(), 451);
    EXPECT_EQ(session.get("ClassFilename").toString(), "VlWebServices.DLL");
    // The expected path ends in a slash, which absoluteFilePath() does not add for the folder.
    EXPECT_EQ(session.get("ClassPath").toString(), QFileInfo(VL_WEBSERVICES_FOLDER).absoluteFilePath() + "/");
    EXPECT_EQ(session.get("ClassVersion").toString(), "4.0.0");
    EXPECT_GT(session.get("ClassUnixTimestamp").toDouble(), 3.9e9);

    const com::LateBound info(com::createObject(u"KordanPkgInfoCom.PkgVersion"));
    info.call("ForProduct", QStringLiteral("com.kordan.sefton.veltra"));
    // The version is compared with what the component itself answers, so the test holds for
    // whichever version is installed.
    EXPECT_EQ(session.call("getVeltraVersion", QString()).toString(), info.call("GetVersion").toString());
    // Only checks that the member can be called by name; an unknown name or a refused argument
    // would throw and fail the test.
    session.call("setDebugFlag", true);
}

// The prefix is left empty and the lambda names the engine, so test names end in "/SQLite" or
// "/PostgreSQL" instead of an index. A further engine needs its own name here, since names must be
// unique.
INSTANTIATE_TEST_SUITE_P(, WebSessionTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

}  // namespace
