// vlsample --replace interrupted while it builds (Ctrl-C, a kill): the sample that was there stays
// whole, and the next build works; a sample copied to another folder opens there.
#include "repository/sample/sampleproject.h"

#include "repository/project/projectstore.h"

#include "win/profilefile.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace repository {
namespace {

QMap<QString, QByteArray> sampleFiles(const QString& folder) {
    QMap<QString, QByteArray> contents;
    for (const char* name : {"Sample.vls", "Sample.vll", "Sample.vldb", "Partner.vls", "Partner.vll", "Partner.vldb"}) {
        QFile f(folder + u'/' + QLatin1String(name));
        contents.insert(QLatin1String(name), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return contents;
}

int runVlsample(const QStringList& arguments) {
    QProcess vlsample;
    vlsample.start(QStringLiteral(VL_VLSAMPLE_PATH), arguments);
    if (!vlsample.waitForFinished(120000) || vlsample.exitStatus() != QProcess::NormalExit)
        return -1;
    return vlsample.exitCode();
}

TEST(SampleProjectTest, AnInterruptedReplaceLeavesTheEarlierSampleWhole) {
    QTemporaryDir folder;
    const sample::SampleFiles first = sample::buildSampleProject(folder.path());
    const QMap<QString, QByteArray> before = sampleFiles(folder.path());
    const QString building = folder.filePath(QLatin1String(sample::kBuildFolderName) + QStringLiteral("/Sample.vldb"));
    for (const int signal : {SIGINT, SIGKILL}) {
        SCOPED_TRACE(signal == SIGINT ? "Ctrl-C" : "kill");
        QProcess vlsample;
        // A larger sample than the one there: the build takes long enough to be caught under way.
        vlsample.start(QStringLiteral(VL_VLSAMPLE_PATH), {folder.path(), QStringLiteral("--replace"), QStringLiteral("--scale"), QStringLiteral("20")});
        ASSERT_TRUE(vlsample.waitForStarted());
        // Under way: its new database exists in the build folder.
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo::exists(building)) {
            ASSERT_FALSE(vlsample.waitForFinished(20)) << "vlsample ended before it was interrupted";
            ASSERT_FALSE(deadline.hasExpired()) << "vlsample did not start building";
        }
        ASSERT_EQ(::kill(pid_t(vlsample.processId()), signal), 0);
        ASSERT_TRUE(vlsample.waitForFinished(30000));
        EXPECT_EQ(vlsample.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(sampleFiles(folder.path()), before);
        EXPECT_EQ(openProject(first.mainProjectFile).file.key, first.set.main.project.projectKey);
    }
    // Without --replace the sample is refused as before; with it the build completes and
    // leaves nothing of the interrupted ones.
    EXPECT_EQ(runVlsample({folder.path()}), 1);
    EXPECT_EQ(sampleFiles(folder.path()), before);
    EXPECT_EQ(runVlsample({folder.path(), QStringLiteral("--replace")}), 0);
    const OpenedProject rebuilt = openProject(first.mainProjectFile);
    EXPECT_EQ(rebuilt.database->scalar(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS")).toInt(), int(first.set.main.requirementKeys.size()));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QLatin1String(sample::kBuildFolderName))));
}

// The sample names its databases and its partner relative to its own folder: copied elsewhere (the
// original gone), both projects open there and each reaches the other beside it.
TEST(SampleProjectTest, ACopiedSampleOpensWhereItWasCopied) {
    QTemporaryDir original;
    QTemporaryDir copy;
    ASSERT_EQ(runVlsample({original.path()}), 0);
    const QMap<QString, QByteArray> files = sampleFiles(original.path());
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        QFile target(copy.filePath(file.key()));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly) && target.write(file.value()) == file.value().size()) << qPrintable(file.key());
    }
    ASSERT_TRUE(QDir(original.path()).removeRecursively());

    const OpenedProject main = openProject(copy.filePath(QStringLiteral("Sample.vls")));
    EXPECT_EQ(QFileInfo(main.file.database.databasePath).canonicalFilePath(),
              QFileInfo(copy.filePath(QStringLiteral("Sample.vldb"))).canonicalFilePath());
    const ResultSet external = main.database->run(QStringLiteral("SELECT DIRECTORY, FILENAME, VLGUID FROM VLEXTERNALPROJECTS"));
    ASSERT_EQ(external.rowCount(), 1);
    const QString partnerFile =
        QDir(resolvedPath(external.at(0, 0).toString(), copy.path())).filePath(external.at(0, 1).toString() + QStringLiteral(".vls"));
    const OpenedProject partner = openProject(partnerFile);
    EXPECT_EQ(partner.file.guid, external.at(0, 2).toString());
    EXPECT_EQ(QFileInfo(partnerFile).canonicalFilePath(), QFileInfo(copy.filePath(QStringLiteral("Partner.vls"))).canonicalFilePath());

    // A link naming the same database by its absolute path has the same connection text.
    win::ProfileFile absolute = win::ProfileFile::load(main.file.linkFilePath);
    absolute.setValue(QStringLiteral("ODBC"), QStringLiteral("Database"), copy.filePath(QStringLiteral("Sample.vldb")));
    const QString absoluteLink = copy.filePath(QStringLiteral("Absolute.vll"));
    ASSERT_EQ(absolute.saveAs(absoluteLink), win::ERROR_SUCCESS);
    EXPECT_EQ(readLinkFile(absoluteLink).toConnectionText(), readLinkFile(main.file.linkFilePath).toConnectionText());
}

// The sample models and their ties on both sides come only with --associated-model: each
// model's use case is linked to a use-case requirement of its own.
TEST(SampleProjectTest, TheModelIsAssociatedOnlyWithItsSwitch) {
    struct ModelCase {
        const char* model;
        const char* holder;  // the file that holds the linked use case
    };
    const ModelCase models[] = {{"Sample.mdx", "Requirements.mdu"}, {"Sample.mdl", "Sample.mdl"}};
    for (const bool associated : {false, true}) {
        SCOPED_TRACE(associated ? "--associated-model" : "plain");
        QTemporaryDir folder;
        QStringList arguments{folder.path()};
        if (associated)
            arguments << QStringLiteral("--associated-model");
        ASSERT_EQ(runVlsample(arguments), 0);
        const OpenedProject opened = openProject(folder.filePath(QStringLiteral("Sample.vls")));
        Database& db = *opened.database;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDS WHERE LABEL IN "
                                           "('CalderItemID', 'CalderModelPath', 'CalderType')")).toInt(),
                  associated ? 3 : 0);
        QStringList linkedGuids;
        for (const ModelCase& c : models) {
            SCOPED_TRACE(c.model);
            const QString model = folder.filePath(QLatin1String(c.model));
            EXPECT_EQ(QFileInfo::exists(model), associated);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VLCALDERITEMS WHERE CTLUNITFILE = ?"), {model}).toInt(),
                      associated ? 1 : 0);
            const ResultSet linked = db.run(QStringLiteral("SELECT R.VLGUID FROM VLREQUIREMENTS R JOIN VLUSERDEFINEDFIELDVALUES V "
                                                           "ON V.REQUIREMENTID = R.ID WHERE V.FIELDVALUE = ?"),
                                            {model});
            ASSERT_EQ(linked.rowCount(), associated ? 1 : 0);
            if (!associated)
                continue;
            linkedGuids << linked.at(0, 0).toString();
            // The model names the project and that requirement.
            QFile holder(folder.filePath(QLatin1String(c.holder)));
            ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(holder.readAll());
            EXPECT_TRUE(text.contains(QStringLiteral("tag=\"VeltraRequirementId\">") + linked.at(0, 0).toString()));
            EXPECT_TRUE(text.contains(QStringLiteral("tag=\"VeltraProjectGuid\">") + opened.file.guid));
            if (QLatin1String(c.model) == QLatin1String("Sample.mdx")) {
                // Its requirement agrees with the use case: named and worded as it, in the use
                // case's document, which the project lets the model's edits reach.
                const ResultSet agreed = db.run(
                    QStringLiteral("SELECT R.REQUIREMENTNAME, R.REQUIREMENTTEXT, R.BOOKMARKDOCUMENTID, I.DOCUMENTID FROM VLREQUIREMENTS R "
                                   "JOIN VLCALDERITEMS I ON I.CTLUNITFILE = ? WHERE R.VLGUID = ?"),
                    {model, linked.at(0, 0)});
                ASSERT_EQ(agreed.rowCount(), 1);
                EXPECT_EQ(agreed.at(0, 0).toString(), QStringLiteral("Log on"));
                EXPECT_EQ(agreed.at(0, 1).toString(), QStringLiteral("\tThe user logs on.\r\nTwo lines."));
                EXPECT_EQ(agreed.at(0, 2).toInt(), agreed.at(0, 3).toInt());
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT FLAGS FROM VLPROJECTS")).toInt() & 1, 1);
            }
        }
        if (associated) {
            EXPECT_NE(linkedGuids.value(0), linkedGuids.value(1));
        }
    }
}

}  // namespace
}  // namespace repository
