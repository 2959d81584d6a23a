// Bringing edited copies back online on both engines: the report's lists and
// getters, the processing's rows, version reason and file, the child
// options, the pending synchronisation, and a failure at each step leaving
// the returned file, the repository's file and the rows as they were.

#include "application.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "macrosets.h"
#include "modmain.h"
#include "testing/bringonlinefixture.h"
#include "testing/officesuite.h"

#include "com/activation.h"
#include "com/safearray.h"
#include "office/docxreader.h"
#include "office/wordenvironment.h"
#include "repository/generalservices/faultplan.h"
#include "repository/testing/printers.h"
#include "vb/datefunctions.h"
#include "win/filelock.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include <gmock/gmock.h>

namespace vlwebdoc {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Walks dimension 1 from its lower to its upper bound inclusive, so the base of the array does not
// matter. An array that was not dimensioned comes back as one marker text, which lets a test tell
// it from a dimensioned array without elements, which gives an empty list.
QStringList textsOf(const com::Variant& array) {
    QStringList out;
    const com::SafeArray a = array.toArray();
    if (!a.isDimensioned())
        return {QStringLiteral("<undimensioned>")};
    for (int32_t i = a.bounds(1).lower; i <= a.bounds(1).upper; ++i)
        out << a.get(i).toString();
    return out;
}

// Reads the variable from the DOCX file itself, not through the word processor. The marker for a
// missing variable differs from an empty text, so a test can tell a blanked variable from one that
// is gone. Names are compared without regard to case.
QString variableOf(const QString& path, const QString& name) {
    for (const office::DocumentVariable& v : office::readDocx(path).variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return v.value;
    return QStringLiteral("<none>");
}

// The parameter is the database engine, so a TEST_P body runs once per engine given at its
// instantiation. The fixture member is built before SetUp runs. The fatal assertion there keeps a
// test body from starting when the components could not be registered.
class BringOnlineTest : public ::testing::TestWithParam<repository::Engine> {
protected:
    void SetUp() override { ASSERT_TRUE(testing::registerComponents()); }
    QStringList list(const char* getter) { return textsOf(call(f.service(), getter)); }

    testing::BringOnlineFixture f{GetParam()};
};

// The edits of the round trip: SR3 changed, SR4 renamed, SR5 deleted, SR6
// (with its child in the document) deleted, a new requirement without a tag
// after SR2 and one naming the FEAT type after SR7.
struct RoundTrip {
    // These are bookmark names and not tags, sr4Name included: it holds SR4's own bookmark, from
    // which the name bookmark is derived during editing. featKey is the type's numeric key as
    // text, ready to be appended to a bookmark name.
    QString sr3, sr4Name, sr5, sr6, child, featKey;
};

// Makes all edits in one saved pass and hands back the bookmarks they used. The bookmarks are
// looked up first because SR5 and SR6 are later deleted from the repository, when their tags no
// longer lead to a requirement. The initialiser is positional, so its order must follow the fields
// of RoundTrip.
RoundTrip editCopy(testing::BringOnlineFixture& f, const QString& path) {
    RoundTrip t{f.bookmarkOf(QStringLiteral("SR3")), f.bookmarkOf(QStringLiteral("SR4")), f.bookmarkOf(QStringLiteral("SR5")),
                f.bookmarkOf(QStringLiteral("SR6")), QStringLiteral("REQCHLD01"),
                QString::number(f.sample().model().main().requirementTypes.value(QStringLiteral("FEAT")))};
    testing::EditedFile e(path);
    e.setText(t.sr3, QStringLiteral("The changed third requirement shall hold."));
    e.setText(BookmarkNames::nameBookmarkOf(t.sr4Name), QStringLiteral("Renamed fourth"));
    e.remove(t.sr5);
    e.remove(t.sr6);
    e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR2")), QStringLiteral("REQNEW001"), QStringLiteral("A brand new requirement."));
    // The type travels in the bookmark name: nine characters, then the digits of the type key.
    // With a key of 4 the name would be REQNEW0024. The other new requirement has nothing after
    // its ninth character and so names no type.
    e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR7")), QStringLiteral("REQNEW002") + t.featKey, QStringLiteral("A new feature."));
    e.save();
    return t;
}

TEST_P(BringOnlineTest, AnEditedOfflineCopyIsReportedThenBroughtOnline) {
    const QString returned = f.takeOffline();
    const RoundTrip t = editCopy(f, returned);
    EXPECT_TRUE(call(f.service(), "verifyOfflineKey", f.document(), returned).toBool());
    // Taken after the edits and before the report, so that the comparison below covers exactly
    // what the report does to the returned file. The rows are captured for the same reason:
    // reporting must change neither.
    const QByteArray sent = testing::bytesOf(returned);
    const QStringList rowsBefore = testing::requirementRows(f.document());

    f.report(returned);
    EXPECT_EQ(testing::bytesOf(returned), sent);
    EXPECT_EQ(testing::requirementRows(f.document()), rowsBefore);
    // The application must hold no word processor object once a call is over. The same check
    // follows the processing and the failing calls further down.
    EXPECT_FALSE(f.app().word());
    EXPECT_THAT(list("GetModReqTags"), ElementsAre(QStringLiteral("SR3")));
    EXPECT_THAT(list("GetModReqTexts"), ElementsAre(QStringLiteral("The changed third requirement shall hold.")));
    EXPECT_THAT(list("GetNameModReqTags"), ElementsAre(QStringLiteral("SR4")));
    EXPECT_THAT(list("GetNameModReqNames"), ElementsAre(QStringLiteral("Renamed fourth")));
    // SR6's child is not listed although its parent goes; that a parent was deleted is told by the
    // separate flag checked next. The matcher leaves the order of the deleted tags open.
    EXPECT_THAT(list("GetDelReqTags"), UnorderedElementsAre(QStringLiteral("SR5"), QStringLiteral("SR6")));
    EXPECT_TRUE(get(f.service(), "IsParentReqsDeleted").toBool());
    const QStringList newTags = list("GetNewReqTags");
    // Fatal, because the next check indexes the list. A new requirement has no real tag at this
    // stage, so the report gives it a placeholder starting with NEWREQ.Pending.
    ASSERT_EQ(newTags.size(), 2);
    EXPECT_THAT(newTags[0].toStdString(), ::testing::StartsWith("NEWREQ.Pending"));
    EXPECT_THAT(list("GetNewReqTexts"), ElementsAre(QStringLiteral("A brand new requirement."), QStringLiteral("A new feature.")));
    EXPECT_EQ(get(object(f.service(), "ReqsMissingNameBMs"), "Count").toLong(), 0);
    EXPECT_EQ(object(f.service(), "ReqsModified")->typeName(), QStringLiteral("Dictionary"));

    // Option 0 lets the child go with its deleted parent: below, its bookmark leads to no tag and
    // is missing from the repository's file, while its text stays in the document as plain
    // content.
    ASSERT_TRUE(f.process(returned, 0, QStringLiteral("Edited offline")));
    EXPECT_FALSE(f.app().word());
    const ObjectPtr doc = f.freshDocument();
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), QStringLiteral("The changed third requirement shall hold."));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR4")), "Name").toString(), QStringLiteral("Renamed fourth"));
    for (const char* gone : {"SR5", "SR6"})
        EXPECT_FALSE(f.requirement(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(f.tagOfBookmark(t.child), QString());
    // The created requirements: their old and new bookmarks, keys and types.
    const QStringList oldMarks = list("GetNewReqOldBookMarks");
    // The getters still answer after the processing, and their lists run in parallel: entry 0 of
    // the new bookmarks belongs to REQNEW001, entry 1 to REQNEW002 with the type key. The checks
    // below rely on that pairing.
    const QStringList newMarks = list("GetNewReqNewBookMarks");
    EXPECT_THAT(oldMarks, ElementsAre(QStringLiteral("REQNEW001"), QStringLiteral("REQNEW002") + t.featKey));
    ASSERT_EQ(newMarks.size(), 2);
    ASSERT_EQ(list("GetNewReqsKeys").size(), 2);
    // The final tag is not known in advance, so the created requirement is found through its new
    // bookmark. The placeholder tag from the report is of no use here.
    const QString newTag = f.tagOfBookmark(newMarks[0]);
    const ObjectPtr created = f.requirement(newTag);
    ASSERT_TRUE(created) << newTag.toStdString();
    EXPECT_EQ(get(created, "Text").toString(), QStringLiteral("A brand new requirement."));
    EXPECT_EQ(get(f.requirement(f.tagOfBookmark(newMarks[1])), "ReqTypeKey").toString(), t.featKey);
    // The paragraph was added directly after SR2, and its position in the document is expected to
    // follow from that place, not from the order of creation.
    EXPECT_EQ(get(created, "DocPosition").toLong(), 3);

    const QString reason = get(doc, "VersionReason").toString();
    // One version reason gathers the created, modified and renamed tags and the caller's own text.
    // Each part is looked for by itself, so their order is free. The full stop directly after SR3
    // and SR4 makes the check fail if a further tag were listed behind them.
    for (const QString& part : {modMain::getResourceString(kErrReasonCreated) + u' ' + newTag, modMain::getResourceString(kErrReasonModified) +
                                                                                                   QStringLiteral(" SR3."),
                                modMain::getResourceString(kErrReasonRenamed) + QStringLiteral(" SR4."), QStringLiteral("Edited offline")})
        EXPECT_THAT(reason.toStdString(), HasSubstr(part.toStdString()));

    // The repository's file: the tag of the new requirement hidden in front of its text, no key, no macros.
    const QString file = f.repositoryFile();
    // An empty value is expected, not a missing variable: for the latter the helper would return
    // its marker and the comparison would fail.
    EXPECT_EQ(variableOf(file, QStringLiteral("offLineKey")), QString());
    EXPECT_EQ(variableOf(file, QStringLiteral("DOCEDITONLINE")), QStringLiteral("FALSE"));
    EXPECT_THAT(office::readDocx(file).macroItems, IsEmpty());
    testing::EditedFile back(file);
    EXPECT_FALSE(back.has(t.sr5));
    EXPECT_FALSE(back.has(t.sr6));
    EXPECT_FALSE(back.has(t.child));
    EXPECT_THAT(back.documentText().toStdString(), HasSubstr("The child requirement shall hold."));
    // The bookmark spans the tag, a blank, the text and a closing non-breaking space. For a tag
    // SR9 the range would read "SR9 A brand new requirement." followed by character 160. Text
    // comparisons on the file have to allow for both ends.
    EXPECT_EQ(back.text(newMarks[0]), newTag + QStringLiteral(" A brand new requirement.") + QChar(160));
    // The next processing needs a new report.
    QString description;
    // The processing uses up the report it was based on, so the same call with the same file is
    // refused the second time.
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(returned, 0); }, &description),
              com::objectError(kErrProcessBringOnline));
}

