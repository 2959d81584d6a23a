// The schedule application's objects in this process: rows and blank rows, insertion under a
// task with subtasks, unique ids, the outline's edges, the field table, the file states of new,
// saved, read-only and held schedules, its own dialogs, faults, and bad files.

#include "office/project/mspdifile.h"
#include "office/project/projectapplication.h"
#include "office/project/projecterrors.h"
#include "office/project/projectfields.h"

#include "com/dispatch.h"
#include "testing/errornumber.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "testing/xmllint.h"
#include "win/fileattributes.h"
#include "win/filelock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using com::Variant;
using com::callMethod;
using com::getProperty;
using namespace office::project;
using testing_env::errorOf;

// What a save of a few tasks at the deepest level may take.
constexpr qint64 kBoundedSaveMs = 5000;
// One MiB, for a file of four tasks besides the summary task.
constexpr qint64 kBoundedSaveBytes = 1 << 20;
// What refusing a file of many tasks nested far too deep may take.
constexpr qint64 kBoundedRefusalMs = 5000;
// 256 MiB, written in KiB because peakResidentKiB answers in that unit.
constexpr long kBoundedRefusalKiB = 256 * 1024;
constexpr int kDeepTasks = 10000;
constexpr int kTooDeep = 32767;

// A schedule large enough that its save is under way when the signal comes.
constexpr int kInterruptedTasks = 20000;

// The highest resident memory of this process so far, in KiB.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is a high-water mark that never falls, so the difference of two
    // readings shows only growth beyond the earlier peak.
    return usage.ru_maxrss;
}

// Null for Nothing, which is how a blank row comes back; the tests compare with nullptr to
// recognise one.
com::Ptr<com::Dispatchable> object(const Variant& v) { return v.toObject(); }

// An object's default member, as a number comparison reads it.
Variant defaultOf(const com::Ptr<com::Dispatchable>& o) {
    return o->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {});
}

// A schedule file: rows "name:level" (level 1 when left out), "-" a blank row.
QByteArray scheduleFile(const QStringList& rows, const QString& extraTask = QString()) {
    // The summary task comes first and has level 0 and UID 0. It is no row, but the messages of
    // refused files count it: row 1 is their "task 2".
    QString tasks = QStringLiteral("<Task><UID>0</UID><ID>0</ID><Name>Summary</Name><OutlineLevel>0</OutlineLevel></Task>");
    int id = 0;
    for (const QString& row : rows) {
        // One number serves as UID and ID, and a blank row uses one up too. In {"A", "-", "B"} the
        // task B therefore has UID 3 and ID 3.
        ++id;
        if (row == u"-") {
            tasks += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><IsNull>1</IsNull></Task>").arg(id);
            continue;
        }
        // The row "B:101" gives the name B and the level 101; "B" alone gives level 1. The level
        // is copied as text without a check, so that tests can write levels which are negative or
        // fit no integer.
        const QString name = row.section(u':', 0, 0);
        const QString level = row.contains(u':') ? row.section(u':', 1) : QStringLiteral("1");
        // The first arg call fills both places of %1. The second one fills the other three in a
        // single pass, so a percent sign in a name or in the extra XML is not taken for a marker.
        // The extra XML goes into row 1 only, and nothing is escaped.
        tasks += QStringLiteral("<Task><UID>%1</UID><ID>%1</ID><Name>%2</Name><OutlineLevel>%3</OutlineLevel>%4</Task>")
                     .arg(id)
                     .arg(name, level, id == 1 ? extraTask : QString());
    }
    return QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                          "<Name>fixture</Name><Tasks>%1</Tasks></Project>")
        .arg(tasks)
        .toUtf8();
}

// Runs the application object without a server process. The test shares the session with it and
// uses it for what a user would do at the window: selecting rows, answering dialogs, and also
// arming faults.
class VlMsProjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = testing_env::freshFolder(QStringLiteral("vlmsproject"));
        session = std::make_shared<ProjectSession>();
        // The application works on the very session the test holds, so a dialog answer or fault
        // set on the session takes effect at the next call through app.
        app = com::makeObject<ProjectApplication>(session);
    }

    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns one. A failed write is reported here and the test goes on.
    QString fixture(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(testing_env::writeFile(path, bytes));
        return path;
    }
    com::Ptr<com::Dispatchable> open(const QString& path) {
        EXPECT_EQ(callMethod(*app, "FileOpen", path), Variant(true));
        return object(getProperty(*app, "ActiveProject"));
    }
    // Looks up the active schedule at each call. A test that closes one file and opens another
    // needs no new reference, but without an active schedule there is nothing to dereference.
    com::Ptr<com::Dispatchable> tasks() { return object(getProperty(*object(getProperty(*app, "ActiveProject")), "Tasks")); }
    // Rows count from 1. A blank row gives a null pointer, which the callers must not dereference.
    com::Ptr<com::Dispatchable> task(int row) { return object(callMethod(*tasks(), "Item", row)); }
    // Uses the notation that scheduleFile takes, except that the level is always written out, so a
    // schedule can be compared directly with the rows it was made from.
    QStringList outline() {  // "name:level" per row, "-" for a blank one
        QStringList rows;
        const auto all = tasks();
        for (int i = 1; i <= getProperty(*all, "Count").toLong(); ++i) {
            const auto t = object(callMethod(*all, "Item", i));
            rows << (t ? getProperty(*t, "Name").toString() + u':' + getProperty(*t, "OutlineLevel").toString()
                       : QStringLiteral("-"));
        }
        return rows;
    }

    QString folder;
    std::shared_ptr<ProjectSession> session;
    com::Ptr<ProjectApplication> app;
};

