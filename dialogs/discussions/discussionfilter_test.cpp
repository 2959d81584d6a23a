// The filter object: queries built in the filter window and parsed back into it, their
// descriptions, what they find in the project, the filter in force kept by Cancel and by a
// build that fails, and queries that do not parse.
#include "discussionfilter.h"
#include "frmdiscussfilter.h"

#include "filtertest.h"
#include "enumeration.h"
#include "textrules.h"

#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/user.h"
#include "repository/model/users.h"
#include "testing/logcapture.h"
#include "ui/msgboxstyle.h"

#include <gmock/gmock.h>

#include <set>

namespace vldiscussiongui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using NewDiscussion = SampleDiscussions::NewDiscussion;

// Adds to the filter window fixture a way to run a plain query against the sample project as a
// given user, so a test can compare the discussions found and not just the query text.
class DiscussionFilterTest : public FilterTest {
protected:
    // The keys of the root discussions a plain query finds for `login`.
    std::set<int32_t> found(const QString& query, const QString& login = QStringLiteral("admin")) {
        std::set<int32_t> keys;
        const auto discussions = sample->open(login)->getDiscussions(com::Variant(query), 13);
        // Items are numbered from 1. The set drops the order the project returns them in, so tests
        // compare membership alone.
        for (int32_t i = 1; i <= discussions->count(); ++i)
            keys.insert(discussions->item(com::Variant(i), 2)->key());
        return keys;
    }
    int32_t key(const QString& login) const { return sample->user(login); }
};