// Both options keep the child when its parent SR6 is deleted, unlike option 0. With option 2 it
// gets a different tag, and the file must show that new tag in front of the text; with option 1
// the file goes on showing the tag it had before.
TEST_P(BringOnlineTest, ChildrenOfADeletedParentBecomeRootsWithOptionTwoAndStayWithOptionOne) {
    for (const int32_t option : {2, 1}) {
        // Each option needs its own repository, since the first run deletes SR6 and changes the
        // file. The inherited fixture is left alone here.
        testing::BringOnlineFixture g{GetParam()};
        const QString returned = g.takeOffline();
        const QString child = QStringLiteral("REQCHLD01");
        // Read before the processing, because with option 2 the bookmark leads to another tag
        // afterwards and the old one could no longer be looked up this way.
        const QString childTag = g.tagOfBookmark(child);
        {
            // The inner block ends the life of the edited file before the report opens the same
            // path. The other tests scope their edits in the same way.
            testing::EditedFile e(returned);
            e.remove(g.bookmarkOf(QStringLiteral("SR6")));
            e.save();
        }
        g.report(returned);
        ASSERT_TRUE(g.process(returned, option));
        EXPECT_FALSE(g.requirement(QStringLiteral("SR6"))) << option;
        const QString tagNow = g.tagOfBookmark(child);
        ASSERT_FALSE(tagNow.isEmpty()) << option;
        testing::EditedFile back(g.repositoryFile());
        ASSERT_TRUE(back.has(child)) << option;
        if (option == 2) {
            EXPECT_NE(tagNow, childTag);
            EXPECT_THAT(back.text(child).toStdString(), ::testing::StartsWith((tagNow + u' ').toStdString()));
        } else {
            EXPECT_THAT(back.text(child).toStdString(), ::testing::StartsWith((childTag + u' ').toStdString()));
        }
    }
}