TEST_F(VlMsProjectModelTest, RowsBlankRowsAndTheSelection) {
    open(fixture(QStringLiteral("blank.xml"), scheduleFile({QStringLiteral("A"), QStringLiteral("-"), QStringLiteral("B")})));
    const auto all = tasks();
    EXPECT_EQ(getProperty(*all, "Count"), Variant(3));  // the summary task is no row
    EXPECT_TRUE(object(callMethod(*all, "Item", 2)) == nullptr);
    EXPECT_EQ(getProperty(*task(3), "ID"), Variant(3));
    EXPECT_EQ(getProperty(*task(3), "Name"), Variant(u"B"));
    Variant one(int16_t(1));  // Tasks(1): the default member with the 16-bit 1
    EXPECT_EQ(getProperty(*object(all->invoke(com::DispId(0), com::InvokeKind::PropertyGet, std::span<Variant>(&one, 1))),
                          "Name"),
              Variant(u"A"));

    // Nothing selected: the selection's number value is 0.
    EXPECT_EQ(defaultOf(object(getProperty(*app, "ActiveSelection"))), Variant(0));
    // Selects directly in the schedule, as there is no window here. Row 3 comes first and must be
    // item 1 of the selection; row 2 is blank, so it counts but is Nothing as an item.
    session->active()->select({3, 2});
    const auto selection = object(getProperty(*app, "ActiveSelection"));
    EXPECT_EQ(defaultOf(selection), Variant(2));
    const auto selected = object(getProperty(*selection, "Tasks"));
    EXPECT_EQ(getProperty(*selected, "Count"), Variant(2));
    EXPECT_EQ(getProperty(*object(callMethod(*selected, "Item", 1)), "Name"), Variant(u"B"));
    EXPECT_TRUE(object(callMethod(*selected, "Item", 2)) == nullptr);  // the blank row
    // Row 4 is one past the end and raises an error, unlike the blank row 2, which exists and is
    // answered as Nothing.
    EXPECT_EQ(errorOf([&] { callMethod(*all, "Item", 4); })->number(), kErrArgument);
}

TEST_F(VlMsProjectModelTest, AddInsertsAsTheRowBetweenATaskAndItsFirstSubtask) {
    open(fixture(QStringLiteral("outline.xml"),
                 scheduleFile({QStringLiteral("Anchor"), QStringLiteral("Sub1:2"), QStringLiteral("Sub2:2"),
                               QStringLiteral("Next")})));
    const auto anchor = task(1);
    // Anchor is row 1, so the new task goes in as row 2 and pushes Sub1 down to row 3.
    const int32_t below = getProperty(*anchor, "ID").toLong() + 1;
    const auto added = object(callMethod(*tasks(), "Add", u"New", below));
    EXPECT_EQ(getProperty(*added, "ID"), Variant(2));
    // New takes level 2 from the subtask it pushes down, not level 1 from Anchor above it. With
    // level 1 it would have taken Sub1 and Sub2 away from Anchor.
    EXPECT_EQ(outline(), QStringList({"Anchor:1", "New:2", "Sub1:2", "Sub2:2", "Next:1"}));
    // Anchor was fetched before the insertion and still stands for the same task. Its children are
    // now New, Sub1 and Sub2.
    EXPECT_EQ(getProperty(*object(getProperty(*anchor, "OutlineChildren")), "Count"), Variant(3));
    // Add without a row appends at the last task's level; after a summary's last subtask too.
    callMethod(*tasks(), "Add", u"Last");
    // Row 5 is Next at level 1, and the row above it is Sub2 at level 2. The new task gets level
    // 2, so it joins Anchor's subtasks and does not start a new task at the top level.
    callMethod(*tasks(), "Add", u"AfterSub", 5);
    EXPECT_EQ(outline(), QStringList({"Anchor:1", "New:2", "Sub1:2", "Sub2:2", "AfterSub:2", "Next:1", "Last:1"}));
    // The schedule has seven rows by now, so 99 lies far past its end. It is refused and not
    // treated as an append.
    EXPECT_EQ(errorOf([&] { callMethod(*tasks(), "Add", u"Far", 99); })->number(), kErrArgument);
}

