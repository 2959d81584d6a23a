// Requirements: lookups, tags, writes held on the object and stored by Save with one revision,
// the refusals of Save, refresh scopes and rights per access and item code.
#include "repository/model/requirement.h"

#include "repository/database/database.h"
#include "repository/generalservices/texthash.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/revision.h"
#include "repository/model/revisions.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/model/user.h"
#include "repository/project/newproject.h"
#include "repository/testing/printers.h"
#include "win/localesettings.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// Every test gets its own sample model on the engine the suite parameter names, and a project
// opened on it. Tests may therefore write to the tables directly and leave them changed without
// disturbing one another.
class RequirementTest : public ::testing::TestWithParam<Engine> {
protected:
    // A tag the sample lacks gives 0 rather than an error, and 0 is the key of a requirement not
    // stored yet. TagFormats relies on this to choose between two tags.
    int32_t keyOf(const char* tag) const { return sample.main().requirements.value(QString::fromLatin1(tag)); }
    int32_t typeOf(const char* prefix) const { return sample.main().requirementTypes.value(QString::fromLatin1(prefix)); }
    // Reads one value straight from the table, past the model's objects, so a test can tell what
    // is stored from what an object merely holds. The key is the only value bound, so the
    // statement must have exactly one placeholder.
    QVariant stored(const QString& sql, int32_t key) { return sample.mainDatabase().scalar(sql, {key}); }

    // Declared before project because members are initialized in this order and project is opened
    // from it; they are destroyed in reverse, so the project reference goes before the sample
    // does.
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// The keys come unsorted and 4 comes twice. A slot asked for again must be the one made before, so
// key 4 ends with two list entries and the others with one.
TEST(RecordValuesTest, FindsEveryValueWhateverOrderItCameIn) {
    RecordValues values;
    for (const int32_t key : {4, 9, 2, 7, 4, 1, 12})
        values.slot(key).listItems.push_back(key);
    for (const int32_t key : {1, 2, 4, 7, 9, 12}) {
        // An assertion that stops the test, because the next line dereferences the pointer.
        ASSERT_NE(values.find(key), nullptr) << key;
        // The expected vector is built as count and value: two entries of 4 for key 4, one entry
        // of the key itself otherwise.
        EXPECT_EQ(values.find(key)->listItems, std::vector<int32_t>(key == 4 ? 2 : 1, key)) << key;
    }
    // The absent keys cover a place before the first key (0), two gaps between keys (3 and 8) and
    // a place after the last (13), where a search in sorted order could go wrong.
    for (const int32_t key : {0, 3, 8, 13})
        EXPECT_EQ(values.find(key), nullptr) << key;
}

// The second argument says how the first is read: 1 a key, 2 a tag, 7 a bookmark and document key,
// 9 a GUID. Each form must lead back to the same key.
TEST_P(RequirementTest, FindsRequirementsByKeyTagBookmarkAndGuid) {
    const int32_t key = keyOf("SR1");
    const com::Ptr<Requirement> byKey = project->getRequirement(key, 1, 2);
    ASSERT_TRUE(byKey);
    EXPECT_EQ(byKey->tag(), QStringLiteral("SR1"));
    EXPECT_EQ(project->getRequirement(QStringLiteral("SR1"), 2, 2)->key(), key);
    EXPECT_EQ(project->getRequirement(byKey->guid(), 9, 2)->key(), key);
    EXPECT_EQ(project->getRequirement(byKey->guid().toLower(), 9, 4)->key(), key);
    {  // a GUID stored in lower case is found as well
        const QString guid = byKey->guid();
        // Written to the row directly, since the object offers no way to set a GUID. With the line
        // before the block, both directions are covered: lower case asked for, and lower case
        // stored.
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET VLGUID = ? WHERE ID = ?"), {guid.toLower(), key});
        EXPECT_EQ(project->getRequirement(guid, 9, 4)->key(), key);
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET VLGUID = ? WHERE ID = ?"), {guid, key});
    }
    // The lookup by bookmark needs a real document key; docKey() gives 0 for a requirement held
    // outside documents, and the string built below would then name no document.
    ASSERT_TRUE(byKey->isDocBased());
    EXPECT_EQ(project->getRequirement(byKey->bookmark() + u';' + QString::number(byKey->docKey()), 7, 2)->key(), key);
    // A well-formed lookup that finds nothing answers a null pointer and raises no error. Only a
    // kind that is not supported, such as 3 below, raises one.
    EXPECT_FALSE(project->getRequirement(999999, 1));
    EXPECT_FALSE(project->getRequirement(QStringLiteral("NOPE7"), 2));
    EXPECT_FALSE(project->getRequirement(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), 9));
    EXPECT_EQ(errorOf([&] { project->getRequirement(key, 3); }), com::kErrInvalidProcedureCall);
}

