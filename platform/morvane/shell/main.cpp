// The modelling environment's window: morvane [<model file>]. The add-ins named in the
// settings are loaded once the window exists.
#include "morvane/shell/mainwindow.h"

#include "ui/application.h"
#include "win/commandline.h"

#include <QApplication>

#include <iostream>

namespace {

constexpr char kUsage[] =
    "usage: morvane [<model file>]\n"
    "       morvane -h, --help\n"
    "The modelling environment's window, with the add-ins its settings name; it opens the model\n"
    "file when one is given. It needs a display.\n";

}  // namespace

int main(int argc, char** argv) {
    // Asked before the display is checked, so the help can be read without one.
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    // Must come before QApplication, which ends the program itself when it cannot reach a display.
    if (!ui::displayAvailableFor(QStringLiteral("morvane"))) {
        return ui::kExitNoDisplay;
    }
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);  // without Qt's own options
    // At most one argument is taken, and one that starts with a dash is refused instead of being
    // opened as a file.
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments.front().startsWith(u'-')))
        return win::commandline::refuse("morvane", QStringLiteral("cannot use ") + arguments.join(u' '), kUsage);
    const auto shell = com::makeObject<tessik::ShellObject>(tessik::ShellOptions{});
    morvane::shell::MainWindow window(shell);
    // Loaded before the model is opened, so the add-ins can already answer for the explorer's
    // association marks.
    shell->loadAddIns(tessik::ShellObject::addInsFromSettings());
    if (!arguments.isEmpty()) {
        try {
            // Called without the window's own error box: a model that cannot be opened ends the
            // program with 1 before the window is shown.
            window.openModel(arguments.front());
        } catch (const com::Error& error) {
            std::cerr << "morvane: " << error.description().toLocal8Bit().constData() << '\n';
            return 1;
        }
    }
    window.show();
    return application.exec();
}