TEST_F(VlMsProjectModelTest, UniqueIdsStayWithTheirTasksAndAreNeverReused) {
    callMethod(*app, "FileNew", false);
    for (const char16_t* name : {u"a", u"b", u"c"})
        callMethod(*tasks(), "Add", QString::fromUtf16(name));
    const int32_t uidOfB = getProperty(*task(2), "UniqueID").toLong();
    const int32_t uidOfC = getProperty(*task(3), "UniqueID").toLong();
    // Row 3 goes first so that row 1 is still a. Deleting c is the case that matters: it had the
    // highest id, which a rule of "highest present id plus one" would give to d.
    callMethod(*task(3), "Delete");
    callMethod(*task(1), "Delete");
    const auto d = object(callMethod(*tasks(), "Add", u"d"));
    EXPECT_GT(getProperty(*d, "UniqueID").toLong(), uidOfC);
    // Looks b up by its unique id, passed as text. The id has stayed the same while its row number
    // went from 2 to 1.
    EXPECT_EQ(getProperty(*object(callMethod(*tasks(), "UniqueID", QString::number(uidOfB))), "ID"), Variant(1));
    // The id of a deleted task finds nothing and raises, and text that is no number raises the
    // same error.
    EXPECT_EQ(errorOf([&] { callMethod(*tasks(), "UniqueID", QString::number(uidOfC)); })->number(), kErrArgument);
    EXPECT_EQ(errorOf([&] { callMethod(*tasks(), "UniqueID", u"x"); })->number(), kErrArgument);
}

TEST_F(VlMsProjectModelTest, TheOutlineRefusesWhatItCannotDoAndChangesNothing) {
    struct Case {
        const char* what;
        int row;
        const char* member;
        QStringList after;
    };
    const QStringList start{"A:1", "B:2", "C:1", "D:2", "E:3"};
    // An indent is possible only up to one level below the task above, and the subtasks move
    // along. Indenting C (row 3) turns C:1, D:2, E:3 into 2, 3, 4; outdenting D (row 4) turns D:2,
    // E:3 into 1, 2. E is already one deeper than D, so its indent does nothing.
    const Case cases[] = {
        {"first task indented", 1, "OutlineIndent", start},
        {"already one deeper than the task above", 2, "OutlineIndent", start},
        {"level 1 outdented", 3, "OutlineOutdent", start},
        {"indented with its subtasks", 3, "OutlineIndent", {"A:1", "B:2", "C:2", "D:3", "E:4"}},
        {"outdented with its subtasks", 4, "OutlineOutdent", {"A:1", "B:2", "C:1", "D:1", "E:2"}},
        {"a leaf indented", 5, "OutlineIndent", start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes and opens the file anew for each case, so a case that changes the outline does
        // not alter the start of the next one.
        open(fixture(QStringLiteral("edges.xml"), scheduleFile(start)));
        const bool savedBefore = getProperty(*object(getProperty(*app, "ActiveProject")), "Saved").toBool();
        // A refused move raises nothing. It shows only in the unchanged outline and in Saved,
        // which must keep its value; a move that took place has to turn Saved to false.
        callMethod(*task(c.row), c.member);
        EXPECT_EQ(outline(), c.after);
        EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "Saved").toBool(),
                  c.after == start ? savedBefore : false);
        callMethod(*app, "FileClose", 0, false);
    }
}

