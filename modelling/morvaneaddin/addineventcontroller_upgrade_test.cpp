// The event controller's upgrade of older associations over the conduit and the environment's
// stand-in, with the repository side on SQLite and PostgreSQL: the projects of a model, clearing
// associations, a foreign model's links moved on save, the properties filled after opening an
// imported model, and a model of the own format brought in line on save.
#include "morvanemediatorfixture.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/linkedrequirements.h"

#include "morvane/testing/modelbuilder.h"
#include "formparts.h"
#include "repository/database/database.h"
#include "repository/project/projectfile.h"
#include "ui/testing/harness.h"

#include <QDir>
#include <QElapsedTimer>

#include <functional>

namespace morvaneaddin {
namespace {

namespace bl = modelling::backlink;
using morvane::testing::child;

// Answers the tests hand to the harness for the controller's message boxes. An answer is queued
// before the call that shows its box, and the tests then check that no answer is left over.
constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kOk = 1;
// 16436 is 0x4034, so it lies wholly within kStyleBits. A style compared after the mask therefore
// ignores any bits above the low 16.
constexpr int kQuestionStyle = 16436;
// The buttons, icon and Help bits of a message box's style.
constexpr int kStyleBits = 0xFFFF;
constexpr int32_t kRefreshAll = 30;
// The bit of "TableFlag" that tells a requirement has taken over its element's name and text.
// link() clears it, and the migration is expected to set it again for a use case.
constexpr int32_t kLinkedFlag = 8;
const QString kProfile = QStringLiteral("Veltra");
// The path that the sample model's root names. No project is there, so the question asked on save
// is recognised by this text.
const QString kMissingProject = QString::fromLatin1(morvane::testing::kSampleProjectPath);

// Runs each test once per engine. SetUp collects the keys and GUIDs that the tests need, link()
// prepares the repository side and openForeign() the model side. The two meet in the element ids:
// a requirement's back link names an element by its uniqueId().
class MorvaneAddinUpgrade : public MorvaneAddinModelRepository {
protected:
    // The base class comes first, because the sample and the project used below are its members.
    void SetUp() override {
        MorvaneAddinModelRepository::SetUp();
        // Keeps the top-level use case requirements: a tag such as "UC3" is taken, a child's such
        // as "UC3.1" is passed over because of its dot.
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("UC")) && !it.key().contains(u'.'))
                useCaseKeys.append(it.value());
        // Sorted by key, so that the index n of the helpers means the same requirement throughout
        // a test and a smaller n is a smaller key.
        std::sort(useCaseKeys.begin(), useCaseKeys.end());
        guid = project.get("GUID").toString();
        docTypeGuid = project.object("DocType", 1, 3).get("GUID").toString();
        reqTypeGuid = project.object("ReqType", QStringLiteral("UC"), 4).get("GUID").toString();
    }
    // Asks the project anew on each call instead of keeping an object, so the helpers below can be
    // used before and after a migration. The index counts from 0 and must be within useCaseKeys.
    com::LateBound requirement(int n) { return project.object("GetRequirement", useCaseKeys.at(n), 1, 2, 0); }
    QString modelPathOf(int n) { return bl::read(requirement(n), bl::kModelPath, kRefreshAll); }
    // The tests compare versions only for being equal or not: a different version shows that the
    // requirement was saved in between.
    QString versionOf(int n) { return requirement(n).get("VersionNumber").toString(); }
    // A back link as older versions wrote it: without the flag of a name and text taken over.
    bool link(int n, const QString& itemId, const QString& modelPath, const QString& kind) {
        // One object serves both steps, so the flag is changed on the same requirement the link
        // was written through. Callers read versionOf() after this, since the save here may move
        // the version.
        const com::LateBound linked = requirement(n);
        if (!bl::write(linked, itemId, modelPath, kind))
            return false;
        // Takes out one bit and keeps the rest: a flag value of 12 becomes 4, and a value of 4
        // stays 4. Without this the migration would find the requirement marked and leave its name
        // alone.
        linked.let("TableFlag", linked.get("TableFlag").toLong() & ~kLinkedFlag);
        linked.call("Save");
        return true;
    }
    mc::Ptr<mc::IMorvaneApplication> application() { return mc::ModProxy::GetApplication(); }

