// createprojfrombl_run <baseline folder> <project folder> <project name> <picture file>
// Starts as the program does (the install folder's database list, else its error box's text) and
// drives the wizard window through its steps as a user would, offscreen: the baseline chosen in
// the folder dialog, the project's name, the database type "SQLite" and the (existing) project
// folder, the default options, every external project left unlocated, the review and the run.
// The picture of the window at the end goes to <picture file>; message boxes are lines on
// standard error. Afterwards the new project is opened as "admin". Exit codes: 0 the project was
// made and opens, 1 the start, a step or the run failed, 2 usage.
#include "frmwizard.h"
#include "startup.h"

#include "repository/model/application.h"
#include "repository/model/project.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/formevents.h"
#include "ui/richtextbox.h"
#include "ui/testing/harness.h"
#include "ui/unattendedservices.h"

#include "com/error.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

enum ExitCode { kMade = 0, kFailed = 1, kUsage = 2 };
constexpr int kArguments = 4;
constexpr int32_t kProjectCreated = 5013;
constexpr int32_t kProjectFilePath = 1;
constexpr int32_t kNoUserInterface = 1;
constexpr int32_t kNoRelatedProjects = 2;
const QString kDatabaseType = QStringLiteral("SQLite");

int failed(const QString& what) {
    std::fprintf(stderr, "createprojfrombl_run: %s\n", qPrintable(what));
    return kFailed;
}

// The wizard's steps up to the run; an empty answer when each was taken.
QString throughTheSteps(ui::testing::Harness& harness, createprojfrombl::frmWizard& window, const QStringList& args) {
    const auto next = [&](int expected) {
        harness.click(window, QStringLiteral("cmdNav(%1)").arg(createprojfrombl::frmWizard::kNext));
        return window.currentStep() == expected;
    };
    harness.services().folderPicker().answer(args[0]);
    harness.click(window, QStringLiteral("cmdBLBrowse"));
    if (!window.control<ui::CommandButton>(QStringLiteral("cmdNav"), createprojfrombl::frmWizard::kNext)->isEnabled() || !next(1))
        return QStringLiteral("the baseline folder %1 was refused").arg(args[0]);
    harness.type(window, QStringLiteral("txtProjName"), args[2]);
    harness.choose(window, QStringLiteral("cboDBType"), kDatabaseType);
    harness.services().folderPicker().answer(args[1]);
    harness.click(window, QStringLiteral("cmdProjBrowse"));
    if (!next(2))
        return QStringLiteral("the new project %1 in %2 was refused").arg(args[2], args[1]);
    if (!next(3) || !next(4) || !next(5))
        return QStringLiteral("the options, the external projects or the review were refused");
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != kArguments) {
        std::fputs("usage: createprojfrombl_run <baseline folder> <project folder> <project name> <picture file>\n", stderr);
        return kUsage;
    }
    std::optional<createprojfrombl::modWizard::DriverList> drivers;
    try {
        drivers = createprojfrombl::modWizard::RequireDrivers();
    } catch (const com::Error& error) {
        return failed(createprojfrombl::modWizard::StartupErrorText(error.number(), error.description()));
    }

    ui::testing::Harness harness;
    ui::UnattendedServices unattended(harness.services());
    ui::Services* scripted = ui::Services::install(&unattended);
    // No other window is expected: the sample's baseline is not secured.
    QObject::disconnect(&ui::FormEvents::instance(), nullptr, &harness, nullptr);
    QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &harness, [](ui::Form* form) {
        std::fprintf(stderr, "createprojfrombl_run: the window %s was not expected\n", qPrintable(form->objectName()));
        form->hide();
    });

    const QString projectFile = QDir(args[1]).filePath(args[2] + QStringLiteral(".VLS"));
    int result = kMade;
    {
        createprojfrombl::frmWizard window(com::makeObject<repository::Application>(), std::move(drivers), false);
        window.showModeless();
        const QString refused = throughTheSteps(harness, window, args);
        if (!refused.isEmpty()) {
            result = failed(refused);
        } else {
            window.ExecuteActions();
            const QString results = window.control<ui::RichTextBox>(QStringLiteral("txtResults"))->text();
            if (!window.runFinished() || !results.contains(window.info().resourceText(kProjectCreated)) ||
                !QFileInfo::exists(projectFile))
                result = failed(QStringLiteral("the run failed; its results:\n") + results);
        }
        if (!ui::testing::Harness::screenshot(window, args[3]))
            result = failed(QStringLiteral("the picture could not be written"));
        window.unload();
    }
    ui::Services::install(scripted);
    if (result != kMade)
        return result;
    try {
        const auto application = com::makeObject<repository::Application>();
        const com::Ptr<repository::Project> project =
            application->openProject(com::Variant(projectFile), kProjectFilePath, QStringLiteral("admin"), QString(),
                                     kNoUserInterface, kNoRelatedProjects);
        std::printf("%s opens as admin: project \"%s\".\n", qPrintable(QDir::toNativeSeparators(projectFile)),
                    qPrintable(project->name()));
        project->closeProject();
    } catch (const com::Error& error) {
        return failed(QStringLiteral("the new project %1 does not open: %2").arg(projectFile, error.description()));
    }
    return kMade;
}