// Covers the limits of what counts as new or changed, then three inputs the report refuses. A
// refusal must carry the report's own error number, name the inner cause in its description and
// leave the copy's bytes alone.
TEST_P(BringOnlineTest, ReportEdgesAndRefusals) {
    // Before any report: the created list is undimensioned, the changed list empty.
    EXPECT_THAT(list("GetNewReqTags"), ElementsAre(QStringLiteral("<undimensioned>")));
    EXPECT_THAT(list("GetModReqTags"), IsEmpty());
    EXPECT_FALSE(get(f.service(), "IsParentReqsDeleted").toBool());
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        // Eight characters are no requirement bookmark; a tagless new one is keyed by its ordinal among all bookmarks.
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR1")), QStringLiteral("REQ12345"), QStringLiteral("Not a requirement."));
        // Nine characters are the shortest name taken as a requirement bookmark, so of the two
        // paragraphs added here this one alone is listed as new. The name one character shorter is
        // passed over without an error.
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR1")), QStringLiteral("REQ123456"), QStringLiteral("A new one."));
        e.setText(f.bookmarkOf(QStringLiteral("SR2")), QStringLiteral("First line\rSecond line"));
        e.save();
    }
    // CR LF in the repository against a paragraph end in the file, blanks around the repository's text: no change.
    f.sample().model().mainDatabase().run(QStringLiteral("UPDATE VLREQUIREMENTS SET REQUIREMENTTEXT = ? WHERE BOOKMARKNAME = ?"),
                                          {QStringLiteral("  First line\r\nSecond line "), f.bookmarkOf(QStringLiteral("SR2"))});
    f.report(returned);
    int32_t ordinal = 0;
    {
        testing::EditedFile e(returned);
        const ObjectPtr marks = object(e.doc, "Bookmarks");
        // The ordinal depends on the order of the collection, so the sorting is set explicitly
        // before counting.
        let(marks, "DefaultSorting", 0);
        // The body is empty because the increment does the work. It happens before the lookup, so
        // counting starts at item 1 and the loop stops with the ordinal of the match: a bookmark
        // in third place leaves 3 and the expected tag NEWREQ.Pending3. The loop has no bound of
        // its own and relies on the bookmark being in the file.
        while (get(call(marks, "Item", ++ordinal).toObject(), "Name").toString() != QStringLiteral("REQ123456")) {
        }
    }
    EXPECT_THAT(list("GetNewReqTags"), ElementsAre(QStringLiteral("NEWREQ.Pending") + QString::number(ordinal)));
    EXPECT_THAT(list("GetModReqTags"), IsEmpty());

    // The edit runs on a private copy of the returned file. The inner value is the resource number
    // of the message that must appear within the description, while the error number itself is the
    // same for every case.
    struct Case {
        const char* name;
        std::function<void(testing::EditedFile&)> edit;
        int32_t inner;
    };
    const QString sr3 = f.bookmarkOf(QStringLiteral("SR3"));
    // A single blank counts as empty: the ends are trimmed before the text is judged, so nothing
    // remains of it.
    for (const Case& c : {Case{"empty text", [&](testing::EditedFile& e) { e.setText(sr3, QStringLiteral(" ")); }, kErrEmptyChangedText},
                          Case{"same tag twice",
                               [&](testing::EditedFile& e) {
                                   // Two different bookmarks are given the same tag X9. The
                                   // bookmarks alone would be acceptable; it is the repeated tag
                                   // that makes the search for new requirements fail.
                                   e.addRequirementAfter(sr3, QStringLiteral("REQDUP001"), QStringLiteral("One."), QStringLiteral("X9"));
                                   e.addRequirementAfter(sr3, QStringLiteral("REQDUP002"), QStringLiteral("Two."), QStringLiteral("X9"));
                               },
                               kErrFindNewRequirements},
                          Case{"tracked changes",
                               [&](testing::EditedFile& e) {
                                   // The refusal is set up from two sides: tracking is switched on
                                   // in the copy, and the project's flags are changed in the table
                                   // and then refreshed into the loaded project. Nothing sets the
                                   // flags back, so a case added behind this one would run with
                                   // them.
                                   let(e.doc, "TrackRevisions", true);
                                   f.sample().model().mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = 2"));
                                   call(object(f.document(), "Project"), "Refresh", true);
                               },
                               kErrTrackedChanges}}) {
        // The cases share one file name, and QFile::copy does not overwrite but returns false. The
        // file of the previous case is therefore removed first; on the first round there may be
        // nothing to remove, and that result is ignored.
        const QString copy = f.folders.publish() + QStringLiteral("/case.docx");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(returned, copy));
        {
            testing::EditedFile e(copy);
            c.edit(e);
            e.save();
        }
        // Captured after the case's edit was saved, so a difference later on can come from the
        // report alone.
        const QByteArray sent = testing::bytesOf(copy);
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.report(copy); }, &description), com::objectError(kErrBringOnlineReport))
            << c.name;
        EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(c.inner).toStdString())) << c.name;
        EXPECT_EQ(testing::bytesOf(copy), sent) << c.name;
        EXPECT_FALSE(f.app().word()) << c.name;
    }
}

// Tabs, line breaks and non-breaking spaces are the user's text: only blanks
// at the ends and the closing postfix character go.
TEST_P(BringOnlineTest, TabsAndInnerNonBreakingSpacesComeOnlineAsWritten) {
    const QChar nbsp(160);
    const QString indented = QStringLiteral("\tIndented by a tab.");
    // Character 160 also closes a requirement's text in the file. Removing it wherever it occurs
    // would join this text to "Price100EUR", so the inner ones have to survive while the closing
    // one goes.
    const QString price = QStringLiteral("Price") + nbsp + QStringLiteral("100") + nbsp + QStringLiteral("EUR");
    const QString trailing = QStringLiteral("Ends with a tab\t");
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), indented);
        e.setText(f.bookmarkOf(QStringLiteral("SR4")), price);
        // Two blanks follow the tab. The expected text still ends with the tab, which shows that
        // trimming takes blanks and stops at other white space.
        e.setText(f.bookmarkOf(QStringLiteral("SR7")), trailing + QStringLiteral("  "));
        e.save();
    }
    f.report(returned);
    EXPECT_THAT(list("GetModReqTexts"), UnorderedElementsAre(indented, price, trailing));
    ASSERT_TRUE(f.process(returned, 0));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), indented);
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR4")), "Text").toString(), price);
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR7")), "Text").toString(), trailing);
}