TEST_P(RequirementTest, TagFormats) {
    // Takes whichever child requirement the sample has; the key 0 of a missing SR1.1 selects the
    // second tag. The expected values are derived from the tag found, so either will do.
    const com::Ptr<Requirement> child = project->getRequirement(keyOf("SR1.1") ? keyOf("SR1.1") : keyOf("FEAT1.1"), 1);
    ASSERT_TRUE(child);
    const QString tag = child->tag();
    // Everything before the first digit. For SR1.1 the prefix is SR, which makes the expected
    // results SR for format 3, 1.1 for format 4 and SR1 for format 6.
    const QString typePrefix = tag.left(tag.indexOf(QRegularExpression(QStringLiteral("\\d"))));
    struct Case {
        int32_t format;
        QString expected;
    };
    // Format 7 counts levels from 0 while level() counts from 1, so the same child gives "1" here
    // and 2 in the check after the loop.
    for (const Case& c : {Case{2, tag}, Case{1, QStringLiteral("SMP:") + tag}, Case{256, QStringLiteral("SMP:") + tag},
                          Case{3, typePrefix}, Case{4, tag.mid(typePrefix.size())}, Case{6, tag.section(u'.', 0, 0)},
                          Case{7, QStringLiteral("1")},
                          Case{8, typePrefix + child->record().row.longTagNumber}})
        EXPECT_EQ(child->tag(c.format), c.expected) << c.format;
    EXPECT_EQ(child->tag(), child->tag(2));
    EXPECT_EQ(child->level(), 2);
}

// TextHash is the product tools' HashText of the text (web publishing and offline editing compare the two).
TEST_P(RequirementTest, TextHashIsTheHashOfTheText) {
    const com::Ptr<Requirement> r = project->getRequirement(keyOf("SR2"), 1);
    ASSERT_FALSE(r->text().isEmpty());
    EXPECT_EQ(r->textHash(), hashText(r->text()));
    // One trailing blank must change the hash, so the text has to be hashed as it stands, without
    // trimming.
    EXPECT_NE(r->textHash(), hashText(r->text() + u' '));
}

// Versions are stamped with the local wall clock to the second, labelled UTC as stored.
TEST(WallClockTest, IsTheLocalTimeToTheSecond) {
    // Read before the stamp, so a second may turn between the two calls; the last check allows a
    // difference of one second for that.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime stamp = wallClockNow();
    EXPECT_EQ(stamp.timeSpec(), Qt::UTC);
    EXPECT_EQ(stamp.time().msec(), 0);
    // The local date and time are relabelled as UTC before the comparison. Comparing the local
    // value itself would add the zone's offset, for example 7200 seconds at two hours from UTC.
    EXPECT_LE(std::abs(QDateTime(local.date(), local.time(), Qt::UTC).secsTo(stamp)), 1);
}

