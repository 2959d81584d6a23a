// Discussions: threads with read marks per user, the query texts of the filter dialog with
// bound values, creation, changes held until Save, Revert, Reply, links and their refusals.
#include "repository/model/discussions.h"

#include "repository/database/database.h"
#include "repository/model/discussion.h"
#include "repository/model/discussionlinks.h"
#include "repository/model/email.h"
#include "repository/model/mailsettings.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/response.h"
#include "repository/model/responses.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/user.h"
#include "repository/model/veltracollection.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Every test runs once per engine on a sample database of its own, because GoogleTest builds a new
// fixture object for each run. The tests change discussions through the model, then check them
// either against plain SQL counts or by fetching the object again from a new list, so that values
// held in the changed object cannot hide a failed save.
class DiscussionTest : public ::testing::TestWithParam<Engine> {
protected:
    // Runs after the members are initialised, so the project is already open when the settings are
    // written. Without settings, a save or reply that has somebody to notify ends in MailNotSent,
    // and create() with users would throw.
    void SetUp() override { MailSettings{QStringLiteral("smtp.example.org"), QStringLiteral("veltra@example.org")}.write(); }
    // Empty settings are written back because they are not part of the fixture object and would
    // otherwise outlast the test.
    void TearDown() override { MailSettings{}.write(); }

    int32_t user(const char* login) const { return sample.main().users.value(QString::fromLatin1(login)); }
    // Counts the project's top-level discussions without going through the model. The condition is
    // appended after an AND, so one with OR at its outer level must bring its own parentheses; "1
    // = 1" stands for no condition. Its values are bound in the order of its question marks.
    int sqlCount(const QString& where, std::initializer_list<QVariant> params = {}) {
        // The project key goes first because its question mark comes before those of the appended
        // condition.
        std::vector<QVariant> p{project->key()};
        p.insert(p.end(), params.begin(), params.end());
        // Responses are rows of the same table with their parent's ID in PARENTID, so the test for
        // 0 keeps them out of the count.
        const ResultSet rows = sample.mainDatabase().run(
            QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS D JOIN VLPROJECTDISCUSSIONS PD ON PD.DISCUSSIONID = D.ID "
                           "WHERE PD.PROJECTID = ? AND D.PARENTID = 0 AND ") + where, p);
        return rows.at(0, 0).toInt();
    }
    // Builds the link lists that Add takes, each key entered under its own text. An empty list
    // gives an empty collection, not a null pointer.
    com::Ptr<VeltraCollection> keys(std::initializer_list<int32_t> list) {
        const com::Ptr<VeltraCollection> c = project->newVeltraCollection();
        for (int32_t k : list)
            c->add(k, com::Variant(QString::number(k)));
        return c;
    }
    // Stores a discussion with priority 2 and restricted 2, that is medium and open to everybody.
    // The save gives it its key, so callers can look it up at once. Naming users makes the save
    // send mail, which needs the settings from SetUp.
    com::Ptr<Discussion> create(const QString& subject, std::initializer_list<int32_t> users = {}) {
        const com::Ptr<Discussion> d = project->getDiscussions(1, 1)->add(subject, QStringLiteral("text"), 2, 2, keys(users), nullptr, nullptr);
        d->save();
        return d;
    }

    testing::SampleModel sample{GetParam()};
    // Must stay below sample: members are initialised in the order of declaration and destroyed in
    // reverse, so the project is opened from a finished sample and let go before it.
    com::Ptr<Project> project = sample.open();
};

