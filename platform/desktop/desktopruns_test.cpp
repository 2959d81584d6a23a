// The runs a new user starts (scripts/run): the desktop application and the two modelling tools
// with their add-ins, each as its own processes on a fresh sample in a folder of the test's own.
// Each ends with success only when its job was done, and leaves no session file behind.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
    QString folder;
};

// scripts/run/<name>.sh into `folder`, with these settings added to the environment.
RunResult run(const QString& name, const QString& folder, const QStringList& settings = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess script;
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/") + name + QStringLiteral(".sh"),
                                          QStringLiteral(VL_BUILD_DIR), folder});
    RunResult result;
    result.folder = folder;
    if (!script.waitForFinished(120000)) {
        script.kill();
        script.waitForFinished();
    }
    result.exitCode = script.exitStatus() == QProcess::NormalExit ? script.exitCode() : -1;
    result.out = QString::fromLocal8Bit(script.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(script.readAllStandardError());
    return result;
}

QStringList sessionFiles(const QString& folder) {
    return QDir(folder + QStringLiteral("/sample")).entryList({QStringLiteral("*.usr")}, QDir::Files | QDir::Hidden);
}

QString lastLine(const QString& text) { return text.trimmed().section(u'\n', -1); }

TEST(DesktopRuns, EachRunDoesItsJobOnAFreshSampleWritesItsPicturesAndEndsCleanly) {
    const struct {
        const char* name;
        QStringList pictures;
        const char* said;
    } cases[] = {
        {"vldesktop", {QStringLiteral("vldesktop.png")}, "vldesktop opened %1/sample/Sample.vls; its window is %1/vldesktop.png."},
        {"morvane",
         {QStringLiteral("morvane.png"), QStringLiteral("morvane-requirement.png"), QStringLiteral("vldesktop.png")},
         "morvane showed the requirement of \"Log on\" (%1/morvane-requirement.png); the environment's window is "
         "%1/morvane.png and the desktop's %1/vldesktop.png."},
        {"calder", {QStringLiteral("calder.png"), QStringLiteral("calder-requirement.png"), QStringLiteral("vldesktop.png")},
         "calder showed the requirement of \"Log on\" (%1/calder-requirement.png); the modeller's window is "
         "%1/calder.png and the desktop's %1/vldesktop.png."},
    };
    for (const auto& c : cases) {
        const QTemporaryDir folder;
        const RunResult result = run(QLatin1String(c.name), folder.path());
        EXPECT_EQ(result.exitCode, 0) << c.name << '\n' << result.err.toStdString();
        EXPECT_EQ(lastLine(result.out), QString::fromLatin1(c.said).arg(folder.path())) << c.name;
        // The sample's model and project agree: the add-in repairs nothing on the way.
        EXPECT_FALSE(result.out.contains(QLatin1String("The add-in said:"))) << c.name << '\n' << result.out.toStdString();
        for (const QString& picture : c.pictures)
            EXPECT_FALSE(QImage(folder.filePath(picture)).isNull()) << c.name << ' ' << picture.toStdString();
        EXPECT_EQ(sessionFiles(folder.path()), QStringList()) << c.name;
    }
}

// The add-in's logon answered with a user the project does not know: the refusal or the logon
// that comes back is answered by nobody, and the run fails naming the step it stopped at (and the
// refusal); the desktop still ends cleanly.
TEST(DesktopRuns, AModellingRunWhoseLogonIsRefusedFailsNamingTheStep) {
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"morvane", "/sample/Sample.mdx\": A message box appeared with no answer queued: title \"Logon to Veltra\", "
                    "prompt \"The user name or password is not valid for this project.\""},
        {"calder", "calder: no answer to the step \"pick OpenReqAttrs\" within 5 s."},
    };
    for (const auto& c : cases) {
        const QTemporaryDir folder;
        const RunResult result =
            run(QLatin1String(c.name), folder.path(), {QStringLiteral("VL_RUN_USER=nobody"), QStringLiteral("step_seconds=5")});
        EXPECT_NE(result.exitCode, 0) << c.name;
        EXPECT_TRUE(result.err.contains(QLatin1String(c.said))) << c.name << '\n' << result.err.toStdString();
        EXPECT_FALSE(result.out.contains(QLatin1String("showed the requirement"))) << c.name;
        EXPECT_EQ(sessionFiles(folder.path()), QStringList()) << c.name;
    }
}

}  // namespace
