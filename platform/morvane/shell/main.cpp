// The modelling environment's window: morvane [<model file>]. The add-ins named in the
// settings are loaded once the window exists.
#include "morvane/shell/mainwindow.h"

#include "ui/application.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv) {
    if (!ui::displayAvailableFor(QStringLiteral("morvane"))) {
        return ui::kExitNoDisplay;
    }
    QApplication application(argc, argv);
    const auto shell = com::makeObject<tessik::ShellObject>(tessik::ShellOptions{});
    morvane::shell::MainWindow window(shell);
    shell->loadAddIns(tessik::ShellObject::addInsFromSettings());
    if (argc > 1) {
        try {
            window.openModel(QString::fromLocal8Bit(argv[1]));
        } catch (const com::Error& error) {
            std::cerr << "morvane: " << error.description().toLocal8Bit().constData() << '\n';
            return 1;
        }
    }
    window.show();
    return application.exec();
}