    // The sample written as a model of the visual modeller (".mdl" in a folder of its own) with
    // "Log on" associated with the project; `extra` adds more. Opened and current.
    QString openForeign(const QString& name, const std::function<void(morvane::Model&)>& extra = {}) {
        // Built in memory and written to disk before it is opened, so the associations are read
        // back from the file as those of any other model would be.
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::Element& useCase = child(child(built->root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
        // All four values sit on the use case itself, so "Log on" keeps its association to the
        // real project even when withoutModelProject() strips the root.
        for (const auto& [tag, value] : {std::pair{"VeltraProjectPath", path}, std::pair{"VeltraProjectGuid", guid},
                                         std::pair{"VeltraDocType", docTypeGuid}, std::pair{"VeltraReqType", reqTypeGuid}})
            built->setTaggedValue(useCase, kProfile, QLatin1String(tag), value);
        // Runs after the tags above are set and before the file is written. It can therefore both
        // add associations and take off the ones just made, as the test of a model naming no
        // project does.
        if (extra)
            extra(*built);
        const QString calder = folder + QStringLiteral("/calder");
        QDir().mkpath(calder);
        const QString file = calder + u'/' + name;
        morvane::writeModelFile(*built, file);
        // The file's name is returned as it was passed here. The tests use it as the key of the
        // upgrade mark, so it must stay the name the model was opened under.
        reopen(file);
        return file;
    }

    QList<int32_t> useCaseKeys;
    QString guid;
    QString docTypeGuid;
    QString reqTypeGuid;
};

// The sample's root names a project that is not there (question A) unless taken off.
void withoutModelProject(morvane::Model& built) {
    // Touches the root alone. Packages and use cases keep what they name, so a model can still be
    // marked through one of them.
    for (const char* tag : {"VeltraProjectPath", "VeltraProjectGuid", "ProjectName"})
        built.clearTaggedValue(built.root(), kProfile, QLatin1String(tag));
}

// Runs the whole path: a model is opened and thereby marked, the user saves it under the new
// format, and the save event asks its question and migrates the links. The table pairs each stored
// path with whether it has to follow the model to its new file.
TEST_P(MorvaneAddinUpgrade, AForeignModelsLinksFollowItsSavedFileAfterQuestionA) {
    const QString foreign = openForeign(QStringLiteral("Old.mdl"));
    const QString useCaseId = logOn->uniqueId();
    const QString classId = invoice->uniqueId();
    // The first three paths name the model's file once letter case and ".." parts are evened out:
    // "sub\..\Old.mdl" is "Old.mdl" again. The last three each lack one condition: a file at the
    // end of the path, the model extension, or an element that exists in the model.
    const struct {
        const char* what;
        const QString* id;
        const char* path;
        bool rewritten;
    } links[] = {
        {"use case", &useCaseId, "\\\\old\\models\\Old.mdl", true},
        {"class, upper-case extension", &classId, "\\\\old\\models\\OLD.MDL", true},
        {"class, dot-dot parts", &classId, "\\\\old\\models\\sub\\..\\Old.mdl", true},
        {"class, a folder", &classId, "\\\\old\\models.mdl\\", false},
        {"class, not a model file", &classId, "\\\\old\\models\\notes.txt", false},
        {"no element of the model", nullptr, "\\\\old\\models\\Old.mdl", false},
    };
    // An id that no element of the sample has. It stands in for a link whose element was deleted
    // or belongs elsewhere.
    const QString nowhere = QStringLiteral("{00000000-0000-0000-0000-00000000DEAD}");
    QStringList versions;
    for (int n = 0; n < int(std::size(links)); ++n) {
        ASSERT_TRUE(link(n, links[n].id ? *links[n].id : nowhere, QLatin1String(links[n].path),
                              QStringLiteral("UseCase")));
        // Taken after link(), whose own save would otherwise already make the version differ and
        // hide a requirement that the migration skipped.
        versions.append(versionOf(n));
    }
    // Requirement 1 is linked to a class although its kind says "UseCase". Its name is kept here
    // to show later that the path follows the file while the name is not taken from a class.
    const QString className = requirement(1).get("Name").toString();
    // Documents hold links to elements as well. One of the two items points at a real use case,
    // with the extension in capitals, and the other at no element, so that one is moved and the
    // other must stay.
    const com::LateBound document = project.object("Documents").object("Item", 1, 2);
    document.object("CalderItems").call("Add", QStringLiteral("\\\\old\\models\\Old.MDL"), useCaseId, 1);
    document.object("CalderItems").call("Add", QStringLiteral("\\\\old\\models\\Old.mdl"), nowhere, 1);

    EXPECT_EQ(events().ProcessOnOpenModel(application()), AddinEventController::kDone);
    // Opening only marks the model. The question and the changes wait for the save, when the new
    // file's name is known.
    EXPECT_TRUE(mediator().IsModelUpgrade(foreign));
    user->save(*model);
    // The save gives the model a new name ending in ".mdx", while the mark was made under the old
    // one. That is why the mark is still asked for by `foreign` at the end.
    const QString saved = currentModel()->getFileName();
    ASSERT_TRUE(saved.endsWith(QStringLiteral(".mdx"))) << saved.toStdString();
    // Links are stored in the UNC form of the path, so the expected value has to go through the
    // same conversion before it is compared.
    const QString newPath = formparts::uncOf(saved);

    // The save event runs the migration of the marked model.
    harness.answerNextMessageBox(kYes, kMissingProject);
    EXPECT_EQ(events().ProcessOnSaveModel(application()), AddinEventController::kDone);
    const ui::testing::ShownMessageBox question = harness.messageBoxes().last();
    EXPECT_EQ(question.request.style & kStyleBits, kQuestionStyle);
    EXPECT_EQ(question.request.title, context.text(1101));
    // The prompt is built from two resource texts with a blank line between them. Only its start
    // is compared, because the project named in it is checked through the queued answer.
    EXPECT_TRUE(question.request.prompt.startsWith(context.text(1102) + QStringLiteral("\r\n\r\n") + context.text(1105)));

    for (int n = 0; n < int(std::size(links)); ++n) {
        SCOPED_TRACE(links[n].what);
        // A row that is not rewritten must read back its own text exactly, including its letter
        // case and trailing backslash.
        EXPECT_EQ(modelPathOf(n), links[n].rewritten ? newPath : QLatin1String(links[n].path));
        // Every requirement the walk reads is saved, changed or not.
        EXPECT_NE(versionOf(n), versions.at(n));
    }
    EXPECT_EQ(requirement(0).get("Name").toString(), QStringLiteral("Log on"));
    // The flag that link() took out is back, so a later pass treats the name as already taken
    // over.
    EXPECT_TRUE(requirement(0).get("TableFlag").toLong() & kLinkedFlag);
    EXPECT_EQ(requirement(1).get("Name").toString(), className);
    // The document object was obtained before the migration, so it is refreshed before its items
    // are read again.
    document.call("Refresh");
    EXPECT_EQ(document.object("CalderItems").object("Item", useCaseId, 1).get("CtlUnitFile").toString(), newPath);
    EXPECT_EQ(document.object("CalderItems").object("Item", nowhere, 1).get("CtlUnitFile").toString(),
              QStringLiteral("\\\\old\\models\\Old.mdl"));

    // The missing project's association is gone from the model, the found one's stays.
    EXPECT_EQ(modelValue(mc::VeltraProjectPath), QString());
    EXPECT_EQ(modelValue(mc::VELTRAPROJECTGUID), QString());
    // The association of "Log on" names a project that was found, so the answer Yes removes only
    // the root's.
    EXPECT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VeltraProjectPath), path);
    // The mark is used up by the save. If it stayed, the next save would start the migration
    // again.
    EXPECT_FALSE(mediator().IsModelUpgrade(foreign));
}

