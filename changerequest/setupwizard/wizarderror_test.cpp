// The wizard's error class: its texts come from the wizard's resources (generic 10000 and
// 10001), a raise under a procedure name replaces the source, and an error a member detects
// itself carries its resource text under the member's name.
#include "wizarderror.h"
#include "wizardmodule.h"

#include "testing/testmodule.h"
#include "vb/errobject.h"

#include <gtest/gtest.h>

namespace setupwizard {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

class WizardError : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        qunsetenv("VL_RESOURCE_ECHO");
        common::testing::registerComponents();
    }
    // The error object is shared by the tests; a number left in it could spoil the check for 0 in
    // a later one.
    void TearDown() override { vb::err().clear(); }
};

// With lookup, type 1 takes the text of its number, and an info of digits such as "10014" is
// itself looked up and put on a second line. Type 3 takes the generic pair instead. Without lookup
// there is no message text, so the info follows a bare line break, or the description is empty
// when there is no info.
TEST_F(WizardError, AssembleTakesTheWizardsTexts) {
    const struct {
        int32_t type;
        int32_t number;
        QString info;
        bool lookup;
        QString description;
    } cases[] = {
        {1, 10010, QString(), true, text(10010)},
        {1, 10013, QStringLiteral("10014"), true, text(10013) + kCrLf + text(10014)},
        {3, 5, QString(), true, text(10000) + kCrLf + text(10001)},
        {1, 10010, QStringLiteral("details"), false, kCrLf + QStringLiteral("details")},
        {1, 10010, QString(), false, QString()},
    };
    for (const auto& c : cases) {
        Error error;
        error.assemble(QStringLiteral("Source"), c.type, c.number, c.info, QString(), QString(), c.lookup);
        // The number is kept in the low bits: 10010 is 0x271A and becomes 0x8004271A, negative as
        // an int32_t.
        EXPECT_EQ(error.number(), c.number | int32_t(0x80040000)) << c.number;
        EXPECT_EQ(error.description(), c.description) << c.type << ' ' << c.number;
        EXPECT_EQ(error.source(), QStringLiteral("Source"));
    }
    // The expected texts come from the same lookup, so empty or equal texts would let the cases
    // above pass without proving anything.
    EXPECT_FALSE(text(10000).isEmpty());
    EXPECT_NE(text(10000), text(10001));
}

TEST_F(WizardError, RaiseReplacesTheSourceByTheProcedureName) {
    Error error;
    error.assemble(QStringLiteral("Stored"), 1, 10027);
    // Each raise works on a copy, which leaves the assembled error unchanged for the next one.
    const com::Error unchanged = common::testing::raised([&] { Error(error).raise(); });
    EXPECT_EQ(unchanged.source(), QStringLiteral("Stored"));
    const com::Error named = common::testing::raised([&] { Error(error).raise(QStringLiteral("PlexorSetupWiz.Caller")); });
    EXPECT_EQ(named.source(), QStringLiteral("PlexorSetupWiz.Caller"));
    EXPECT_EQ(named.description(), text(10027));
    Error empty;
    // An error never assembled has nothing to raise: the call returns normally and sets no number.
    empty.raise(QStringLiteral("Nothing"));
    EXPECT_EQ(vb::err().number(), 0);
}

TEST_F(WizardError, AMembersOwnFailureCarriesItsTextUnderTheMembersName) {
    const com::Error error = common::testing::raised([] {
        // Raised and guarded under the same name, the failure must come out with that name once
        // and its number and text intact.
        adminGuarded("DVSetupsExist", [] { raiseAdminError("DVSetupsExist", 10027); });
    });
    EXPECT_EQ(error.number(), 10027 | int32_t(0x80040000));
    EXPECT_EQ(error.source(), QStringLiteral("PlexorSetupWiz.SeftonAdmInterface.DVSetupsExist"));
    EXPECT_EQ(error.description(), text(10027));
}

}  // namespace
}  // namespace setupwizard
