// The runs of `make run` as a user starts them: the dispatcher's list, its refusals and its fresh
// run folder, and the runs of the sample builder, the registration tool, the key database tool,
// the tracker database writer and the dialog broker, each into a temporary run folder.
#include "repository/project/projectstore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Bounds the wait in runBash: a run still going after two minutes is killed and comes back as a
// failed Outcome.
constexpr int kRunTimeoutMs = 120000;

// exitCode keeps -1, with both texts empty, when bash could not start, overran the timeout or
// ended by a signal, so it matches none of the codes 0, 1 and 2 that the tests expect.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
    // The last line the run wrote to standard output.
    QString lastLine() const { return out.trimmed().section(u'\n', -1); }
};

Outcome runBash(const QStringList& arguments) {
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both display variables are taken out of a copy of the environment, so the scripts are not
    // told of the display the tests were started on; the test's own environment stays as it was.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    bash.setProcessEnvironment(environment);
    bash.start(QStringLiteral("bash"), arguments);
    Outcome outcome;
    if (!bash.waitForFinished(kRunTimeoutMs) || bash.exitStatus() != QProcess::NormalExit) {
        bash.kill();
        // The second wait lets the killed process end before its QProcess is destroyed; what it
        // wrote is dropped.
        bash.waitForFinished();
        return outcome;
    }
    outcome.exitCode = bash.exitCode();
    outcome.out = QString::fromUtf8(bash.readAllStandardOutput());
    outcome.err = QString::fromUtf8(bash.readAllStandardError());
    return outcome;
}

QString source(const char* path) { return QStringLiteral(VL_SOURCE_DIR "/") + QLatin1String(path); }

// scripts/run/<name>.sh <build> <run folder>.
Outcome runScript(const QString& name, const QString& build, const QString& folder) {
    return runBash({source("scripts/run/") + name + QStringLiteral(".sh"), build, folder});
}

// scripts/run-sample <build> <dialog> <program>, as `make run` calls it.
Outcome dispatch(const QString& build, const QString& program, const QString& dialog = QStringLiteral("requirement")) {
    // The script takes the dialog before the program, the reverse of this function's parameters,
    // where the dialog has a default and so must come last.
    return runBash({source("scripts/run-sample"), build, dialog, program});
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A build folder of its own whose programs and libraries are the build's.
class LinkedBuild {
public:
    LinkedBuild() {
        // Links instead of copies let the dispatcher find the real programs while its run folder
        // lands in the temporary folder, not in the real build. Destroying m_folder removes the
        // links and leaves their targets alone.
        for (const char* folder : {"bin", "lib"})
            QFile::link(QStringLiteral(VL_BUILD_DIR "/") + QLatin1String(folder), m_folder.filePath(QLatin1String(folder)));
    }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

TEST(RunsTest, TheDispatcherListsTheRunsAndRefusesAnUnknownOne) {
    const QTemporaryDir build;
    const Outcome list = dispatch(build.path(), QStringLiteral("list"));
    ASSERT_EQ(list.exitCode, 0) << qPrintable(list.err);
    EXPECT_TRUE(list.out.startsWith(QStringLiteral("make run PROGRAM=<name> runs one of:\n")));
    for (const char* run : {"dialog", "vlsample", "regsvr", "vlkeydb", "vldovreldb"}) {
        // Sections count from 0, so this is the script's second line; the text after its 8
        // characters of "# list: " is what the dispatcher has to print.
        const QString line = readText(source("scripts/run/") + QLatin1String(run) + QStringLiteral(".sh")).section(u'\n', 1, 1);
        ASSERT_TRUE(line.startsWith(QStringLiteral("# list: "))) << run;
        // The width -22 pads the name on the right: "dialog" gets 16 spaces, then comes the space
        // of the format, then the description.
        EXPECT_TRUE(list.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(run), -22) + line.mid(8) + u'\n')) << run;
    }
    for (const char* sourced : {"lib", "desktop", "steps"})
        EXPECT_FALSE(list.out.contains(QStringLiteral("  %1 ").arg(QLatin1String(sourced)))) << sourced;

    // An existing helper's name, and a path that leads back to it, must be refused just like a
    // name that does not exist: exit code 2 and the list on standard error.
    for (const char* unknown : {"nosuch", "lib", "../run/lib"}) {
        const Outcome refused = dispatch(build.path(), QLatin1String(unknown));
        EXPECT_EQ(refused.exitCode, 2) << unknown;
        EXPECT_TRUE(refused.err.startsWith(QStringLiteral("There is no run \"%1\". make run PROGRAM=<name> runs one of:\n")
                                               .arg(QLatin1String(unknown))))
            << qPrintable(refused.err);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("\n  dialog "))) << qPrintable(refused.err);
    }
    EXPECT_FALSE(QFileInfo::exists(build.filePath(QStringLiteral("run"))));
}

