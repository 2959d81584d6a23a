// Writes PNG pictures of the environment's windows on the sample model: morvane_screenshots <folder>.
// The model lies in "~/Veltra Projects/Sample" of a home of the program's own; a caption cut short
// or two buttons touching are reported and fail the run.
#include "morvane/modelfile.h"
#include "morvane/shell/diagramwindow.h"
#include "morvane/shell/mainwindow.h"
#include "morvane/testing/modelbuilder.h"

#include "ui/screenshot.h"
#include "ui/testing/labelfit.h"
#include "ui/testing/picturehome.h"

#include "testing/userprojectfolder.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is built, so the variable has to be set
    // before that. A platform chosen by the caller is left alone.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Comes before the application and the project folder, so that both already find the program's
    // own home.
    const ui::testing::PictureHome home;
    QApplication application(argc, argv);
    ui::testing::PictureLabelCheck check(QStringLiteral("morvane_screenshots"));
    if (argc != 2) {
        // Wrong usage ends with 2, while a folder that cannot be made, a picture not saved or a
        // label problem ends with 1.
        std::fprintf(stderr, "usage: morvane_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const testing_env::UserProjectFolder models;
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "morvane_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    const QString path = models.filePath(QStringLiteral("Sample.mdx"));
    morvane::writeModelFile(*morvane::testing::sampleModel(), path);

    morvane::shell::MainWindow window(com::makeObject<tessik::ShellObject>(tessik::ShellOptions{}));
    window.openModel(path);
    window.show();
    // Selects a use case so that the main window is pictured with a selection.
    window.select(morvane::testing::child(morvane::testing::child(window.currentModel()->root(), QStringLiteral("Requirements")),
                                          QStringLiteral("Log on")));
    QApplication::processEvents();
    bool saved = ui::Screenshot::save(window, folder.filePath(QStringLiteral("morvane-main-window.png")));

    // The save stands before "&& saved" so that it runs even when an earlier picture failed; the
    // other way round, one failure would skip the pictures after it.
    saved = window.pictureWithAddInMenu().save(folder.filePath(QStringLiteral("morvane-add-in-menu.png"))) && saved;

    morvane::shell::DiagramWindow& diagram =
        window.openDiagram(morvane::testing::child(window.currentModel()->root(), QStringLiteral("Overview")));
    diagram.show();
    QApplication::processEvents();
    saved = ui::Screenshot::save(diagram, folder.filePath(QStringLiteral("morvane-diagram-window.png"))) && saved;
    // Asked last, when all three pictures have been taken.
    return saved && check.problems() == 0 ? 0 : 1;
}
