// Key databases made by the vlkeydb program and read back.
#include "cipher/keydatabase.h"

#include "testing/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace cipher {
namespace {

const QString kPassword = QStringLiteral("k3y-Pässword");

int vlkeydb(const QStringList& arguments, const QString& password, QString* output = nullptr) {
    QProcess process;
    process.start(QStringLiteral(VL_VLKEYDB_PATH), arguments);
    process.write((password + QLatin1Char('\n')).toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return -1;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return process.exitCode();
}

QString freshPath(const char* name) { return QDir(testing_env::processFolder()).absoluteFilePath(QString::fromLatin1(name)); }

TEST(KeyDatabase, TheProgramMakesAnOwnerOnlyFileWithoutThePassword) {
    const QString path = freshPath("made.keydb");
    ASSERT_EQ(vlkeydb({QStringLiteral("create"), path, QStringLiteral("--iterations"), QStringLiteral("2000"),
                       QStringLiteral("PWKey")}, kPassword), 0);
    ASSERT_EQ(vlkeydb({QStringLiteral("add"), path, QStringLiteral("Other")}, kPassword), 0);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_FALSE(content.contains(kPassword.toUtf8()));

    QString labels;
    EXPECT_EQ(vlkeydb({QStringLiteral("labels"), path}, kPassword, &labels), 0);
    EXPECT_EQ(labels, QStringLiteral("Other\nPWKey\n"));
    const KeyDatabase database = KeyDatabase::open(path, kPassword);
    EXPECT_EQ(database.record(QStringLiteral("PWKey"))->size(), KeyDatabase::kRecordBytes);
    EXPECT_NE(database.record(QStringLiteral("PWKey")), database.record(QStringLiteral("Other")));
}

TEST(KeyDatabase, TheProgramRefusesWhatCannotBeRight) {
    const QString path = freshPath("refused.keydb");
    QString output;
    EXPECT_EQ(vlkeydb({QStringLiteral("create"), path}, QString(), &output), 1);
    EXPECT_THAT(output.toStdString(), ::testing::HasSubstr("needs a password"));
    ASSERT_EQ(vlkeydb({QStringLiteral("create"), path, QStringLiteral("--iterations"), QStringLiteral("2000"),
                       QStringLiteral("A")}, kPassword), 0);
    EXPECT_EQ(vlkeydb({QStringLiteral("create"), path}, kPassword), 1);  // exists already
    EXPECT_EQ(vlkeydb({QStringLiteral("add"), path, QStringLiteral("A")}, kPassword), 1);  // label exists
    EXPECT_EQ(vlkeydb({QStringLiteral("add"), path, QStringLiteral("B")}, QStringLiteral("wrong")), 1);
    EXPECT_EQ(vlkeydb({QStringLiteral("labels")}, kPassword), 2);
    output.clear();
    EXPECT_EQ(vlkeydb({QStringLiteral("labels"), path}, QString(), &output), 1);  // no password given
    EXPECT_THAT(output.toStdString(), ::testing::HasSubstr("needs a password: vlkeydb reads it from the first line"));
    EXPECT_THAT(KeyDatabase::open(path, kPassword).labels(), ::testing::ElementsAre(QStringLiteral("A")));
}

TEST(KeyDatabase, OpeningRefusesOthersAccessDamageAndOtherFiles) {
    const QString path = freshPath("open.keydb");
    KeyDatabase::create(path, kPassword, 2000).addRecord(QStringLiteral("L"));
    const auto refusal = [&](const QString& password) -> std::string {
        try {
            KeyDatabase::open(path, password);
            return "opened";
        } catch (const KeyDatabaseError& e) {
            return e.message().toStdString();
        }
    };
    EXPECT_EQ(refusal(kPassword), "opened");
    EXPECT_THAT(refusal(QStringLiteral("wrong")), ::testing::HasSubstr("password does not open"));
    EXPECT_THAT(refusal(QString()), ::testing::HasSubstr("password does not open"));

    for (const mode_t mode : {mode_t(0644), mode_t(0604), mode_t(0620)}) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        EXPECT_THAT(refusal(kPassword), ::testing::HasSubstr("other users")) << mode;
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray content = file.readAll();
    const qsizetype data = content.indexOf("\"data\"") + 12;
    content[data] = content[data] == 'A' ? 'B' : 'A';
    file.seek(0);
    file.write(content);
    file.close();
    EXPECT_THAT(refusal(kPassword), ::testing::HasSubstr("damaged"));

    QFile other(freshPath("other.keydb"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("{}");
    other.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    other.close();
    EXPECT_THROW(KeyDatabase::open(other.fileName(), kPassword), KeyDatabaseError);
    EXPECT_THROW(KeyDatabase::open(freshPath("missing.keydb"), kPassword), KeyDatabaseError);
}

}  // namespace
}  // namespace cipher