TEST_F(VlMsProjectModelTest, TheFieldTable) {
    callMethod(*app, "FileNew", false);
    const auto t = object(callMethod(*tasks(), "Add", u"Task"));
    // Read from the task and not assumed, because the refused write to the unique id field below
    // has to leave exactly this value.
    const QString uid = getProperty(*t, "UniqueID").toString();
    struct Case {
        int16_t field;
        Variant written;
        QString read;  // what GetField answers after the write
        int32_t error;  // what the write raises, 0 for none
    };
    // The cases run in order on one task, so a later one sees what an earlier one wrote: field 60
    // gets 42 and is then cleared. 0 and 112 are the ends of the range that can be written, -1 and
    // 113 the first numbers outside it. A number is read back as text.
    const Case cases[] = {
        {kFieldName, Variant(u"Renamed"), QStringLiteral("Renamed"), 0},
        {kFieldUniqueId, Variant(u"7"), uid, kErrReadOnlyField},
        {63, Variant(u"proxy-key"), QStringLiteral("proxy-key"), 0},
        {60, Variant(int32_t(42)), QStringLiteral("42"), 0},
        {0, Variant(u"first"), QStringLiteral("first"), 0},
        {112, Variant(u"last"), QStringLiteral("last"), 0},
        {60, Variant(u""), QString(), 0},  // "" clears
        {113, Variant(u"x"), QString(), kErrArgument},
        {-1, Variant(u"x"), QString(), kErrArgument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto error = errorOf([&] { callMethod(*t, "SetField", c.field, c.written); });
        EXPECT_EQ(error ? error->number() : 0, c.error);
        // GetField is asked only for numbers that are fields. For -1 and 113 the error of the
        // write is the whole check.
        if (isField(c.field)) {
            EXPECT_EQ(callMethod(*t, "GetField", c.field), Variant(c.read));
        }
    }
    // The name field and the Name property are one value, so the write through SetField shows here
    // too.
    EXPECT_EQ(getProperty(*t, "Name"), Variant(u"Renamed"));
    // A field that was never written reads as empty text and raises nothing.
    EXPECT_EQ(callMethod(*t, "GetField", int16_t(5)), Variant(QString()));
}

TEST_F(VlMsProjectModelTest, SavedReadOnlyAndFullNameOfNewSavedReadOnlyAndHeldSchedules) {
    callMethod(*app, "FileNew", false);
    const auto project = object(getProperty(*app, "ActiveProject"));
    EXPECT_EQ(getProperty(*project, "FullName"), Variant(u"Project1"));
    // A new schedule counts as saved although it has no file, because nothing in it would be lost.
    // Adding the first task ends that.
    EXPECT_EQ(getProperty(*project, "Saved"), Variant(true));
    callMethod(*tasks(), "Add", u"One");
    EXPECT_EQ(getProperty(*project, "Saved"), Variant(false));
    const QString path = QDir(folder).filePath(QStringLiteral("saved.xml"));
    // Sets the answer to the dialog that FileSave shows for a schedule without a file: a path is
    // the chosen name, nullopt is Cancel.
    session->scriptDialog(path);
    EXPECT_EQ(callMethod(*app, "FileSave"), Variant(true));
    EXPECT_EQ(getProperty(*project, "FullName"), Variant(path));
    EXPECT_EQ(getProperty(*project, "Saved"), Variant(true));
    EXPECT_EQ(getProperty(*project, "ReadOnly"), Variant(false));
    EXPECT_EQ(getProperty(*app, "Caption"), Variant(u"Microsoft Project - saved.xml"));
    EXPECT_TRUE(testing_env::xmllintAccepts(path));
    // The saved file is held while it is open: another opener gets it read only.
    EXPECT_TRUE(win::isFileOpenElsewhere(path));
    callMethod(*app, "FileClose", 0, false);
    // Closing has to give the file up again; otherwise the ExclusiveFile below could not take it.
    EXPECT_FALSE(win::isFileOpenElsewhere(path));

    // A file another process holds, and a read-only file, open read only; saving asks for a name.
    {
        // Held by the test before the schedule is opened, so the open must settle for read only
        // and not fail. The schedule is closed again before the lock goes.
        const win::ExclusiveFile held(path);
        ASSERT_TRUE(held.isOpen());
        EXPECT_EQ(getProperty(*open(path), "ReadOnly"), Variant(true));
        callMethod(*app, "FileClose", 0, false);
    }
    const QString readOnly = fixture(QStringLiteral("readonly.xml"), scheduleFile({QStringLiteral("R")}));
    ASSERT_TRUE(win::setFileAttributes(readOnly, win::FILE_ATTRIBUTE_READONLY));
    // Kept to show at the end that the cancelled save has not touched the file.
    const QByteArray before = testing_env::readFile(readOnly);
    const auto locked = open(readOnly);
    EXPECT_EQ(getProperty(*locked, "ReadOnly"), Variant(true));
    EXPECT_EQ(getProperty(*locked, "Saved"), Variant(true));
    // Changes a field so that there is something to save. A read-only schedule takes changes in
    // memory; it only cannot put them into its own file.
    callMethod(*task(1), "SetField", int16_t(63), u"k");
    session->scriptDialog(std::nullopt);  // Cancel
    // A cancelled save answers false and raises nothing. Saved stays false, so the change is still
    // known to be unsaved.
    EXPECT_EQ(callMethod(*app, "FileSave"), Variant(false));
    EXPECT_EQ(getProperty(*locked, "Saved"), Variant(false));
    EXPECT_EQ(testing_env::readFile(readOnly), before);
}

TEST_F(VlMsProjectModelTest, ItsOwnDialogsAndCancelChangesNothing) {
    const QString file = fixture(QStringLiteral("dialog.xml"), scheduleFile({QStringLiteral("X")}));
    // FileOpen without a name asks for one. After Cancel no schedule is open at all, so
    // ActiveProject is Nothing.
    session->scriptDialog(std::nullopt);
    EXPECT_EQ(callMethod(*app, "FileOpen"), Variant(false));
    EXPECT_EQ(getProperty(*object(getProperty(*app, "Projects")), "Count"), Variant(0));
    EXPECT_TRUE(getProperty(*app, "ActiveProject").isNothing());
    session->scriptDialog(file);
    EXPECT_EQ(callMethod(*app, "FileOpen"), Variant(true));
    EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "FullName"), Variant(file));

    session->scriptDialog(std::nullopt);
    // With true, FileNew shows a dialog first. Cancel must leave just the one schedule opened
    // before.
    EXPECT_EQ(callMethod(*app, "FileNew", true), Variant(false));
    EXPECT_EQ(getProperty(*object(getProperty(*app, "Projects")), "Count"), Variant(1));
    // This answer is no path: for the New dialog it stands for OK, where nullopt stands for
    // Cancel.
    session->scriptDialog(QStringLiteral("ok"));
    EXPECT_EQ(callMethod(*app, "FileNew", true), Variant(true));
    callMethod(*tasks(), "Add", u"unsaved");
    session->scriptDialog(std::nullopt);
    EXPECT_EQ(callMethod(*app, "FileSave"), Variant(false));
    // Still the name of the first new schedule. Neither the file opened earlier nor the cancelled
    // FileNew has used up a number.
    EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "FullName"), Variant(u"Project1"));
    EXPECT_TRUE(session->calls().contains(QStringLiteral("dialog Save")));
}