// A bookmark whose hidden tag is rewritten to another requirement's is listed
// by the report and refused by the processing: rows and file stay.
TEST_P(BringOnlineTest, ABookmarkShowingAnotherRequirementsTagIsListedAndRefused) {
    // SR4's bookmark is made to show SR5's tag. The report accepts such a file and lists the pair;
    // the processing is what refuses it, before anything is written.
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        const ObjectPtr range = object(e.bookmark(f.bookmarkOf(QStringLiteral("SR4"))), "Range");
        const int32_t start = get(range, "Start").toLong();
        // The requirement's range starts with its tag, so the three characters from its start are
        // "SR4". The assertion after this line confirms that before the text is overwritten.
        const ObjectPtr tag = call(e.doc, "Range", start, start + 3).toObject();
        ASSERT_EQ(get(tag, "Text").toString(), QStringLiteral("SR4"));
        let(tag, "Text", QStringLiteral("SR5"));
        // The range is fetched again by its offsets, which still fit because the new tag has the
        // same length. Hiding it again keeps the paragraph looking like an ordinary requirement,
        // with a tag the reader does not see.
        let(object(call(e.doc, "Range", start, start + 3).toObject(), "Font"), "Hidden", true);
        // An ordinary change beside the bad tag. Since the rows must come out equal, the test also
        // shows that the processing does not apply the good part and refuse the rest.
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), QStringLiteral("Changed as well."));
        e.save();
    }
    const QByteArray held = testing::bytesOf(f.repositoryFile());
    const QStringList rows = testing::requirementRows(f.document());
    f.report(returned);
    // A dictionary from the requirement the bookmark belongs to, to the tag found in the text: key
    // SR4, item SR5. The message below names the pair in the same order.
    const ObjectPtr foreign = get(f.service(), "ReqsForeignTags").toObject();
    EXPECT_THAT(textsOf(call(foreign, "Keys")), ElementsAre(QStringLiteral("SR4")));
    EXPECT_THAT(textsOf(call(foreign, "Items")), ElementsAre(QStringLiteral("SR5")));
    QString description;
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(returned, 0); }, &description), com::objectError(kErrProcessBringOnline));
    EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceStringWithParams(kErrForeignTag, QStringLiteral("SR4,SR5")).toStdString()));
    EXPECT_EQ(testing::bytesOf(f.repositoryFile()), held);
    EXPECT_TRUE(testing::requirementRows(f.freshDocument()) == rows);
    EXPECT_FALSE(f.app().word());
    // An untouched copy reports no such bookmark.
    f.report(f.takeOffline());
    EXPECT_EQ(get(get(f.service(), "ReqsForeignTags").toObject(), "Count").toLong(), 0);
}

// Only a copy of the document's current version is applied: an offline copy
// of an older version, and a file that is no copy at all (neither an offline
// key nor the online mark), are refused with rows and file as they were.
TEST_P(BringOnlineTest, AStaleCopyOrAFileThatIsNoCopyIsRefused) {
    // Kept under a name of its own because a second offline copy is taken further down.
    const QString stale = f.folders.publish() + QStringLiteral("/stale.docx");
    ASSERT_TRUE(QFile::copy(f.takeOffline(), stale));
    // A later version of the document, as another bring-online or save gives it.
    f.sample().model().mainDatabase().run(QStringLiteral("UPDATE VLDOCUMENTS SET VERSIONDATETIME = ? WHERE ID = ?"),
                                          {QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)), f.docKey()});
    // The version was changed in the table, underneath the loaded document. The object is reverted
    // before the next copy is taken, since that copy has to belong to the changed version.
    call(f.document(), "Revert", false);
    // A current copy whose key is taken out: no offline key, no online mark.
    const QString unrelated = f.folders.publish() + QStringLiteral("/unrelated.docx");
    ASSERT_TRUE(QFile::copy(f.takeOffline(), unrelated));
    {
        testing::EditedFile e(unrelated);
        const ObjectPtr variables = object(e.doc, "Variables");
        for (int32_t i = 1; i <= get(variables, "Count").toLong(); ++i) {
            const ObjectPtr variable = call(variables, "Item", i).toObject();
            if (get(variable, "Name").toString().compare(QStringLiteral("offLineKey"), Qt::CaseInsensitive) == 0)
                let(variable, "Value", QString());
        }
        e.save();
    }
    // The two files fail for different reasons but in the same place. The report stands outside
    // the failure check, so it must accept both; the refusal comes from the processing, with the
    // inner message telling a stale copy from a file that is no copy.
    for (const auto& [file, refusal] : {std::pair{stale, kErrStaleCopy}, std::pair{unrelated, kErrNotACopy}}) {
        const QByteArray held = testing::bytesOf(f.repositoryFile());
        const QStringList rows = testing::requirementRows(f.freshDocument());
        f.report(file);
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(file, 0); }, &description), com::objectError(kErrProcessBringOnline))
            << file.toStdString();
        EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(refusal).toStdString())) << file.toStdString();
        EXPECT_EQ(testing::bytesOf(f.repositoryFile()), held) << file.toStdString();
        EXPECT_TRUE(testing::requirementRows(f.freshDocument()) == rows) << file.toStdString();
    }
}

