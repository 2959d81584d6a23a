// The project bookkeeping, the pending actions and the path matcher.
#include "addinprojectmanager.h"
#include "pathmatcher.h"

#include "repository/model/testing/samplemodel.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

// A cancelled removal is blanked in place, not taken out of the list, so the count stays at five
// and the positions of the other actions do not shift.
TEST(CalderAddinActions, RemovalsOfARelinkedObjectAreCancelled) {
    AddinProjectManager manager;
    ASSERT_NE(manager.GetAction(), nullptr);
    EXPECT_EQ(manager.GetAction()->Count(), 0);
    EXPECT_TRUE(manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{G}"), kActionTypeRequirement, kActionRemoved, {}));
    EXPECT_TRUE(manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{G}"), kActionTypeRequirement, kActionAssociated,
                                  QStringLiteral("{UC}")));
    EXPECT_TRUE(manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{g}"), kActionTypeRequirement, kActionRemoved, {}));
    EXPECT_TRUE(manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{G}"), kActionTypeDocument, kActionRemoved, {}));
    EXPECT_TRUE(manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{T}"), kActionTypeRequirement, kActionTextChanged, {}));
    // Guid, type and action code must all match, so only the first entry is cancelled. The second
    // has another code, the third differs in letter case, the fourth in type and the fifth in
    // guid.
    manager.RemoveActionItem(QStringLiteral("{G}"), kActionTypeRequirement);
    const std::pair<int32_t, int32_t> expected[] = {
        {kActionCancelled, kActionTypeCancelled}, {kActionAssociated, kActionTypeRequirement},
        {kActionRemoved, kActionTypeRequirement},  // another GUID (exact comparison)
        {kActionRemoved, kActionTypeDocument},     {kActionTextChanged, kActionTypeRequirement},
    };
    Actions& actions = *manager.GetAction();
    ASSERT_EQ(actions.Count(), 5);
    for (int32_t i = 1; i <= actions.Count(); ++i) {
        // Item() counts from 1 and the array from 0, hence the i - 1.
        EXPECT_EQ(actions.Item(i).ActionCode, expected[i - 1].first) << i;
        EXPECT_EQ(actions.Item(i).ActionType, expected[i - 1].second) << i;
    }
    EXPECT_TRUE(actions.Item(1).UseCaseID.isEmpty());
    EXPECT_EQ(actions.Item(2).UseCaseID, QStringLiteral("{UC}"));
    EXPECT_THROW(actions.Item(6), com::Error);

    // RemoveAction drops the whole list, after which GetAction gives null. Cancelling without a
    // list must do no harm, and the next AddAction has to start a new list holding just its own
    // entry.
    EXPECT_TRUE(manager.RemoveAction());
    EXPECT_EQ(manager.GetAction(), nullptr);
    manager.RemoveActionItem(QStringLiteral("{G}"), kActionTypeRequirement);
    manager.AddAction(QStringLiteral("p.vls"), QStringLiteral("{G}"), kActionTypeDocument, kActionAssociated, {});
    ASSERT_NE(manager.GetAction(), nullptr);
    EXPECT_EQ(manager.GetAction()->Count(), 1);
}

// Pins the error numbers callers can meet: 457 for a key already in use, 5 for an unknown key and
// 9 for a position out of range.
TEST(CalderAddinActions, KeyedListsRaiseAsTheRunTime) {
    Actions actions;
    actions.Add(kActionRemoved, kActionTypeDocument, QStringLiteral("{D}"), QStringLiteral("p"), {}, QStringLiteral("key"));
    // Keys ignore letter case both ways: "KEY" finds the entry stored under "key", and adding
    // "Key" below collides with it.
    EXPECT_EQ(actions.Item(QStringLiteral("KEY")).Guid, QStringLiteral("{D}"));
    const auto number = [](const std::function<void()>& call) { return repository::testing::errorOf(call); };
    EXPECT_EQ(number([&] { actions.Add(0, 0, {}, {}, {}, QStringLiteral("Key")); }), 457);
    EXPECT_EQ(number([&] { actions.Item(QStringLiteral("other")); }), 5);
    EXPECT_EQ(number([&] { actions.Remove(0); }), 9);
    actions.Remove(QStringLiteral("key"));
    // Zero after a single removal also shows that the refused Add left no entry behind.
    EXPECT_EQ(actions.Count(), 0);
}

class CalderAddinProjects : public ::testing::Test {
protected:
    // Runs once for the suite, before any sample is opened. A registration tool that fails is
    // reported here by its exit code.
    static void SetUpTestSuite() {
        QProcess regsvr;
        regsvr.start(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_GENERALSERVICES_COMPONENT)});
        ASSERT_TRUE(regsvr.waitForFinished());
        ASSERT_EQ(regsvr.exitCode(), 0);
    }
    com::LateBound open() { return com::LateBound(sample.open()); }
    // Declared before the manager, so the manager and the projects it holds are destroyed while
    // the sample still exists.
    repository::testing::SampleModel sample{repository::Engine::SQLite};
    AddinProjectManager manager;
};

TEST_F(CalderAddinProjects, OneEntryPerProjectFoundByPathInAnyCase) {
    const com::LateBound first = open();
    EXPECT_TRUE(manager.AddProject(first, QStringLiteral("admin"), QStringLiteral("secret"), {}));
    // True here means that the project is in the list, not that an entry was added: the second
    // opening of the same database leaves one entry, with the first user, password and project
    // object.
    EXPECT_TRUE(manager.AddProject(open(), QStringLiteral("other"), QString(), {}));
    EXPECT_EQ(manager.projects().Count(), 1);
    EXPECT_EQ(manager.projects().Item(1).UserID(), QStringLiteral("admin"));

    com::LateBound found;
    QString user, password;
    EXPECT_TRUE(manager.GetProjectByPath(sample.mainPath().toUpper(), found, user, password));
    EXPECT_EQ(found, first);
    EXPECT_EQ(user, QStringLiteral("admin"));
    EXPECT_EQ(password, QStringLiteral("secret"));
    EXPECT_FALSE(manager.GetProjectByPath(sample.partnerPath(), found, user, password));
    EXPECT_FALSE(manager.RemoveProjectByPath(sample.partnerPath()));
    EXPECT_EQ(manager.projects().Count(), 1);
    EXPECT_TRUE(manager.RemoveProjectByPath(sample.mainPath()));
    EXPECT_EQ(manager.projects().Count(), 0);
}

// The copy holds only the main project. Restoring must close the partner added since, and leave
// open the main project, which is in both lists.
TEST_F(CalderAddinProjects, RestoreClosesWhatItDropsAndKeepsTheListWithoutACopy) {
    const com::LateBound main = open();
    manager.AddProject(main, QStringLiteral("admin"), QString(), {});
    EXPECT_TRUE(manager.MakeCopyOfProjects());
    // The test keeps its own pointer so that it can still ask the partner whether it is open after
    // the manager has dropped it.
    const com::Ptr<repository::Project> partner = sample.openPartner();
    manager.AddProject(com::LateBound(partner), QStringLiteral("admin"), QString(), QStringLiteral("{LOCK}"));
    EXPECT_EQ(manager.projects().Count(), 2);
    EXPECT_TRUE(manager.RestoreProjects());
    ASSERT_EQ(manager.projects().Count(), 1);
    EXPECT_EQ(manager.projects().Item(1).VeltraProject(), main);
    EXPECT_FALSE(partner->isProjectOpen());
    // Reading a property shows that the kept project still answers.
    EXPECT_EQ(main.get("Name").toString(), QStringLiteral("Sample Project"));
    // A second restore has no copy: the list stays.
    EXPECT_TRUE(manager.RestoreProjects());
    EXPECT_EQ(manager.projects().Count(), 1);
}

TEST(CalderAddinPathMatcher, FirstMapAndFragmentAtAFolderBoundary) {
    struct Case {
        const char* path;
        bool matched;
        const char* simplified;
    };
    modelling::PathMap models;
    models.SetPathMap(QStringLiteral("$M"), QStringLiteral("C:\\Models"));
    modelling::PathMap nested;
    // One map can carry several folders separated by semicolons. Both are prefixes of C:\A\B\x, so
    // the case below shows which one is taken.
    nested.SetPathMap(QStringLiteral("$N"), QStringLiteral("C:\\A;C:\\A\\B"));
    // The matched folder gives way to the map's name and a backslash, and the rest follows:
    // C:\A\B\x loses C:\A and becomes $N\B\x. The folder alone yields the name with a trailing
    // backslash, and a forward slash counts as a boundary but comes out as a backslash.
    const Case cases[] = {
        {"c:\\models\\a.mdl", true, "$M\\a.mdl"},
        {"C:\\Models", true, "$M\\"},
        {"C:\\ModelsOld\\a.mdl", false, ""},  // mended: no folder boundary after the fragment
        {"C:\\Models/a.mdl", true, "$M\\a.mdl"},
        {"C:\\A\\B\\x", true, "$N\\B\\x"},  // the first fragment, not the longest
        {"C:\\", false, ""},                // shorter than every fragment
    };
    for (const Case& c : cases) {
        // Each case needs a new matcher, because a miss keeps the result of the match before it
        // and the empty text expected for misses would not hold.
        PathMatcher matcher;
        matcher.AddPathMapObject(models);
        matcher.AddPathMapObject(nested);
        EXPECT_EQ(matcher.CalculateSubstitution(QLatin1String(c.path)), c.matched) << c.path;
        EXPECT_EQ(matcher.GetSimplifiedPath(), QLatin1String(c.simplified)) << c.path;
    }
    // Two maps name the same folder; the one added first has to win.
    PathMatcher matcher;
    modelling::PathMap second;
    second.SetPathMap(QStringLiteral("$S"), QStringLiteral("C:\\Models"));
    matcher.AddPathMapObject(models);
    matcher.AddPathMapObject(second);
    EXPECT_TRUE(matcher.CalculateSubstitution(QStringLiteral("C:\\Models\\x")));
    EXPECT_EQ(matcher.GetSelectedPathMap()->GetName(), QStringLiteral("$M"));
    // A miss returns false but leaves the last simplified path in place, so the return value, not
    // the text, tells whether a path matched.
    EXPECT_FALSE(matcher.CalculateSubstitution(QStringLiteral("D:\\x")));
    EXPECT_EQ(matcher.GetSimplifiedPath(), QStringLiteral("$M\\x"));  // kept
    matcher.Reset();
    EXPECT_FALSE(matcher.GetSelectedPathMap());
    EXPECT_TRUE(matcher.GetOriginalPath().isEmpty());
}

}  // namespace
}  // namespace calderaddin
