// Action events of the application: raised after committed structure changes (new requirement
// types and attributes), to every advised sink, only while EventRaiseEnabled is True.
#include "repository/model/application.h"

#include "com/error.h"
#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/testing/samplemodel.h"

#include <gmock/gmock.h>

#include <functional>

namespace repository {
namespace {

using testing::errorOf;

// A subscriber of Action: records the codes it gets, may fail or call back into the model.
class ActionSink final : public com::AutomationObject<ActionSink> {
public:
    // Records the call before anything else happens, so a call that goes on to throw is counted
    // too.
    void action(int32_t code, int32_t, const QString&, const com::Variant& object, int32_t key, int32_t) {
        codes.push_back(code);
        // The key is kept only when the argument carries a real object; -1 marks an event without
        // one.
        subjects.push_back(object.isObject() && object.toObject() ? key : -1);
        // The callback runs before the failure, so one event can exercise both.
        if (during)
            during();
        if (fail)
            throw com::Error(com::kErrInvalidProcedureCall);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ActionSink>().method("Action", &ActionSink::action);
        return table;
    }
    std::vector<int32_t> codes;
    std::vector<int32_t> subjects;
    bool fail = false;
    std::function<void()> during;
};

// Runs against the database engine given as the test parameter. The members depend on their order
// of declaration: the sample model opens the project, and the project supplies the application.
class ActionsTest : public ::testing::TestWithParam<Engine> {
protected:
    // Reads the main database by SQL, past the model's objects, to check what was really stored.
    int32_t count(const char* sql) { return sample.mainDatabase().scalar(QString::fromLatin1(sql)).toInt(); }

    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
    com::Ptr<Application> application = project->application();
    com::Ptr<ActionSink> first = com::makeObject<ActionSink>();
    com::Ptr<ActionSink> second = com::makeObject<ActionSink>();
};

// Follows two subscribers through four additions: both are told of the first two, one of the third
// and neither of the fourth.
TEST_P(ActionsTest, StructureChangesReachEverySubscriberOncePerCommit) {
    application->advise(first);
    // The cookie identifies this subscription when it is ended later.
    const int32_t cookie = application->advise(second);
    application->setEventRaiseEnabled(true);

    const com::Ptr<ReqType> type = project->reqTypes()->add(QStringLiteral("Risk"), QStringLiteral("RSK"), 2, 1, 1,
                                                             QStringLiteral("Risks"), QString(), false);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->reqPrefix(), QStringLiteral("RSK"));
    const com::Ptr<Attr> attr = type->attrs()->add(QStringLiteral("Severity"), com::Variant(true), false, 1, QString(), false);
    ASSERT_TRUE(attr);
    EXPECT_EQ(attr->label(), QStringLiteral("Severity"));
    // One code 8 for the new type and one for the new attribute, with nothing raised in between.
    EXPECT_THAT(first->codes, ::testing::ElementsAre(8, 8));
    EXPECT_THAT(second->codes, ::testing::ElementsAre(8, 8));
    // The key that comes with the event is the project's, not that of the added type or attribute.
    EXPECT_THAT(first->subjects, ::testing::Each(project->key()));

    // Stored: a new project object sees both, and plain SQL does too.
    const com::Ptr<Project> other = sample.open();
    ASSERT_TRUE(other->reqType(QStringLiteral("RSK"), 4));
    // The attribute was added as "Severity" and is found as "severity", so labels are looked up
    // regardless of case.
    EXPECT_TRUE(other->reqType(QStringLiteral("RSK"), 4)->attr(QStringLiteral("severity"), 4));
    EXPECT_EQ(count("SELECT COUNT(*) FROM VLREQUIREMENTTYPES WHERE REQUIREMENTPREFIX = 'RSK'"), 1);

