// reqnameconv_run <project file> <attribute label> <picture file>
// Drives the wizard window through its steps as a user would, offscreen: the project chosen in
// the file dialog, the attribute chosen for every requirement type that offers it, Convert, and
// every question about a set name answered with Yes to all. The picture of the window at the end
// goes to <picture file>; message boxes are lines on standard error. Exit codes: 0 the names
// were converted, 1 a step refused or the run failed, 2 usage.
#include "frmwizard.h"

#include "win/interruption.h"
#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/formevents.h"
#include "ui/commandbutton.h"
#include "ui/testing/harness.h"
#include "ui/unattendedservices.h"

#include <QApplication>

#include <cstdio>

namespace {

enum ExitCode { kConverted = 0, kFailed = 1, kUsage = 2 };
constexpr int kNext = 3;
constexpr int kExit = 4;

int failed(const char* what) {
    std::fprintf(stderr, "reqnameconv_run: %s\n", what);
    return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 3) {
        std::fputs("usage: reqnameconv_run <project file> <attribute label> <picture file>\n", stderr);
        return kUsage;
    }
    const QString& project = args[0];
    const QString& attribute = args[1];
    const QString& picture = args[2];

    ui::testing::Harness harness;
    ui::UnattendedServices unattended(harness.services());
    ui::Services* scripted = ui::Services::install(&unattended);
    // Every question about a set name is answered with Yes to all; no other window waits.
    QObject::disconnect(&ui::FormEvents::instance(), nullptr, &harness, nullptr);
    QObject::connect(&ui::FormEvents::instance(), &ui::FormEvents::waiting, &harness, [&](ui::Form* form) {
        if (form->objectName() == QLatin1String("frmNameNotNull")) {
            harness.click(*form, QStringLiteral("cmdYesToAll"));
        } else {
            std::fprintf(stderr, "reqnameconv_run: the window %s was not expected\n", qPrintable(form->objectName()));
            form->hide();
        }
    });
    // An interruption closes the window: no step follows it.
    const auto next = [&](reqnameconv::frmWizard& window) {
        if (!win::interruptRequested())
            harness.click(window, QStringLiteral("cmdNav(%1)").arg(kNext));
    };

    int result = kConverted;
    {
        reqnameconv::frmWizard window;
        window.showModeless();
        next(window);
        harness.services().fileOpen().answer(project);
        if (!win::interruptRequested())
            harness.click(window, QStringLiteral("cmdChooseProject"));
        if (!window.control<ui::CommandButton>(QStringLiteral("cmdNav"), kNext)->isEnabled())
            result = failed("the project was refused");
        if (result == kConverted) {
            next(window);
            if (window.currentStep() != reqnameconv::frmWizard::kAttributes)
                result = failed("the project has no text attribute, or asks for a login");
        }
        int chosen = 0;
        for (int row = 1; result == kConverted && row <= window.reqTypeRows(); ++row) {
            const ui::ComboBox* list = window.control<ui::ComboBox>(QStringLiteral("cboAttributes"), row);
            for (int i = 0; i < list->listCount(); ++i)
                if (list->list(i) == attribute) {
                    harness.choose(window, QStringLiteral("cboAttributes(%1)").arg(row), attribute);
                    ++chosen;
                }
        }
        if (result == kConverted && chosen == 0)
            result = failed("no requirement type offers the attribute");
        if (result == kConverted) {
            next(window);
            const int shownBefore = unattended.messageBoxes().linesWritten();
            next(window);
            if (window.currentStep() != reqnameconv::frmWizard::kStatus || unattended.messageBoxes().linesWritten() > shownBefore)
                result = failed("the conversion failed");
            else
                std::printf("%d requirement names were changed.\n", window.updated());
        }
        if (win::interruptRequested()) {
            ui::Services::install(scripted);
            return win::interruptedExitCode();
        }
        if (!ui::testing::Harness::screenshot(window, picture))
            result = failed("the picture could not be written");
        const auto* exitButton = window.control<ui::CommandButton>(QStringLiteral("cmdNav"), kExit);
        if (window.currentStep() == reqnameconv::frmWizard::kStatus && !exitButton->isEnabled())
            result = failed("Exit is not enabled at the end");
        window.unload();
    }
    ui::Services::install(scripted);
    return result;
}