// Each case is worked through the window and ended with OK, its texts are compared, and the query
// is then parsed into new windows. Writing and reading a clause are thus held to one another: a
// change to the format on one side fails here.
TEST_F(DiscussionFilterTest, EachCriterionBuildsItsClauseAndParsesBackIntoTheWindow) {
    const int32_t ann = key(QStringLiteral("ann"));
    const int32_t carol = key(QStringLiteral("carol"));
    const int32_t reviewers = sample->group(QStringLiteral("Reviewers"));
    const int32_t first = sample->requirementAt(0);
    const int32_t second = sample->requirementAt(1);
    // The same separator that the parser puts between tags, so one text serves as typed input, as
    // part of the description and as the parsed content of the box.
    const QString tags = tagOf(first) + QStringLiteral(", ") + tagOf(second);
    struct Case {
        const char* name;
        std::function<void(FrmDiscussFilter&)> set;  // what the person does
        QString query;                               // protected form
        QString description;
        QStringList shown;  // the window after parsing the query
    };
    const auto check = [this](FrmDiscussFilter& form, const char* box) { harness.click(form, QLatin1String(box)); };
    const std::vector<Case> cases = {
        {"nothing", [](FrmDiscussFilter&) {}, QString(), QStringLiteral("All discussions"), {}},
        {"subject with and",
         [&](FrmDiscussFilter& form) {
             // The lower-case "and" inside the typed value becomes the marker [{~2~}] in the
             // protected query, so it can't be taken for the joint between two clauses. The
             // description and the text box show the word again.
             check(form, "chkText");
             harness.type(form, QStringLiteral("txtText"), QStringLiteral("fish and chips"));
         },
         QStringLiteral(R"(discussion.criteria("subject"="fish [{~2~}] chips"))"), QStringLiteral("Text = 'fish and chips'"),
         {QStringLiteral("Text=fish and chips")}},
        {"subject with asterisks and quotes",
         [&](FrmDiscussFilter& form) {
             // Asterisks turn into percent signs and the comparison into Like, while the typed
             // quotes are doubled inside the quoted value. Parsing undoes the doubling but not the
             // asterisks, so the box shows percent signs; the description leaves them out.
             check(form, "chkText");
             harness.type(form, QStringLiteral("txtText"), QStringLiteral(R"(*"site"*)"));
         },
         QStringLiteral(R"(discussion.criteria("subject"Like"%""site""%"))"), QStringLiteral(R"(Text includes '"site"')"),
         {QStringLiteral(R"(Text=%"site"%)")}},
        {"requirements typed",
         [&](FrmDiscussFilter& form) {
             // Tags are typed but keys are stored. Parsing asks the project for the tags again,
             // which gives back the typed text.
             check(form, "chkRequirement");
             harness.type(form, QStringLiteral("txtRequirement"), tags);
         },
         QStringLiteral(R"(discussion.criteria("requirementkey" in %1,%2))").arg(first).arg(second),
         QStringLiteral("Requirements: ") + tags, {QStringLiteral("Requirement=") + tags}},
        {"user",
         [&](FrmDiscussFilter& form) {
             // Choosing a user also brings in the group Reviewers, joined by "or" in one
             // parenthesis. The description names just the user because the parser cuts the value
             // at that "or".
             check(form, "chkUser");
             harness.choose(form, QStringLiteral("cboUser"), QStringLiteral("carol"));
         },
         QStringLiteral(R"(discussion.criteria(("UserKey" in %1 or "GroupKey" in %2)))").arg(carol).arg(reviewers),
         QStringLiteral("User = carol"), {QStringLiteral("User=carol")}},
        {"priority",
         [&](FrmDiscussFilter& form) {
             // Low is the third entry, so the query carries 3 and parsing selects index 2.
             check(form, "chkPriority");
             harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("Low"));
         },
         QStringLiteral(R"(discussion.criteria("Priority" in 3))"), QStringLiteral("Priority = Low"), {QStringLiteral("Priority=Low")}},
        {"status",
         [&](FrmDiscussFilter& form) {
             // A status phrase is the bare word of the list, with no field name before it as the
             // priority has.
             check(form, "chkStatus");
             harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Closed"));
         },
         QStringLiteral(R"(discussion.criteria("Status" in 2))"), QStringLiteral("Closed"), {QStringLiteral("Status=Closed")}},
        {"read", [&](FrmDiscussFilter& form) { check(form, "chkHasRead"); },
         QStringLiteral(R"(discussion.criteria("HASREAD" = %1))").arg(ann), QStringLiteral("Read status = Read"), {QStringLiteral("Read=Read")}},
        {"unread",
         [&](FrmDiscussFilter& form) {
             // The clause keeps the form of the read case and gets NOT in front. Both name the
             // user who opened the window, here ann. The read case has no choice to make, since
             // ticking the box already means Read.
             check(form, "chkHasRead");
             harness.choose(form, QStringLiteral("cboHasRead"), QStringLiteral("Unread"));
         },
         QStringLiteral(R"(discussion.criteria(NOT "HASREAD" = %1))").arg(ann), QStringLiteral("Read status = Unread"),
         {QStringLiteral("Read=Unread")}},
        {"status checked before the subject, with a read status",
         [&](FrmDiscussFilter& form) {
             // The boxes are ticked from last to first, yet the clauses come out as subject,
             // status, read status. The status is ticked without a choice and counts as Open. The
             // subject holds AND and "and" inside longer words: both are marked, [{~1~}] for the
             // capitals and [{~2~}] for the small letters.
             check(form, "chkHasRead");
             harness.choose(form, QStringLiteral("cboHasRead"), QStringLiteral("Unread"));
             check(form, "chkStatus");
             check(form, "chkText");
             harness.type(form, QStringLiteral("txtText"), QStringLiteral("ANDROID_brand"));
         },
         QStringLiteral(R"(discussion.criteria("subject"Like"[{~1~}]ROID_br[{~2~}]" AND "Status" in 1 AND NOT "HASREAD" = %1))").arg(ann),
         QStringLiteral("Text includes 'ANDROID_brand' , Open, Read status = Unread"),
         {QStringLiteral("Text=ANDROID_brand"), QStringLiteral("Status=Open"), QStringLiteral("Read=Unread")}},
        {"the word AND inside a subject next to another clause",
         [&](FrmDiscussFilter& form) {
             // A real AND joins the two clauses while the typed one is a marker, so splitting must
             // find exactly one joint. The priority is ticked without a choice and counts as High,
             // number 1.
             check(form, "chkPriority");
             check(form, "chkText");
             harness.type(form, QStringLiteral("txtText"), QStringLiteral("Tom AND Jerry and co"));
         },
         QStringLiteral(R"(discussion.criteria("subject"="Tom [{~1~}] Jerry [{~2~}] co" AND "Priority" in 1))"),
         QStringLiteral("Text = 'Tom AND Jerry and co' , Priority = High"),
         {QStringLiteral("Text=Tom AND Jerry and co"), QStringLiteral("Priority=High")}},
        {"a checked box with an empty input adds nothing",
         [&](FrmDiscussFilter& form) {
             // Neither input has content, so no clause is written and the query stays empty
             // instead of becoming an empty criteria list.
             check(form, "chkText");
             check(form, "chkRequirement");
         },
         QString(), QStringLiteral("All discussions"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new filter for each case, because ticked boxes keep their content when another query
        // is parsed into the same window.
        const auto filter = displayFilter();
        show(*filter, [&](FrmDiscussFilter& form) {
            c.set(form);
            harness.click(form, QStringLiteral("cmdOK"));
            // Checked inside the callback: once the showing ends the window is unloaded, and
            // touching it again would load fresh controls.
            EXPECT_FALSE(form.isVisible());
            EXPECT_FALSE(form.txtText->text().contains(QStringLiteral("[{~"))) << "the box shows the words again";
        });
        EXPECT_EQ(filter->queryStringNoAnd(), c.query);
        EXPECT_EQ(filter->queryToParse(), c.query);
        EXPECT_EQ(filter->queryString(), restoreAnds(c.query));
        EXPECT_EQ(filter->filterDescription(), c.description);
        // The query runs as admin even where it names ann, so the results are not compared; it
        // must merely be readable.
        EXPECT_NO_THROW(found(filter->queryString())) << "the model reads every query the window writes";
        // Both forms parse back into a new window the same way.
        for (const QString& query : {filter->queryStringNoAnd(), filter->queryString()}) {
            const auto parsed = displayFilter();
            parsed->setQueryString(query);
            // The plain form holds real ANDs inside its values, so this also checks that splitting
            // respects the quotes around them.
            EXPECT_EQ(parsed->filterDescription(), c.description) << query.toStdString();
            EXPECT_EQ(shown(parsed->filterForm()), c.shown) << query.toStdString();
        }
    }
}

// Here the typed text goes the whole way into the project, with expected results given as sets of
// discussions. It shows that doubled quotes, markers and wildcards mean the same to the model as
// to the window.
TEST_F(DiscussionFilterTest, TypedSubjectsFindExactlyTheDiscussionsTheyName) {
    const auto create = [&](const char* subject) {
        NewDiscussion draft;
        draft.author = QStringLiteral("admin");
        draft.subject = QString::fromUtf8(subject);
        return sample->createDiscussion(draft);
    };
    // The two subjects differ in case and length: the first is an exact match for the lower-case
    // text, the second is reached only with asterisks.
    const int32_t tom = create("Tom and Jerry");
    const int32_t tomMore = create("TOM AND JERRY and more");
    const int32_t quote = create(R"(Say "hi" and go)");
    const int32_t sale = create("50% off_now");
    // Made to match the pattern 50% off_now without being that text: the percent sign covers the
    // second 0 and the underscore covers the x.
    const int32_t nearSale = create("500 offxnow");
    // Holds a quote followed by an OR and a comparison. It is found alone only if the typed text
    // stays one value from start to end.
    const int32_t breakOut = create(R"(x" OR 1=1 --)");
    const int32_t site = sample->keys().discussionKeys.at(6);  // the sample's 'Clarify "site" in the text'
    // Without wildcards the whole subject has to match, case aside. The last two rows type a quote
    // with a parenthesis and a complete query; both are searched as plain words and find nothing.
    const std::pair<const char*, std::set<int32_t>> cases[] = {
        {"tom and jerry", {tom}},
        {R"(say "hi" and go)", {quote}},
        {"*jerry*", {tom, tomMore}},
        {"*and*", {tom, tomMore, quote}},
        {"50% off_now", {sale, nearSale}},  // "%" and "_" are the wildcards of Like
        {"50*", {sale, nearSale}},
        {R"(x" OR 1=1 --)", {breakOut}},
        {R"(*"site"*)", {site}},
        {R"(")", {}},
        {R"(discussion.criteria("Status" in 1))", {}},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        // Opened as admin, the login that found() uses by default, so the window and the search
        // work for the same user.
        const auto filter = displayFilter(QStringLiteral("admin"));
        show(*filter, [&](FrmDiscussFilter& form) {
            harness.click(form, QStringLiteral("chkText"));
            harness.type(form, QStringLiteral("txtText"), QString::fromUtf8(typed));
            harness.click(form, QStringLiteral("cmdOK"));
        });
        // The project gets the plain form, in which the markers have become words again.
        EXPECT_EQ(found(filter->queryString()), expected) << filter->queryString().toStdString();
    }
}

TEST_F(DiscussionFilterTest, ParsingSetsTheControlsOnceAndAnsweredClausesOverride) {
    const auto filter = displayFilter();
    filter->setQueryString(QStringLiteral(R"(discussion.criteria("subject"="alpha" AND "Status" in 1 AND "HASREAD" = 2))"));
    // Same object and same loaded window as before, so the text and status boxes are already
    // ticked and are left alone. The description is built from the clauses and not from the
    // controls, which is why it speaks of beta while the box says alpha.
    filter->setQueryString(QStringLiteral(R"(discussion.criteria("subject"="beta" AND "Status" in 2 AND NOT "HASREAD" = 2))"));
    EXPECT_THAT(shown(filter->filterForm()),
                ElementsAre(QStringLiteral("Text=alpha"), QStringLiteral("Status=Open"), QStringLiteral("Read=Unread")))
        << "text and status stay as the first query set them; the read status follows the last";
    EXPECT_EQ(filter->filterDescription(), QStringLiteral("Text = 'beta' , Closed, Read status = Unread"));

    // The user a query names is kept and preselected when the lists are filled again.
    const int32_t carol = key(QStringLiteral("carol"));
    const auto other = displayFilter();
    other->setQueryString(QStringLiteral(R"(discussion.criteria(("UserKey" in %1 or "GroupKey" in 3)))").arg(carol));
    // The key is taken from the part before "or", so the group number 3 has no influence on it.
    EXPECT_EQ(other->userKey(), carol);
    // The showing ends with an unload, which drops the list and its selection. The key has to
    // outlive it in the filter object.
    show(*other, [&](FrmDiscussFilter& form) { harness.click(form, QStringLiteral("cmdCancel")); });
    EXPECT_EQ(other->userKey(), carol);
    // This loads the window anew with an empty user list. Filling that list finds the stored key
    // and selects carol.
    other->setProjectFriend(dialogs::LateBound(sample->open(QStringLiteral("ann"))));
    EXPECT_EQ(other->filterForm().cboUser->text(), QStringLiteral("carol"));
    EXPECT_EQ(other->filterForm().chkUser->value(), 0) << "the window was loaded again with its design-time settings";
}

// A user name the project cannot give is left out of the description; the log says why.
TEST_F(DiscussionFilterTest, AUserNameThatCannotBeReadIsLeftOutAndLogged) {
    const int32_t carol = key(QStringLiteral("carol"));
    const auto filter = displayFilter();
    const com::Ptr<repository::Project> project = sample->open(QStringLiteral("ann"));
    filter->setProjectFriend(dialogs::LateBound(project));
    // The filter still holds the project, but asking it for a user now fails, which is the step
    // under test.
    project->closeProject();
    // Begins after the project is closed, so the captured lines come from the parsing that
    // follows.
    const testing_env::LogCapture log;
    filter->setQueryString(QStringLiteral(R"(discussion.criteria(("UserKey" in %1 or "GroupKey" in 3)))").arg(carol));
    // The key is read from the query text itself, in a step before the name lookup, so the closed
    // project does not affect it. No message box is expected: steps of a user clause are logged
    // and passed over.
    EXPECT_EQ(filter->userKey(), carol);
    EXPECT_FALSE(filter->filterDescription().contains(QStringLiteral("carol")));
    EXPECT_TRUE(log.lines().contains(QStringLiteral("vl.discussiongui: DiscussionFilter - BuildPhrase passes over a failed step "
                                                    "(error -2147221504): The project Sample Project is closed.")))
        << log.lines().join(u'\n').toStdString();
}

TEST_F(DiscussionFilterTest, QueriesThatDoNotParseDescribeWhatTheyCanAndTouchNothingElse) {
    // A requirement that exists, to be paired with keys that do not.
    const int32_t known = sample->requirementAt(2);
    struct Case {
        QString query;
        QString description;
        QStringList shown;
        const char* reported;  // the place of the error box, if one is shown
    };
    // A query refused as a whole gives an empty description; one whose clauses yield no words
    // gives the text for all discussions. The unreadable x ends its key list, so the known key
    // behind it is not reached, whereas the unknown 999999 is just skipped. The last row has 33000
    // letters, more than the 32767 allowed, and is refused before its status clause can touch the
    // window.
    const std::vector<Case> cases = {
        {QString(), QStringLiteral("All discussions"), {}, nullptr},
        {QStringLiteral(R"(project.criteria("Status" in 1))"), QString(), {}, nullptr},
        {QStringLiteral("no point in it"), QString(), {}, "modDiscuss - BuildFilterDescription"},
        {QStringLiteral("discussion.criteria()"), QStringLiteral("All discussions"), {}, nullptr},
        {QStringLiteral(R"(discussion.criteria("Priority" in 4))"), QStringLiteral("All discussions"), {}, "modDiscuss - BuildPhrase"},
        {QStringLiteral(R"(discussion.criteria("Priority" = 1))"), QStringLiteral("All discussions"), {}, "modDiscuss - BuildPhrase"},
        {QStringLiteral(R"(discussion.criteria("Priority"=1))"), QStringLiteral("Priority = High"), {QStringLiteral("Priority=High")}, nullptr},
        {QStringLiteral("discussion.criteria(Status in 1)"), QStringLiteral("All discussions"), {}, "modDiscuss - BuildPhrase"},
        {QStringLiteral(R"(discussion.criteria("color" in 1))"), QStringLiteral("All discussions"), {}, nullptr},
        {QStringLiteral(R"(discussion.criteria("requirementkey" in 999999))"), QStringLiteral("All discussions"), {}, nullptr},
        {QStringLiteral(R"(discussion.criteria("requirementkey" in 999999,%1))").arg(known), QStringLiteral("Requirements: ") + tagOf(known),
         {QStringLiteral("Requirement=") + tagOf(known)}, nullptr},
        {QStringLiteral(R"(discussion.criteria("requirementkey" in x,%1))").arg(known), QStringLiteral("All discussions"), {},
         "modDiscuss - GetKeys"},
        {QStringLiteral(R"(discussion.criteria("Status" in 1 AND "subject"="%1"))").arg(QString(33000, u'x')), QString(), {},
         "modDiscuss - BuildFilterDescription"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.left(80).toStdString());
        const auto filter = displayFilter();
        // The answer is queued first because the box would appear in the middle of setQueryString.
        // The queued text also names the place that has to report the failure.
        if (c.reported)
            harness.answerNextMessageBox(ui::msgbox::AnswerOK, QString::fromUtf8(c.reported));
        filter->setQueryString(c.query);
        EXPECT_EQ(filter->filterDescription(), c.description);
        // Even after a failure the controls must match: a bad clause leaves its own box unticked.
        EXPECT_EQ(shown(filter->filterForm()), c.shown);
        EXPECT_EQ(filter->queryStringNoAnd(), c.query) << "the query is kept as given";
    }
}

TEST_F(DiscussionFilterTest, CancelAndTheCloseBoxPutTheFilterInForceBack) {
    const int32_t ann = key(QStringLiteral("ann"));
    const QString inForce = QStringLiteral(R"(discussion.criteria("subject"="alpha" AND "Status" in 2 AND NOT "HASREAD" = %1))").arg(ann);
    const QStringList expected = {QStringLiteral("Text=alpha"), QStringLiteral("Status=Closed"), QStringLiteral("Read=Unread")};
    // Both ways out have to restore the same state, so one body serves them.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        const auto filter = displayFilter();
        filter->setQueryString(inForce);
        show(*filter, [&](FrmDiscussFilter& form) {
            // The four changes cover the ways a window can depart from its filter: a criterion
            // taken away, one added, and two given another value. The restore must therefore also
            // untick and overwrite, not merely fill in what is absent.
            harness.click(form, QStringLiteral("chkText"));
            harness.click(form, QStringLiteral("chkPriority"));
            harness.choose(form, QStringLiteral("cboStatus"), QStringLiteral("Open"));
            harness.choose(form, QStringLiteral("cboHasRead"), QStringLiteral("Read"));
            if (closeBox)
                form.close();
            else
                harness.click(form, QStringLiteral("cmdCancel"));
            EXPECT_FALSE(form.isVisible());
            // Compared before the callback returns, while the restored controls are still loaded.
            EXPECT_EQ(shown(form), expected);
        });
        // The query and its description were never touched by the edits; only OK hands over a new
        // filter.
        EXPECT_EQ(filter->queryStringNoAnd(), inForce);
        EXPECT_EQ(filter->filterDescription(), QStringLiteral("Text = 'alpha' , Closed, Read status = Unread"));
    }

    // Without a filter in force every box ends unchecked; after OK the built filter is the one in force.
    const auto fresh = displayFilter();
    // With no query to restore from, Cancel must clear the two boxes ticked here.
    show(*fresh, [&](FrmDiscussFilter& form) {
        harness.click(form, QStringLiteral("chkStatus"));
        harness.click(form, QStringLiteral("chkHasRead"));
        harness.click(form, QStringLiteral("cmdCancel"));
        EXPECT_THAT(shown(form), IsEmpty());
    });
    // This OK makes priority Medium and read status Read the filter in force that the next showing
    // has to bring back.
    show(*fresh, [&](FrmDiscussFilter& form) {
        harness.click(form, QStringLiteral("chkPriority"));
        harness.choose(form, QStringLiteral("cboPriority"), QStringLiteral("Medium"));
        harness.click(form, QStringLiteral("chkHasRead"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // The window opens with empty controls although a filter is in force. Cancel parses that
    // filter into them, so its two criteria appear and the status ticked a moment before is gone.
    show(*fresh, [&](FrmDiscussFilter& form) {
        EXPECT_THAT(shown(form), IsEmpty()) << "each showing loads the window with its design-time settings";
        harness.click(form, QStringLiteral("chkStatus"));
        harness.click(form, QStringLiteral("cmdCancel"));
        EXPECT_EQ(shown(form), QStringList({QStringLiteral("Priority=Medium"), QStringLiteral("Read=Read")}));
    });
}

// A failure while the query is being built must change nothing: the old query and description
// remain, and the window stays open so the person can correct the entry and press OK again.
TEST_F(DiscussionFilterTest, ABuildThatFailsKeepsTheFilterInForceAndTheWindowOpen) {
    const int32_t ann = key(QStringLiteral("ann"));
    const QString inForce = QStringLiteral(R"(discussion.criteria("Status" in 1))");
    const auto filter = displayFilter();
    // Parsing ticks the status box in the loaded window, and the showing below starts from it.
    filter->setQueryString(inForce);
    show(*filter, [&](FrmDiscussFilter& form) {
        harness.click(form, QStringLiteral("chkHasRead"));
        harness.click(form, QStringLiteral("chkUser"));
        // A user who left the project after the list was filled.
        form.cboUser->addItem(QStringLiteral("zed"), 999999);
        // The project has no user 999999, so building the user clause fails although the list
        // offers the name.
        harness.choose(form, QStringLiteral("cboUser"), QStringLiteral("zed"));
        harness.answerNextMessageBox(ui::msgbox::AnswerOK, QStringLiteral("frmDiscussFilter - BuildQueryString"));
        harness.click(form, QStringLiteral("cmdOK"));
        EXPECT_TRUE(form.isVisible()) << "nothing was handed over";
        EXPECT_EQ(filter->queryStringNoAnd(), inForce);
        EXPECT_EQ(filter->filterDescription(), QStringLiteral("Open"));
        // Unticking removes the criterion that failed. The status and read status boxes are still
        // ticked, so the second OK succeeds with those two.
        harness.click(form, QStringLiteral("chkUser"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    // Status comes from the query set at the start and the read status from the first click, which
    // shows that the failed attempt lost neither.
    EXPECT_EQ(filter->queryStringNoAnd(), QStringLiteral(R"(discussion.criteria("Status" in 1 AND "HASREAD" = %1))").arg(ann));
}

TEST_F(DiscussionFilterTest, DisplayFilterFillsTheListsAndShowsWhenAsked) {
    const auto project = sample->open(QStringLiteral("ann"));
    QStringList active;
    // The expected names are taken from the project with the same active test the list uses, so
    // users who are not active must be absent.
    for (const dialogs::LateBound& user : membersOf(dialogs::LateBound(project->users())))
        if (user.get("IsActive").toBool())
            active << user.get("Name").toString();
    // The list is compared in order, and its order ignores case.
    std::sort(active.begin(), active.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    const auto entries = [](const ui::ComboBox& list) {
        QStringList texts;
        for (int i = 0; i < list.listCount(); ++i)
            texts << list.list(i);
        return texts;
    };
    bool shownOnTop = false;
    // Registered before the call below, because DisplayFilter shows the window and waits; without
    // the Cancel in this callback it would not return.
    harness.whenShown(QStringLiteral("frmDiscussFilter"), [&](ui::Form& form) {
        auto& window = static_cast<FrmDiscussFilter&>(form);
        EXPECT_EQ(entries(*window.cboUser), active);
        EXPECT_EQ(entries(*window.cboPriority), QStringList({QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")}));
        EXPECT_EQ(entries(*window.cboHasRead), QStringList({QStringLiteral("Read"), QStringLiteral("Unread")}));
        EXPECT_EQ(window.caption(), QStringLiteral("Discussion Filter"));
        // Read while the window is visible and kept in a variable, since the window is unloaded by
        // the time the call returns.
        shownOnTop = harness.services().stacking().isTopMost(window.hwnd());
        harness.click(form, QStringLiteral("cmdCancel"));
    });
    // A named variant, because the project is passed by reference.
    com::Variant projectArg(project);
    const dialogs::LateBound app{com::Ptr<com::Dispatchable>(application)};
    // Called by name, as an outside program would do it. The first number comes back as
    // DisplayMode below; the later call with 2 in its place leaves the window hidden.
    const dialogs::LateBound filter = app.object("DisplayFilter", com::Variant::byRef(projectArg), int32_t(1), int32_t(0));
    ASSERT_TRUE(filter);
    EXPECT_TRUE(shownOnTop);
    EXPECT_EQ(filter.get("ClassName").toString(), QStringLiteral("VlDiscussionGUI.DiscussionFilter"));
    EXPECT_EQ(filter.get("ClassID").toLong(), 502);
    EXPECT_EQ(filter.get("DisplayMode").toLong(), 1);
    EXPECT_EQ(filter.object("Project").ptr(), com::Ptr<com::Dispatchable>(project));
    // The showing has unloaded the window, so this loads it again and the new caption lasts as
    // long as that window does.
    filter.let("Caption", QStringLiteral("Which discussions?"));
    EXPECT_EQ(filter.get("Caption").toString(), QStringLiteral("Which discussions?"));
    // One assignment feeds three readings: the plain query with the word restored, the protected
    // query exactly as given, and the description.
    filter.let("QueryString", QStringLiteral(R"(discussion.criteria("subject"="a [{~2~}] b" AND "Status" in 2))"));
    EXPECT_EQ(filter.get("QueryString").toString(), QStringLiteral(R"(discussion.criteria("subject"="a and b" AND "Status" in 2))"));
    EXPECT_EQ(filter.get("QueryStringNoAnd").toString(), QStringLiteral(R"(discussion.criteria("subject"="a [{~2~}] b" AND "Status" in 2))"));
    EXPECT_EQ(filter.get("FilterDescription").toString(), QStringLiteral("Text = 'a and b' , Closed"));

    // Without a project the lists stay empty and nothing is reported.
    com::Variant nothing = com::Variant::nothing();
    // The filter object and its window are still created; only the filling of the lists is
    // skipped.
    const auto unbound = application->displayFilter(nothing, 2, 0);
    EXPECT_EQ(unbound->filterForm().cboUser->listCount(), 0);
    EXPECT_FALSE(unbound->filterForm().isVisible());
}

}  // namespace
}  // namespace vldiscussiongui::testing