TEST_F(VlMsProjectModelTest, FaultsPerMemberAndCall) {
    callMethod(*app, "FileNew", false);
    const auto t = object(callMethod(*tasks(), "Add", u"T"));
    // A fault names the object, the member, the error number and how many calls it hits. 1 and 2
    // run out after that many calls, while -1 does not run out.
    session->addFault({QStringLiteral("Task"), QStringLiteral("SetField"), kErrArgument, 1});
    session->addFault({QStringLiteral("Tasks"), QStringLiteral("UniqueID"), kErrArgument, -1});
    session->addFault({QStringLiteral("Application"), QStringLiteral("FileSave"), kErrFile, 1});
    session->addFault({QStringLiteral("Application"), QStringLiteral("Version"), 438, 1});
    session->addFault({QStringLiteral("Task"), QStringLiteral("Name"), 5, 2});
    EXPECT_EQ(errorOf([&] { callMethod(*t, "SetField", int16_t(63), u"k"); })->number(), kErrArgument);
    EXPECT_EQ(callMethod(*t, "GetField", int16_t(63)), Variant(QString()));  // the refused write changed nothing
    callMethod(*t, "SetField", int16_t(63), u"k");                            // only the first call
    EXPECT_EQ(callMethod(*t, "GetField", int16_t(63)), Variant(u"k"));
    // Three calls in a row, to show that a count of -1 is not used up. The key is the id of a task
    // that exists, so the error can come only from the fault.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(errorOf([&] { callMethod(*tasks(), "UniqueID", getProperty(*t, "UniqueID")); })->number(), kErrArgument);
    EXPECT_EQ(errorOf([&] { callMethod(*app, "FileSave"); })->number(), kErrFile);
    // Faults hit property reads as well as method calls. After the one armed failure the same read
    // gives its normal answer.
    EXPECT_EQ(errorOf([&] { getProperty(*app, "Version"); })->number(), 438);
    EXPECT_EQ(getProperty(*app, "Version"), Variant(u"11.0"));
    EXPECT_EQ(errorOf([&] { getProperty(*t, "Name"); })->number(), 5);
    EXPECT_EQ(errorOf([&] { getProperty(*t, "Name"); })->number(), 5);
    EXPECT_EQ(getProperty(*t, "Name"), Variant(u"T"));
    EXPECT_TRUE(session->calls().contains(QStringLiteral("Task.SetField")));
}

TEST_F(VlMsProjectModelTest, ResourcesAndAssignmentsLiveThroughASave) {
    callMethod(*app, "FileNew", false);
    callMethod(*tasks(), "Add", u"Build");
    const auto t = object(callMethod(*tasks(), "Add", u"Test"));
    const auto resources = object(getProperty(*object(getProperty(*app, "ActiveProject")), "Resources"));
    callMethod(*resources, "Add", u"Ann");
    const auto bob = object(callMethod(*resources, "Add", u"Bob"));
    EXPECT_EQ(getProperty(*resources, "Count"), Variant(2));
    EXPECT_EQ(getProperty(*object(callMethod(*resources, "Item", 1)), "Name"), Variant(u"Ann"));
    const auto assignments = object(getProperty(*t, "Assignments"));
    // Takes the ID of the task and the ID of the resource, in this order. Bob is assigned first
    // and Ann (ID 1) second, so deleting item 1 below removes Bob and leaves Ann.
    callMethod(*assignments, "Add", getProperty(*t, "ID"), getProperty(*bob, "ID"));
    callMethod(*assignments, "Add", getProperty(*t, "ID"), int32_t(1));
    EXPECT_EQ(getProperty(*assignments, "Count"), Variant(2));
    callMethod(*object(callMethod(*assignments, "Item", 1)), "Delete");
    // There is no task with the ID 9, so the call raises although resource 1 exists.
    EXPECT_EQ(errorOf([&] { callMethod(*assignments, "Add", int32_t(9), int32_t(1)); })->number(), kErrArgument);

    const QString path = QDir(folder).filePath(QStringLiteral("resources.xml"));
    ASSERT_EQ(callMethod(*app, "FileSaveAs", path), Variant(true));
    EXPECT_TRUE(testing_env::xmllintAccepts(path));
    // Closed first, so that the checks below read what the file holds and not the objects still in
    // memory.
    callMethod(*app, "FileClose", 0, false);
    open(path);
    const auto reread = object(getProperty(*task(2), "Assignments"));
    // An ASSERT, because the next line fetches item 1. That it is Ann also shows that the deleted
    // assignment was not written.
    ASSERT_EQ(getProperty(*reread, "Count"), Variant(1));
    EXPECT_EQ(getProperty(*object(callMethod(*reread, "Item", 1)), "ResourceName"), Variant(u"Ann"));
    // The other task must stay without assignments, which shows that the file ties each assignment
    // to its own task.
    EXPECT_EQ(getProperty(*object(getProperty(*task(1), "Assignments")), "Count"), Variant(0));
}