    // An unadvised sink gets no more; disabled, nobody does.
    application->unadvise(cookie);
    // The first sink goes from two codes to three, while the second stays at two.
    type->attrs()->add(QStringLiteral("Owner"), com::Variant(int32_t(-1)), true, 1, QString(), false);
    EXPECT_EQ(first->codes.size(), 3u);
    EXPECT_EQ(second->codes.size(), 2u);
    application->setEventRaiseEnabled(false);
    // Switching the events off silences only the notice; the attribute is still added, which the
    // count of 3 at the end confirms.
    type->attrs()->add(QStringLiteral("Cost"), com::Variant(int32_t(-1)), false, 2, QString(), false);
    EXPECT_EQ(first->codes.size(), 3u);
    EXPECT_EQ(type->attrs()->count(), 3);  // the collection reads what it added
}

// The first sink both reads the model during the event and then throws; the addition must still
// succeed and the second sink must still be told.
TEST_P(ActionsTest, AHandlerMayCallTheModelAndItsFailureIsDropped) {
    application->advise(first);
    application->advise(second);
    application->setEventRaiseEnabled(true);
    int typesSeen = 0;
    first->fail = true;
    // Counts the types from inside the handler, where the new one must already be visible.
    first->during = [&] { typesSeen = project->reqTypes()->count(); };
    const int before = project->reqTypes()->count();
    EXPECT_TRUE(project->reqTypes()->add(QStringLiteral("Hazard"), QStringLiteral("HAZ"), {}, {}, {}, {}, {}, {}));
    EXPECT_EQ(typesSeen, before + 1);  // synchronous, after the commit
    EXPECT_THAT(second->codes, ::testing::ElementsAre(8));

    // PublishAction by name raises what it is given.
    com::callMethod(*application, "PublishAction", int32_t(3), int32_t(1), QStringLiteral("x"), com::Variant(), int32_t(7), int32_t(0));
    // The 3 comes after the earlier 8 although the first sink, still set to fail, throws for this
    // event as well.
    EXPECT_THAT(second->codes, ::testing::ElementsAre(8, 3));
}

TEST_P(ActionsTest, ARepeatedNameOrLabelStoresNothingAndRaisesNoAction) {
    application->advise(first);
    application->setEventRaiseEnabled(true);
    // The repeats below are made from a type that the sample model already has, and it must own at
    // least one attribute to supply a label.
    const com::Ptr<ReqType> existing = project->reqType(int32_t(3), 3);
    ASSERT_TRUE(existing);
    const com::Ptr<Attrs> attrs = existing->attrs();
    ASSERT_GT(attrs->count(), 0);
    const QString label = attrs->item(int32_t(1), 3)->label();
    // The row counts before the attempts are the yardstick for showing that no refused addition
    // left a row behind.
    const int types = count("SELECT COUNT(*) FROM VLREQUIREMENTTYPES");
    const int fields = count("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDS");

    // A refused addition: its description for the failure message, the call to make and the error
    // number expected from it.
    struct Case {
        const char* what;
        std::function<void()> add;
        int32_t error;
    };
    // The label is repeated in upper case and the prefix in lower case, so the comparison has to
    // ignore case. A label of one blank counts as empty and raises an invalid call rather than a
    // duplicate.
    const Case cases[] = {
        {"label again, other case", [&] { attrs->add(label.toUpper(), com::Variant(true), false, 1, QString(), false); }, modelerr::AlreadyExists},
        {"type name again", [&] { project->reqTypes()->add(existing->name(), QStringLiteral("NEWP"), {}, {}, {}, {}, {}, {}); }, modelerr::AlreadyExists},
        {"prefix again", [&] { project->reqTypes()->add(QStringLiteral("Other"), existing->reqPrefix().toLower(), {}, {}, {}, {}, {}, {}); }, modelerr::AlreadyExists},
        {"empty label", [&] { attrs->add(QStringLiteral(" "), com::Variant(true), false, 1, QString(), false); }, com::kErrInvalidProcedureCall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorOf(c.add), c.error) << c.what;
    // All four refusals have run by now; a single event or an additional row from any of them
    // would fail here.
    EXPECT_TRUE(first->codes.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM VLREQUIREMENTTYPES"), types);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDS"), fields);

    // A read-only session may not change the structure.
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    // The project was opened with flags 4; the name and prefix are new, so the refusal comes from
    // the session and not from a duplicate.
    EXPECT_EQ(errorOf([&] { readOnly->reqTypes()->add(QStringLiteral("Goal"), QStringLiteral("GOL"), {}, {}, {}, {}, {}, {}); }),
              modelerr::WriteRefused);
}

// Each test runs once for SQLite and once for PostgreSQL, with the engine's label in the test
// name.
INSTANTIATE_TEST_SUITE_P(, ActionsTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