TEST(RunsTest, TheDispatcherRunsInAFreshRunFolder) {
    const LinkedBuild build;
    const QString folder = build.path() + QStringLiteral("/run/regsvr");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile stale(folder + QStringLiteral("/stale.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const Outcome outcome = dispatch(build.path(), QStringLiteral("regsvr"));
    ASSERT_EQ(outcome.exitCode, 0) << qPrintable(outcome.err);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/stale.txt")));
    EXPECT_TRUE(readText(folder + QStringLiteral("/classes.txt")).contains(QStringLiteral("Veltra40.Application\t")));
    // The number of classes comes first and is left open, so the end of the line is compared. The
    // script prints a resolved path, hence canonicalFilePath(), which is empty for a folder that
    // does not exist and so is called after the run.
    EXPECT_TRUE(outcome.lastLine().endsWith(
        QStringLiteral(" classes are registered in %1/registry; their list is %1/classes.txt.").arg(QFileInfo(folder).canonicalFilePath())))
        << qPrintable(outcome.lastLine());
}

TEST(RunsTest, EachRunDoesItsJobAndSaysWhatItMade) {
    const QTemporaryDir folders;
    struct Case {
        const char* run;
        const char* lastLine;  // %1 is the run folder
        const char* made;      // a file the run leaves in it
    };
    const Case cases[] = {
        {"vlsample", "The sample projects are in %1/sample (Sample.vls and Partner.vls; the sample models Sample.mdx and Sample.mdl).",
         "sample/Sample.mdl"},
        {"vlkeydb", "The key database %1/keys.vlkdb holds the keys mail projects refresh (listed in %1/labels.txt).", "keys.vlkdb"},
        {"vldovreldb",
         "The tracker database CQ is %1/CQ.db (user admin); the database set Sample (%1/data/dovrel/sets/Sample.dvset, copied to "
         "%1/Sample.dvset) names it.",
         "CQ.db"},
        {"dialog", "The requirement dialog of %1/sample/Sample.vls is pictured in %1/dialog.png.", "dialog.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const QString folder = folders.filePath(QLatin1String(c.run));
        const Outcome outcome = runScript(QLatin1String(c.run), QStringLiteral(VL_BUILD_DIR), folder);
        ASSERT_EQ(outcome.exitCode, 0) << qPrintable(outcome.err);
        // One arg() call replaces every %1, so the tracker line, which names the run folder three
        // times, is filled in at once.
        EXPECT_EQ(outcome.lastLine().toStdString(), QString::fromLatin1(c.lastLine).arg(QFileInfo(folder).canonicalFilePath()).toStdString());
        // size() is 0 for a missing file too, so this catches an absent file and an empty one.
        EXPECT_TRUE(QFileInfo(folder + u'/' + QLatin1String(c.made)).size() > 0) << c.made;
    }
    // What a user checks: the sample opens, the set names the database, the picture shows the dialog.
    EXPECT_EQ(repository::openProject(folders.filePath(QStringLiteral("vlsample/sample/Sample.vls"))).file.name.toStdString(), "Sample Project");
    EXPECT_TRUE(readText(folders.filePath(QStringLiteral("vldovreldb/Sample.dvset"))).contains(QStringLiteral("CQ=")));
    const QImage picture(folders.filePath(QStringLiteral("dialog/dialog.png")));
    EXPECT_GT(picture.width(), 0);
}

TEST(RunsTest, ARunSaysWhatIsMissingOrWrong) {
    const QTemporaryDir folders;
    // Has no programs in it, so the script must stop with exit code 1, which differs from the 2
    // for a wrong dialog below.
    const QTemporaryDir emptyBuild;
    const Outcome unbuilt = runScript(QStringLiteral("vlkeydb"), emptyBuild.path(), folders.filePath(QStringLiteral("unbuilt")));
    EXPECT_EQ(unbuilt.exitCode, 1);
    EXPECT_EQ(unbuilt.err.toStdString(), "vlkeydb is not built yet: run make build first.\n");

    // The temporary LinkedBuild lives to the end of the full expression, so its folder is there
    // for the whole of the dispatcher's run and gone before the checks.
    const Outcome badDialog = dispatch(LinkedBuild().path(), QStringLiteral("dialog"), QStringLiteral("properties"));
    EXPECT_EQ(badDialog.exitCode, 2);
    EXPECT_EQ(badDialog.err.toStdString(), "DIALOG is requirement, documents or discussions, not \"properties\".\n");
}

}  // namespace