TEST_F(VlMsProjectModelTest, BadFilesRaiseNamingTheFileAndOverwriteNothing) {
    const QByteArray good = scheduleFile({QStringLiteral("A")});
    // Each file fails for another reason: cut off in the middle, another root element, the right
    // root without the namespace, a task without a UID, and a document type that declares an
    // entity.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"truncated.xml", good.left(good.size() / 2)},
        {"foreign.xml", "<?xml version=\"1.0\"?><Workbook xmlns=\"urn:other\"><Tasks/></Workbook>"},
        {"nonamespace.xml", "<?xml version=\"1.0\"?><Project><Tasks/></Project>"},
        {"nouid.xml", "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task><ID>1</ID><Name>A</Name>"
                      "</Task></Tasks></Project>"},
        {"doctype.xml", "<!DOCTYPE Project [<!ENTITY e \"x\">]><Project xmlns=\"http://schemas.microsoft.com/project\">"
                        "<Name>&e;</Name></Project>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture(QString::fromLatin1(c.name), c.bytes);
        const auto error = errorOf([&] { callMethod(*app, "FileOpen", path); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), kErrFile);
        // The path in the message lets the user see which file was refused.
        EXPECT_TRUE(error->description().contains(path)) << error->description().toStdString();
        EXPECT_EQ(testing_env::readFile(path), c.bytes);
        // A refused file must not leave a half-read schedule among the open ones.
        EXPECT_EQ(getProperty(*object(getProperty(*app, "Projects")), "Count"), Variant(0));
    }
    EXPECT_EQ(errorOf([&] { callMethod(*app, "FileOpen", QDir(folder).filePath(QStringLiteral("missing.xml"))); })->number(),
              kErrFile);
}