// The copy contains a new, a changed, a renamed and a deleted requirement, so one report passes
// through the checks for creating, text, name and deleting. Each case takes away one right and
// expects the refusal belonging to it.
TEST_P(BringOnlineTest, EachPermissionCheckOfTheReportRefuses) {
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR1")), QStringLiteral("REQNEW001"), QStringLiteral("New."));
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), QStringLiteral("Changed."));
        e.setText(BookmarkNames::nameBookmarkOf(f.bookmarkOf(QStringLiteral("SR4"))), QStringLiteral("Renamed"));
        e.remove(f.bookmarkOf(QStringLiteral("SR5")));
        e.save();
    }
    repository::testing::SampleModel& model = f.sample().model();
    model.secureMainProject();
    const QString users = QString::number(model.main().project.usersGroupKey);
    const QString project = QString::number(model.main().project.projectKey);
    struct Case {
        const char* login;
        QStringList sql;  // run before the user's session opens, undone after
        QString undo;
        int32_t refusal;
    };
    // A template for QString::arg: the first call fills in the column, the second the value. The
    // same template serves for taking a right away and for putting it back, with the user group
    // fixed at the end.
    const QString typeRights = QStringLiteral("UPDATE VLREQUIREMENTTYPEUSERS SET %1 = %2 WHERE USERGROUPID = ") + users;
    // Inserts one row for each package of the project, with the requirement rights left open. The
    // expected refusals show how the number is read: 3 lacks the 4 and creating is refused, 5
    // lacks the 2 and changing is refused, 7 lacks the 8 and deleting is refused, 15 has all of
    // them.
    const QString packageRights = QStringLiteral("INSERT INTO VLPACKAGEUSERS (PACKAGEID, USERGROUPID, PACKAGEACCESSRIGHTS, REQUIREMENTACCESSRIGHTS, "
                                                 "DOCUMENTACCESSRIGHTS, VIEWACCESSRIGHTS) SELECT ID, ") + users +
                                  QStringLiteral(", 15, %1, 15, 15 FROM VLPACKAGES WHERE PROJECTID = ") + project;
    // Deletes the group's package rows altogether, which restores the starting state as long as
    // the group has no such rows before the case.
    const QString noPackageRights = QStringLiteral("DELETE FROM VLPACKAGEUSERS WHERE USERGROUPID = ") + users;
    // Two cases run without SQL. Carol is refused at creating with the rights she has; Bob, in the
    // last case, gets past creating, text and name and is stopped at deleting. That last one shows
    // that his normal rights satisfy the earlier checks, so the refusals in between come from the
    // rights taken away.
    for (const Case& c : {Case{"carol", {}, {}, kErrNoCreateTypeRight},
                          Case{"bob", {packageRights.arg(3)}, noPackageRights, kErrNoCreatePackageRight},
                          Case{"bob", {typeRights.arg(QStringLiteral("ACCESSRIGHTS")).arg(3)}, typeRights.arg(QStringLiteral("ACCESSRIGHTS")).arg(7),
                               kErrNoCreateTypeRight},
                          Case{"bob", {packageRights.arg(5)}, noPackageRights, kErrNoChangePackageRight},
                          Case{"bob", {typeRights.arg(QStringLiteral("REQTEXTACCESSRIGHTS")).arg(1)},
                               typeRights.arg(QStringLiteral("REQTEXTACCESSRIGHTS")).arg(7), kErrNoTextRight},
                          Case{"bob", {typeRights.arg(QStringLiteral("REQNAMEACCESSRIGHTS")).arg(1)},
                               typeRights.arg(QStringLiteral("REQNAMEACCESSRIGHTS")).arg(QStringLiteral("NULL")), kErrNoNameRight},
                          Case{"bob", {packageRights.arg(7)}, noPackageRights, kErrNoDeletePackageRight},
                          // Only the deleted requirement's own package refuses.
                          Case{"bob",
                               {packageRights.arg(15), QStringLiteral("UPDATE VLPACKAGEUSERS SET REQUIREMENTACCESSRIGHTS = 7 WHERE PACKAGEID = ") +
                                                           QString::number(get(f.requirement(QStringLiteral("SR5")), "PackageKey").toLong())},
                               noPackageRights, kErrNoDeletePackageRight},
                          Case{"bob", {}, {}, kErrNoDeleteRight}}) {
        // The statements run in the order given. The case with two of them depends on it: the
        // first inserts full rights for the packages, the second lowers them for SR5's package
        // alone.
        for (const QString& sql : c.sql)
            model.mainDatabase().run(sql);
        const QString login = QString::fromLatin1(c.login);
        // A new session for each case, opened after the rights were changed, so that it cannot
        // work with rights loaded for the case before.
        const com::Ptr<repository::Project> session = model.open(login, login + QStringLiteral("-pw"));
        const ObjectPtr document = call(object(ObjectPtr(session), "Documents"), "Item", f.docKey(), 1).toObject();
        // The user's report gets its own application object, apart from the fixture's, which works
        // with the fixture's session.
        const com::Ptr<Application> app = com::makeObject<Application>();
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { app->getBringOnlineReport(document, returned); }, &description),
                  com::objectError(kErrBringOnlineReport))
            << c.refusal;
        // Some messages have placeholders that are filled in when the error is raised. Only the
        // part before the first percent sign is compared: of "No right for %1 here" that would be
        // "No right for ".
        EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(c.refusal).section(u'%', 0, 0).toStdString())) << c.refusal;
        if (!c.undo.isEmpty())
            model.mainDatabase().run(c.undo);
    }
}

TEST_P(BringOnlineTest, AProjectKeepingSecuredFilesGetsItsFileBackSecured) {
    f.sample().model().mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET DOCUMENTWORDFORMAT = 2"));
    // The format was set directly in the table, so the loaded project has to be refreshed before
    // it is used to take the copy.
    call(object(f.document(), "Project"), "Refresh", true);
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), QStringLiteral("Changed under the secured form."));
        e.save();
    }
    f.report(returned);
    ASSERT_TRUE(f.process(returned, 0));
    EXPECT_TRUE(testing::bytesOf(f.repositoryFile()).startsWith("VLSECURED1"));
    const QString plain = f.folders.publish() + QStringLiteral("/plain.docx");
    // The header is changed on a copy, which leaves the repository's file in its secured form.
    // Once fixFileHeader has run, the copy can be opened and its text compared like that of any
    // other document.
    ASSERT_TRUE(QFile::copy(f.repositoryFile(), plain));
    ASSERT_TRUE(MacroSets::fixFileHeader(f.app().state(), plain, true));
    testing::EditedFile back(plain);
    EXPECT_EQ(back.text(f.bookmarkOf(QStringLiteral("SR3"))), QStringLiteral("SR3 Changed under the secured form.") + QChar(160));
}