// Follows one edit through its whole life: held on the object, absent from the table, then stored
// by a single Save together with its revision.
TEST_P(RequirementTest, WritesWaitForSaveWhichStoresOneRevision) {
    const int32_t key = keyOf("TC1");
    const com::Ptr<Requirement> requirement = project->getRequirement(key, 1);
    const QString before = requirement->versionNumber();
    requirement->setName(QStringLiteral("Check the nightly archive"));
    requirement->setText(QStringLiteral("The archive is checked every night."));
    const com::Ptr<AttrValue> status = requirement->attrValues()->item(QStringLiteral("Status"), 4);
    status->setText(QStringLiteral("Validated"));
    EXPECT_TRUE(requirement->isModified());
    EXPECT_EQ(requirement->dbState(), QStringLiteral("Modified"));
    // The new name is already on the object, yet the row must still have the old one; a setter
    // that wrote through would fail here.
    EXPECT_NE(stored(QStringLiteral("SELECT REQUIREMENTNAME FROM VLREQUIREMENTS WHERE ID = ?"), key).toString(),
              QStringLiteral("Check the nightly archive"));

    // Asked before Save, because Save makes this number the current one and a later call would
    // answer the number after it.
    const QString expectedVersion = requirement->nextVersionNumber();
    requirement->save();
    EXPECT_EQ(requirement->dbState(), QStringLiteral("InSync"));
    EXPECT_EQ(requirement->versionNumber(), expectedVersion);
    EXPECT_NE(requirement->versionNumber(), before);
    EXPECT_EQ(requirement->versionUser()->name(), QStringLiteral("admin"));
    EXPECT_EQ(stored(QStringLiteral("SELECT REQUIREMENTNAME FROM VLREQUIREMENTS WHERE ID = ?"), key).toString(),
              QStringLiteral("Check the nightly archive"));
    // Fetches the requirement again, so the value does not come from the object that was edited.
    EXPECT_EQ(project->getRequirement(key, 1)->attrValue(QStringLiteral("Status"), 4)->text(), QStringLiteral("Validated"));

    const com::Ptr<Revisions> revisions = requirement->revisions();
    // Position 1 is the newest revision and position count() the oldest, which is why the last one
    // has the number 1.0000 a requirement starts with.
    const com::Ptr<Revision> newest = revisions->item(1, 2);
    EXPECT_EQ(newest->versionNumber(), expectedVersion);
    EXPECT_EQ(revisions->item(revisions->count(), 2)->versionNumber(), QStringLiteral("1.0000"));
    const QString reason = newest->versionReason();
    EXPECT_THAT(reason.toStdString(), ::testing::HasSubstr("Status: "));
    // The generated reason has an entry for each kind of change made above: the attribute with its
    // new value, the text and the name. The new text itself closes the reason after REQTEXT.
    EXPECT_THAT(reason.toStdString(), ::testing::HasSubstr(" - Validated. (Change caused suspect)\r\n"));
    EXPECT_THAT(reason.toStdString(), ::testing::HasSubstr("Requirement Text Changed.\r\n"));
    EXPECT_THAT(reason.toStdString(), ::testing::HasSubstr("Requirement Name Changed.\r\n"));
    EXPECT_TRUE(reason.endsWith(QStringLiteral("REQTEXT: The archive is checked every night.")));
    // Kind 1 finds a revision by its version number, where kind 2 above takes a position.
    EXPECT_EQ(revisions->item(expectedVersion, 1)->versionReason(), reason);
}