// The walk saves each requirement before it reads the next: one that cannot be saved (its use
// case's name is another requirement's) ends it with its message, those before it stay saved.
TEST_P(MorvaneAddinUpgrade, TheWalkSavesInItsOrderAndAFailureKeepsTheSavesBeforeIt) {
    // The root's missing project is taken off so that no question about it comes into play; the
    // one message expected is that of the failing save.
    openForeign(QStringLiteral("Walk.mdl"), withoutModelProject);
    constexpr int kLinked = 5;
    constexpr int kFailing = 2;
    const QString oldPath = QStringLiteral("\\\\old\\Walk.mdl");
    // Only requirement 2 is linked to the use case, so it alone takes over the name "Log on". The
    // other four point at a class and keep their names, which lets their saves succeed.
    for (int n = 0; n < kLinked; ++n)
        ASSERT_TRUE(link(n, n == kFailing ? logOn->uniqueId() : invoice->uniqueId(), oldPath, QStringLiteral("UseCase")));
    // Index 5 is the first one past the linked requirements 0 to 4. It takes the name that
    // requirement 2 is about to receive, without being part of the walk.
    const com::LateBound namesake = requirement(kLinked);
    namesake.let("Name", QStringLiteral("Log on"));
    namesake.call("Save");
    // The query has no ORDER BY, so the order is taken from its result and not assumed to be that
    // of the keys. The expectations below hold only as long as the walk goes through its
    // requirements in this same order.
    const com::LateBound walked = modelling::requirementsOfQuery(
        project, QStringLiteral("SELECT Distinct RequirementID FROM VlUserDefinedFieldValues  WHERE "
                                "VlUserDefinedFieldValues.FieldID in (SELECT ID FROM VlUserDefinedFields WHERE "
                                "Label = 'CalderModelPath') AND VlUserDefinedFieldValues.FieldValue is not null"));
    ASSERT_TRUE(walked);
    // Five rows and no more: requirements that come with the sample carry no path of their own, so
    // every position in the order is one of the linked ones.
    ASSERT_EQ(walked.get("Count").toLong(), kLinked);
    QStringList order;
    // Items are counted from 1 here, while `order` and the helpers count from 0.
    for (int32_t i = 1; i <= kLinked; ++i)
        order.append(walked.object("Item", i, 3).get("GUID").toString());
    // A requirement missing from the result would give -1, which the next check also refuses.
    const qsizetype failingAt = order.indexOf(requirement(kFailing).get("GUID").toString());
    // Somewhere in the middle, so that the walk saves some before it.
    ASSERT_GT(failingAt, 0);
    ASSERT_LT(failingAt, kLinked - 1);
    // Read after the namesake was saved and directly before the walk, so that any difference found
    // later comes from the walk.
    QStringList versions;
    for (int n = 0; n < kLinked; ++n)
        versions.append(versionOf(n));

    // The start of the message is enough to tell that the name clash ended the walk and not some
    // other failure.
    harness.answerNextMessageBox(kOk, QStringLiteral("The name \"Log on\" is already used by"));
    const QString newPath = formparts::uncOf(currentModel()->getFileName());
    // Called directly, without a save of the model. The new path is the UNC form of the file as it
    // is open now, which differs from the old path the links were given.
    events().UpdateReqsOnCalderUpgrade(project, currentModel(), newPath);
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    for (int n = 0; n < kLinked; ++n) {
        SCOPED_TRACE(n);
        // With the failing requirement at position 2, those at 0 and 1 are saved and those at 2, 3
        // and 4 are not. The failing one counts as unsaved: neither its path nor its version may
        // have changed.
        const bool saved = order.indexOf(requirement(n).get("GUID").toString()) < failingAt;
        EXPECT_EQ(modelPathOf(n), saved ? newPath : oldPath);
        EXPECT_EQ(versionOf(n) != versions.at(n), saved);
    }
}

// The walk's commit refused by the engine (a check deferred to the commit): after a save that
// failed the user reads that save's failure, after saves that all succeeded the commit's; either
// way nothing of the walk is stored.
TEST_P(MorvaneAddinUpgrade, ARefusedCommitOfTheWalkIsReportedAfterAFailedSaveFirst) {
    // The test relies on PostgreSQL's constraint triggers, which can be deferred to the end of the
    // transaction. SQLite's triggers fire at once, within the statement.
    if (GetParam() != repository::Engine::PostgreSQL)
        GTEST_SKIP() << "a commit-time check needs a deferred trigger";
    openForeign(QStringLiteral("Refused.mdl"), withoutModelProject);
    constexpr int kLinked = 5;
    constexpr int kFailing = 2;
    const QString oldPath = QStringLiteral("\\\\old\\Refused.mdl");
    for (int n = 0; n < kLinked; ++n)
        ASSERT_TRUE(link(n, n == kFailing ? logOn->uniqueId() : invoice->uniqueId(), oldPath, QStringLiteral("UseCase")));
    // The failing save comes after others, whose rows the commit then checks.
    ASSERT_GT(useCaseKeys.at(kFailing), useCaseKeys.at(0));
    // The function and trigger are made by plain SQL on the database, beside the project's own way
    // of saving.
    repository::Database& db = sample.mainDatabase();
    // The function raises whenever it is called; when that happens is decided by the trigger. It
    // is created once and stays, while the trigger comes and goes.
    db.run(QStringLiteral("CREATE FUNCTION vl_refuse_at_commit() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'history refused at commit'; END $$ LANGUAGE plpgsql"));
    // INITIALLY DEFERRED lets each insert of a history row succeed and raises the exception only
    // at COMMIT. An ordinary trigger would make the first save fail instead, and the commit would
    // never be the one to refuse.
    const auto refuseCommits = [&](bool on) {
        db.run(on ? QStringLiteral("CREATE CONSTRAINT TRIGGER vl_refuse_history AFTER INSERT ON VLREQUIREMENTHISTORY "
                                   "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION vl_refuse_at_commit()")
                  : QStringLiteral("DROP TRIGGER vl_refuse_history ON VLREQUIREMENTHISTORY"));
    };
    QStringList versions;
    for (int n = 0; n < kLinked; ++n)
        versions.append(versionOf(n));
    const QString newPath = formparts::uncOf(currentModel()->getFileName());
    // Checks all five requirements, including those saved before the failure. Their saves went
    // well one by one, but the refused commit has to undo them too.
    const auto unchanged = [&] {
        for (int n = 0; n < kLinked; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(modelPathOf(n), oldPath);
            EXPECT_EQ(versionOf(n), versions.at(n));
        }
    };

    // A namesake makes the save of the use case "Log on" fail part-way.
    const com::LateBound namesake = requirement(kLinked);
    // The namesake is saved while the trigger is still off. Its own save writes a history row as
    // well, so with the trigger on it would be refused itself.
    namesake.let("Name", QStringLiteral("Log on"));
    namesake.call("Save");
    refuseCommits(true);
    // Both things go wrong in this pass: requirement 2 clashes by name, and the commit of the
    // saves before it is refused. The user must read the first, since it is what ended the walk.
    harness.answerNextMessageBox(kOk, QStringLiteral("The name \"Log on\" is already used by"));
    events().UpdateReqsOnCalderUpgrade(project, currentModel(), newPath);
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    unchanged();

    // The trigger has to be dropped around the renaming for the same reason as before. With the
    // name free again each save of the second pass succeeds, which leaves the commit as the one
    // failure.
    refuseCommits(false);
    namesake.let("Name", QStringLiteral("Not a namesake"));
    namesake.call("Save");
    refuseCommits(true);
    // This text comes from the exception raised in the database, so it also shows that the trigger
    // really ran at the commit.
    harness.answerNextMessageBox(kOk, QStringLiteral("history refused at commit"));
    events().UpdateReqsOnCalderUpgrade(project, currentModel(), newPath);
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    unchanged();
}

