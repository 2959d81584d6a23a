// The error class as the deliverables' members use it: stored, assembled from resource texts,
// raised with a trace of the procedures it passed.
#include "testing/testmodule.h"

#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "vb/errobject.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using testing::Error;
using testing::TestModule;
using testing::raised;

constexpr int32_t kBase = com::kObjectErrorBase;

class ErrorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing::registerComponents(); }
    void SetUp() override {
        vb::err().clear();
        TestModule::switches = {};
    }
    static QString text(int32_t id) { return resourceText(TestModule::resource(), id); }
};

TEST_F(ErrorTest, StoreCopiesTheCurrentErrorWithTheBaseAndAnEmptyCurrentErrorLeavesItEmpty) {
    Error never;
    never.raise(QStringLiteral("PlexorIntegration.Tool.Unload"));  // nothing held: nothing raised
    EXPECT_FALSE(never.isErrorLoaded());

    Error empty;
    empty.store(true);
    EXPECT_FALSE(empty.isErrorLoaded());
    EXPECT_EQ(empty.number(), 0);
    EXPECT_EQ(empty.baseNumber(), 0);

    vb::err().setFrom(com::Error(com::kErrObjectNotSet, QStringLiteral("Origin"), QString(), QStringLiteral("x.hlp"), 7));
    Error stored;
    stored.store(false);
    EXPECT_EQ(stored.number(), kBase | 91);
    EXPECT_EQ(stored.baseNumber(), 91);
    EXPECT_EQ(stored.source(), QStringLiteral("Origin"));
    EXPECT_EQ(stored.helpContext(), QStringLiteral("7"));
    EXPECT_EQ(vb::err().number(), 91);  // kept
    stored.store(true);
    EXPECT_EQ(vb::err().number(), 0);

    const com::Error again = raised([&] { stored.raise(); });
    EXPECT_EQ(again.number(), kBase | 91);
    EXPECT_EQ(again.helpFile(), QStringLiteral("x.hlp"));
    EXPECT_EQ(again.helpContext(), 7);
}

TEST_F(ErrorTest, TheTwoSwitchesShapeTheTraceLine) {
    struct Case {
        bool topDown;
        bool on;
        QString expected;
    };
    const Case cases[] = {
        {true, true, QStringLiteral("B\r\n (to) A")},
        {true, false, QStringLiteral("B")},
        {false, true, QStringLiteral("A\r\n (from) B")},
        {false, false, QStringLiteral("A")},
    };
    for (const Case& c : cases) {
        TestModule::switches = {c.topDown, c.on};
        vb::err().setFrom(com::Error(5, QStringLiteral("A"), QStringLiteral("failed")));
        Error error;
        error.store(true);
        EXPECT_EQ(raised([&] { error.raise(QStringLiteral("B")); }).source(), c.expected) << c.topDown << c.on;
        Error unnamed;
        vb::err().setFrom(com::Error(5, QStringLiteral("A"), QStringLiteral("failed")));
        unnamed.store(true);
        EXPECT_EQ(raised([&] { unnamed.raise(); }).source(), QStringLiteral("A"));  // no name, no line
    }
}

// A member of an automation object that passes what the next one raises, as the engine's
// members do, so that the source grows by one line per call.
class Stage final : public com::AutomationObject<Stage> {
public:
    Stage(QString name, com::Ptr<Stage> next) : m_name(std::move(name)), m_next(std::move(next)) {}
    void run() {
        guarded<TestModule>(m_name, [&] {
            if (m_next)
                com::callMethod(*m_next, u"Run");
            else
                raiseOwn<TestModule>(m_name, 22009);
        });
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<Stage>().method("Run", &Stage::run);
        return table;
    }

private:
    QString m_name;
    com::Ptr<Stage> m_next;
};

TEST_F(ErrorTest, ASourceGrowsByOneLinePerCallFromTheOriginOutwards) {
    const auto origin = com::makeObject<Stage>(QStringLiteral("PlexorLinkStorage.DVLinkStorage.CreateLink"), nullptr);
    const auto inner = com::makeObject<Stage>(QStringLiteral("PlexorIntegration.Tool.RecordAssociate"), origin);
    const auto outer = com::makeObject<Stage>(QStringLiteral("PlexorIntegration.Tool.Associate"), inner);
    const com::Error error = raised([&] { com::callMethod(*outer, u"Run"); });
    EXPECT_EQ(error.number(), kBase | 22009);
    EXPECT_EQ(error.description(), text(22009));
    EXPECT_EQ(error.source(), QStringLiteral("PlexorLinkStorage.DVLinkStorage.CreateLink\r\n (from) PlexorLinkStorage.DVLinkStorage.CreateLink"
                                             "\r\n (from) PlexorIntegration.Tool.RecordAssociate\r\n (from) PlexorIntegration.Tool.Associate"));
}

