// The schedule wizard as a user starts it: the run of scripts/run on a fresh sample into a folder
// of the test's own, and the wizard's program with a scripted user at its window when no desktop
// application runs. Each in processes of its own; the test process only reads what they left.

#include "testing/testmodule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kRunTimeoutMs = 120000;
constexpr int kProgramTimeoutMs = 30000;
// The task field that holds the file of the project a task is linked with.
constexpr auto kProjectPathField = "188743746";

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

Outcome finish(QProcess& process, int timeoutMs) {
    Outcome outcome;
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
    } else {
        outcome.exitCode = process.exitCode();
    }
    outcome.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    outcome.err = QString::fromLocal8Bit(process.readAllStandardError());
    return outcome;
}

struct Task {
    QString name;
    QString projectPath;
};

// The tasks of a schedule file (the tool's XML interchange form), in the file's order.
std::vector<Task> scheduleTasks(const QString& path) {
    QFile file(path);
    std::vector<Task> tasks;
    if (!file.open(QIODevice::ReadOnly))
        return tasks;
    QXmlStreamReader xml(&file);
    QString fieldId;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView element = xml.name();
        if (element == u"Task")
            tasks.emplace_back();
        else if (element == u"Name" && !tasks.empty())
            tasks.back().name = xml.readElementText();
        else if (element == u"FieldID")
            fieldId = xml.readElementText();
        else if (element == u"Value" && !tasks.empty() && fieldId == QLatin1String(kProjectPathField))
            tasks.back().projectPath = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return tasks;
}

// scripts/run/VlMSProjectWiz.sh into `folder`, with these settings added to the environment.
Outcome runScript(const QString& folder, const QStringList& settings = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& setting : settings)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlMSProjectWiz.sh"),
                                       QStringLiteral(VL_BUILD_DIR), folder});
    return finish(run, kRunTimeoutMs);
}

QStringList sessionFiles(const QTemporaryDir& folder) {
    return QDir(folder.filePath(QStringLiteral("sample"))).entryList({QStringLiteral("*.usr")}, QDir::Files);
}

TEST(VlMSProjectWizRun, CreatesTheFeaturesTasksInANewScheduleLinkedToTheirRequirements) {
    const QTemporaryDir folder;
    const Outcome outcome = runScript(folder.path());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out.trimmed().section(u'\n', -1),
              QStringLiteral("VlMSProjectWiz created the tasks of FEAT1, FEAT2 and FEAT3 in the new schedule "
                             "%1/Sample-schedule.xml, linked to their requirements; the wizard's window is "
                             "%1/VlMSProjectWiz.png, the scheduling tool's %1/vlmsproject.png and the desktop's "
                             "%1/vldesktop.png.")
                  .arg(folder.path()));

    // The saved schedule: a task for each feature, named after it and linked with the sample.
    const std::vector<Task> tasks = scheduleTasks(folder.filePath(QStringLiteral("Sample-schedule.xml")));
    ASSERT_EQ(tasks.size(), 3u);
    const QString sample = folder.filePath(QStringLiteral("sample/Sample.vls"));
    for (size_t i = 0; i < tasks.size(); ++i) {
        const QString tag = QStringLiteral("FEAT%1: ").arg(i + 1);
        EXPECT_TRUE(tasks[i].name.startsWith(tag)) << tasks[i].name.toStdString();
        EXPECT_EQ(tasks[i].projectPath.compare(sample, Qt::CaseInsensitive), 0) << tasks[i].projectPath.toStdString();
        // The wizard, back at the requirement view, reads each feature's task from the project.
        EXPECT_TRUE(outcome.out.contains(QRegularExpression(QStringLiteral("\n  %1[^\n]*: Task for FEAT%2\n").arg(tag).arg(i + 1))))
            << outcome.out.toStdString();
    }
    for (const char* picture : {"VlMSProjectWiz.png", "vlmsproject.png", "vldesktop.png"})
        EXPECT_FALSE(QImage(folder.filePath(QLatin1String(picture))).isNull()) << picture;
    EXPECT_EQ(sessionFiles(folder), QStringList());
}

// A step that gets no answer in time: the run fails naming it, and ends the wizard and the
// desktop so that no session stays.
TEST(VlMSProjectWizRun, AStepWithoutAnAnswerFailsTheRunNamingIt) {
    const QTemporaryDir folder;
    const Outcome outcome = runScript(folder.path(), {QStringLiteral("step_seconds=0")});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.err.contains(QLatin1String("VlMSProjectWiz: no answer to the step \"click cmdNav(3)\" within 0 s.")))
        << outcome.err.toStdString();
    EXPECT_FALSE(outcome.out.contains(QLatin1String("created the tasks")));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Sample-schedule.xml"))));
    EXPECT_EQ(sessionFiles(folder), QStringList());
}