// No: every association of the model goes, with its mark; the repository stays as it was and
// the next save asks nothing.
TEST_P(MorvaneAddinUpgrade, DecliningClearsTheModelsAssociationsAndItsMarkAndLeavesTheRepository) {
    // The extension in capitals must count as a foreign model too. The package receives an
    // association beside that of "Log on", so the test sees both kinds of element cleared.
    const QString foreign = openForeign(QStringLiteral("Kept.MDL"), [&](morvane::Model& built) {
        withoutModelProject(built);
        morvane::Element& package = child(built.root(), QStringLiteral("Requirements"));
        built.setTaggedValue(package, kProfile, QStringLiteral("VeltraProjectPath"), path);
        built.setTaggedValue(package, kProfile, QStringLiteral("VeltraProjectGuid"), guid);
    });
    ASSERT_TRUE(link(0, logOn->uniqueId(), QStringLiteral("\\\\old\\Kept.MDL"), QStringLiteral("UseCase")));
    // Taken after link(), so that an unchanged version below means the declined upgrade saved
    // nothing.
    const QString version = versionOf(0);
    const QString name = requirement(0).get("Name").toString();
    events().ProcessOnOpenModel(application());
    ASSERT_TRUE(mediator().IsModelUpgrade(foreign));
    user->save(*model);

    // Both projects named here can be found, so the question is the plain one and not the one that
    // lists missing projects.
    harness.answerNextMessageBox(kNo, context.text(1103));
    // Calls the upgrade step itself, not the general save event. It returns true although the user
    // declined: No is an answer that completes the step.
    EXPECT_TRUE(events().ProcessOnCalderUpgradeSave(application()));
    EXPECT_EQ(harness.messageBoxes().last().request.title, context.text(1100));
    for (const morvane::Element* element : {logOn, requirements}) {
        SCOPED_TRACE(element->name().toStdString());
        EXPECT_EQ(itemOf(*model, *element)->GetPropertyValue(mc::VeltraProjectPath), QString());
        EXPECT_EQ(itemOf(*model, *element)->GetPropertyValue(mc::VELTRAPROJECTGUID), QString());
    }
    // The link still names the old file. Declining cleans the model only and leaves the
    // repository's side pointing where it did.
    EXPECT_EQ(modelPathOf(0), QStringLiteral("\\\\old\\Kept.MDL"));
    EXPECT_EQ(versionOf(0), version);
    EXPECT_EQ(requirement(0).get("Name").toString(), name);
    EXPECT_FALSE(mediator().IsModelUpgrade(foreign));
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
}

// A use case keeping a GUID but no path names no project: the model is not marked on opening,
// and the save of a marked one asks nothing and clears what is left.
TEST_P(MorvaneAddinUpgrade, AForeignModelNamingNoProjectIsNotMarkedAndItsSaveClearsItSilently) {
    const QString foreign = openForeign(QStringLiteral("Plain.mdl"), [](morvane::Model& built) {
        withoutModelProject(built);
        morvane::Element& useCase = child(child(built.root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
        // The GUID and the two type values stay behind. What counts for marking is the path, so
        // these remains alone must not start an upgrade.
        built.clearTaggedValue(useCase, kProfile, QStringLiteral("VeltraProjectPath"));
    });
    // Makes sure that there is something left to clear; otherwise the checks at the end would pass
    // on a model that was blank from the start.
    ASSERT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VELTRAPROJECTGUID), guid);
    EXPECT_EQ(events().ProcessOnOpenModel(application()), AddinEventController::kDone);
    EXPECT_FALSE(mediator().IsModelUpgrade(foreign));
    // Marked by hand, because opening rightly did not do it, so that the save's handling of a
    // model without projects can be reached at all.
    mediator().setModelUpgrade(foreign);
    EXPECT_TRUE(events().ProcessOnCalderUpgradeSave(application()));
    EXPECT_FALSE(mediator().IsModelUpgrade(foreign));
    // Covers the opening and the save together, since the list of shown boxes is not cleared in
    // between.
    EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    EXPECT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VELTRAPROJECTGUID), QString());
    EXPECT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VELTRAREQTYPE), QString());
}

// A Qt message handler is a plain function pointer and cannot capture anything, so the lines it
// collects are kept in a static that the test reaches through this function.
QStringList& loggedLines() {
    static QStringList lines;
    return lines;
}

void logLine(QtMsgType, const QMessageLogContext& where, const QString& text) {
    // Keeps the lines of one logging category. Messages of other categories are dropped for as
    // long as the handler is installed.
    if (QLatin1String(where.category) == QLatin1String("vl.morvaneaddin.projects"))
        loggedLines().append(text);
}