// One object saved again and again answers as a fresh read of the requirement does, and its
// rows are what a first write would leave: values moved across the column limit and back,
// emptied, list entries added and taken away, with the name and text.
TEST_P(RequirementTest, ASavedRequirementAnswersAsReadingItAgain) {
    constexpr int kFieldLimit = 40;
    // The limit is stored before a project is opened for this test, and the fixture's project,
    // opened earlier, is not used for the edits.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLVELTRA SET FIELDVALUESIZE = ?"), {kFieldLimit});
    const com::Ptr<Project> limited = sample.open();
    const int32_t key = keyOf("FEAT12");
    const int32_t owner = sample.main().attributes.value(QStringLiteral("Owner"));
    // 40 characters fill the column exactly and the ending adds 9, so the 49 characters must go to
    // the overflow table.
    const QString longOwner = QString(kFieldLimit, u'o') + QStringLiteral(" and more");
    struct Step {
        const char* name;
        QString text;
        QString owner;
        std::vector<const char*> platforms;
    };
    // A null name or an empty text means the step leaves it alone, but an empty owner is written
    // and clears the value. The owner goes 49 characters, 11, none, 50, 5, so it enters and leaves
    // the overflow table twice; the text does so once, with 4100 characters and then a short one.
    const Step steps[] = {
        {nullptr, QString(), longOwner, {"Linux", "macOS"}},
        {"Renamed feature", QString(4100, u't'), QStringLiteral("Short owner"), {"macOS"}},
        {nullptr, QStringLiteral("Short text | with a bar"), QString(), {}},
        {"Renamed again", QString(), longOwner + u'!', {"Windows", "Linux"}},
        {nullptr, QString(), QStringLiteral("Owner"), {"Windows", "Linux"}},
    };
    const auto valueOf = [](const com::Ptr<Requirement>& r, const char* label) {
        return r->attrValues()->item(QString::fromLatin1(label), 4)->text();
    };
    // The same object is kept through all steps on purpose: what it remembers after one Save is
    // the starting point of the next, and any drift from the tables shows up in the comparison.
    const com::Ptr<Requirement> mine = limited->getRequirement(key, 1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.owner.left(12).toStdString());
        if (step.name)
            mine->setName(QString::fromLatin1(step.name));
        if (!step.text.isEmpty())
            mine->setText(step.text);
        mine->attrValues()->item(QStringLiteral("Owner"), 4)->setText(step.owner);
        const com::Ptr<ListItemValues> platforms = mine->attrValues()->item(QStringLiteral("Platforms"), 4)->listItemValues();
        // Positions start at 1. Each entry is set either way, so entries chosen in an earlier step
        // and not named in this one are taken away.
        for (int32_t i = 1; i <= platforms->count(); ++i) {
            const QString entry = platforms->item(i, 2)->text();
            platforms->item(i, 2)->setSelected(std::ranges::any_of(step.platforms, [&](const char* p) { return entry == QLatin1String(p); }));
        }
        mine->save();

        // Opened through a new project on each pass, so that nothing the edited object's project
        // holds can answer in place of the tables.
        const com::Ptr<Requirement> fresh = sample.open()->getRequirement(key, 1);
        EXPECT_EQ(mine->name(), fresh->name());
        EXPECT_EQ(mine->text(), fresh->text());
        EXPECT_EQ(mine->tag(), fresh->tag());
        EXPECT_EQ(mine->versionNumber(), fresh->versionNumber());
        EXPECT_EQ(mine->versionDateTime(), fresh->versionDateTime());
        EXPECT_EQ(mine->versionReason(), fresh->versionReason());
        EXPECT_EQ(mine->versionUser()->name(), fresh->versionUser()->name());
        EXPECT_EQ(mine->packageKey(), fresh->packageKey());
        EXPECT_EQ(mine->revisions()->count(), fresh->revisions()->count());
        // Priority and Status are never written here; they are compared to show that saving other
        // attributes leaves them as they were.
        for (const char* label : {"Owner", "Platforms", "Priority", "Status"})
            EXPECT_EQ(valueOf(mine, label), valueOf(fresh, label)) << label;
        EXPECT_EQ(valueOf(fresh, "Owner"), step.owner);
        // The attribute key is put into the statement as text because stored() binds only the
        // requirement's key. An emptied value must leave no row at all, not a row with an empty
        // value.
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ") +
                             QString::number(owner), key).toInt(), step.owner.isEmpty() ? 0 : 1);
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWVALUES WHERE OVERFLOWREQUIREMENTID = ?"), key).toInt(),
                  step.owner.size() > kFieldLimit ? 1 : 0);
        // Judged by the stored text and not by the step's, since an empty step text means the
        // earlier one stays. Only the 4100 characters of the second step exceed 4000; the third
        // step must remove the overflow row again.
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), key).toInt(),
                  fresh->text().size() > 4000 ? 1 : 0);
    }
    // The last step names Windows before Linux, but the entries come back as Linux, Windows: the
    // order in which they are named does not count.
    EXPECT_EQ(valueOf(mine, "Platforms"), QStringLiteral("Linux, Windows"));
    EXPECT_EQ(mine->text(), QStringLiteral("Short text | with a bar"));

    // The next save of another session finds this object's version stale, as after a read.
    const com::Ptr<Requirement> theirs = sample.open()->getRequirement(key, 1);
    theirs->setName(QStringLiteral("Theirs"));
    theirs->save();
    mine->setName(QStringLiteral("Mine"));
    EXPECT_EQ(errorOf([&] { mine->save(); }), modelerr::Stale);
}

// A save of changed values writes them and the revision; it reads nothing back.
TEST_P(RequirementTest, ASaveOfValuesReadsNothing) {
    const com::Ptr<Requirement> r = project->getRequirement(keyOf("FEAT13"), 1);
    // The values are loaded now, before the observer is set. Otherwise a read made for the first
    // access to them could be counted against Save.
    r->attrValues()->item(1, 2)->text();  // a walk by position reads every value
    r->attrValues()->item(QStringLiteral("Owner"), 4)->setText(QStringLiteral("Someone"));
    QStringList reads;
    // The observer refers to the local list, so it is removed before the test ends, and also
    // before the final check, which reads on purpose. Only statements that begin with SELECT are
    // counted.
    sample.mainDatabase().setStatementObserver([&](const QString& sql) {
        if (sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive))
            reads.append(sql);
    });
    r->save();
    sample.mainDatabase().setStatementObserver({});
    // Comparing lists rather than a count makes a failure print the statements that were run.
    EXPECT_EQ(reads, QStringList());
    EXPECT_EQ(sample.open()->getRequirement(keyOf("FEAT13"), 1)->attrValues()->item(QStringLiteral("Owner"), 4)->text(),
              QStringLiteral("Someone"));
}