// A program run to its end with these arguments; its exit code (-1 when it did not end in time).
int runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return finish(process, kProgramTimeoutMs).exitCode;
}

// Components not registered: the program names each with how to register it and ends with its
// exit code, before any window or server. With nothing registered, and with all but the tool.
TEST(VlMSProjectWizProcess, UnregisteredComponentsAreNamedWithHowToRegisterThem) {
    const QString bin = QStringLiteral(VL_BUILD_DIR "/bin");
    const QString lib = QStringLiteral(VL_BUILD_DIR "/lib");
    const QString tool = QStringLiteral("  MSProject.Application is not registered: %1/vlmsproject -RegServer").arg(bin);
    const auto library = [&](const char* progId, const char* name) {
        return QStringLiteral("  %1 is not registered: %2/regsvr %3/%4.so").arg(QLatin1String(progId), bin, lib, QLatin1String(name));
    };
    const QTemporaryDir empty;
    common::testing::registerComponents();
    const struct {
        const char* what;
        QString registry;  // "" for the test's own, where the components are registered
        QStringList lines;
    } cases[] = {
        {"nothing registered", empty.path(),
         {library("VlResourceServices.Resource", "VlResourceServices"), library("Veltra40.Application", "Veltra"),
          library("VlGeneralServices.Files", "VlGeneralServices"), library("VlUtilities.GeneralUtilities", "VlUtilities"), tool}},
        {"all but the scheduling tool", QString(), {tool}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!c.registry.isEmpty())
            environment.insert(QStringLiteral("VL_REGISTRY_DIR"), c.registry);
        QProcess wizard;
        wizard.setProcessEnvironment(environment);
        wizard.start(QStringLiteral(VL_MSPROJECTWIZ_PATH), {});
        const Outcome outcome = finish(wizard, kProgramTimeoutMs);
        EXPECT_EQ(outcome.exitCode, 3);
        EXPECT_EQ(outcome.out, QString());
        EXPECT_EQ(outcome.err,
                  QStringLiteral("VlMSProjectWiz cannot start: components it needs are not registered in this user's "
                                 "registry.\n%1\nRegister them (the registry is the folder VL_REGISTRY_DIR names, else "
                                 "~/.config/veltra/registry) and start the wizard again; `make run PROGRAM=VlMSProjectWiz` "
                                 "runs it on a sample with everything registered.\n")
                      .arg(c.lines.join(u'\n')));
    }
}

TEST(VlMSProjectWizProcess, WithoutADesktopSaysToStartItFirstAndEnds) {
    // A fresh sample that the desktop application opened once (it is in the user's catalogue)
    // and that no desktop holds now.
    const QTemporaryDir folder;
    const QString sample = folder.filePath(QStringLiteral("sample"));
    ASSERT_EQ(runProgram(QStringLiteral(VL_VLSAMPLE_PATH), {sample}), 0);
    common::testing::registerComponents();
    ASSERT_EQ(runProgram(QStringLiteral(VL_MSPROJECT_PATH), {QStringLiteral("-RegServer")}), 0);
    ASSERT_EQ(runProgram(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("-RegServer")}), 0);
    {
        const QString picture = folder.filePath(QStringLiteral("vldesktop.png"));
        QProcess desktop;
        desktop.start(QStringLiteral(VL_DESKTOP_PATH), {QStringLiteral("--picture"), picture, sample + QStringLiteral("/Sample.vls")});
        for (int waited = 0; waited < kProgramTimeoutMs && !QFile::exists(picture); waited += 100)
            desktop.waitForFinished(100);
        ASSERT_TRUE(QFile::exists(picture)) << desktop.readAllStandardError().toStdString();
        desktop.terminate();
        ASSERT_EQ(finish(desktop, kProgramTimeoutMs).exitCode, 0);
    }

    // Next from the introduction, the sample chosen, Next; the box is answered with OK.
    QProcess wizard;
    wizard.start(QStringLiteral(VL_MSPROJECTWIZ_USER_PATH), {});
    wizard.write("answer ok\nclick cmdNav(3)\nat 1\nchoose cmbCatalog Sample Project\nclick cmdNav(3)\n");
    wizard.closeWriteChannel();
    const Outcome outcome = finish(wizard, kProgramTimeoutMs);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out.split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("ok"),
                           QStringLiteral("box The Veltra desktop application is not running. Start the desktop "
                                          "application first, then start this wizard again."),
                           QStringLiteral("ended"), QStringLiteral("ok")}))
        << outcome.err.toStdString();
}

}  // namespace