// Which projects the model, its packages and use cases name, shown to nobody; element names as in
// the fixture.
TEST_P(MorvaneAddinUpgrade, TheProjectsOfAModel) {
    // The first path is the beginning of the second. A check that looked for a path inside the
    // joined text of missing ones would take "a.vls" as already listed once "a.vls2" is there.
    const QString p1 = folder + QStringLiteral("/gone/a.vls");
    const QString p2 = folder + QStringLiteral("/gone/a.vls2");
    const QString real = path;
    // Each row lists what the elements name and what the check must return: how many distinct
    // projects were found, and the missing paths, each once, joined by a comma and a space in the
    // order they were met.
    const struct {
        const char* what;
        std::vector<std::tuple<const morvane::Element*, QString, QString>> links;  // element (null: the model), path, GUID
        int projects;
        QString missing;
        bool reachedAgain;
    } cases[] = {
        {"one project everywhere", {{nullptr, real, guid}, {requirements, real, guid}, {logOn, real, guid}}, 1, {}, false},
        {"one missing path twice", {{requirements, p1, QStringLiteral("{1}")}, {inner, p1, QStringLiteral("{1}")}}, 0, p1, false},
        {"two missing in their order", {{requirements, p2, QStringLiteral("{2}")}, {inner, p1, QStringLiteral("{1}")}}, 0, p2 + QStringLiteral(", ") + p1, false},
        {"a GUID without a path", {{logOn, QString(), guid}}, 0, {}, false},
        {"only use cases", {{secondUseCase, real, guid}, {deepUseCase, p1, QStringLiteral("{1}")}}, 1, p1, false},
        // The project reached again under a blank GUID is found, logged, and the check goes on.
        {"the project named twice", {{nullptr, real, guid}, {logOn, real, QString()}, {deepUseCase, p1, QStringLiteral("{1}")}}, 1, p1, true},
        {"a blank GUID looked up by its path", {{logOn, real, QString()}}, 1, {}, false},
        {"a blank GUID of a path that cannot be opened", {{logOn, p1, QString()}, {deepUseCase, real, guid}}, 1, p1, false},
    };
    // The null element stands for the model, which holds its properties itself and has no item to
    // look up.
    const auto write = [&](const morvane::Element* element, mc::PropertyName code, const QString& value) {
        if (element)
            itemOf(*model, *element)->CreateProperty(code, value);
        else
            currentModel()->CreateProperty(code, value);
    };
    const std::vector<const morvane::Element*> all{nullptr, requirements, inner, logOn, secondUseCase, deepUseCase};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Blanks every element that a case can use, so nothing written by the case before it
        // counts in the next.
        for (const morvane::Element* element : all)
            for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID})
                write(element, code, QString());
        for (const auto& [element, linkPath, linkGuid] : c.links) {
            write(element, mc::VeltraProjectPath, linkPath);
            write(element, mc::VELTRAPROJECTGUID, linkGuid);
        }
        AddinEventController::Projects projects;
        // A value that no case expects. It shows that the check sets the text itself, even when
        // nothing is missing, and does not append to what it is given.
        QString missing = QStringLiteral("stale");
        harness.messageBoxes().clear();
        loggedLines().clear();
        // Installed just around the call and put back right after it, so the failures reported
        // below go through the usual handler.
        const QtMessageHandler previous = qInstallMessageHandler(logLine);
        events().CheckValidVeltraProjects(currentModel(), projects, missing);
        qInstallMessageHandler(previous);
        EXPECT_EQ(projects.Count(), c.projects);
        EXPECT_EQ(missing, c.missing);
        if (c.projects > 0) {
            // Found projects are kept under their own GUID. This holds also where the element's
            // GUID was blank and the project was reached by its path.
            EXPECT_EQ(projects.Item(guid).get("GUID").toString(), guid);
        }
        EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
        // Compares the presence of the line with the expected flag, so a line logged in a case
        // that should not have one fails as well.
        EXPECT_EQ(loggedLines().contains(QStringLiteral("The project ") + guid + QStringLiteral(" named by ") + real +
                                         QStringLiteral(" is open already.")),
                  c.reachedAgain);
    }
}

// A use case of a project that cannot be reached: the question names it, nothing hangs, and the
// repository is left alone.
TEST_P(MorvaneAddinUpgrade, AProjectThatCannotBeReached) {
    const QString unreachable = folder + QStringLiteral("/Unreachable.vls");
    // The project file is a real one, copied and then pointed at a database that is not there.
    // Unlike a missing file, it can be read, and the failure comes only when the database is
    // opened.
    repository::ProjectFileInfo info = repository::readProjectFile(path);
    info.path = unreachable;
    info.linkFilePath.clear();
    if (GetParam() == repository::Engine::PostgreSQL) {
        info.database.port = 1;  // nobody listens there
        // Limits one attempt to connect. Together with the check on the elapsed time it shows that
        // an unreachable server cannot hold up the opening or the saving for long.
        info.database.timeoutSeconds = 5;
    } else {
        // The folder "nowhere" is never made, so SQLite cannot create an empty database in place
        // of the missing one.
        info.database.databasePath = folder + QStringLiteral("/nowhere/gone.db");
    }
    repository::writeProjectFiles(info);
    const QString foreign = openForeign(QStringLiteral("Cut.mdl"), [&](morvane::Model& built) {
        withoutModelProject(built);
        morvane::Element& useCase = child(child(built.root(), QStringLiteral("Requirements")), QStringLiteral("Log on"));
        // Replaces only the path set by openForeign(); the GUID of the real project stays beside
        // it. The project must still count as missing.
        built.setTaggedValue(useCase, kProfile, QStringLiteral("VeltraProjectPath"), unreachable);
    });
    ASSERT_TRUE(link(0, logOn->uniqueId(), QStringLiteral("\\\\old\\Cut.mdl"), QStringLiteral("UseCase")));
    const QString version = versionOf(0);
    harness.messageBoxes().clear();
    QElapsedTimer timer;
    timer.start();
    // Each look-up tells why the project cannot be opened.
    const QString openFailure = QStringLiteral("cannot be opened");
    harness.answerNextMessageBox(kOk, openFailure);
    events().ProcessOnOpenModel(application());
    // A project that cannot be opened does not keep the model from being marked, so the question
    // still comes on save.
    EXPECT_TRUE(mediator().IsModelUpgrade(foreign));
    user->save(*model);
    // The two answers are used in order: the save looks the project up again and tells the failure
    // first, and only then asks the question that names the path.
    harness.answerNextMessageBox(kOk, openFailure);
    harness.answerNextMessageBox(kNo, unreachable);
    EXPECT_TRUE(events().ProcessOnCalderUpgradeSave(application()));
    // Covers both look-ups, at opening and at saving. With 5 seconds for one connection attempt,
    // 60 leaves ample room for a slow machine and still catches a hang.
    EXPECT_LT(timer.elapsed(), 60000);
    EXPECT_EQ(modelPathOf(0), QStringLiteral("\\\\old\\Cut.mdl"));
    EXPECT_EQ(versionOf(0), version);
    EXPECT_EQ(itemOf(*model, *logOn)->GetPropertyValue(mc::VeltraProjectPath), QString());
    EXPECT_FALSE(mediator().IsModelUpgrade(foreign));
}