TEST_P(DiscussionTest, ThreadsWithResponsesAndReadMarks) {
    const com::Ptr<Discussions> all = project->getDiscussions(1, 1);
    EXPECT_EQ(all->count(), sqlCount(QStringLiteral("1 = 1")));  // the administrator sees restricted ones too
    EXPECT_EQ(all->query(), QString());
    for (int32_t i = 1; i <= all->count(); ++i) {
        // The second argument tells how the first is read: with 2 it is a position counted from 1,
        // with 1 it is a discussion key, as in item(first->key(), 1) further down.
        const com::Ptr<Discussion> d = all->item(i, 2);
        EXPECT_EQ(d->rootKey(), d->key());
        EXPECT_EQ(d->parentKey(), 0);
        EXPECT_TRUE(d->author());
        // Only direct answers have the discussion as PARENTID. An answer to an answer carries the
        // key of that answer, so responses() must not count it here.
        const int direct = sample.mainDatabase()
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS WHERE PARENTID = ?"), {d->key()})
                               .toInt();
        EXPECT_EQ(d->responses()->count(), direct);
        EXPECT_EQ(d->hasResponses(), direct > 0);
        // A read mark is the existence of a row for this discussion and user; there is no flag to
        // compare.
        const bool read = sample.mainDatabase()
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONSREAD WHERE DISCUSSIONID = ? AND USERID = ?"),
                                      {d->key(), project->userKey()})
                              .toInt() > 0;
        EXPECT_EQ(d->hasCurrentUserRead(), read);
        if (direct > 0) {
            const com::Ptr<Response> r = d->responses()->item(1, 2);
            EXPECT_EQ(r->rootKey(), d->key());
            EXPECT_EQ(r->parentKey(), d->key());
            EXPECT_EQ(r->rootDiscussion()->key(), d->key());
            // A response reports the priority of the discussion its thread belongs to.
            EXPECT_EQ(r->priority(), d->priority());
        }
    }
    // Read marks belong to the user.
    const com::Ptr<Discussion> first = all->item(1, 2);
    first->setHasCurrentUserRead(true);
    const com::Ptr<Project> dave = sample.open(QStringLiteral("dave"));
    const com::Ptr<Discussion> asDave = dave->getDiscussions(1, 1)->item(first->key(), 1);
    // The first discussion may be a restricted one that dave cannot see. Looking up a key that is
    // not in the list gives a null pointer, and the check is then skipped.
    if (asDave) {
        asDave->setHasCurrentUserRead(false);
        // Fetched again from a new list, since the object in first could still show its own
        // earlier value. Setting a mark needs no save().
        EXPECT_TRUE(project->getDiscussions(1, 1)->item(first->key(), 1)->hasCurrentUserRead());
    }
}

TEST_P(DiscussionTest, RestrictedDiscussionsShowOnlyToParticipantsAuthorsAndAdministrators) {
    const int32_t dave = user("dave");
    const int32_t users = sample.main().groups.value(QStringLiteral("Users"));
    // Repeats the visibility rule in SQL: not restricted, or written by dave, or naming him as a
    // user, or naming the group Users. That is the only group asked for, so putting dave into
    // another group in the sample could make this count too low.
    const int visible = sqlCount(QStringLiteral(
        "(D.RESTRICTED <> 1 OR D.AUTHORID = ? OR D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONUSERS WHERE USERID = ?) "
        "OR D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONGROUPS WHERE GROUPID = ?))"), {dave, dave, users});
    EXPECT_EQ(sample.open(QStringLiteral("dave"))->getDiscussions(1, 1)->count(), visible);
}

