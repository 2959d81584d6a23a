// The program's main job as a user starts it: the run script on a fresh sample in a run folder of
// the test's own (the install folder set, the sample's baseline written by the baseline
// component, the wizard driven through its window as a process, the new project opened); and the
// start without the install folder, whose message names the setting.
#include "repository/project/projectstore.h"

#include "win/process.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two minutes, in milliseconds. Only the full run through the script gets this limit; the other
// runs in these tests pass no options and keep the defaults of runProcess.
constexpr int kTimeoutMs = 120000;

// Joins both streams, standard output first, so a check need not know which one a message was
// written to. The order in which lines of the two streams appeared is lost.
QString output(const win::ProcessResult& result) {
    return QString::fromUtf8(result.standardOutput + result.standardError);
}

// Opening the project is part of the check: openProject is the same call the journal uses, and if
// it throws, the test fails.
qsizetype requirementsOf(const QString& projectFile) {
    const repository::OpenedProject project = repository::openProject(projectFile);
    return project.database->run(QStringLiteral("SELECT ID FROM VLREQUIREMENTS")).rowCount();
}

TEST(CreateProjectFromBaselineRun, TheSampleBaselineBecomesANewProjectThatOpens) {
    const QTemporaryDir dir;
    // The folder is only named here, not created; the script receives the path as its second
    // argument.
    const QDir folder(dir.filePath(QStringLiteral("run")));
    win::ProcessOptions options;
    options.timeoutMs = kTimeoutMs;
    const win::ProcessResult run = win::runProcess(
        QStringLiteral("bash"),
        {QStringLiteral(VL_SOURCE_DIR "/scripts/run/VlCreateProjFromBL.sh"), QStringLiteral(VL_BUILD_DIR), folder.path()}, options);
    // These two checks are assertions because everything after them reads files the run should
    // have made. The program's output is printed on failure, as the exit code alone tells little.
    ASSERT_TRUE(run.started);
    ASSERT_EQ(run.exitCode, 0) << output(run).toStdString();
    const QString made = folder.filePath(QStringLiteral("Imported/Imported.VLS"));
    EXPECT_TRUE(output(run).contains(QDir::toNativeSeparators(made) + QStringLiteral(" opens as admin: project \"Imported\"."))) << output(run).toStdString();
    // The count is compared with the sample's own, not with a fixed number, so the check holds
    // when the sample gains or loses requirements.
    EXPECT_EQ(requirementsOf(made), requirementsOf(folder.filePath(QStringLiteral("sample/Sample.vls"))));
    for (const char* beside : {"Imported/ReqGUIDMap.xml", "Imported/PSGUIDMap.xml", "sample/Baselines/Release 1/BaselineList.XML"})
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(QString::fromLatin1(beside)))) << beside;
    // A QImage that could not be loaded has width 0, so this one check covers a missing picture,
    // an unreadable one and one that is too small.
    EXPECT_GT(QImage(folder.filePath(QStringLiteral("VlCreateProjFromBL.png"))).width(), 200);
}

TEST(CreateProjectFromBaselineRun, WithoutTheInstallFolderTheMessageNamesTheSettingAndHowToStoreIt) {
    // An empty temporary folder stands in for the registry, so an install folder stored on the
    // developer's machine cannot reach the started program. The child process inherits the
    // variable from this one.
    const QTemporaryDir registry;
    const QByteArray before = qgetenv("VL_REGISTRY_DIR");
    qputenv("VL_REGISTRY_DIR", registry.path().toUtf8());
    const win::ProcessResult run = win::runProcess(
        QStringLiteral(VL_CREATEPROJFROMBL_RUN_PATH),
        {registry.path(), registry.path(), QStringLiteral("Imported"), registry.filePath(QStringLiteral("picture.png"))});
    // Put back before the first assertion: a failing ASSERT returns from the test at once, and
    // later tests would then run against a folder that has been deleted.
    qputenv("VL_REGISTRY_DIR", before);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 1);
    const QString message = output(run);
    // The message is checked in two pieces, this one ending at "for example with" and the command
    // below. Whatever stands between them is left open.
    EXPECT_TRUE(message.contains(QStringLiteral(
        "The product's install folder is not set: store it as the value \"InstallDirectory\" of the key "
        "HKEY_LOCAL_MACHINE\\Software\\Sefton Software\\Veltra\\4.0, for example with")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("vlreg set HKLM \"Software\\Sefton Software\\Veltra\\4.0\" InstallDirectory <folder>")))
        << message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(registry.filePath(QStringLiteral("picture.png")))) << "no window was shown";
}

// The sample builder's baseline needs the baseline component registered and a folder inside the
// baseline root: each missing one is named.
TEST(CreateProjectFromBaselineRun, TheSampleBaselineNamesWhatItLacks) {
    const QTemporaryDir dir;
    const QByteArray before = qgetenv("VL_REGISTRY_DIR");
    qputenv("VL_REGISTRY_DIR", dir.filePath(QStringLiteral("registry")).toUtf8());
    // The same command runs twice with the same folder; only the contents of the registry folder
    // differ between the calls, so a different message comes from what was registered or set in
    // between.
    const auto sample = [&] {
        return win::runProcess(QStringLiteral(VL_VLSAMPLE_PATH), {dir.filePath(QStringLiteral("sample")), QStringLiteral("--replace"),
                                                                  QStringLiteral("--baseline")});
    };
    // Nothing has been registered in the new registry folder yet, so this run must stop at the
    // components.
    const win::ProcessResult unregistered = sample();
    EXPECT_EQ(unregistered.exitCode, 1);
    EXPECT_TRUE(output(unregistered).contains(QStringLiteral("register VlBaseComp, Veltra, VlExportEngine"))) << output(unregistered).toStdString();
    // More components are registered than the message above names. Each must succeed, or the
    // second run would stop for the first reason again and never reach the baseline root.
    for (const char* component : {"VlBaseComp", "Veltra", "VlExportEngine", "VlGeneralServices", "VlResourceServices", "VlUtilities",
                                  "AdoData", "XmlDom"})
        ASSERT_EQ(win::runProcess(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_BUILD_DIR "/lib/%1.so").arg(QLatin1String(component))}).exitCode, 0)
            << component;
    // A sibling of the sample folder: "elsewhere" does not contain "sample", which is the
    // condition the second run has to report.
    const QString root = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_EQ(win::runProcess(QStringLiteral(VL_VLREG_PATH), {QStringLiteral("set"), QStringLiteral("HKLM"),
                                                              QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\BaseComp"),
                                                              QStringLiteral("BaselineRoot"), root}).exitCode, 0);
    const win::ProcessResult outside = sample();
    qputenv("VL_REGISTRY_DIR", before);
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(output(outside).contains(QStringLiteral(
        "The baseline root is the value \"BaselineRoot\" of HKEY_LOCAL_MACHINE\\Software\\Sefton Software\\Veltra\\4.0\\BaseComp")))
        << output(outside).toStdString();
    // Checked after both runs, so neither may have left a baseline list behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("sample/Baselines/Release 1/BaselineList.XML"))));
}

}  // namespace