// Design elements take the whole set from the requirements of the design-element type that link
// to them; the model, packages and use cases their display values from their GUIDs.
TEST_P(MorvaneAddinUpgrade, PropertiesFilledAfterOpeningAnImportedModel) {
    const QString prefix = context.text(1120);
    // The sample gets its requirement type for design elements here, with the prefix taken from
    // the same resource texts as the add-in's.
    const com::LateBound type = project.object("ReqTypes").object("Add", QStringLiteral("Design Element"), prefix, 0, 0, 1,
                                                                   QString(), QString(), false);
    ASSERT_TRUE(type);
    // Gives the new type the back link's attributes. Without them bl::write() would have nowhere
    // to store the item id, path and kind for the requirements made below.
    ASSERT_TRUE(context.g_oVeltraMediator->CreateCalderAttrs(type));
    // The requirement is saved before its link is written. The checks inside are EXPECT and not
    // ASSERT, because GoogleTest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    const auto designRequirement = [&](const QString& name, const QString& itemId, const QString& kind) {
        com::LateBound made;
        EXPECT_EQ(context.g_oVeltraMediator->createVeltraRequirement(name, QStringLiteral("x"), QStringLiteral("Design Element"),
                                                                     project, made),
                  VeltraMediator::kDone);
        made.call("Save");
        EXPECT_TRUE(bl::write(made, itemId, QStringLiteral("\\\\old\\m.mdl"), kind));
        return made;
    };
    const mc::Ptr<mc::IMorvaneModel> current = currentModel();
    current->CreateProperty(mc::VeltraProjectPath, path);
    current->CreateProperty(mc::VELTRAPROJECTGUID, guid);
    current->CreateProperty(mc::VELTRADOCTYPE, docTypeGuid);
    current->CreateProperty(mc::VELTRAREQTYPE, reqTypeGuid);
    const com::LateBound forClass = designRequirement(QStringLiteral("Invoice link"), invoice->uniqueId(), QStringLiteral("Class"));
    // A blank kind must still be treated as a design element. The next two links are the
    // counterparts: one of a package, written in capitals, and one whose element does not exist.
    const com::LateBound forActor = designRequirement(QStringLiteral("Actor link"), actor->uniqueId(), QString());
    designRequirement(QStringLiteral("Package link"), requirements->uniqueId(), QStringLiteral("PACKAGE"));
    designRequirement(QStringLiteral("Gone link"), QStringLiteral("{nope}"), QStringLiteral("Class"));

    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    const MorvaneMediator::Item plainUseCase = itemOf(*model, *secondUseCase);
    const com::LateBound document = project.object("Documents").object("Item", 1, 2);
    const com::LateBound linked = requirement(0);
    // Both use cases start with the same GUIDs and the same outdated display texts. Only the first
    // then gets a document and a requirement GUID, so the second shows that a text without a GUID
    // behind it is left as it was.
    for (const MorvaneMediator::Item& element : {useCase, plainUseCase}) {
        element->CreateProperty(mc::VELTRAPROJECTGUID, guid);
        element->CreateProperty(mc::VELTRADOCTYPE, docTypeGuid);
        element->CreateProperty(mc::VELTRAREQTYPE, reqTypeGuid);
        element->CreateProperty(mc::DOCUMENT_, QStringLiteral("old document"));
        element->CreateProperty(mc::REQUIREMENT, QStringLiteral("old tag"));
    }
    useCase->CreateProperty(mc::VELTRADOCUMENTGUID, document.get("GUID").toString());
    useCase->CreateProperty(mc::VELTRAREQUIREMENTID, linked.get("GUID").toString());
    const MorvaneMediator::Item package = itemOf(*model, *inner);
    package->CreateProperty(mc::VELTRAPROJECTGUID, guid);
    package->CreateProperty(mc::VELTRADOCTYPE, docTypeGuid);
    package->CreateProperty(mc::VELTRAREQTYPE, reqTypeGuid);

    AddinEventController::Projects projects;
    // The project is handed over under its GUID, as the check of the model's projects would have
    // collected it; the elements refer to it by that GUID.
    projects.Add(project, guid);
    // Set to a known value, because the two steps differ in it: filling the design elements leaves
    // it false, while filling the display values leaves it true.
    events().m_bDontProcessPropsModElement = false;
    events().UpdateDesignElemPropsOnUpgradeOpen(currentModel(), projects);
    EXPECT_FALSE(events().m_bDontProcessPropsModElement);
    const QString projectName = project.get("Name").toString();
    const QString unc = formparts::uncOf(project.get("VLSFilepath").toString());
    // Pairs each element with the requirement that links to it. The pointers refer to the objects
    // made above, which live to the end of the test.
    const struct {
        const char* what;
        const morvane::Element* element;
        const com::LateBound* requirement;
    } designCases[] = {{"class", invoice, &forClass}, {"actor of a blank kind", actor, &forActor}};
    for (const auto& c : designCases) {
        SCOPED_TRACE(c.what);
        const MorvaneMediator::Item element = itemOf(*model, *c.element);
        EXPECT_EQ(element->GetPropertyValue(mc::VeltraProjectPath), unc);
        EXPECT_EQ(element->GetPropertyValue(mc::VELTRAPROJECTGUID), guid);
        EXPECT_EQ(element->GetPropertyValue(mc::PROJECTNAME), projectName);
        // The type written is that of design elements, although the model's own properties name
        // the use case type. The value thus comes from the linking requirement and not from the
        // model.
        EXPECT_EQ(element->GetPropertyValue(mc::VELTRAREQTYPE), type.get("GUID").toString());
        EXPECT_EQ(element->GetPropertyValue(mc::REQUIREMENTTYPE), QStringLiteral("Design Element"));
        EXPECT_EQ(element->GetPropertyValue(mc::VELTRAREQUIREMENTID), c.requirement->get("GUID").toString());
        EXPECT_EQ(element->GetPropertyValue(mc::REQUIREMENT), c.requirement->get("Tag", 2).toString());
    }
    // A package link is no design element's.
    EXPECT_EQ(itemOf(*model, *requirements)->GetPropertyValue(mc::VELTRAREQUIREMENTID), QString());
    EXPECT_TRUE(QFile::exists(sample.folder() + QStringLiteral("/CalderPackageUpgradeLog.xml")));

    // Runs after the design elements and works the other way round: it reads the GUIDs already in
    // the model and looks up the names that belong to them.
    events().UpdatePropsOnUpgradeOpen(currentModel(), projects);
    const QString docTypeName = project.object("DocType", docTypeGuid, 5).get("Name").toString();
    const QString reqTypeName = project.object("ReqType", reqTypeGuid, 5).get("Name").toString();
    EXPECT_EQ(modelValue(mc::DOCUMENTYPE), docTypeName);
    EXPECT_EQ(modelValue(mc::REQUIREMENTTYPE), reqTypeName);
    EXPECT_EQ(modelValue(mc::PROJECTNAME), projectName);
    EXPECT_EQ(package->GetPropertyValue(mc::DOCUMENTYPE), docTypeName);
    EXPECT_EQ(package->GetPropertyValue(mc::PROJECTNAME), projectName);
    // Document and tag texts are replaced here because both GUIDs are present; "old document" and
    // "old tag" must be gone.
    EXPECT_EQ(useCase->GetPropertyValue(mc::DOCUMENT_), document.get("Name").toString());
    EXPECT_EQ(useCase->GetPropertyValue(mc::REQUIREMENT), linked.get("Tag", 2).toString());
    EXPECT_EQ(plainUseCase->GetPropertyValue(mc::REQUIREMENTTYPE), reqTypeName);
    EXPECT_EQ(plainUseCase->GetPropertyValue(mc::DOCUMENT_), QStringLiteral("old document"));
    EXPECT_EQ(plainUseCase->GetPropertyValue(mc::REQUIREMENT), QStringLiteral("old tag"));
    EXPECT_TRUE(events().m_bDontProcessPropsModElement);
}