// A pending text is set up once and then must survive four failures in a row, each at a different
// step. Since a failure may not clear the flag or touch the file, the cases can share one
// repository without setting it up again.
TEST_P(BringOnlineTest, AFailedSynchronisationOrReportLeavesTheFileAndTheFlags) {
    const ObjectPtr sr3 = f.requirement(QStringLiteral("SR3"));
    let(sr3, "TextWithNonText", QStringLiteral("Pending repository text."));
    // Bit 1 of the flag marks the text as waiting to be written into the file. It is added with OR
    // so that the other bits keep their values.
    let(sr3, "TableFlag", get(sr3, "TableFlag").toLong() | 1);
    call(sr3, "Save");
    const QByteArray held = testing::bytesOf(f.repositoryFile());
    struct Case {
        const char* step;
        std::function<void()> inject;
        int32_t inner;
    };
    const auto wordFault = [](const char* member) {
        // Returns a function and does not arm the fault yet. When that function runs, it adds 1 to
        // the number of calls made so far: after four calls the fifth fails. Computing this
        // earlier would aim at a call that may already have passed.
        return [member] {
            const QString key = QString::fromLatin1(member);
            office::wordEnvironment().faults[key] = {office::wordEnvironment().calls[key] + 1, 5153, QStringLiteral("injected")};
        };
    };
    for (const Case& c : {Case{"unsecure", [] { repository::FaultPlan::current().setUnSecureFails(true); }, kErrFileHeader},
                          Case{"open", wordFault("Documents.Open"), 0}, Case{"bookmark", wordFault("Bookmarks.Add"), kErrSyncPending},
                          Case{"save", wordFault("Document.Close"), 0}}) {
        // Both fault sources are reset before the case is armed, because the fault is placed
        // relative to the call counter as it stands at that moment.
        office::resetWordEnvironment();
        repository::FaultPlan::current().clear();
        c.inject();
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { call(f.service(), "SyncDBPending", f.document()); }, &description),
                  com::objectError(kErrSyncPending))
            << c.step;
        // Zero means that the case expects no particular inner message; the error number and the
        // unchanged state are checked all the same.
        if (c.inner) {
            EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(c.inner).toStdString())) << c.step;
        }
        EXPECT_TRUE(testing::bytesOf(f.repositoryFile()) == held) << c.step;
        EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "TableFlag").toLong() & 1, 1) << c.step;
        EXPECT_FALSE(f.app().word()) << c.step;
    }
    repository::FaultPlan::current().clear();
    // The report: the word processor fails to open the private copy.
    const QString returned = f.takeOffline();
    const QByteArray sent = testing::bytesOf(returned);
    // The second pair of brackets runs the returned function at once. It is armed after the copy
    // was taken, so that the failing call belongs to the report.
    wordFault("Documents.Open")();
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.report(returned); }), com::objectError(kErrBringOnlineReport));
    EXPECT_TRUE(testing::bytesOf(returned) == sent);
    EXPECT_FALSE(f.app().word());
}

// One edited copy is processed again and again with a failure at a later and later step. Up to the
// saving of the requirements the rows must be as before; after that point the changes stay and the
// error has to say which.
TEST_P(BringOnlineTest, AFailureAtEachStepLeavesTheFilesAndRowsAndNamesWhatStayed) {
    const QString returned = f.takeOfflineEdited(QStringLiteral("Changed."), QStringLiteral("New."));
    const QByteArray sent = testing::bytesOf(returned);
    const QByteArray held = testing::bytesOf(f.repositoryFile());
    const QStringList rows = testing::requirementRows(f.document());
    // The n-th call from now fails.
    const auto wordFault = [](const char* member, int32_t n = 1) {
        // With n = 2 the next call still succeeds and the one after it fails. The synchronisation
        // case needs this: the first opening during the processing must work for the second one to
        // be reached.
        return [member, n] {
            const QString key = QString::fromLatin1(member);
            office::wordEnvironment().faults[key] = {office::wordEnvironment().calls[key] + n, 5153, QStringLiteral("injected")};
        };
    };
    const auto saves = [&] { f.project().faults().refuseSaves(2221, QStringLiteral("refused save")); };
    // The keeps field separates the two outcomes. False means that rows and message show no trace
    // of a change; true means that the requirement changes remain although the file was not
    // replaced, and the description must list them.
    struct Case {
        const char* step;
        std::function<void()> inject;
        const char* inner;
        bool keeps;
    };
    // Declared outside the loop so that the lock taken by the first case lasts through the
    // processing. Assigning an empty object releases it.
    win::ExclusiveFile holder;
    // The cases that keep changes have to stay at the end. They leave altered rows behind, while
    // the cases before them compare with the rows captured once at the start of the test.
    for (const Case& c : {Case{"file held", [&] { holder = win::ExclusiveFile(f.repositoryFile()); }, "Sharing", false},
                          Case{"word refused", [] { office::wordEnvironment().refuseCreation = true; }, "word processor", false},
                          Case{"open", wordFault("Documents.Open"), "injected", false},
                          Case{"bookmark", wordFault("Bookmarks.Add"), "injected", false},
                          Case{"requirement save", saves, "refused save", false},
                          Case{"synchronisation", wordFault("Documents.Open", 2), "pending repository changes", true},
                          Case{"file save", wordFault("Document.SaveAs"), "injected", true}}) {
        office::resetWordEnvironment();
        f.project().faults().allowSaves();
        holder = win::ExclusiveFile();
        // Each round needs a new report for its processing. It runs before the fault is armed,
        // otherwise the report would meet the failure meant for the processing.
        f.report(returned);
        c.inject();
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(returned, 0); }, &description), com::objectError(kErrProcessBringOnline))
            << c.step;
        // The lock is released before the repository's file is read for the comparison below.
        holder = win::ExclusiveFile();
        EXPECT_THAT(description.toStdString(), HasSubstr(c.inner)) << c.step;
        // The description passes through several levels on its way out; counting one occurrence
        // makes sure that the outer message is not put in front of itself again.
        EXPECT_EQ(description.count(modMain::getResourceString(kErrProcessBringOnline)), 1) << c.step;
        EXPECT_EQ(testing::bytesOf(returned), sent) << c.step;
        EXPECT_EQ(testing::bytesOf(f.repositoryFile()), held) << c.step;
        EXPECT_FALSE(f.app().word()) << c.step;
        const QString kept = modMain::getResourceString(kErrChangesKept);
        if (c.keeps) {
            EXPECT_THAT(description.toStdString(), HasSubstr((kept + QStringLiteral(" created ")).toStdString())) << c.step;
            EXPECT_THAT(description.toStdString(), HasSubstr("deleted SR")) << c.step;
        } else {
            EXPECT_THAT(description.toStdString(), ::testing::Not(HasSubstr(kept.toStdString()))) << c.step;
            EXPECT_TRUE(testing::requirementRows(f.freshDocument()) == rows) << c.step;
        }
    }
}

