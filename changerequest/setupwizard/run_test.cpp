// The wizard's main job as a user starts it: the run script on a fresh sample with its tracker in a
// run folder of the test's own (the common tools folder set, the window driven through the
// out-of-box setup as a process, the stored setups read back); and the start without the common
// tools folder, whose message names the key and the value.
#include "win/process.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two minutes for the whole script, which has a tracker to prepare and a window to drive; the
// shorter runs below keep the default options.
constexpr int kTimeoutMs = 120000;

// Both streams joined, standard output first, so a failed check can print all that the process
// said.
QString output(const win::ProcessResult& result) {
    return QString::fromUtf8(result.standardOutput + result.standardError);
}

// A file that cannot be opened reads as empty, so a result the script did not write fails the
// content checks below instead of stopping the test here.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SetupWizardRun, TheOutOfBoxSetupOfTheSampleIsStoredInItsTracker) {
    const QTemporaryDir dir;
    // Only the path is made here; the test does not create the folder itself but hands its path to
    // the script, and it goes away with the temporary folder.
    const QDir folder(dir.filePath(QStringLiteral("run")));
    win::ProcessOptions options;
    options.timeoutMs = kTimeoutMs;
    const win::ProcessResult run = win::runProcess(
        QStringLiteral("bash"), {QStringLiteral(VL_SOURCE_DIR "/scripts/run/PlexorSetupWiz.sh"), QStringLiteral(VL_BUILD_DIR), folder.path()},
        options);
    ASSERT_TRUE(run.started);
    // Asserted before the files are read: after a failed script they would only add misleading
    // failures, while its output tells the cause.
    ASSERT_EQ(run.exitCode, 0) << output(run).toStdString();
    const QString setups = fileText(folder.filePath(QStringLiteral("setups.txt")));
    // Two stored setups are expected, one for each of the two associations checked below, and each
    // has to name the database set as well.
    EXPECT_EQ(setups.count(QStringLiteral("Sample Project: requirement type {")), 2) << setups.toStdString();
    EXPECT_EQ(setups.count(QStringLiteral(", database set SampleSet\n")), 2) << setups.toStdString();
    const QString results = fileText(folder.filePath(QStringLiteral("results.txt")));
    // The form is the one PlexorSetupInfo::reviewAction builds: prefix "FEAT", label "Defect",
    // then the record type "Defect" and its field "Requirements_List".
    for (const char* association : {"FEAT.Defect <-> Defect.Requirements_List", "FEAT.EnhancementRequest <-> EnhancementRequest.Requirements_List"})
        EXPECT_TRUE(results.contains(QString::fromLatin1(association))) << results.toStdString();
    EXPECT_TRUE(results.contains(QStringLiteral("The setup was stored:"))) << results.toStdString();
    // An image that fails to load has width 0, so this also fails when the picture is absent or
    // unreadable.
    EXPECT_GT(QImage(folder.filePath(QStringLiteral("PlexorSetupWiz.png"))).width(), 200);
}

TEST(SetupWizardRun, WithoutTheCommonToolsFolderTheMessageNamesTheKeyAndTheValue) {
    const QTemporaryDir registry;
    const QByteArray before = qgetenv("VL_REGISTRY_DIR");
    // Set in the test's own environment for the processes started below; the folder is new and
    // empty, so no common tools folder is stored in it.
    qputenv("VL_REGISTRY_DIR", registry.path().toUtf8());
    // Registered afresh because the new registry folder holds no components either; without them
    // the run could end before it gets to the common tools folder.
    for (const char* component : {"Veltra", "VlUtilities", "VlResourceServices", "VlGeneralServices"})
        ASSERT_EQ(win::runProcess(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_BUILD_DIR "/lib/%1.so").arg(QLatin1String(component))}).exitCode, 0)
            << component;
    win::ProcessOptions options;
    options.standardInput = "tracker\n";
    const win::ProcessResult run = win::runProcess(
        QStringLiteral(VL_SETUPWIZARD_RUN_PATH),
        {registry.filePath(QStringLiteral("Sample.adm")), QStringLiteral("alice"), QStringLiteral("admin"),
         registry.filePath(QStringLiteral("picture.png")), registry.filePath(QStringLiteral("results.txt"))},
        options);
    // Put back before the checks on the run, since a failing ASSERT leaves the test body at once.
    qputenv("VL_REGISTRY_DIR", before);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(output(run).contains(QStringLiteral(
        "The common tools folder (SDLCCommonDir) is not set in the registry: store the folder that holds PlexorSetup as the value "
        "\"SDLCCommonDir\" of the key HKEY_LOCAL_MACHINE\\Software\\Sefton Software\\Common, for example with "
        "vlreg set HKLM \"Software\\Sefton Software\\Common\" SDLCCommonDir <folder>")))
        << output(run).toStdString();
    // The picture's path was passed as the fourth argument, so its absence shows that the run
    // ended before a picture was taken.
    EXPECT_FALSE(QFileInfo::exists(registry.filePath(QStringLiteral("picture.png")))) << "no window was shown";
}

TEST(SetupWizardRun, WithComponentsNotRegisteredTheProgramNamesThemAndTheirRegistration) {
    const QTemporaryDir registry;
    const QByteArray before = qgetenv("VL_REGISTRY_DIR");
    qputenv("VL_REGISTRY_DIR", registry.path().toUtf8());
    // Two of the five components that main requires are registered, which leaves three to be
    // reported.
    for (const char* component : {"VlResourceServices", "Veltra"})
        ASSERT_EQ(win::runProcess(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_BUILD_DIR "/lib/%1.so").arg(QLatin1String(component))}).exitCode, 0)
            << component;
    const win::ProcessResult run = win::runProcess(QStringLiteral(VL_PLEXORSETUPWIZ_PATH), {registry.filePath(QStringLiteral("Sample.adm"))});
    qputenv("VL_REGISTRY_DIR", before);
    ASSERT_TRUE(run.started);
    // The exit code main returns when requireComponents fails, before modWizard::Main is entered.
    EXPECT_EQ(run.exitCode, 69);
    const QString build = QStringLiteral(VL_BUILD_DIR);
    // Compared as a whole, so wording and order both count: the components follow the order of
    // kComponents in main, and the registration commands repeat it. One arg call fills every %1
    // with the build folder.
    EXPECT_EQ(QString::fromUtf8(run.standardError),
              QStringLiteral("PlexorSetupWiz: components it needs are not registered:\n"
                             "  VlGeneralServices.Restricted (library %1/lib/VlGeneralServices.so)\n"
                             "  Dovrel.Application2 (library %1/lib/Dovrel.so)\n"
                             "  Kadminserver.AdminServer (library %1/lib/Kadminserver.so)\n"
                             "Register them with:\n"
                             "  %1/bin/regsvr %1/lib/VlGeneralServices.so\n"
                             "  %1/bin/regsvr %1/lib/Dovrel.so\n"
                             "  %1/bin/regsvr %1/lib/Kadminserver.so\n")
                  .arg(build));
}

}  // namespace
