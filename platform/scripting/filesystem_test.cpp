/*
 * Tests the scripting objects against real files, mostly through FileSystemObject. The first test
 * compares dispatch tables and touches no files. The others use a fixture that gives the running
 * test its own folder and object, put small files there, call the object, then read the disk back
 * with its own queries, Qt or stat. Failures are checked by run-time error number, so a changed
 * number breaks scripts and these tests alike. Within a test the steps build on one another, so
 * their order matters.
 */
#include "scripting/dictionary.h"
#include "scripting/drive.h"
#include "scripting/file.h"
#include "scripting/filecollection.h"
#include "scripting/filesystemobject.h"
#include "scripting/folder.h"
#include "scripting/scriptencoder.h"
#include "scripting/textstream.h"

#include "testing/errornumber.h"
#include "testing/testenvironment.h"

#include "com/enumerator.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

namespace scripting {
namespace {

using testing_env::errorNumberOf;

// Takes the names in the order the table holds them, without sorting, so that a comparison also
// catches a member registered in the wrong place.
QStringList memberNames(const com::DispatchTable& table) {
    QStringList names;
    for (const auto& member : table.members())
        names << member.name;
    return names;
}

// Pins both the names and their positions. Adding, renaming or moving a member in a
// dispatchTable() has to be matched here.
TEST(FileSystem, MembersInTheOrderOfTheElevenInterfaces) {
    const QStringList fileSystem = {"Drives", "BuildPath", "GetDriveName", "GetParentFolderName", "GetFileName",
                                    "GetBaseName", "GetExtensionName", "GetAbsolutePathName", "GetTempName",
                                    "DriveExists", "FileExists", "FolderExists", "GetDrive", "GetFile", "GetFolder",
                                    "GetSpecialFolder", "DeleteFile", "DeleteFolder", "MoveFile", "MoveFolder",
                                    "CopyFile", "CopyFolder", "CreateFolder", "CreateTextFile", "OpenTextFile",
                                    "GetStandardStream", "GetFileVersion"};
    // The ten members that open both the folder's and the file's list. After them the two differ:
    // a folder goes on with Type, a file with Size.
    const QStringList shared = {"Path", "Name", "ShortPath", "ShortName", "Drive", "ParentFolder", "Attributes",
                                "DateCreated", "DateLastModified", "DateLastAccessed"};
    // Eight tables are listed. Drives and files have no row of their own because they share
    // FileCollection's table, which is checked after the loop.
    const struct {
        const char* interface;
        const com::DispatchTable& table;
        QStringList members;
    } interfaces[] = {
        {"IDictionary", Dictionary::dispatchTable(),
         {"Item", "Add", "Count", "Exists", "Items", "Key", "Keys", "Remove", "RemoveAll", "CompareMode", "_NewEnum", "HashVal"}},
        {"IFileSystem3", FileSystemObject::dispatchTable(), fileSystem},
        {"IFolderCollection", FileCollection::dispatchTable(), {"Add", "Item", "_NewEnum", "Count"}},
        {"IDrive", Drive::dispatchTable(),
         {"Path", "DriveLetter", "ShareName", "DriveType", "RootFolder", "AvailableSpace", "FreeSpace", "TotalSize",
          "VolumeName", "FileSystem", "SerialNumber", "IsReady"}},
        {"IFolder", Folder::dispatchTable(),
         shared + QStringList{"Type", "Delete", "Copy", "Move", "IsRootFolder", "Size", "SubFolders", "Files", "CreateTextFile"}},
        {"IFile", File::dispatchTable(), shared + QStringList{"Size", "Type", "Delete", "Copy", "Move", "OpenAsTextStream"}},
        {"ITextStream", TextStream::dispatchTable(),
         {"Line", "Column", "AtEndOfStream", "AtEndOfLine", "Read", "ReadLine", "ReadAll", "Write", "WriteLine",
          "WriteBlankLines", "Skip", "SkipLine", "Close"}},
        {"IScriptEncoder", ScriptEncoder::dispatchTable(), {"EncodeScriptFile"}},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
    // differing interface by name.
    for (const auto& i : interfaces)
        EXPECT_EQ(memberNames(i.table), i.members) << i.interface;
    // The drive and file collections are the folder collection without Add.
    EXPECT_EQ(memberNames(FileCollection::dispatchTable()).mid(1), QStringList({"Item", "_NewEnum", "Count"}));
}

// Gives a test a folder, root, and a file system object. The helpers take names relative to root
// and return full paths, so tests don't depend on the current folder.
class FileSystemFixture : public ::testing::Test {
protected:
    // The folder is named after the running test, for example "fs-Attributes". This keeps
    // wildcards such as "*.txt" and subfolder listings from picking up what another test wrote.
    void SetUp() override {
        root = testing_env::processFolder() + QStringLiteral("/fs-") +
               QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir().mkpath(root);
    }
    QString at(const char* name) const { return root + u'/' + QString::fromUtf8(name); }
    // Creates or truncates the file and returns its full path. The bytes are flushed when the
    // local QFile is destroyed on return, so the caller sees the complete file. EXPECT is used
    // because ASSERT returns without a value and can't stand in a function that returns a QString.
    QString write(const char* name, const QByteArray& bytes = "x") const {
        QFile file(at(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return at(name);
    }
    // Clears the write bits of owner, group and others. Root could still write such a file, so the
    // refusals expected with 70 must come from the file's mode and not from a failed write.
    static void makeReadOnly(const QString& path) { ::chmod(QFile::encodeName(path).constData(), 0444); }

    QString root;
    com::Ptr<FileSystemObject> fso = com::makeObject<FileSystemObject>();
};

// Attribute values are sums of bits: 1 read-only, 2 hidden, 16 folder, 32 archive. A file starts
// from 32, so a read-only one gives 32 + 1 = 33 and a name with a leading dot 32 + 2 = 34.
TEST_F(FileSystemFixture, Attributes) {
    const QString plain = write("plain.txt");
    const QString locked = write("locked.txt");
    makeReadOnly(locked);
    const QString dotted = write(".hidden");
    QDir().mkdir(at("sub"));
    struct Case {
        QString path;
        int32_t attributes;
    };
    for (const Case& c : {Case{plain, 32}, Case{locked, 33}, Case{dotted, 34}}) {
        EXPECT_EQ(fso->getFile(c.path)->attributes(), c.attributes) << c.path.toStdString();
    }
    EXPECT_EQ(fso->getFolder(at("sub"))->attributes(), 16);

    const com::Ptr<File> file = fso->getFile(plain);
    file->setAttributes(1 | 4 | 32);  // only the read-only bit counts
    EXPECT_EQ(file->attributes(), 33);
    // Clearing the read-only bit has to restore write permission on disk. The 32 remains although
    // 0 was set, since it is reported for a plain file whatever was assigned.
    file->setAttributes(0);
    EXPECT_EQ(file->attributes(), 32) << "exactly 32 again";
}

// The cases share the same few files and run in order. That works because each action is expected
// to fail without changing anything: one that wrongly succeeded, such as deleting locked.txt,
// would also upset later cases.
TEST_F(FileSystemFixture, FileErrorsAsRunTimeNumbers) {
    const QString existing = write("a.txt");
    const QString locked = write("locked.txt");
    makeReadOnly(locked);
    QDir().mkdir(at("dir"));
    // A second name for a.txt that differs as text. The case that copies the link onto its target
    // shows that comparing path strings isn't enough to detect a copy onto itself.
    ASSERT_TRUE(QFile::link(existing, at("link.lnk")));
    // An empty {} stands for an omitted optional argument, so those cases also go through the
    // defaults in FileSystemObject. The numbers are 5 invalid call, 53 file not found, 58 already
    // exists, 70 permission denied and 76 path not found.
    const struct {
        const char* what;
        std::function<void()> action;
        int32_t number;
    } cases[] = {
        {"GetFile of a missing file", [&] { fso->getFile(at("none.txt")); }, 53},
        {"GetFile in a missing folder", [&] { fso->getFile(at("nodir/none.txt")); }, 76},
        {"GetFolder of a missing folder", [&] { fso->getFolder(at("nodir")); }, 76},
        {"CreateFolder that exists", [&] { fso->createFolder(at("dir")); }, 58},
        {"CreateFolder two levels", [&] { fso->createFolder(at("x/y")); }, 76},
        {"CreateTextFile without overwrite", [&] { fso->createTextFile(existing, false, {}); }, 58},
        {"CreateTextFile over a read-only file", [&] { fso->createTextFile(locked, true, {}); }, 70},
        {"OpenTextFile of a missing file", [&] { fso->openTextFile(at("none.txt"), 1, {}, {}); }, 53},
        {"OpenTextFile for writing a read-only file", [&] { fso->openTextFile(locked, 2, {}, {}); }, 70},
        {"OpenTextFile for appending a read-only file", [&] { fso->openTextFile(locked, 8, true, {}); }, 70},
        {"DeleteFile of a read-only file", [&] { fso->deleteFile(locked, false); }, 70},
        {"DeleteFile of a missing file", [&] { fso->deleteFile(at("none.txt"), {}); }, 53},
        {"DeleteFile with no match", [&] { fso->deleteFile(at("*.none"), {}); }, 53},
        {"DeleteFolder of a missing folder", [&] { fso->deleteFolder(at("nodir"), {}); }, 76},
        {"CopyFile without overwrite", [&] { fso->copyFile(locked, existing, false); }, 58},
        {"CopyFile over a read-only file", [&] { fso->copyFile(existing, locked, true); }, 70},
        {"CopyFile of a missing file", [&] { fso->copyFile(at("none.txt"), at("b.txt"), {}); }, 53},
        {"CopyFile onto itself", [&] { fso->copyFile(existing, existing, true); }, 70},
        {"CopyFile of a link onto its target", [&] { fso->copyFile(at("link.lnk"), existing, true); }, 70},
        {"CopyFile of a wildcard into its own folder", [&] { fso->copyFile(at("*.txt"), root + u'/', true); }, 70},
        {"CopyFolder onto itself", [&] { fso->copyFolder(root, root, true); }, 70},
        {"MoveFile onto an existing file", [&] { fso->moveFile(existing, locked); }, 58},
        {"Rename onto an existing file", [&] { fso->getFile(existing)->setName("locked.txt"); }, 58},
        {"GetSpecialFolder 3", [&] { fso->getSpecialFolder(3); }, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberOf(c.action), c.number) << c.what;
    // An error number alone doesn't show that the file survived. An operation that truncated its
    // destination before refusing would still give 70 but leave nothing to read here.
    QFile check(locked);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), "x") << "the read-only file is unchanged";
    QFile copiedOntoItself(existing);
    ASSERT_TRUE(copiedOntoItself.open(QIODevice::ReadOnly));
    EXPECT_EQ(copiedOntoItself.readAll(), "x") << "a file copied onto itself is kept";

    fso->deleteFile(locked, true);  // force deletes read-only files
    EXPECT_FALSE(fso->fileExists(locked));
}

// A copy holds every byte of its source (also beyond one kernel transfer's buffer) and the
// source's permission bits, whatever the process's file-creation mask; its owner also gets what
// this process may do with the source (root may write a read-only source: its copy is writable).
TEST_F(FileSystemFixture, ACopyKeepsTheBytesAndPermissionBits) {
    // 3 MiB plus 17 bytes, 3145745 in all, so the copy needs more than one transfer and the last
    // one is partial.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats after 251 bytes, a prime, so it never lines up with blocks whose size is
    // a power of two. A block misplaced by 4096 bytes is off by 4096 % 251 = 80 positions and
    // shows up as a difference.
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char(i * 31 % 251);
    struct Case {
        const char* name;
        QByteArray bytes;
        mode_t mode;
    };
    // A strict mask makes the test meaningful: a copy that relied on the mode given at creation
    // would turn 0644 into 0600 and 0755 into 0700.
    const mode_t mask = ::umask(077);
    for (const Case& c : {Case{"empty", QByteArray(), 0644}, Case{"large", large, 0640}, Case{"program", "#!", 0755},
                          Case{"locked", "x", 0444}}) {
        // The mode is set by chmod after writing because chmod ignores the mask, whereas the mode
        // of a newly created file does not.
        const QString source = write(c.name, c.bytes);
        ::chmod(QFile::encodeName(source).constData(), c.mode);
        const QString copy = source + QStringLiteral(".copy");
        fso->copyFile(source, copy, true);
        QFile copied(copy);
        ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(copied.readAll(), c.bytes) << c.name;
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
        // Asks what this process may do instead of assuming a user. For the 0444 source, an
        // ordinary user expects 0444 on the copy, while root, for whom access succeeds, expects
        // 0444 | 0200 = 0644.
        const mode_t writable = ::access(QFile::encodeName(source).constData(), W_OK) == 0 ? S_IWUSR : 0;
        // 07777 drops the file type from st_mode and keeps the permission bits together with
        // set-user-ID, set-group-ID and sticky.
        EXPECT_EQ(st.st_mode & 07777, c.mode | writable) << c.name;
    }
    ::umask(mask);
}

// One continuous scenario: dest is filled, copied to copy, renamed to moved and then deleted, so a
// step relies on what the earlier ones left. The one-byte contents make the folder's size equal
// its number of files.
TEST_F(FileSystemFixture, CopyMoveAndDeleteWithFoldersAndWildcards) {
    write("a.txt", "A");
    write("b.txt", "B");
    write("c.log", "C");
    fso->createFolder(at("dest"));
    // The destination has no trailing separator; it counts as a folder because it exists. The
    // pattern takes a.txt and b.txt and must leave c.log behind.
    fso->copyFile(at("*.txt"), at("dest"), {});
    EXPECT_TRUE(fso->fileExists(at("dest/a.txt")));
    EXPECT_TRUE(fso->fileExists(at("dest/b.txt")));
    EXPECT_FALSE(fso->fileExists(at("dest/c.log")));
    fso->copyFile(at("c.log"), QString(at("dest")).replace(u'/', u'\\') + u'\\', {});  // "\" and a trailing separator
    EXPECT_TRUE(fso->fileExists(at("dest/c.log")));

    // The target doesn't exist yet, so it becomes the copy itself and the three files lie directly
    // in it, not in copy/dest.
    fso->copyFolder(at("dest"), at("copy"), {});
    EXPECT_EQ(fso->getFolder(at("copy"))->files()->count(), 3);
    EXPECT_EQ(fso->getFolder(at("copy"))->size().toLong(), 3);
    fso->moveFolder(at("copy"), at("moved"));
    EXPECT_FALSE(fso->folderExists(at("copy")));
    fso->moveFile(at("moved/a.txt"), at("moved-a.txt"));
    EXPECT_TRUE(fso->fileExists(at("moved-a.txt")));
    // dest/b.txt is there from the first copy, and a move has no overwrite option, so it is
    // refused. The source stays in moved and is used next.
    EXPECT_EQ(errorNumberOf([&] { fso->moveFile(at("moved/b.txt"), at("dest/")); }), 58);

    // One read-only file inside is enough to refuse the whole folder. The check has to come before
    // the first deletion, or c.log could already be gone when b.txt is reached.
    const QString locked = at("moved/b.txt");
    makeReadOnly(locked);
    EXPECT_EQ(errorNumberOf([&] { fso->deleteFolder(at("moved"), false); }), 70);
    EXPECT_TRUE(fso->fileExists(at("moved/c.log"))) << "nothing deleted before the refusal";
    fso->deleteFolder(at("moved"), true);
    EXPECT_FALSE(fso->folderExists(at("moved")));

    // add() creates the folder on disk, under root. By now copy and moved are gone, so dest and
    // added are the two subfolders left.
    const com::Ptr<FileCollection> sub = fso->getFolder(root)->subFolders();
    sub->add("added");
    EXPECT_TRUE(fso->folderExists(at("added")));
    QStringList names;
    const com::Ptr<com::EnumVariant> e = com::enumeratorOf(com::Variant(sub->newEnum()));
    std::vector<com::Variant> all;
    // Asks for up to ten items, more than exist, so the list also shows that nothing extra is
    // returned. The expected order is by name, not by creation: added comes before the older dest.
    e->next(10, all);
    for (const com::Variant& v : all)
        names << com::getProperty(*v.toObject(), "Name").toString();
    EXPECT_EQ(names, QStringList({"added", "dest"}));
}

// Path functions work on the text, so the paths in the table needn't exist. The checks on "/" at
// the end do use the real file system.
TEST_F(FileSystemFixture, PathTexts) {
    const struct {
        // A pointer to member lets one table drive several functions of the same signature. An
        // expected "" also matches a null QString, since Qt compares the two as equal.
        QString (FileSystemObject::*function)(const QString&) const;
        const char* path;
        const char* result;
    } cases[] = {
        {&FileSystemObject::getParentFolderName, "a\\b\\c.txt", "a/b"},
        {&FileSystemObject::getParentFolderName, "a/b/", "a"},
        {&FileSystemObject::getParentFolderName, "/", ""},
        {&FileSystemObject::getFileName, "a/b/c.txt", "c.txt"},
        {&FileSystemObject::getFileName, "a/b/", "b"},
        {&FileSystemObject::getBaseName, "a/b.c.txt", "b.c"},
        {&FileSystemObject::getBaseName, "a/noext", "noext"},
        {&FileSystemObject::getExtensionName, "a/b.c.TXT", "TXT"},
        {&FileSystemObject::getExtensionName, "a/noext", ""},
        {&FileSystemObject::getDriveName, "C:\\a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ((fso.get()->*c.function)(QString::fromUtf8(c.path)), QString::fromUtf8(c.result)) << c.path;
    // The pieces are joined with exactly one separator, whether neither side brings one or both
    // do.
    EXPECT_EQ(fso->buildPath("a\\b", "c.txt"), "a/b/c.txt");
    EXPECT_EQ(fso->buildPath("a/", "/c.txt"), "a/c.txt");
    EXPECT_EQ(fso->getAbsolutePathName("/x/./y/../z"), "/x/z");
    EXPECT_THAT(fso->getTempName().toStdString(), ::testing::MatchesRegex("rad[0-9A-F]{5}\\.tmp"));
    EXPECT_TRUE(fso->driveExists("/"));
    EXPECT_EQ(fso->getDrive("/")->driveLetter(), "");
    EXPECT_TRUE(fso->getFolder("/")->isRootFolder());
    // The root has no parent, so the pointer is null; callers walking upwards must test it before
    // use.
    EXPECT_FALSE(fso->getFolder("/")->parentFolder());
    EXPECT_GE(fso->drives()->count(), 1);
}

}  // namespace
}  // namespace scripting