TEST_P(MorvaneAddinUpgrade, AnUpgradedModelsSaveBringsItsUseCaseRequirementsInLine) {
    // The use case names the real project, which the save step needs in order to find the
    // requirements it has to bring in line.
    const MorvaneMediator::Item useCase = itemOf(*model, *logOn);
    useCase->CreateProperty(mc::VeltraProjectPath, path);
    useCase->CreateProperty(mc::VELTRAPROJECTGUID, guid);
    // A use case, a class, an element of no model, and a requirement marked already.
    ASSERT_TRUE(link(0, logOn->uniqueId(), QStringLiteral("/m/other.mdx"), QStringLiteral("UseCase")));
    ASSERT_TRUE(link(1, invoice->uniqueId(), QStringLiteral("/m/other.mdx"), QStringLiteral("Class")));
    ASSERT_TRUE(link(2, QStringLiteral("{nope}"), QStringLiteral("/m/other.mdx"), QStringLiteral("UseCase")));
    // Names and versions are both noted, since the two are expected to part: all three
    // requirements get a new version, but only the first a new name.
    QStringList names, versions;
    for (int n = 0; n < 3; ++n) {
        names.append(requirement(n).get("Name").toString());
        versions.append(versionOf(n));
    }
    // The item-id label in lower case matches too.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET LABEL = ? WHERE LABEL = ?"),
                              {QStringLiteral("calderitemid"), QStringLiteral("CalderItemID")});
    // The label was changed by SQL, past the project that is already open. A newly opened one is
    // used from here on, so that the lookups by label meet the lower-case spelling.
    project = com::LateBound(sample.open());
    const QString file = currentModel()->getFileName();
    // Its profile needs no upgrade: opening it does not mark it.
    events().ProcessOnOpenModel(application());
    EXPECT_FALSE(mediator().IsModelUpgrade(file));
    // Marked by hand, as this file's opening gives no cause for a mark and the save step would
    // otherwise have nothing to do.
    mediator().setModelUpgrade(file);
    EXPECT_TRUE(events().ProcessOnMorvaneUpgradeSave(application()));
    EXPECT_FALSE(mediator().IsModelUpgrade(file));
    EXPECT_EQ(requirement(0).get("Name").toString(), QStringLiteral("Log on"));
    // Each linked requirement is saved, its name kept unless its element is a use case.
    for (int n = 0; n < 3; ++n)
        EXPECT_NE(versionOf(n), versions.at(n)) << n;
    // Starts at 1: requirement 0 belongs to the use case and has taken its name, while the class's
    // and the unknown element's keep theirs.
    for (int n = 1; n < 3; ++n)
        EXPECT_EQ(requirement(n).get("Name").toString(), names.at(n)) << n;
    // A second pass finds the requirement marked: its name stays, and it is saved again.
    const QString version = versionOf(0);
    // The first pass set the flag on requirement 0. The new version shows that the walk saves a
    // marked requirement too, and does not skip it.
    events().UpdateReqsOnMorvaneUpgrade(project, currentModel());
    EXPECT_EQ(requirement(0).get("Name").toString(), QStringLiteral("Log on"));
    EXPECT_NE(versionOf(0), version);
}

// The engine's name becomes the end of each test's name, so it must consist of characters that
// GoogleTest allows there and differ between the engines.
INSTANTIATE_TEST_SUITE_P(Engines, MorvaneAddinUpgrade,
                         ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::engineName(info.param).toStdString(); });

// Clearing, which never touches the repository: all associations of a model, or those of
// projects that cannot be found.
TEST_F(MorvaneAddinModel, ClearingAllOrTheBadLinksOfAModel) {
    // The third path below begins with this one, so a search for it as mere text within
    // "/gone/a.vls2" would clear a wrong element.
    const QString p1 = QStringLiteral("/gone/a.vls");
    const QString p2 = QStringLiteral("/gone/b.vls");
    const QString longer = QStringLiteral("/gone/a.vls2");
    const mc::Ptr<mc::IMorvaneModel> current = currentModel();
    // One row of the model's state, written by fill() and read again by the checks. `document` may
    // be true only where `element` is set, since external documents are added to an item.
    struct Element {
        const char* name;
        const morvane::Element* element;  // null: the model
        QString path;
        QString guid;
        bool document;
    };
    const auto fill = [&](const std::vector<Element>& elements) {
        for (const Element& e : elements) {
            const auto write = [&](mc::PropertyName code, const QString& value) {
                if (e.element)
                    itemOf(*model, *e.element)->CreateProperty(code, value);
                else
                    current->CreateProperty(code, value);
            };
            // Each call overwrites the path, GUID and document type of the elements it lists.
            // Elements that are not listed keep what an earlier call gave them.
            write(mc::VeltraProjectPath, e.path);
            write(mc::VELTRAPROJECTGUID, e.guid);
            write(mc::VELTRADOCTYPE, e.path.isEmpty() ? QString() : QStringLiteral("{D}"));
            if (e.document) {
                // The document's name is stored as a property and its file is attached to the
                // item. Clearing has to undo both, and the count of attached documents shows the
                // second part.
                const MorvaneMediator::Item item = itemOf(*model, *e.element);
                item->CreateProperty(mc::VELTRADOCUMENTNAME, QStringLiteral("Spec.vld"));
                ASSERT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/Spec.vld"), item));
            }
        }
    };
    const auto pathOf = [&](const Element& e) {
        return e.element ? itemOf(*model, *e.element)->GetPropertyValue(mc::VeltraProjectPath)
                         : current->GetPropertyValue(mc::VeltraProjectPath, com::Variant::missing());
    };
    // Usable for elements only, not for the row that stands for the model, whose element is null.
    const auto documents = [&](const Element& e) { return itemOf(*model, *e.element)->ExternalDocuments()->count(); };

    // Bad links: elements of either missing project go, others and those without a path stay; a
    // path that only contains a missing one is not it.
    const std::vector<Element> bad{{"model", nullptr, p1, QStringLiteral("{1}"), false},
                                   {"package of p2", inner, p2, QStringLiteral("{2}"), false},
                                   {"package of the longer path", requirements, longer, QStringLiteral("{3}"), false},
                                   {"use case of p1 with a document", logOn, p1, QStringLiteral("{1}"), true},
                                   {"use case of p1 without", secondUseCase, p1, QStringLiteral("{1}"), false},
                                   {"use case without a path", deepUseCase, QString(), QStringLiteral("{1}"), false}};
    fill(bad);
    // Counted after fill(), so the number includes the attached "Spec.vld" and one less is
    // expected once the links are cleared.
    const int logOnDocuments = documents(bad[3]);
    // A mark under a name unrelated to this model. It is looked for at the very end to show that
    // neither way of clearing removes marks.
    mediator().setModelUpgrade(QStringLiteral("kept"));
    // The missing paths are passed as one text, joined by a comma and a space, which is the form
    // that CheckValidVeltraProjects returns them in.
    events().ClearBadLinks(current, p1 + QStringLiteral(", ") + p2);
    // Runs parallel to the rows of `bad`. The last entry is false although its path reads blank
    // afterwards, because it was blank before; the loop allows for that case.
    const bool cleared[] = {true, true, false, true, true, false};
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(pathOf(bad[i]).isEmpty(), cleared[i] || bad[i].path.isEmpty()) << bad[i].name;
    EXPECT_EQ(current->GetPropertyValue(mc::VELTRADOCTYPE, com::Variant::missing()), QString());
    EXPECT_EQ(documents(bad[3]), logOnDocuments - 1);
    // An element without a path matches no missing project, so its GUID is left in place.
    EXPECT_EQ(itemOf(*model, *deepUseCase)->GetPropertyValue(mc::VELTRAPROJECTGUID), QStringLiteral("{1}"));

    // All: the model's blank GUID leaves it alone; packages with GUIDs cleared; a use case's
    // document without a GUID removed while its properties stay.
    const std::vector<Element> all{{"model without a GUID", nullptr, p1, QString(), false},
                                   {"package", inner, p2, QStringLiteral("{2}"), false},
                                   {"use case, document only", logOn, p1, QString(), true},
                                   {"use case", secondUseCase, p1, QStringLiteral("{1}"), false}};
    // Writes the paths and GUIDs again that the first half cleared, and attaches a second document
    // to "Log on" after the first was removed.
    fill(all);
    const int before = documents(all[2]);
    events().ClearAllModelAssociations(current);
    // Here the GUID decides and not the path: the rows with a blank GUID keep their paths, while
    // those with a GUID lose both.
    EXPECT_EQ(pathOf(all[0]), p1);
    EXPECT_EQ(pathOf(all[1]), QString());
    EXPECT_EQ(pathOf(all[2]), p1);
    // The document goes even though the use case has no GUID and keeps its properties, so the two
    // are cleared independently of each other.
    EXPECT_EQ(documents(all[2]), before - 1);
    EXPECT_EQ(pathOf(all[3]), QString());
    EXPECT_EQ(itemOf(*model, *secondUseCase)->GetPropertyValue(mc::VELTRAPROJECTGUID), QString());
    EXPECT_TRUE(mediator().IsModelUpgrade(QStringLiteral("kept")));
}