// SR3 and SR5 both wait to be written, but SR5's bookmark is taken out of the repository's file.
// The synchronisation must write the one it can place, leave the other pending and raise no error.
TEST_P(BringOnlineTest, PendingTextsAreWrittenAndAMissingBookmarkStaysPending) {
    const ObjectPtr sr3 = f.requirement(QStringLiteral("SR3"));
    const ObjectPtr sr5 = f.requirement(QStringLiteral("SR5"));
    for (const ObjectPtr& r : {sr3, sr5}) {
        let(r, "TextWithNonText", QStringLiteral("Repository text of ") + call(r, "Tag", 2).toString());
        let(r, "TableFlag", get(r, "TableFlag").toLong() | 1);
        call(r, "Save");
    }
    const QString sr5Mark = f.bookmarkOf(QStringLiteral("SR5"));
    {
        // This edits the repository's own file, not an offline copy, because the synchronisation
        // writes into that one.
        testing::EditedFile e(f.repositoryFile());
        e.remove(sr5Mark);
        e.save();
    }
    call(f.service(), "SyncDBPending", f.document());
    EXPECT_FALSE(f.app().word());
    testing::EditedFile back(f.repositoryFile());
    // The tag, the blank and the closing non-breaking space are kept around the new text; the
    // stored text itself contains neither end.
    EXPECT_EQ(back.text(f.bookmarkOf(QStringLiteral("SR3"))), QStringLiteral("SR3 Repository text of SR3") + QChar(160));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "TableFlag").toLong() & 1, 0);
    // SR5 keeps its bit and so remains the single entry in the pending changes counted at the end.
    // The version reason likewise names SR3 and leaves SR5 out.
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR5")), "TableFlag").toLong() & 1, 1);
    const QString reason = get(f.freshDocument(), "VersionReason").toString();
    EXPECT_THAT(reason.toStdString(), HasSubstr((modMain::getResourceString(kErrReasonPendingTexts) + QStringLiteral(" SR3")).toStdString()));
    EXPECT_THAT(reason.toStdString(), ::testing::Not(HasSubstr("SR5")));
    EXPECT_EQ(get(call(f.service(), "GetPendingDBChanges", f.document()).toObject(), "Count").toLong(), 1);
}

TEST_P(BringOnlineTest, AnEditedOnlineCopyComesBackTheSameWay) {
    const QString dest = f.folders.publish() + QStringLiteral("/online");
    ASSERT_TRUE(call(f.service(), "prepareDocEditOnline", f.document(), dest, QStringLiteral("S1"), QStringLiteral("http://host/app/"), QString())
                    .toBool());
    // The prepared copy lies in the target folder under the name of the repository's file, so the
    // path can be put together without asking the service.
    const QString returned = dest + u'/' + QFileInfo(f.repositoryFile()).fileName();
    {
        testing::EditedFile e(returned);
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), QStringLiteral("Edited in the browser session."));
        e.save();
    }
    f.report(returned);
    // This copy was prepared for online editing and not taken offline, yet it goes through the
    // same report and processing. Afterwards the repository's file must again carry FALSE as its
    // online mark and hold no macros.
    ASSERT_TRUE(f.process(returned, 0, QStringLiteral("Online")));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), QStringLiteral("Edited in the browser session."));
    EXPECT_EQ(variableOf(f.repositoryFile(), QStringLiteral("DOCEDITONLINE")), QStringLiteral("FALSE"));
    EXPECT_THAT(office::readDocx(f.repositoryFile()).macroItems, IsEmpty());
}

TEST_P(BringOnlineTest, NewRequirementsOfOneSecondWaitForTheNextAndTypesComeFromTheName) {
    // The clock reads this variable by reference and stands still until the wait hook moves it on.
    // The hook replaces real waiting, so the test neither sleeps nor depends on the time of day.
    QDateTime now(QDate(2026, 3, 1), QTime(9, 0, 0));
    const vb::ScopedClock clock([&] { return now; });
    int waits = 0;
    f.app().state().waitForNextSecond = [&] {
        ++waits;
        now = now.addSecs(1);
    };
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR1")), QStringLiteral("REQNEW001"), QStringLiteral("First new."));
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR2")), QStringLiteral("REQNEW002"), QStringLiteral("Second new."));
        e.save();
    }
    f.report(returned);
    ASSERT_TRUE(f.process(returned, 0));
    const QStringList names = list("GetNewReqNewBookMarks");
    ASSERT_EQ(names.size(), 2);
    EXPECT_NE(names[0], names[1]);
    // Bookmark names are built from the time in whole seconds. The first new requirement takes
    // 09:00:00; the second would get the same name, waits once and takes 09:00:01. Two
    // requirements therefore cost one wait, and the first name can be computed exactly below.
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(names[0], BookmarkNames::generateBookmarkName(f.app().state(), f.docKey(), QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0))));

    // Letters after the ninth character are no type key.
    const QString again = f.takeOffline();
    {
        testing::EditedFile e(again);
        // The name is long enough for a requirement bookmark, so the report takes it. The x stands
        // where the type key would be and is no number, which the processing refuses when it tries
        // to create the requirement.
        e.addRequirementAfter(f.bookmarkOf(QStringLiteral("SR1")), QStringLiteral("REQNEW003x"), QStringLiteral("Third new."));
        e.save();
    }
    f.report(again);
    QString description;
    EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(again, 0); }, &description), com::objectError(kErrProcessBringOnline));
    EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(kErrCreateRequirement).toStdString()));
}

