/*
 * Exercises the error object behind err(): raising, clearing, recording through resumeNext,
 * keeping an error across clean-up and late-bound access. The cases look at the com::Error that
 * was thrown, at the state left in err(), or at both, because a raise has to fill the two alike.
 * That state outlives a single test, so the fixture empties it before and after each case.
 */
#include "vb/errobject.h"

#include "vb/errautomation.h"

#include "com/error.h"
#include "com/latebound.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <thread>

namespace {

using vb::err;

class ErrTest : public testing::Test {
protected:
    void SetUp() override { err().clear(); }
    void TearDown() override { err().clear(); }
};

TEST_F(ErrTest, RaiseFillsTheStandardTextAndThrows) {
    try {
        err().raise(9);
        // FAIL() leaves the test at once when raise returns normally; without it the checks in the
        // handler would be skipped unnoticed.
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(e.description(), com::standardErrorText(9));
        EXPECT_FALSE(e.description().isEmpty());
        EXPECT_EQ(e.source(), QCoreApplication::applicationName());
    }
    // Catching the exception does not undo the record: err() still holds the number and the text
    // afterwards.
    EXPECT_EQ(err().number(), 9);
    EXPECT_EQ(err().description(), com::standardErrorText(9));
}

TEST_F(ErrTest, RaiseKeepsWhatIsGiven) {
    const int32_t number = com::objectError(513);
    try {
        err().raise(number, QStringLiteral("Mod.Proc"), QStringLiteral("Went wrong"), QStringLiteral("help.chm"), 42);
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), number);
        EXPECT_EQ(e.source(), QStringLiteral("Mod.Proc"));
        EXPECT_EQ(e.description(), QStringLiteral("Went wrong"));
        EXPECT_EQ(e.helpFile(), QStringLiteral("help.chm"));
        EXPECT_EQ(e.helpContext(), 42);
    }
    // Re-raising the same number keeps the rest.
    try {
        err().raise(err().number());
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Went wrong"));
        EXPECT_EQ(e.source(), QStringLiteral("Mod.Proc"));
    }
    // Another number does not take over the old description.
    EXPECT_THROW(err().raise(5), com::Error);
    EXPECT_EQ(err().description(), com::standardErrorText(5));
    // The 42 given with the first raise has to be gone too, so a new number resets what was not
    // passed along with it.
    EXPECT_EQ(err().helpContext(), 0);
}

TEST_F(ErrTest, RaiseOfZeroIsInvalid) {
    try {
        err().raise(0);
        FAIL();
    } catch (const com::Error& e) {
        // Zero stands for "no error" and cannot be raised, so the call itself fails with 5.
        EXPECT_EQ(e.number(), 5);
    }
}

TEST_F(ErrTest, ClearEmptiesEverything) {
    EXPECT_THROW(err().raise(13, QStringLiteral("S")), com::Error);
    // raise takes no DLL error, so it is set separately here to see that clear() resets it as
    // well.
    err().setLastDllError(2);
    err().clear();
    EXPECT_EQ(err().number(), 0);
    EXPECT_TRUE(err().source().isEmpty());
    EXPECT_TRUE(err().description().isEmpty());
    EXPECT_EQ(err().lastDllError(), 0);
}

TEST_F(ErrTest, ResumeNextRecordsAndGoesOn) {
    int statementsRun = 0;
    // False means that the statement threw; the exception is turned into the state of err() and
    // does not leave the call.
    EXPECT_FALSE(vb::resumeNext([&] { throw com::Error(91); }));
    EXPECT_TRUE(vb::resumeNext([&] { ++statementsRun; }));
    EXPECT_EQ(statementsRun, 1);
    EXPECT_EQ(err().number(), 91);  // success does not clear
    EXPECT_EQ(err().description(), com::standardErrorText(91));
    EXPECT_FALSE(vb::resumeNext([] { throw com::Error(424, QStringLiteral("X"), QStringLiteral("Object?")); }));
    EXPECT_EQ(err().number(), 424);
    EXPECT_EQ(err().source(), QStringLiteral("X"));
}

TEST_F(ErrTest, ErrorGuardKeepsTheErrorAcrossCleanUp) {
    EXPECT_FALSE(vb::resumeNext([] { throw com::Error(53); }));
    {
        // The guard is made while err() holds 53. Inside the block the state is overwritten and
        // then cleared, and the guard's destruction at the closing brace brings 53 back.
        vb::ErrorGuard guard;
        vb::resumeNext([] { throw com::Error(70); });  // clean-up failing
        err().clear();
    }
    EXPECT_EQ(err().number(), 53);
    EXPECT_THROW(err().raiseCurrent(), com::Error);
}

TEST_F(ErrTest, EachThreadHasItsOwn) {
    EXPECT_THROW(err().raise(6), com::Error);
    // Starts at -1 so that a 0 can come only from the new thread's own empty err(), not from a
    // lambda that never ran.
    int seen = -1;
    // Joining before seen is read makes the write visible here and keeps the captured reference
    // valid.
    std::thread([&] { seen = err().number(); }).join();
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(err().number(), 6);
}

// Late-bound, the object reads and changes the calling thread's Err; Empty
// arguments of Raise count as omitted ones.
TEST_F(ErrTest, LateBoundTheObjectIsThisThreadsErr) {
    const auto object = com::makeObject<vb::ErrAutomation>();
    com::Dispatchable& late = *object;
    com::letProperty(late, "Number", 70);
    com::letProperty(late, "Description", QStringLiteral("Locked"));
    EXPECT_EQ(err().number(), 70);
    EXPECT_EQ(com::getProperty(late, "Description").toString(), QStringLiteral("Locked"));
    try {
        // The number goes from 70 to 1001, so the text "Locked" set above must not survive; the
        // standard text and the application name take the place of the Empty arguments.
        com::callMethod(late, "Raise", 1001, com::Variant(), com::Variant(), com::Variant(), com::Variant());
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 1001);
        EXPECT_EQ(e.description(), com::standardErrorText(1001));
        EXPECT_EQ(e.source(), QCoreApplication::applicationName());
    }
    EXPECT_EQ(com::getProperty(late, "Number").toLong(), 1001);
    try {
        // The help file is Empty while the help context after it is 7: an omitted argument in the
        // middle must not shift the later ones.
        com::callMethod(late, "Raise", 1002, QStringLiteral("Caller"), QStringLiteral("Text"), com::Variant(), 7);
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.source(), QStringLiteral("Caller"));
        EXPECT_EQ(e.description(), QStringLiteral("Text"));
    }
    EXPECT_EQ(err().helpContext(), 7);
    com::callMethod(late, "Clear");
    EXPECT_EQ(err().number(), 0);
}

}  // namespace
