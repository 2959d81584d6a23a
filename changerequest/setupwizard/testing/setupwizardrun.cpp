// setupwizard_run <administration project file> <tracker user> <repository user> <picture file> <results file>
// Starts as the program does (the console tool in the common tools folder, the administration
// project's logon) and drives the wizard window through the out-of-box setup as a user would,
// offscreen: the tracker user's name and password (one line of standard input) on the first
// step; when the repository project refuses them, its logon dialog answered with the repository
// user and an empty password (the sample project is not secured); Next to the setup types, "out
// of box", the review and the execution. The picture of the window at the end goes to
// <picture file>, the execution's results (the console tool's log) to <results file>; message
// boxes are lines on standard error. Afterwards the setups the tracker database stores are listed
// on standard output, one line each. Exit codes: 0 the setup was executed and is stored, 1 the
// start, a step or the execution failed, 2 usage.
#include "commandline.h"
#include "frmlogin.h"
#include "frmwizard.h"
#include "plexorsetupinfo.h"
#include "seftonadminterface.h"
#include "setup.h"
#include "setupstorage.h"
#include "startup.h"
#include "wizardclock.h"
#include "wizardmodule.h"
#include "ylsetup.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/formevents.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"
#include "ui/unattendedservices.h"
#include "vb/collection.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

enum ExitCode { kExecuted = 0, kFailed = 1, kUsage = 2 };
constexpr int kArguments = 5;
enum Argument { kAdminProject, kTrackerUser, kRepositoryUser, kPicture, kResults };
constexpr int kExecutionMs = 60000;
constexpr int32_t kEndOfLog = 12101;
const QString kNext = QStringLiteral("cmdNav(2)");

int failed(const QString& what) {
    std::fprintf(stderr, "setupwizard_run: %s\n", qPrintable(what));
    return kFailed;
}

QString textOf(ui::Form& form, const QString& name) { return form.control<ui::TextBox>(name)->text(); }

// The wizard's steps through the execution; an empty answer when each was taken.
QString outOfBoxSetup(ui::testing::Harness& harness, setupwizard::FrmWizard& window, setupwizard::WizardClock& clock,
                      const QString& user, const QString& password) {
    using setupwizard::Step;
    harness.type(window, QStringLiteral("txtUID"), user);
    harness.type(window, QStringLiteral("txtPWD"), password);
    harness.click(window, kNext);
    if (window.currentStep() == Step::WebUrls)
        harness.click(window, kNext);
    if (window.currentStep() != Step::ChooseSetup)
        return QStringLiteral("the logon of %1 was refused").arg(textOf(window, QStringLiteral("txtUID")));
    harness.click(window, QStringLiteral("optSetupType(%1)").arg(static_cast<int>(setupwizard::SetupType::OutOfBox)));
    harness.click(window, kNext);
    if (window.currentStep() != Step::Review)
        return QStringLiteral("the out-of-box setup cannot be made on this project and database");
    harness.click(window, kNext);
    const QDeadlineTimer deadline(kExecutionMs);
    const auto* finish = window.control<ui::CommandButton>(QStringLiteral("cmdNav"), 2);
    while (window.currentStep() == Step::Results && !finish->isEnabled() && !deadline.hasExpired())
        clock.pause();
    if (window.currentStep() != Step::Results || !finish->isEnabled())
        return QStringLiteral("the execution did not end");
    return {};
}

// One line per stored setup: project, requirement type, link attribute, database set; answers
// how many there are.
int listStoredSetups(const com::Ptr<com::Dispatchable>& session) {
    auto storage = com::makeObject<plexorlinkstorage::SetupStorage>();
    storage->setDovrelOleServerSession(session);
    com::Ptr<vb::Collection> setups;
    int listed = 0;
    if (!storage->getList(setups) || !setups)
        return listed;
    for (const com::Variant& each : *setups) {
        const auto setup = each.toObject().query<plexorlinkstorage::Setup>();
        for (const com::Variant& item : *setup->ylSetups()) {
            const auto entry = item.toObject().query<plexorlinkstorage::YLSetup>();
            std::printf("%s: requirement type %s, link attribute %s, database set %s\n", qPrintable(entry->ylProjectName()),
                        qPrintable(entry->ylReqTypeGuid()), qPrintable(entry->ylAttrGuid()), qPrintable(setup->dvDatabasePath()));
            ++listed;
        }
    }
    return listed;
}

bool writeText(const QString& path, const QString& text) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

// The program's start, then the window driven through the out-of-box setup.
int run(const QStringList& args, const QString& password) {
    ui::testing::Harness harness;
    ui::UnattendedServices unattended(harness.services());
    ui::Services* scripted = ui::Services::install(&unattended);
    setupwizard::PlexorSetupInfo info;
    setupwizard::CommandLine commandLine;
    setupwizard::SeftonAdmInterface admin;
    setupwizard::FrmLogin login;
    setupwizard::SystemClock clock;
    int result = kExecuted;
    if (!setupwizard::initApplication({args[kAdminProject]}, admin, commandLine)) {
        result = failed(QStringLiteral("the wizard did not start"));
    } else {
        setupwizard::FrmWizard window(admin, info, login, clock);
        window.load();
        window.hide();
        bool driven = false;
        int repositoryLogons = 0;
        QObject::disconnect(&ui::FormEvents::instance(), nullptr, &harness, nullptr);
        QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &harness, [&](ui::Form* form) {
            if (form == &login && repositoryLogons++ == 0) {
                harness.type(*form, QStringLiteral("txtUserName"), args[kRepositoryUser]);
                harness.type(*form, QStringLiteral("txtPassword"), QString());
                harness.click(*form, QStringLiteral("cmdOK"));
                return;
            }
            if (form != &window || driven) {
                std::fprintf(stderr, "setupwizard_run: the window %s was not expected\n", qPrintable(form->objectName()));
                form->hide();
                return;
            }
            driven = true;
            const QString refused = outOfBoxSetup(harness, window, clock, args[kTrackerUser], password);
            const QString results = textOf(window, QStringLiteral("txtResults"));
            if (!refused.isEmpty())
                result = failed(refused);
            else if (!results.contains(setupwizard::text(kEndOfLog)))
                result = failed(QStringLiteral("the execution failed; its results:\n") + results);
            if (!ui::testing::Harness::screenshot(window, args[kPicture]) || !writeText(args[kResults], results))
                result = failed(QStringLiteral("the picture or the results could not be written"));
            if (window.currentStep() == setupwizard::Step::Results && result == kExecuted)
                harness.click(window, kNext);
            else
                window.hide();
        });
        window.showModal();
        if (result == kExecuted && listStoredSetups(admin.dovrelOleSession()) == 0)
            result = failed(QStringLiteral("no setup is stored; the results are in ") + args[kResults]);
    }
    setupwizard::ignoringErrors([&] { admin.shutDown(); });
    ui::Services::install(scripted);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != kArguments) {
        std::fputs("usage: setupwizard_run <administration project file> <tracker user> <repository user> <picture file> <results file>\n"
                   "The password is one line of standard input.\n",
                   stderr);
        return kUsage;
    }
    const QString password = QTextStream(stdin).readLine();

    try {
        return run(args, password);
    } catch (const com::Error& error) {
        return failed(QStringLiteral("%1 (number %2)").arg(error.description()).arg(error.number()));
    }
}