// The object answers the caller's reason word for word, while the revision has the new text added
// after it. The two are deliberately checked against different strings.
TEST_P(RequirementTest, ACallersReasonAndLabelReplaceTheGeneratedEntries) {
    const com::Ptr<Requirement> requirement = project->getRequirement(keyOf("TC2"), 1);
    requirement->setVersionReason(QStringLiteral("Agreed in the review"));
    requirement->setVersionLabel(QStringLiteral("R2"));
    requirement->setText(QStringLiteral("New text"));
    requirement->save();
    EXPECT_EQ(requirement->versionReason(), QStringLiteral("Agreed in the review"));
    EXPECT_EQ(requirement->versionLabel(), QStringLiteral("R2"));
    EXPECT_EQ(requirement->revisions()->item(1, 2)->versionReason(), QStringLiteral("Agreed in the review\r\nREQTEXT: New text"));
}

TEST_P(RequirementTest, CreatesRequirementsThatSaveGivesAKeyATagAndThePackage) {
    const int32_t tc = typeOf("TC");
    // The type is given by key (kind 1) and the package as 0, which becomes the root package; the
    // package key is checked after Save.
    const com::Ptr<Requirement> fresh = project->createRequirement(QString(), QStringLiteral(" "), tc, 1, QString(), QString(), 0, 0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->key(), 0);
    EXPECT_EQ(fresh->dbState(), QStringLiteral("New"));
    // The default is visible before anything is stored, so an unsaved requirement can be shown
    // with its values.
    EXPECT_EQ(fresh->attrValues()->item(QStringLiteral("Status"), 4)->text(), QStringLiteral("Approved"));  // the default entry
    fresh->setText(QStringLiteral("Test the export of an empty project."));
    fresh->save();
    EXPECT_GT(fresh->key(), 0);
    // This number follows from the TC requirements the sample holds, so changing those in the
    // sample changes the expected tag.
    EXPECT_EQ(fresh->tag(), QStringLiteral("TC51"));
    EXPECT_EQ(fresh->versionNumber(), QStringLiteral("1.0000"));
    EXPECT_EQ(fresh->packageKey(), sample.main().project.rootPackageKey);
    EXPECT_EQ(stored(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE ID = ?"), fresh->key()).toString(),
              QStringLiteral("Test the export of an empty project."));
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDLISTVALUES WHERE REQUIREMENTID = ?"), fresh->key()).toInt(), 1);
    EXPECT_EQ(fresh->revisions()->count(), 1);
    // An unknown type gives a null pointer, not an error. Kind 2 takes the type's name and kind 4
    // its prefix, whose case does not matter.
    EXPECT_FALSE(project->createRequirement(QString(), QString(), QStringLiteral("NOPE"), 4));
    EXPECT_EQ(project->createRequirement(QString(), QString(), QStringLiteral("Test Case"), 2)->reqTypeKey(), tc);
    EXPECT_EQ(project->createRequirement(QString(), QString(), QStringLiteral("tc"), 4)->reqTypeKey(), tc);
}

// The text has 4503 characters: the row keeps the first 4000 and sets its overflow mark, and a
// read must give back all 4503 with the ending.
TEST_P(RequirementTest, TextBeyondTheColumnLimitGoesToTheOverflowTable) {
    const com::Ptr<Requirement> requirement = project->getRequirement(keyOf("UC1"), 1);
    const QString text = QString(4500, u'x') + QStringLiteral("end");
    requirement->setText(text);
    requirement->save();
    EXPECT_EQ(stored(QStringLiteral("SELECT OVERFLOWIND FROM VLREQUIREMENTS WHERE ID = ?"), requirement->key()).toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT LENGTH(REQUIREMENTTEXT) FROM VLREQUIREMENTS WHERE ID = ?"), requirement->key()).toInt(), 4000);
    EXPECT_EQ(project->getRequirement(requirement->key(), 1)->text(), text);
}

// The limit counts bytes of the ANSI code page; the row keeps the first characters up to it.
TEST_P(RequirementTest, TheTextLimitCountsAnsiBytes) {
    sample.mainDatabase().run(QStringLiteral("UPDATE VLVELTRA SET REQUIREMENTTEXTSIZE = 255"));
    const com::Ptr<Project> limited = sample.open();
    const QString hiragana(200, QChar(0x3042));
    const QString other(200, QChar(0x3044));
    // A character outside the basic plane takes two UTF-16 units, and this allows units and bytes
    // to differ in both directions in the cases below.
    const QString face = QString::fromUtf16(u"\U0001F600");
    struct Case {
        int codePage;
        QString text;
        bool overflow;
        QString row;
    };
    // The limit is 255. In the third case three faces make 6 units but 3 bytes, so 253 bytes fit
    // although there are 256 units. In the last, 254 + 1 + 1 bytes are 256, one too many; a cut at
    // 255 units would halve the face, so the row stops at 254.
    const std::vector<Case> cases = {
        {932, hiragana, true, hiragana},  // 400 bytes: whole in the row, and in the overflow table
        {1252, other, false, other},
        {1252, QString(250, u'x') + face + face + face, false, QString(250, u'x') + face + face + face},  // 256 units, 253 bytes
        {1252, QString(254, u'x') + face + u'x', true, QString(254, u'x')},  // the pair is not split
    };
    for (const Case& c : cases) {  // each text differs from the one before, so each is stored
        SCOPED_TRACE(c.codePage);
        const com::Ptr<Requirement> requirement = limited->getRequirement(keyOf("UC1"), 1);
        {
            // The code page applies only to the inner block, where the text is set and saved. The
            // checks after it run outside that setting.
            win::LocaleSettings locale;
            locale.codePage = c.codePage;
            const win::ScopedLocale scoped(locale);
            requirement->setText(c.text);
            requirement->save();
        }
        EXPECT_EQ(stored(QStringLiteral("SELECT OVERFLOWIND FROM VLREQUIREMENTS WHERE ID = ?"), requirement->key()).toInt(), c.overflow);
        EXPECT_EQ(stored(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE ID = ?"), requirement->key()).toString(), c.row);
        // The first case leaves an overflow row and the second must remove it, so the order of the
        // cases tests the way back as well.
        EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLOVERFLOWTEXT WHERE OVERFLOWID = ?"), requirement->key()).toInt(), c.overflow);
        EXPECT_EQ(limited->getRequirement(requirement->key(), 1)->text(), c.text);
    }
}

// A name as long as a text may be is stored on either engine (the name index holds its first
// characters only) and compared whole with the others of its type.
TEST_P(RequirementTest, ANameOf64000CharactersIsStoredAndComparedWhole) {
    // Exactly 64000 characters, the most that is accepted, with the distinguishing letter at the
    // very end so that a comparison of only the first part could not see it.
    const QString name = QString(63999, u'n') + u'a';
    const QString text = QString(64000, u't');
    const com::Ptr<Requirement> a = project->getRequirement(keyOf("SR33"), 1);
    a->setName(name);
    a->setText(text);
    // Stops the test on failure, because the clash expected at the end exists only if this name
    // has been stored.
    ASSERT_EQ(errorOf([&] { a->save(); }), 0);
    const com::Ptr<Requirement> reread = sample.open()->getRequirement(a->key(), 1);
    EXPECT_EQ(reread->name(), name);
    EXPECT_EQ(reread->text(), text);
    // The same first characters, another end: no clash. The same name in other letters: refused.
    const com::Ptr<Requirement> b = project->getRequirement(keyOf("SR34"), 1);
    b->setName(QString(63999, u'N') + u'B');
    EXPECT_EQ(errorOf([&] { b->save(); }), 0);
    const com::Ptr<Requirement> c = project->getRequirement(keyOf("SR35"), 1);
    c->setName(name.toUpper());
    EXPECT_EQ(errorOf([&] { c->save(); }), modelerr::NameRuleRefused);
}

// Each refusal of Save, with the situation that causes it.
TEST_P(RequirementTest, SaveRefusals) {
    // 1146: another session saved the requirement since this object read it.
    {
        const com::Ptr<Requirement> mine = project->getRequirement(keyOf("SR32"), 1);
        // Both objects must be read before either is saved; they then start from the same version,
        // and the second to save is the stale one.
        const com::Ptr<Requirement> theirs = sample.open()->getRequirement(keyOf("SR32"), 1);
        theirs->setText(QStringLiteral("Changed elsewhere"));
        theirs->save();
        mine->setText(QStringLiteral("Changed here"));
        EXPECT_EQ(errorOf([&] { mine->save(); }), modelerr::Stale);
        // Scope 0 drops the held text and takes up the stored version. The text therefore has to
        // be set once more, and this time Save accepts it.
        mine->refresh(0);
        EXPECT_EQ(mine->text(), QStringLiteral("Changed elsewhere"));
        mine->setText(QStringLiteral("Changed here"));
        EXPECT_EQ(errorOf([&] { mine->save(); }), 0);
    }
    // 2221: the name is used by another requirement of the type.
    {
        const com::Ptr<Requirement> a = project->getRequirement(keyOf("SR33"), 1);
        const com::Ptr<Requirement> b = project->getRequirement(keyOf("SR34"), 1);
        // Upper case shows that names are compared without regard to case.
        b->setName(a->name().toUpper());
        EXPECT_EQ(errorOf([&] { b->save(); }), modelerr::NameRuleRefused);
    }
    // 2229: a text longer than the 64000 characters a requirement holds.
    {
        const com::Ptr<Requirement> r = project->getRequirement(keyOf("SR35"), 1);
        r->setText(QString(64001, u'a'));
        EXPECT_EQ(errorOf([&] { r->save(); }), modelerr::TextRuleRefused);
    }
    // 0x8004004B: the requirement was deleted meanwhile.
    {
        const com::Ptr<Requirement> r = project->getRequirement(keyOf("SR36"), 1);
        // Marked in the table behind the object's back. The setter still accepts the text, and the
        // deletion is noticed by Save.
        sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET DELETED = 1 WHERE ID = ?"), {r->key()});
        r->setText(QStringLiteral("too late"));
        EXPECT_EQ(errorOf([&] { r->save(); }), modelerr::ObjectDeleted);
    }
    // The project's fault switch injects any number, for this project object only.
    for (const int32_t number : {modelerr::Stale, modelerr::NameRuleRefused, modelerr::TextRuleRefused}) {
        project->faults().refuseSaves(number, QStringLiteral("refused by the test"));
        const com::Ptr<Requirement> r = project->getRequirement(keyOf("SR37"), 1);
        try {
            // Nothing has been changed on this requirement, so the switch refuses even a Save with
            // no changes to store.
            r->save();
            ADD_FAILURE() << "no refusal";
        } catch (const com::Error& e) {
            // The error is caught here instead of through errorOf because its description and
            // source are checked along with its number.
            EXPECT_EQ(e.number(), number);
            EXPECT_EQ(e.description(), QStringLiteral("refused by the test"));
            EXPECT_EQ(e.source(), QStringLiteral("Veltra40.Requirement.Save"));
        }
        // A project opened separately is not touched by the switch, even while this one still
        // refuses.
        EXPECT_EQ(errorOf([&] { sample.open()->getRequirement(keyOf("SR37"), 1)->save(); }), 0);
    }
    project->faults().allowSaves();
}

TEST_P(RequirementTest, RightsDecideWritesAndCreation) {
    sample.secureMainProject();
    const int32_t feat = typeOf("FEAT");
    const int32_t users = sample.main().groups.value(QStringLiteral("Users"));
    // Users may read FEAT requirements only, and not rename SR requirements.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET ACCESSRIGHTS = 1, REQTEXTACCESSRIGHTS = 1, "
                                             "TRACEABILITYACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? AND USERGROUPID = ?"), {feat, users});
    sample.mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET REQNAMEACCESSRIGHTS = 1 WHERE REQUIREMENTTYPEID = ? AND USERGROUPID = ?"),
                              {typeOf("SR"), users});
    // Opened only after the rights rows are changed, so this session starts with the reduced
    // rights.
    const com::Ptr<Project> ann = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    const com::Ptr<Requirement> feature = ann->getRequirement(keyOf("FEAT12"), 1);
    EXPECT_FALSE(feature->isPermitted(3));
    EXPECT_FALSE(feature->isPermittedFor(3, 2));
    EXPECT_FALSE(feature->isPermittedFor(7, 5));
    // The setter itself refuses, so no text is held afterwards. The Save two lines below is
    // refused all the same, which shows that it checks the right on its own and not only when
    // there are changes.
    EXPECT_EQ(errorOf([&] { feature->setText(QStringLiteral("x")); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { feature->attrValues()->item(1, 2)->setText(QStringLiteral("x")); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { feature->save(); }), modelerr::WriteRefused);
    EXPECT_EQ(errorOf([&] { ann->createRequirement(QString(), QStringLiteral("x"), feat, 1)->save(); }), modelerr::CannotCreate);

    const com::Ptr<Requirement> sr = ann->getRequirement(keyOf("SR38"), 1);
    EXPECT_TRUE(sr->isPermittedFor(3, 2));
    // Rights are asked per item: the same access is granted for item 2 and denied for item 7 once
    // the name right is reduced.
    EXPECT_FALSE(sr->isPermittedFor(3, 7));
    EXPECT_EQ(errorOf([&] { sr->setName(QStringLiteral("renamed")); }), modelerr::WriteRefused);
    // The refused rename must leave nothing behind on the object, or this Save of an allowed text
    // would be refused too.
    sr->setText(QStringLiteral("allowed"));
    EXPECT_EQ(errorOf([&] { sr->save(); }), 0);

    // Reviewers (type rights 3) change but may not create.
    const com::Ptr<Project> carol = sample.open(QStringLiteral("carol"), QStringLiteral("carol-pw"));
    EXPECT_TRUE(carol->getRequirement(keyOf("SR39"), 1)->isPermitted(3));
    EXPECT_FALSE(carol->getRequirement(keyOf("SR39"), 1)->isPermitted(7));
    EXPECT_EQ(errorOf([&] { carol->createRequirement(QString(), QStringLiteral("x"), typeOf("SR"), 1)->save(); }), modelerr::CannotCreate);
}

TEST_P(RequirementTest, RefreshScopesDropWhatTheyName) {
    const com::Ptr<Requirement> r = project->getRequirement(keyOf("FEAT13"), 1);
    const QString name = r->name();
    const QString text = r->text();
    // This one value object is kept through the refreshes and must follow the requirement: after
    // scope 4 it answers the stored owner again without being fetched anew.
    const com::Ptr<AttrValue> owner = r->attrValue(QStringLiteral("Owner"), 4);
    const QString ownerText = owner->text();
    r->setName(QStringLiteral("pending name"));
    r->setText(QStringLiteral("pending text"));
    owner->setText(QStringLiteral("pending owner"));
    r->refresh(32);  // revisions: nothing pending is dropped
    EXPECT_EQ(r->name(), QStringLiteral("pending name"));
    r->refresh(4);
    EXPECT_EQ(owner->text(), ownerText);
    EXPECT_EQ(r->name(), QStringLiteral("pending name"));
    // Scope 1 covers the name and the text together. With the attribute value already dropped by
    // scope 4, nothing is held any more, so the object no longer counts as modified.
    r->refresh(1);
    EXPECT_EQ(r->name(), name);
    EXPECT_EQ(r->text(), text);
    EXPECT_FALSE(r->isModified());
    // Scope 0 reads what another session stored.
    const com::Ptr<Requirement> other = sample.open()->getRequirement(keyOf("FEAT13"), 1);
    other->setText(QStringLiteral("stored elsewhere"));
    other->save();
    r->refresh();
    EXPECT_EQ(r->text(), QStringLiteral("stored elsewhere"));
}

TEST_P(RequirementTest, PackagesTakeRequirementsAndGiveTheirPathFromTheRoot) {
    const com::Ptr<Requirement> r = project->getRequirement(keyOf("UC2"), 1);
    const com::Ptr<Package> flows = project->getPackage(sample.main().packages.value(QStringLiteral("Flows")));
    ASSERT_TRUE(flows);
    // The array is counted from 0 and runs from the root down to the package itself, the same
    // order as the path name below.
    const com::SafeArray keys = flows->getHierarchyKeys();
    ASSERT_EQ(keys.elementCount(), 3);
    EXPECT_EQ(keys.get(0).toLong(), sample.main().project.rootPackageKey);
    EXPECT_EQ(keys.get(1).toLong(), sample.main().packages.value(QStringLiteral("Use Cases")));
    EXPECT_EQ(keys.get(2).toLong(), flows->key());
    EXPECT_EQ(flows->getHierarchyPathName(), QStringLiteral("Sample Project\\Use Cases\\Flows"));
    const com::Ptr<Package> root = project->getRootPackage(com::Variant(int32_t(0)));
    EXPECT_TRUE(root->isRootPackage());
    EXPECT_EQ(root->getHierarchyKeys().elementCount(), 1);
    // Takes effect at once, with no Save of the requirement: both the object and the table show
    // the new package. The count of 1 means the requirement was moved and not listed a second
    // time.
    flows->addElement(com::Variant(r), 5, 8);
    EXPECT_EQ(r->packageKey(), flows->key());
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), r->key()).toInt(), 1);
    EXPECT_EQ(r->package()->name(), QStringLiteral("Flows"));
    const com::Ptr<Requirement> unsaved = project->createRequirement(QString(), QStringLiteral("x"), typeOf("UC"), 1);
    // An unsaved requirement still has the key 0 and so no stored row that a package could list.
    EXPECT_EQ(errorOf([&] { flows->addElement(com::Variant(unsaved), 5, 8); }), modelerr::WriteRefused);
}

// Runs each TEST_P once per engine, labelled with the engine's name. The two plain TEST cases need
// no database and run once.
INSTANTIATE_TEST_SUITE_P(, RequirementTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