// A model of more use cases than a 16-bit position reaches: each walk refuses with an overflow
// before it begins (nothing looked up, cleared or written), and opening the model tells it.
TEST_F(MorvaneAddinModel, WalksOfAModelTooLargeForThemStopWithAnOverflowBeforeTheyBegin) {
    // One more than 32767, the largest value of a signed 16-bit integer, and so the smallest model
    // that the walks have to refuse.
    constexpr int kUseCases = 32768;
    constexpr int kPackages = 8;
    std::unique_ptr<morvane::Model> built = morvane::testing::generatedModel(kUseCases, kPackages);
    built->setProfiles({mc::testing::shippedProfile()});
    const QString gone = QStringLiteral("/gone/a.vls");
    // The first use case of the first package carries an association to a missing project. It
    // would be among the first things a walk changes, so it shows whether one began.
    morvane::Element& first = *built->root().ownedElements().front()->ownedElements().front();
    built->setTaggedValue(first, kProfile, QStringLiteral("VeltraProjectPath"), gone);
    built->setTaggedValue(first, kProfile, QStringLiteral("VeltraProjectGuid"), QStringLiteral("{1}"));
    const QString file = folder + QStringLiteral("/large.mdx");
    morvane::writeModelFile(*built, file);
    model = &user->open(file);
    // Opened by hand and not through reopen(), so the model also has to be made the current one
    // here.
    ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
    const mc::Ptr<mc::IMorvaneModel> current = currentModel();
    // Looked up by its position in the opened model. The element of `built` belongs to the copy in
    // memory that the file was written from and is not the one the walks see.
    const MorvaneMediator::Item useCase = itemOf(*model, *model->root().ownedElements().front()->ownedElements().front());
    ASSERT_EQ(useCase->GetPropertyValue(mc::VeltraProjectPath), gone);

    const QString tooMany = QStringLiteral(
        "The model holds 32768 use cases, more than the 32767 one pass can go through; nothing was done.");
    AddinEventController::Projects projects;
    // The text is expected to be blank at the end: the check empties it before it refuses, so a
    // caller never reads an old list as its result.
    QString missing = QStringLiteral("stale");
    // Every walk is run on the same model, one after the other. This works because none of them
    // may change anything, which is checked after each.
    const struct {
        const char* what;
        std::function<void()> walk;
    } walks[] = {
        {"the projects checked", [&] { events().CheckValidVeltraProjects(current, projects, missing); }},
        {"all associations cleared", [&] { events().ClearAllModelAssociations(current); }},
        {"the bad links cleared", [&] { events().ClearBadLinks(current, gone); }},
        {"the properties filled", [&] { events().UpdatePropsOnUpgradeOpen(current, projects); }},
    };
    for (const auto& w : walks) {
        SCOPED_TRACE(w.what);
        try {
            w.walk();
            // Reached only if the walk returned normally. The macro records the failure without
            // throwing, so the handler below is not entered.
            ADD_FAILURE() << "no overflow";
        } catch (const com::Error& error) {
            // Both the number and the full text are compared, so another error raised part-way
            // through a walk would not pass for the refusal.
            EXPECT_EQ(error.number(), 6);
            EXPECT_EQ(error.description(), tooMany);
        }
        EXPECT_EQ(useCase->GetPropertyValue(mc::VeltraProjectPath), gone);
        EXPECT_EQ(useCase->GetPropertyValue(mc::VELTRAPROJECTGUID), QStringLiteral("{1}"));
    }
    EXPECT_EQ(missing, QString());
    EXPECT_EQ(projects.Count(), 0);

    // At the event's level the error does not reach the caller. It is shown in a message box, the
    // event still reports that it is done, and the model stays unmarked, so a later save does not
    // start a walk that would be refused again.
    harness.answerNextMessageBox(kOk, tooMany);
    EXPECT_EQ(events().ProcessOnOpenModel(mc::ModProxy::GetApplication()), AddinEventController::kDone);
    EXPECT_EQ(harness.messageBoxes().pendingAnswers(), 0);
    EXPECT_FALSE(mediator().IsModelUpgrade(file));
}

}  // namespace
}  // namespace morvaneaddin