// Covers the tests registered under BringOnlineTest itself. The suites derived from it do not
// repeat these tests; they have their own instantiations, which name SQLite alone.
INSTANTIATE_TEST_SUITE_P(, BringOnlineTest, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// The office suite as the user's word processor: the offline copy through
// flat ODF, a requirement's text changed and a paragraph added there, back
// to DOCX, comes online with the change and its layout.
class PeerBringOnlineTest : public BringOnlineTest {};

TEST_P(PeerBringOnlineTest, AnOfflineCopyEditedInTheOfficeSuiteIsReportedAndNeedsItsKey) {
    const QString offline = f.takeOffline();
    // Flat ODF is a single XML text, so the user's edits can be made with plain string replacement
    // before the file is converted back.
    const QString flat = testing::convert(offline, QStringLiteral("fodt"), f.folders.publish() + QStringLiteral("/odf"));
    QFile odf(flat);
    ASSERT_TRUE(odf.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(odf.readAll());
    odf.close();
    // The old text must be written as the XML has it. toHtmlEscaped covers the angle brackets, the
    // ampersand and the double quote but leaves the apostrophe, which is replaced separately:
    // "It's" becomes "It&apos;s".
    const QString old = get(f.requirement(QStringLiteral("SR3")), "Text").toString().toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;"));
    ASSERT_TRUE(xml.contains(old)) << old.toStdString();
    xml.replace(old, QStringLiteral("Changed in the office suite."));
    // The last closing tag is the end of the document's body, so the paragraph goes in as its
    // final one. Without a match the index is -1, which the assertion catches before the
    // insertion.
    const qsizetype end = xml.lastIndexOf(QStringLiteral("</office:text>"));
    ASSERT_GT(end, 0);
    xml.insert(end, QStringLiteral("<text:p>A paragraph added in the office suite.</text:p>"));
    // Truncating matters because the new content may be shorter than the old; the remains of the
    // old XML would otherwise follow it.
    ASSERT_TRUE(odf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    odf.write(xml.toUtf8());
    odf.close();
    const QString back = testing::convert(flat, QStringLiteral("docx:MS Word 2007 XML"), f.folders.publish() + QStringLiteral("/docx"));
    ASSERT_TRUE(QFileInfo::exists(back));
    // Whether the key variable survives the conversions depends on the installed office suite, so
    // the test accepts both results and branches on this value. The report must give the same
    // lists either way, as it does not ask for the key.
    const bool keptKey = call(f.service(), "verifyOfflineKey", f.document(), back).toBool();
    std::cout << "The office suite " << (keptKey ? "kept" : "did not keep") << " the offline key variable.\n";

    f.report(back);
    EXPECT_THAT(list("GetModReqTags"), ElementsAre(QStringLiteral("SR3")));
    EXPECT_THAT(list("GetDelReqTags"), IsEmpty());
    EXPECT_THAT(list("GetNewReqTags"), IsEmpty());
    if (!keptKey) {
        // Without its key the copy is no longer known as one of this document: refused, nothing changed.
        const QByteArray held = testing::bytesOf(f.repositoryFile());
        QString description;
        EXPECT_EQ(testing::BringOnlineFixture::failureOf([&] { f.process(back, 0); }, &description), com::objectError(kErrProcessBringOnline));
        EXPECT_THAT(description.toStdString(), HasSubstr(modMain::getResourceString(kErrNotACopy).toStdString()));
        EXPECT_EQ(testing::bytesOf(f.repositoryFile()), held);
        return;
    }
    ASSERT_TRUE(f.process(back, 0));
    EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), QStringLiteral("Changed in the office suite."));
    testing::EditedFile online(f.repositoryFile());
    const ObjectPtr range = object(online.bookmark(f.bookmarkOf(QStringLiteral("SR3"))), "Range");
    EXPECT_EQ(get(range, "Text").toString(), QStringLiteral("SR3 Changed in the office suite.") + QChar(160));
    // The tag stays hidden in front of the text.
    const ObjectPtr tag = call(online.doc, "Range", get(range, "Start"), get(range, "Start").toLong() + 3).toObject();
    EXPECT_TRUE(get(object(tag, "Font"), "Hidden").toBool());
    EXPECT_THAT(online.documentText().toStdString(), HasSubstr("A paragraph added in the office suite."));
}

INSTANTIATE_TEST_SUITE_P(, PeerBringOnlineTest, ::testing::Values(repository::Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// A bring-online and offline preparations of the same document from another
// process: each side succeeds or fails cleanly, and no file is ever damaged.
class BringOnlineRaceTest : public BringOnlineTest {};

// A child process takes offline copies while the parent brings one online. Who wins is left open:
// the parent may succeed or fail with the processing's own error, but the files must stay readable
// and the child may see no error other than that of the offline preparation.
TEST_P(BringOnlineRaceTest, ABringOnlineAndOfflinePreparationsFromAnotherProcess) {
    const QString returned = f.takeOffline();
    {
        testing::EditedFile e(returned);
        e.setText(f.bookmarkOf(QStringLiteral("SR3")), QStringLiteral("Changed while raced."));
        e.save();
    }
    f.report(returned);
    const QByteArray before = testing::bytesOf(f.repositoryFile());
    const ObjectPtr document = f.document();
    // Read before the fork, so the child goes on asking for the version known at that time even
    // after the parent has made a new one.
    const QString stamp = get(document, "VersionDateTime").toString();
    // Two pipes steer the child: a byte on the first starts its loop, and closing the second ends
    // it.
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        // The child has to give up its own writing end. The end of the pipe is reported only when
        // no writer is left, so with this one open the child would not notice the parent closing
        // its end.
        close(done[1]);
        char c;
        (void)!read(go[0], &c, 1);
        // Without blocking, a read returns -1 as long as the parent holds the pipe open, and the
        // loop goes on. After the parent has closed it the read returns 0 and the loop ends, at
        // the latest after 200 rounds.
        fcntl(done[0], F_SETFL, O_NONBLOCK);
        const com::Ptr<Application> other = com::makeObject<Application>();
        const QString dest = f.folders.publish() + QStringLiteral("/raced");
        int bad = 0;
        for (int round = 0; round < 200 && read(done[0], &c, 1) < 0; ++round) {
            try {
                // The time stamp is split at its first blank: the date before it, and everything
                // after it as the time, which keeps a time with further blanks in one piece.
                other->prepareOfflineDoc(document, dest, stamp.section(u' ', 0, 0), stamp.section(u' ', 1));
                // Reading the prepared copy back is the test for damage: a file that cannot be
                // read raises an error that is counted as bad unless it carries the number of a
                // failed preparation.
                office::readDocx(dest + u'/' + QFileInfo(f.repositoryFile()).fileName());
            } catch (const com::Error& e) {
                bad += e.number() != com::objectError(kErrPrepareOffline);
            } catch (...) {
                ++bad;
            }
        }
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent, and without flushing its buffered output a second time. The result reaches the
        // parent as the exit status.
        _exit(bad == 0 ? 0 : 1);
    }
    close(go[0]);
    close(done[0]);
    (void)!write(go[1], "g", 1);
    bool online = false;
    int32_t failure = 0;
    try {
        online = f.process(returned, 0);
    } catch (const com::Error& e) {
        failure = e.number();
    }
    // Closed before waiting, because this is the signal that lets the child finish early.
    close(done[1]);
    close(go[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (online) {
        EXPECT_NO_THROW(office::readDocx(f.repositoryFile()));
        EXPECT_EQ(get(f.requirement(QStringLiteral("SR3")), "Text").toString(), QStringLiteral("Changed while raced."));
    } else {
        // A lost race must look like any other failed processing: the same error number, and the
        // repository's file byte for byte as it was before.
        EXPECT_EQ(failure, com::objectError(kErrProcessBringOnline));
        EXPECT_TRUE(testing::bytesOf(f.repositoryFile()) == before);
    }
    std::cout << "The bring-online " << (online ? "succeeded" : "failed cleanly") << " against the other process.\n";
}

INSTANTIATE_TEST_SUITE_P(, BringOnlineRaceTest, ::testing::Values(repository::Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace vlwebdoc