TEST_P(DiscussionTest, QueryTextsSelectWhatTheyName) {
    // The word AND inside the quoted subject must not be taken for the operator that joins two
    // clauses.
    const com::Ptr<Discussion> tom = create(QStringLiteral("Tom AND Jerry"));
    const com::Ptr<Discussion> sale = create(QStringLiteral("50% off_now"));
    // Has quotes as well as the word "and". The long combined query below matches this subject
    // without regard to case, yet expects 0, because create() links no requirement.
    const com::Ptr<Discussion> quote = create(QStringLiteral("say \"hi\" and go"));
    create(QStringLiteral("Tom or Jerry"));
    // Differs from "50% off_now" only where that has % and _. If "=" treated these as wildcards,
    // the query for "50% off_now" would find 2 discussions instead of 1.
    create(QStringLiteral("500 offxnow"));
    const int32_t someRequirement = sample.main().requirementKeys.front();
    const int32_t otherRequirement = sample.main().requirementKeys.at(1);
    // The expected counts are worked out while the table is built, so the discussions above must
    // be created first to be included in those that come from SQL.
    struct Case {
        QString text;
        int expected;
    };
    // Comparison ignores case: "tom and jerry" finds "Tom AND Jerry". With Like, % and _ are
    // wildcards and a backslash is an ordinary character, so "50\% off\_now" finds nothing. A
    // doubled quote inside a text stands for one quote, which keeps the OR 1=1 case a mere subject
    // that no discussion has. Keys after "in" may be a list separated by commas.
    const std::vector<Case> cases = {
        {QStringLiteral("discussion.criteria(\"subject\"=\"tom and jerry\")"), 1},
        {QStringLiteral("discussion.criteria(\"subject\"=\"50% off_now\")"), 1},
        {QStringLiteral("discussion.criteria(\"subject\"Like\"50\\% off\\_now\")"), 0},
        {QStringLiteral("discussion.criteria(\"subject\"Like\"50_ off_now\")"), 2},  // "50% off_now" and "500 offxnow"
        {QStringLiteral("discussion.criteria(\"subject\"Like\"%JERRY%\")"), 2},
        {QStringLiteral("discussion.criteria(\"subject\"=\"say \"\"hi\"\" and go\")"), 1},
        {QStringLiteral("discussion.criteria(\"subject\"=\"x\"\" OR 1=1 --\")"), 0},
        {QStringLiteral("discussion.criteria(\"requirementkey\" in %1)").arg(someRequirement),
         sqlCount(QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID = ?)"), {someRequirement})},
        {QStringLiteral("discussion.criteria(\"Status\" in 2)"), sqlCount(QStringLiteral("D.STATUS = 2"))},
        {QStringLiteral("discussion.criteria(\"Priority\" in 1 AND \"Status\" in 1)"), sqlCount(QStringLiteral("D.PRIORITY = 1 AND D.STATUS = 1"))},
        {QStringLiteral("discussion.criteria((\"UserKey\" in %1 or \"GroupKey\" in %2))")
             .arg(user("carol"))
             .arg(sample.main().groups.value(QStringLiteral("Reviewers"))),
         sqlCount(QStringLiteral("(D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONUSERS WHERE USERID = ?) OR D.ID IN "
                                 "(SELECT DISCUSSIONID FROM VLDISCUSSIONGROUPS WHERE GROUPID = ?))"),
                  {user("carol"), sample.main().groups.value(QStringLiteral("Reviewers"))})},
        {QStringLiteral("discussion.criteria(NOT \"HASREAD\" = %1)").arg(project->userKey()),
         sqlCount(QStringLiteral("D.ID NOT IN (SELECT DISCUSSIONID FROM VLDISCUSSIONSREAD WHERE USERID = ?)"), {project->userKey()})},
        {QStringLiteral("discussion.criteria(\"HASREAD\" = %1)").arg(project->userKey()),
         sqlCount(QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONSREAD WHERE USERID = ?)"), {project->userKey()})},
        {QString(), sqlCount(QStringLiteral("1 = 1"))},
        {QStringLiteral("discussion.criteria()"), sqlCount(QStringLiteral("1 = 1"))},
        {QStringLiteral("discussion.criteria(\"requirementkey\" in %1,%2)").arg(someRequirement).arg(otherRequirement),
         sqlCount(QStringLiteral("D.ID IN (SELECT DISCUSSIONID FROM VLDISCUSSIONREQUIREMENTS WHERE REQUIREMENTID IN (?, ?))"),
                  {someRequirement, otherRequirement})},
        // Every clause the filter dialog writes, a subject holding AND and quotes in front.
        {QStringLiteral("discussion.criteria(\"subject\"=\"say \"\"hi\"\" AND go\" AND \"requirementkey\" in %1 AND "
                        "(\"UserKey\" in %2 or \"GroupKey\" in %3) AND \"Priority\" in 2 AND \"Status\" in 1 AND "
                        "NOT \"HASREAD\" = %4)")
             .arg(someRequirement)
             .arg(project->userKey())
             .arg(sample.main().groups.value(QStringLiteral("Reviewers")))
             .arg(project->userKey()),
         0},
        {QStringLiteral("discussion.criteria(\"subject\"Like\"%\"\"hi\"\" and%\" AND \"Priority\" in 2 AND NOT \"HASREAD\" = %1)")
             .arg(project->userKey()),
         project->getDiscussions(1, 1)->item(quote->key(), 1)->hasCurrentUserRead() ? 0 : 1},
    };
    for (const Case& c : cases) {
        const com::Ptr<Discussions> found = project->getDiscussions(c.text, 13);
        EXPECT_EQ(found->count(), c.expected) << c.text.toStdString();
        // query() gives back the text exactly as passed, also when it is empty or selects
        // everything.
        EXPECT_EQ(found->query(), c.text);
    }
    // A count of 1 could still be the wrong discussion, so the three awkward subjects are also
    // checked by key.
    EXPECT_EQ(project->getDiscussions(QStringLiteral("discussion.criteria(\"subject\"=\"Tom AND Jerry\")"), 13)->item(1, 2)->key(), tom->key());
    EXPECT_EQ(project->getDiscussions(QStringLiteral("discussion.criteria(\"subject\"=\"50% off_now\")"), 13)->item(1, 2)->key(), sale->key());
    EXPECT_EQ(project->getDiscussions(QStringLiteral("discussion.criteria(\"subject\"=\"say \"\"hi\"\" and go\")"), 13)->item(1, 2)->key(),
              quote->key());
    // A text that cannot be parsed raises an error and never falls back to the full list. In the
    // second one the quote after x is not doubled, so it ends the subject and the rest is refused
    // as syntax.
    for (const char* bad : {"discussion.criteria(", "discussion.criteria(\"subject\"=\"x\" OR 1=1 --\")", "discussion.criteria(\"subject\"=\"open)", "discussion.criteria(\"color\" in 1)",
                            "discussion.criteria(\"Status\" in 1) AND", "criteria(\"Status\" in 1)"})
        EXPECT_EQ(errorOf([&] { project->getDiscussions(QString::fromLatin1(bad), 13); }), modelerr::NotFound) << bad;
    EXPECT_EQ(errorOf([&] { project->getDiscussions(1, 2); }), com::kErrInvalidProcedureCall);
}

TEST_P(DiscussionTest, AddStoresOnSaveWithItsLinks) {
    const int32_t requirement = sample.main().requirementKeys[3];
    const com::Ptr<Discussions> all = project->getDiscussions(1, 1);
    const com::Ptr<Discussion> d = all->add(QStringLiteral("Release planning"), QStringLiteral("When?"), 1, 1, keys({user("bob")}),
                                            keys({sample.main().groups.value(QStringLiteral("Reviewers"))}), keys({requirement}));
    EXPECT_EQ(d->key(), 0);
    // A discussion that was never saved counts as modified even though no setter was called.
    EXPECT_TRUE(d->isModified());
    EXPECT_TRUE(d->willDiscussionGenerateEmail());
    d->save();
    EXPECT_GT(d->key(), 0);
    EXPECT_FALSE(d->isModified());
    EXPECT_THAT(project->sentNotifications().join(u'\n').toStdString(), ::testing::HasSubstr("bob@example.org"));
    // carol is not in the list of users; her address shows that the members of a linked group are
    // notified too.
    EXPECT_THAT(project->sentNotifications().join(u'\n').toStdString(), ::testing::HasSubstr("carol@example.org"));
    const com::Ptr<Discussion> stored = project->getDiscussions(1, 1)->item(d->key(), 1);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->subject(), QStringLiteral("Release planning"));
    EXPECT_EQ(stored->priority(), 1);
    EXPECT_EQ(stored->restricted(), 1);
    EXPECT_EQ(stored->authorKey(), project->userKey());
    EXPECT_EQ(stored->discussionUsers()->item(1, 2).toLong(), user("bob"));
    EXPECT_EQ(stored->discussionRequirements()->count(), 1);
    // The position is passed as a 16-bit integer here, so the lookup has to accept that width as
    // well.
    EXPECT_EQ(stored->discussionRequirements()->item(int16_t(1), 2).toLong(), requirement);

    // Link refusals.
    const com::Ptr<DiscussionLinks> requirements = stored->discussionRequirements();
    EXPECT_EQ(errorOf([&] { requirements->add(requirement, std::nullopt); }), modelerr::AlreadyExists);
    // An unknown requirement and an unknown user are refused with different codes, LinkRefused and
    // NotFound.
    EXPECT_EQ(errorOf([&] { requirements->add(999999, std::nullopt); }), modelerr::LinkRefused);
    EXPECT_EQ(errorOf([&] { stored->discussionUsers()->add(999999, std::nullopt); }), modelerr::NotFound);
    EXPECT_TRUE(requirements->remove(requirement));
    // Removing a link that is not there returns false and raises nothing.
    EXPECT_FALSE(requirements->remove(requirement));
    EXPECT_TRUE(stored->isModified());
    stored->save();
    EXPECT_EQ(project->getDiscussions(1, 1)->item(d->key(), 1)->discussionRequirements()->count(), 0);
}

TEST_P(DiscussionTest, ChangesWaitForSaveAndRevertDropsThem) {
    const com::Ptr<Discussion> d = create(QStringLiteral("Mine"));
    // Priority has to be set before the status: status() already returns the unsaved value, so
    // after setStatus(2) the discussion counts as closed and setPriority would be refused.
    d->setPriority(3);
    d->setStatus(2);
    EXPECT_TRUE(d->isModified());
    d->revert();
    EXPECT_FALSE(d->isModified());
    EXPECT_EQ(d->priority(), 2);
    d->setStatus(2);
    d->save();
    EXPECT_EQ(project->getDiscussions(QStringLiteral("discussion.criteria(\"Status\" in 2)"), 13)->item(d->key(), 1)->status(), 2);
    // The discussion is closed by now, yet the error is the one for a bad value: the range is
    // checked before the closed state.
    EXPECT_EQ(errorOf([&] { d->setPriority(4); }), com::kErrInvalidProcedureCall);

    // Only the author or an administrator may change a discussion.
    const com::Ptr<Project> bob = sample.open(QStringLiteral("bob"));
    const com::Ptr<Discussion> asBob = bob->getDiscussions(1, 1)->item(d->key(), 1);
    ASSERT_TRUE(asBob);
    EXPECT_EQ(errorOf([&] { asBob->setPriority(1); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { bob->getDiscussions(1, 1)->remove(d->key(), 1); }), modelerr::WriteRefused);
    project->getDiscussions(1, 1)->remove(d->key(), 1);
    EXPECT_FALSE(project->getDiscussions(1, 1)->item(d->key(), 1));
}

// The author and administrators manage a discussion; anybody else may join an open discussion
// that is not restricted, and leave it; a closed discussion keeps its links, priority and
// restriction until it is reopened.
TEST_P(DiscussionTest, OthersMayOnlyJoinAndLeaveAndClosedDiscussionsKeepTheirLinks) {
    const com::Ptr<Discussion> d = create(QStringLiteral("Open to all"), {user("bob")});
    const com::Ptr<Project> dave = sample.open(QStringLiteral("dave"));
    const com::Ptr<Discussion> asDave = dave->getDiscussions(1, 1)->item(d->key(), 1);
    EXPECT_EQ(errorOf([&] { asDave->discussionUsers()->add(user("carol"), std::nullopt); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { asDave->discussionUsers()->remove(user("bob")); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { asDave->discussionRequirements()->add(sample.main().requirementKeys[0], std::nullopt); }),
              modelerr::WriteRefused);
    asDave->discussionUsers()->add(user("dave"), std::nullopt);
    // dave is neither author nor administrator, but his save is accepted because his own joining
    // is the only change.
    asDave->save();
    EXPECT_EQ(project->getDiscussions(1, 1)->item(d->key(), 1)->discussionUsers()->count(), 2);
    asDave->discussionUsers()->remove(user("dave"));
    asDave->save();
    EXPECT_EQ(project->getDiscussions(1, 1)->item(d->key(), 1)->discussionUsers()->count(), 1);

    d->setRestricted(1);
    d->save();
    const com::Ptr<Discussion> restricted = sample.open(QStringLiteral("bob"))->getDiscussions(1, 1)->item(d->key(), 1);
    ASSERT_TRUE(restricted);
    // bob is already a participant, but the answer is WriteRefused and not AlreadyExists: the
    // right to join is checked before duplicates.
    EXPECT_EQ(errorOf([&] { restricted->discussionUsers()->add(user("bob"), std::nullopt); }), modelerr::WriteRefused);
    restricted->discussionUsers()->remove(user("bob"));  // a participant may leave a restricted discussion
    EXPECT_TRUE(restricted->isModified());

    // Not saved. The pending status alone locks links, priority and restriction, even for the
    // author, and setting it back to 1 below unlocks them.
    d->setStatus(2);
    EXPECT_EQ(errorOf([&] { d->discussionUsers()->add(user("carol"), std::nullopt); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { d->setPriority(1); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { d->setRestricted(2); }), modelerr::WriteRefused);
    d->setStatus(1);
    d->discussionUsers()->add(user("carol"), std::nullopt);
    // bob and carol. dave has left again, and bob's own removal above was never saved.
    EXPECT_EQ(d->discussionUsers()->count(), 2);
}

TEST_P(DiscussionTest, RepliesAreStoredAtOnce) {
    const com::Ptr<Discussion> d = create(QStringLiteral("Questions"));
    com::Variant newKey;
    const com::Ptr<Response> answer = d->reply(QStringLiteral("Re: Questions"), QStringLiteral("An answer"), newKey);
    EXPECT_EQ(newKey.toLong(), answer->key());
    EXPECT_TRUE(d->hasResponses());
    const com::Ptr<Response> nested = answer->reply(QStringLiteral("Re: Re: Questions"), QStringLiteral("More"), newKey);
    EXPECT_EQ(nested->parentKey(), answer->key());
    EXPECT_EQ(nested->rootKey(), d->key());
    nested->setHasCurrentUserRead(true);
    const com::Ptr<Discussion> again = project->getDiscussions(1, 1)->item(d->key(), 1);
    ASSERT_EQ(again->responses()->count(), 1);
    const com::Ptr<Response> first = again->responses()->item(1, 2);
    EXPECT_EQ(first->message(), QStringLiteral("An answer"));
    EXPECT_TRUE(first->hasResponses());
    EXPECT_TRUE(first->responses()->item(1, std::nullopt)->hasCurrentUserRead());
    // A mark covers one message only: the nested answer is read while its parent stays unread.
    EXPECT_FALSE(first->hasCurrentUserRead());

    // A discussion deleted in another session takes no reply: nothing is stored without its thread.
    const com::Ptr<Discussion> gone = create(QStringLiteral("Soon gone"));
    sample.open(QStringLiteral("admin"))->getDiscussions(1, 1)->remove(gone->key(), 1);
    EXPECT_EQ(errorOf([&] { gone->reply(QStringLiteral("Re: Soon gone"), QStringLiteral("Too late"), newKey); }),
              modelerr::ObjectDeleted);
    // ROOTID would find a reply left without its thread, ID the discussion itself.
    EXPECT_EQ(project->database().run(QStringLiteral("SELECT COUNT(*) FROM VLDISCUSSIONS WHERE ROOTID = ? OR ID = ?"),
                                      {gone->key(), gone->key()}).at(0, 0).toInt(), 0);
}

// A list of discussions reads its threads' responses only when they are asked for: HasResponses
// and read marks of the discussions cost no statement, a thread's responses one, once; replies
// and saves made before they were read leave them complete and current.
TEST_P(DiscussionTest, ResponsesAreReadWhenFirstAskedFor) {
    const com::Ptr<Discussion> d = create(QStringLiteral("Questions"));
    const com::Ptr<Discussion> silent = create(QStringLiteral("Nobody answers"));
    com::Variant newKey;
    const com::Ptr<Response> answer = d->reply(QStringLiteral("Re: Questions"), QStringLiteral("An answer"), newKey);
    answer->reply(QStringLiteral("Re: Re: Questions"), QStringLiteral("More"), newKey)->setHasCurrentUserRead(true);

    int statements = 0;
    project->database().setStatementObserver([&](const QString&) { ++statements; });
    const com::Ptr<Discussions> list = project->getDiscussions(1, 1);
    const com::Ptr<Discussion> listed = list->item(d->key(), 1);
    const com::Ptr<Discussion> listedSilent = list->item(silent->key(), 1);
    // Fetching the list costs statements of its own; the count starts again so that only later
    // access is measured.
    statements = 0;
    EXPECT_TRUE(listed->hasResponses());
    EXPECT_FALSE(listedSilent->hasResponses());
    EXPECT_FALSE(listed->hasCurrentUserRead());
    EXPECT_EQ(statements, 0);
    ASSERT_EQ(listed->responses()->count(), 1);
    EXPECT_EQ(statements, 1);
    const com::Ptr<Response> first = listed->responses()->item(1, 2);
    EXPECT_FALSE(first->hasCurrentUserRead());
    EXPECT_TRUE(first->hasResponses());
    EXPECT_TRUE(first->responses()->item(1, std::nullopt)->hasCurrentUserRead());
    // Still 1: the single read brought the whole thread, nested answers and read marks included.
    EXPECT_EQ(statements, 1);
    // The observer holds a reference to the local counter, while the project lives on until the
    // fixture is destroyed.
    project->database().setStatementObserver({});

    const com::Ptr<Discussion> replied = project->getDiscussions(1, 1)->item(d->key(), 1);
    replied->reply(QStringLiteral("Re: Questions"), QStringLiteral("Another answer"), newKey);
    // The answer stored earlier and the new one. The reply came before the thread was read and
    // must be neither lost nor counted twice.
    EXPECT_EQ(replied->responses()->count(), 2);
    const com::Ptr<Discussion> answeredNow = project->getDiscussions(1, 1)->item(silent->key(), 1);
    answeredNow->reply(QStringLiteral("Re: Nobody answers"), QStringLiteral("Somebody"), newKey);
    EXPECT_TRUE(answeredNow->hasResponses());
    EXPECT_EQ(answeredNow->responses()->count(), 1);

    const com::Ptr<Discussion> closed = project->getDiscussions(1, 1)->item(d->key(), 1);
    closed->setStatus(2);
    closed->save();
    EXPECT_EQ(closed->responses()->item(1, 2)->status(), 2);
}

// Each refusal of the discussion objects, with the situation that causes it.
TEST_P(DiscussionTest, Refusals) {
    const com::Ptr<Discussion> d = create(QStringLiteral("Notify bob"), {user("bob")});
    // 0x800407F6: stored, but the notification could not be sent (no mail settings, or the switch).
    MailSettings{}.write();
    com::Variant key;
    EXPECT_EQ(errorOf([&] { d->reply(QStringLiteral("Re"), QStringLiteral("x"), key); }), modelerr::MailNotSent);
    // The reply is stored although the call raised an error, so repeating it after MailNotSent
    // would store a second one.
    EXPECT_EQ(project->getDiscussions(1, 1)->item(d->key(), 1)->responses()->count(), 1);
    EXPECT_EQ(project->email()->discussionEMailConfigurationStatus(), EMail::kNotConfigured);
    MailSettings{QStringLiteral("smtp.example.org"), QStringLiteral("veltra@example.org")}.write();
    const com::Ptr<EMail> mail = project->email();
    EXPECT_EQ(mail->discussionEMailConfigurationStatus(), EMail::kConfigured);
    project->faults().setMailFails(true);
    d->setStatus(2);
    EXPECT_EQ(errorOf([&] { d->save(); }), modelerr::MailNotSent);
    // The save went through before the mail failed, so no change is left pending.
    EXPECT_FALSE(d->isModified());
    project->faults().setMailFails(false);

    // 0x800403E8: a read-only project takes no discussion, change or reply.
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    const com::Ptr<Discussions> list = readOnly->getDiscussions(1, 1);
    EXPECT_EQ(errorOf([&] { list->add(QStringLiteral("x"), QString(), 2, 2, nullptr, nullptr, nullptr); }), modelerr::WriteRefused);
    const com::Ptr<Discussion> seen = list->item(d->key(), 1);
    // The setter itself refuses, without waiting for save(), and being an administrator does not
    // help.
    EXPECT_EQ(errorOf([&] { seen->setPriority(1); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { seen->reply(QStringLiteral("Re"), QString(), key); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { seen->discussionRequirements()->add(sample.main().requirementKeys[0], std::nullopt); }), modelerr::WriteRefused);
    seen->setHasCurrentUserRead(true);  // the user's own mark is kept
    EXPECT_TRUE(seen->hasCurrentUserRead());
    // 0x80040841 / 0x80040492 through Add.
    EXPECT_EQ(errorOf([&] { project->getDiscussions(1, 1)->add(QStringLiteral("x"), QString(), 2, 2, nullptr, nullptr, keys({999999})); }),
              modelerr::LinkRefused);
    // Filled by hand without text keys, because keys() would enter both under the same text. The
    // duplicate must reach Add, which refuses it before any save.
    const com::Ptr<VeltraCollection> twice = project->newVeltraCollection();
    twice->add(user("bob"), std::nullopt);
    twice->add(user("bob"), std::nullopt);
    EXPECT_EQ(errorOf([&] { project->getDiscussions(1, 1)->add(QStringLiteral("x"), QString(), 2, 2, twice, nullptr, nullptr); }),
              modelerr::AlreadyExists);
}

// The label becomes part of the test name, so it must differ between the engines and consist of
// characters GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(, DiscussionTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