TEST_F(ErrorTest, AssembleBuildsTheDescriptionByTypeAndLookup) {
    const com::Ptr<com::Dispatchable> resource = TestModule::resource();
    // The texts the descriptions below are built from, as the catalogue words them.
    EXPECT_EQ(text(22001), QStringLiteral("An error occurred in the change-request integration."));
    EXPECT_EQ(text(22002), QStringLiteral("No further information is available."));
    EXPECT_EQ(text(22003), QStringLiteral("The integration tool has been unloaded."));
    EXPECT_EQ(text(22009), QStringLiteral("The integration tool has no implementation."));
    struct Case {
        int32_t type;
        QString info;
        bool lookup;
        QString expected;
    };
    const Case cases[] = {
        {1, QStringLiteral("22003"), true, text(22009) + QStringLiteral("\r\n") + text(22003)},
        {1, QStringLiteral("no link"), true, text(22009) + QStringLiteral("\r\nno link")},
        {1, QString(), true, text(22009)},
        {2, QStringLiteral("1"), true, text(22001) + QStringLiteral("\r\n") + QString(QChar(char16_t(22009)))},
        {2, QStringLiteral("no link"), true, text(22001) + QStringLiteral("\r\nno link")},
        {7, QStringLiteral("ignored"), true, text(22001) + QStringLiteral("\r\n") + text(22002)},
        {1, QStringLiteral("field too long"), false, QStringLiteral("\r\nfield too long")},
    };
    for (const Case& c : cases) {
        Error error;
        error.assemble(resource, QStringLiteral("PlexorIntegration.Tool.CheckIDs"), c.type, 22009, c.info,
                       QStringLiteral("help.chm"), QStringLiteral("12"), c.lookup);
        EXPECT_EQ(error.description(), c.expected) << c.type << " " << c.info.toStdString();
        EXPECT_EQ(error.number(), kBase | 22009);
        EXPECT_EQ(error.baseNumber(), 22009);
        EXPECT_EQ(error.source(), QStringLiteral("PlexorIntegration.Tool.CheckIDs"));
        EXPECT_EQ(error.helpFile(), QStringLiteral("help.chm"));
    }
    Error unknownId;  // a failing lookup reaches the caller
    com::ProbingScope probing(QStringLiteral("99999"), com::ProbingScope::Excused::AnyMistake);
    EXPECT_NE(raised([&] { unknownId.assemble(resource, QString(), 1, 99999, QString(), QString(), QString(), true); }).number(), 0);
    EXPECT_EQ(probing.excused(), 1);
}

TEST_F(ErrorTest, AppendAddsALineOnlyToAHeldErrorAndNeverFails) {
    const com::Ptr<com::Dispatchable> resource = TestModule::resource();
    Error empty;
    empty.append(QStringLiteral("line"), nullptr);
    EXPECT_EQ(empty.description(), QString());

    Error error;
    error.assemble(resource, QStringLiteral("S"), 1, 22009, QString(), QString(), QString(), true);
    com::ProbingScope probing(QStringLiteral("99999"), com::ProbingScope::Excused::AnyMistake);
    error.append(QStringLiteral("plain"), nullptr)
        .append(QStringLiteral("22003"), resource)
        .append(QStringLiteral("not a number"), resource)
        .append(QStringLiteral("99999"), resource);  // an unknown id: ignored
    EXPECT_EQ(probing.excused(), 1);
    EXPECT_EQ(error.description(), text(22009) + QStringLiteral("\r\nplain\r\n") + text(22003));
    EXPECT_EQ(vb::err().number(), 0);
}

TEST_F(ErrorTest, GenerateAndRaiseDirect) {
    Error error;
    error.assemble(TestModule::resource(), QStringLiteral("S"), 1, 22009, QString(), QString(), QString(), true);
    EXPECT_NO_THROW(error.generate());
    EXPECT_EQ(vb::err().number(), 0);

    vb::err().setFrom(com::Error(13, QStringLiteral("Conversion"), QStringLiteral("mismatch")));
    const com::Error direct = raised([] { Error().raiseDirect(); });
    EXPECT_EQ(direct.number(), kBase | 13);
    EXPECT_EQ(direct.source(), QStringLiteral("Conversion"));
    vb::err().clear();
    EXPECT_NO_THROW(Error().raiseDirect());  // nothing current, nothing held
}

TEST_F(ErrorTest, EachObjectTakesTheNextSerialNumberWhenTheModuleCountsThem) {
    const int32_t first = Error().instanceNumber();
    EXPECT_EQ(Error().instanceNumber(), first + 1);
}

}  // namespace
}  // namespace common
