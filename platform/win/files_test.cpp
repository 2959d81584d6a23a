#include "win/fileattributes.h"
#include "win/filelock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/xattr.h>

using namespace win;

namespace {

class FilesTest : public ::testing::Test {
protected:
    QString create(const char* name) const {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(FilesTest, AttributesMapToModeNameAndMark) {
    const QString plain = create("plain.txt");
    const QString dotted = create(".hidden");
    EXPECT_EQ(getFileAttributes(plain), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(getFileAttributes(dotted), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(getFileAttributes(dir.path()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(getFileAttributes(QString(dir.path()).replace(u'/', u'\\') + QStringLiteral("\\plain.txt")),
              FILE_ATTRIBUTE_ARCHIVE);

    ASSERT_TRUE(setFileAttributes(plain, FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(getFileAttributes(plain), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_FALSE(QFileInfo(plain).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    ASSERT_TRUE(setFileAttributes(plain, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(getFileAttributes(plain), FILE_ATTRIBUTE_ARCHIVE);
    // Clearing cannot rename a "." file.
    ASSERT_TRUE(setFileAttributes(dotted, 0));
    EXPECT_TRUE(getFileAttributes(dotted) & FILE_ATTRIBUTE_HIDDEN);

    EXPECT_EQ(getFileAttributes(dir.path() + QStringLiteral("/missing")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(getLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(getFileAttributes(plain + QStringLiteral("/below")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(getLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(setFileAttributes(dir.path() + QStringLiteral("/missing"), 0));
    EXPECT_EQ(getLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(getFileAttributes(dir.path() + QStringLiteral("/missing/file")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(getLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(setFileAttributes(dir.path() + QStringLiteral("/missing/file"), 0));
    EXPECT_EQ(getLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(setFileReadOnly(dir.path() + QStringLiteral("/missing/file"), true), ReadOnlyChange::NotFound);
    EXPECT_EQ(getLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, HiddenIsAnExtendedAttributeWhereSupported) {
    const QString plain = create("mark.txt");
    const QByteArray native = QFile::encodeName(plain);
    const bool supported = ::setxattr(native.constData(), "user.vl.probe", "1", 1, 0) == 0;
    if (!supported) {
        EXPECT_FALSE(setFileAttributes(plain, FILE_ATTRIBUTE_HIDDEN));
        EXPECT_EQ(getLastError(), ERROR_NOT_SUPPORTED);
        GTEST_SKIP() << "no user extended attributes on " << dir.path().toStdString();
    }
    ASSERT_TRUE(setFileAttributes(plain, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(getFileAttributes(plain), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_TRUE(setFileAttributes(plain, FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(getFileAttributes(plain), FILE_ATTRIBUTE_ARCHIVE);
}

// The read-only attribute alone: the mode as setFileAttributes gives it, the hidden mark kept.
TEST_F(FilesTest, ReadOnlyAloneKeepsTheOtherAttributes) {
    const QString plain = create("alone.txt");
    const bool marked = ::setxattr(QFile::encodeName(plain).constData(), "user.vl.hidden", "1", 1, 0) == 0;
    const DWORD others = FILE_ATTRIBUTE_ARCHIVE | (marked ? FILE_ATTRIBUTE_HIDDEN : 0);
    QFile::setPermissions(plain, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    EXPECT_EQ(setFileReadOnly(plain, true), ReadOnlyChange::Done);
    EXPECT_EQ(getFileAttributes(plain), others | FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(QFileInfo(plain).permissions() & 0x7077, QFile::ReadOwner | QFile::ReadGroup);
    EXPECT_EQ(setFileReadOnly(plain, true), ReadOnlyChange::Done);  // already read-only
    EXPECT_EQ(setFileReadOnly(plain, false), ReadOnlyChange::Done);
    EXPECT_EQ(getFileAttributes(plain), others);
    EXPECT_EQ(QFileInfo(plain).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    EXPECT_EQ(setFileReadOnly(dir.path() + QStringLiteral("/missing"), true), ReadOnlyChange::NotFound);
    EXPECT_EQ(getLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setFileReadOnly(QString(), true), ReadOnlyChange::NotFound);
}

TEST_F(FilesTest, ExclusiveOpenConflictsWithinTheProcess) {
    const QString path = create("shared.doc");
    ExclusiveFile first(path);
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first.error(), ERROR_SUCCESS);
    const ExclusiveFile second(QString(path).replace(u'/', u'\\'));
    EXPECT_FALSE(second);
    EXPECT_EQ(second.error(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(getLastError(), ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(isFileOpenElsewhere(path));

    ExclusiveFile moved = std::move(first);
    EXPECT_TRUE(moved);
    EXPECT_TRUE(isFileOpenElsewhere(path));
    moved.close();
    EXPECT_FALSE(isFileOpenElsewhere(path));
    EXPECT_TRUE(ExclusiveFile(path));

    struct Failure {
        QString path;
        LSTATUS code;
    };
    const Failure failures[] = {
        {dir.path() + QStringLiteral("/missing.doc"), ERROR_FILE_NOT_FOUND},
        {dir.path() + QStringLiteral("/missing/file.doc"), ERROR_PATH_NOT_FOUND},
        {dir.path() + QStringLiteral("\\missing\\deeper\\file.doc"), ERROR_PATH_NOT_FOUND},
        {path + QStringLiteral("/below"), ERROR_PATH_NOT_FOUND},
        {dir.path(), ERROR_ACCESS_DENIED},
        {QStringLiteral("bad") + QChar(u'\0') + QStringLiteral("name"), ERROR_INVALID_NAME},
    };
    for (const Failure& f : failures) {
        const ExclusiveFile file(f.path);
        EXPECT_EQ(file.error(), f.code) << f.path.toStdString();
        EXPECT_FALSE(isFileOpenElsewhere(f.path));
    }
}

TEST_F(FilesTest, ExclusiveOpenConflictsAcrossProcesses) {
    const QString path = create("other.doc");
    QProcess holder;
    holder.start(QStringLiteral(VL_WIN_TEST_HELPER), {QStringLiteral("exclusive"), path});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("0"));
    const ExclusiveFile mine(path);
    EXPECT_EQ(mine.error(), ERROR_SHARING_VIOLATION);
    EXPECT_EQ(systemErrorText(mine.error()),
              QStringLiteral("Sharing Violation: the file is being used by another process and cannot be accessed."));
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(ExclusiveFile(path));

    // And the other way round.
    const ExclusiveFile held(path);
    ASSERT_TRUE(held);
    QProcess other;
    other.start(QStringLiteral(VL_WIN_TEST_HELPER), {QStringLiteral("exclusive"), path});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    EXPECT_EQ(other.readLine().trimmed(), QByteArray("32"));
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(30000));
}

TEST(Errors, TextsAndErrnoMapping) {
    const LSTATUS known[] = {1, 2, 3, 5, 6, 32, 33, 38, 53, 67, 112, 123, 183, 6118};
    for (const LSTATUS code : known) {
        EXPECT_NE(systemErrorText(code), QStringLiteral("Unknown Error")) << code;
        EXPECT_FALSE(systemErrorText(code).isEmpty());
    }
    EXPECT_EQ(systemErrorText(0), QStringLiteral("Unknown Error"));
    EXPECT_EQ(systemErrorText(4242), QStringLiteral("Unknown Error"));
    const std::pair<int, LSTATUS> mapping[] = {
        {ENOENT, 2},  {ENOTDIR, 3}, {EACCES, 5},   {EPERM, 5},  {EAGAIN, 32}, {EWOULDBLOCK, 32},
        {EBUSY, 32}, {ENOSPC, 112}, {EINVAL, 123}, {EEXIST, 183}, {0, 0},    {EPIPE, 1}};
    for (const auto& [err, code] : mapping)
        EXPECT_EQ(errorFromErrno(err), code) << err;
}

}  // namespace