// Levels the outline cannot hold and unique ids that are no ids are refused at open, naming the
// file, the task (counted from the summary task) and the field.
TEST_F(VlMsProjectModelTest, HostileLevelsAndUidsAreRefusedNamingTheTaskAndField) {
    // Forty thousand ones joined by dots, so an outline number of 40000 levels in about 80 KB of
    // text.
    const QString deep = QStringList(40000, QStringLiteral("1")).join(u'.');
    // Rows are named one higher than they stand, as the summary task is task 1. The values sit
    // just past the limits (level 101, UID 2147483647) and far past them. The level with twenty
    // digits fits no 64-bit integer, yet the message must quote it as written. A UID of blanks
    // counts as missing.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"huge.xml", scheduleFile({QStringLiteral("A"), QStringLiteral("B:2147483647")}), QStringLiteral("task 3 has the OutlineLevel 2147483647, above 100")},
        {"wide.xml", scheduleFile({QStringLiteral("A:100000")}), QStringLiteral("task 2 has the OutlineLevel 100000, above 100")},
        {"justabove.xml", scheduleFile({QStringLiteral("A"), QStringLiteral("B:101")}), QStringLiteral("task 3 has the OutlineLevel 101, above 100")},
        {"beyond.xml", scheduleFile({QStringLiteral("A:99999999999999999999")}),
         QStringLiteral("task 2 has the OutlineLevel 99999999999999999999, above 100")},
        {"negativelevel.xml", scheduleFile({QStringLiteral("A:-2")}), QStringLiteral("task 2 has the negative OutlineLevel -2")},
        {"deepnumber.xml",
         scheduleFile({QStringLiteral("A")}, QStringLiteral("<OutlineNumber>%1</OutlineNumber>").arg(deep)),
         QStringLiteral("task 2 has an OutlineNumber 40000 levels deep, above 100")},
        {"justdeepernumber.xml",
         scheduleFile({QStringLiteral("A")}, QStringLiteral("<OutlineNumber>%1</OutlineNumber>").arg(QStringList(101, QStringLiteral("1")).join(u'.'))),
         QStringLiteral("task 2 has an OutlineNumber 101 levels deep, above 100")},
        {"negativeuid.xml",
         QByteArray(scheduleFile({QStringLiteral("A"), QStringLiteral("B")})).replace("<UID>2</UID>", "<UID>-7</UID>"),
         QStringLiteral("task 3 has the negative UID -7")},
        {"fractionuid.xml",
         QByteArray(scheduleFile({QStringLiteral("A"), QStringLiteral("B")})).replace("<UID>2</UID>", "<UID>2.5</UID>"),
         QStringLiteral("task 3 has the UID 2.5, which is not a whole number")},
        {"largeuid.xml",
         QByteArray(scheduleFile({QStringLiteral("A")})).replace("<UID>1</UID>", "<UID>2147483647</UID>"),
         QStringLiteral("task 2 has the UID 2147483647, above 2147483646")},
        {"emptyuid.xml", QByteArray(scheduleFile({QStringLiteral("A")})).replace("<UID>1</UID>", "<UID> </UID>"),
         QStringLiteral("task 2 has no UID")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = fixture(QString::fromLatin1(c.name), c.bytes);
        const auto error = errorOf([&] { callMethod(*app, "FileOpen", path); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->number(), kErrFile);
        // Compares the whole text, so each file has to fail for its own reason and not for some
        // other fault in it.
        EXPECT_EQ(error->description(), QStringLiteral("The file %1 cannot be opened as a schedule: %2").arg(path, c.reason));
        EXPECT_EQ(getProperty(*object(getProperty(*app, "Projects")), "Count"), Variant(0));
    }
}

// The deepest level opens, reads back as it is, cannot be indented further, and is saved and
// opened again in bounded time and size.
TEST_F(VlMsProjectModelTest, TheDeepestLevelIsSavedInBoundedTimeAndSize) {
    const QString deepest = QString::number(kMaxOutlineLevel);
    // B stands 99 levels below A. An indent could not produce such a jump, but a file may hold it,
    // and it has to be read as it is and not smoothed out.
    const QStringList rows{QStringLiteral("A:1"), QStringLiteral("B:") + deepest, QStringLiteral("C:") + deepest};
    open(fixture(QStringLiteral("deepest.xml"), scheduleFile(rows)));
    EXPECT_EQ(outline(), rows);
    // C has the same level as B above it, so the rule of one level deeper would allow the move.
    // Only the limit kMaxOutlineLevel stops it.
    callMethod(*task(3), "OutlineIndent");
    EXPECT_EQ(getProperty(*task(3), "OutlineLevel").toLong(), kMaxOutlineLevel);
    // A task added below the deepest one stays at its level.
    callMethod(*tasks(), "Add", u"D");
    const QString saved = QDir(folder).filePath(QStringLiteral("saved.xml"));
    QElapsedTimer timer;
    timer.start();
    callMethod(*app, "FileSaveAs", saved);
    EXPECT_LT(timer.elapsed(), kBoundedSaveMs);
    EXPECT_LT(QFileInfo(saved).size(), kBoundedSaveBytes);
    // Closed before the file is read again, so that the outline compared below comes from the
    // saved file.
    callMethod(*app, "FileClose", 0, false);
    open(saved);
    EXPECT_EQ(outline(), rows + QStringList{QStringLiteral("D:") + deepest});
}

// A small file of many tasks nested far deeper than the outline holds is refused at open, naming
// the first such task, in bounded time and memory.
TEST_F(VlMsProjectModelTest, ManyTasksNestedTooDeepAreRefusedInBoundedTimeAndMemory) {
    // Every one of the 10000 rows breaks the limit, so the reader has to stop at the first one.
    // Building the outline before checking it would cost 10000 times 32767 levels.
    const QStringList rows(kDeepTasks, QStringLiteral("T:%1").arg(kTooDeep));
    const QString path = fixture(QStringLiteral("deep.xml"), scheduleFile(QStringList{QStringLiteral("A")} + rows));
    // Taken after the file has been built, so the memory the test needed for its own text is
    // already in the peak and is not charged to the refusal.
    const long before = peakResidentKiB();
    QElapsedTimer timer;
    timer.start();
    const auto error = errorOf([&] { callMethod(*app, "FileOpen", path); });
    EXPECT_LT(timer.elapsed(), kBoundedRefusalMs);
    EXPECT_LT(peakResidentKiB() - before, kBoundedRefusalKiB);
    ASSERT_TRUE(error);
    // The summary task is task 1 and A is task 2, so the first row too deep is task 3.
    EXPECT_EQ(error->description(), QStringLiteral("The file %1 cannot be opened as a schedule: task 3 has the OutlineLevel 32767, above 100").arg(path));
    EXPECT_EQ(getProperty(*object(getProperty(*app, "Projects")), "Count"), Variant(0));
}

// Unique ids stay within what a schedule file may hold: after a task at the highest id a new
// task takes the least id never held, the schedule saves and opens again, and a deleted task's
// id is not given again. Resources and assignments alike.
TEST_F(VlMsProjectModelTest, NewIdsAfterTheHighestIdReadBack) {
    // The tasks now have the ids 1, 2147483646 and 3, so the id 2 is free and there is none left
    // above the highest. The resource has 2147483647, which likewise leaves nothing above it for
    // the next resource.
    const QByteArray bytes = QByteArray(scheduleFile({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}))
                                 .replace("<UID>2</UID>", "<UID>2147483646</UID>")
                                 .replace("</Tasks>", "</Tasks><Resources><Resource><UID>2147483647</UID><Name>Ann</Name>"
                                                      "</Resource></Resources>");
    const QString path = fixture(QStringLiteral("highest.xml"), bytes);
    open(path);
    callMethod(*task(1), "Delete");  // the id 1 is never given again
    const auto added = object(callMethod(*tasks(), "Add", u"D"));
    // 1 is free but retired by the deletion, so the least id never held is 2. The next task gets
    // 4, because C still holds 3.
    EXPECT_EQ(getProperty(*added, "UniqueID").toLong(), 2);
    EXPECT_EQ(getProperty(*object(callMethod(*tasks(), "Add", u"E")), "UniqueID").toLong(), 4);
    const auto resources = object(getProperty(*object(getProperty(*app, "ActiveProject")), "Resources"));
    const auto bob = object(callMethod(*resources, "Add", u"Bob"));
    // Resources have ids of their own: 1 is free here although a task has had it.
    EXPECT_EQ(getProperty(*bob, "UniqueID").toLong(), 1);
    ASSERT_EQ(callMethod(*app, "FileSave"), Variant(true));
    callMethod(*app, "FileClose", 0, false);
    open(path);
    EXPECT_EQ(outline(), QStringList({"B:1", "C:1", "D:1", "E:1"}));
    QStringList uids;
    for (int row = 1; row <= 4; ++row)
        uids << getProperty(*task(row), "UniqueID").toString();
    // By row: B with the highest id, C with 3, then D and E with the ids they were given. They
    // must come back from the file unchanged.
    EXPECT_EQ(uids, QStringList({"2147483646", "3", "2", "4"}));
    const auto reread = object(getProperty(*object(getProperty(*app, "ActiveProject")), "Resources"));
    EXPECT_EQ(getProperty(*reread, "Count"), Variant(2));
    EXPECT_EQ(getProperty(*object(callMethod(*reread, "Item", 2)), "UniqueID").toLong(), 1);
}

// A save interrupted at any point (SIGINT, SIGTERM, SIGKILL, a few moments into it) leaves the
// old file or the new one, whole; the next save works.
TEST_F(VlMsProjectModelTest, AnInterruptedSaveLeavesTheOldFileOrTheNew) {
    // The old content is a single task, far from the 20000 of the new one, so the two outcomes
    // cannot be mistaken for each other.
    const QString path = fixture(QStringLiteral("interrupted.xml"), scheduleFile({QStringLiteral("Old")}));
    const QByteArray old = testing_env::readFile(path);
    Schedule schedule(1);
    for (int i = 0; i < kInterruptedTasks; ++i)
        schedule.addTask(QStringLiteral("Task %1").arg(i));
    // What a completed save writes, byte for byte. A file cut short differs from it even if it
    // still looks like a schedule.
    const QByteArray fresh = mspdiBytes(schedule);
    // The signal comes at points spread over one save's time, and after it.
    QElapsedTimer timer;
    // Measures one undisturbed save into another file, so that the delays below fit the speed of
    // the machine.
    timer.start();
    writeMspdi(QDir(folder).filePath(QStringLiteral("timed.xml")), schedule);
    const qint64 saveMs = timer.elapsed();
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        // A save of 400 ms gives delays of 0, 200, 400, 500, 600 and 1200 ms: before it has
        // properly begun, in its middle, around its end, and long after it.
        for (const qint64 delayMs : {qint64(0), saveMs / 2, saveMs, saveMs * 5 / 4, saveMs * 3 / 2, saveMs * 3}) {
            SCOPED_TRACE(testing::Message() << "signal " << signal << " after " << delayMs << " ms");
            // Puts the old content back each time. Otherwise the new file of an earlier round
            // would hide a save that left something broken.
            ASSERT_TRUE(testing_env::writeFile(path, old));
            // The child gets the finished schedule with its copy of the memory, so its time goes
            // into the save alone and the measured delays fit.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                writeMspdi(path, schedule);
                // _exit ends the child without destructors and exit handlers, so it neither clears
                // up the parent's test folder nor goes on running the tests.
                _exit(0);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ::kill(child, signal);
            int status = 0;
            // Waits until the child is gone, so that nothing is writing any more when the file is
            // read. The status is not checked: killed and finished are both valid ends.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            const QByteArray left = testing_env::readFile(path);
            // Compared inside EXPECT_TRUE, so that a failure prints the size and not two files of
            // 20000 tasks.
            EXPECT_TRUE(left == old || left == fresh) << left.size() << " bytes";
        }
    }
    // Also shows that whatever a killed save has left behind does not stop the next one. The check
    // of the folder below then covers the leftovers of all rounds.
    writeMspdi(path, schedule);
    EXPECT_EQ(testing_env::readFile(path), fresh);
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("interrupted.xml*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("interrupted.xml")});
}

TEST_F(VlMsProjectModelTest, WhatTheModelDoesNotReadIsWrittenBack) {
    // Elements the model has no use for, among them one with an attribute and one with children.
    // The link's UID 2 is the task B of the fixture.
    const QString kept = QStringLiteral(
        "<Start>2027-01-04T09:00:00</Start><PredecessorLink><PredecessorUID>2</PredecessorUID><Type>1</Type>"
        "</PredecessorLink><Unknown a=\"1\">text</Unknown>");
    const QString path = fixture(QStringLiteral("kept.xml"), scheduleFile({QStringLiteral("A"), QStringLiteral("B")}, kept));
    open(path);
    // The ampersand and the angle brackets have to be escaped in the file and come back as they
    // were; unescaped they would make it no XML.
    callMethod(*task(1), "SetField", int16_t(63), u"key & <1>");
    callMethod(*tasks(), "Add", u"C");
    EXPECT_EQ(callMethod(*app, "FileSave"), Variant(true));
    EXPECT_TRUE(testing_env::xmllintAccepts(path));
    const QString saved = QString::fromUtf8(testing_env::readFile(path));
    // Looks for the whole run of text, so the order, the attribute and the missing spaces between
    // the elements have to survive too, not just the values.
    EXPECT_TRUE(saved.contains(kept)) << saved.toStdString();
    // The summary task is no row of the schedule, yet it has to be written back as well.
    EXPECT_TRUE(saved.contains(QStringLiteral("<Task><UID>0</UID>")));
    EXPECT_TRUE(saved.contains(QStringLiteral("<FieldID>%1</FieldID><FieldName>Field63</FieldName>").arg(slotFieldId(63))));

    callMethod(*app, "FileClose", 0, false);
    open(path);
    EXPECT_EQ(callMethod(*task(1), "GetField", int16_t(63)), Variant(u"key & <1>"));
    EXPECT_EQ(outline(), QStringList({"A:1", "B:1", "C:1"}));
    // Reading the file, stored field value included, must not count as a change.
    EXPECT_EQ(getProperty(*object(getProperty(*app, "ActiveProject")), "Saved"), Variant(true));
}

}  // namespace
