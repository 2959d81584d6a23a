// Writes PNG pictures of the modeller's window on a small model: calder_screenshots <folder>.
// The context menus hold the items an add-in adds, one of them disabled. The model lies in
// "~/Veltra Projects/Sample" of a home of the program's own; a caption cut short or two buttons
// touching are reported and fail the run.
#include "calder/window/calderwindow.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "ui/screenshot.h"
#include "ui/testing/labelfit.h"
#include "ui/testing/picturehome.h"

#include "testing/userprojectfolder.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Builds the sample in a session of its own, saves it and returns the path, so main opens the
// model from disk. The order of creation matters: the use cases come first and so take places 0 to
// 2 in the package, which the lookups by index below count on.
QString writeModel(const QString& folder) {
    calder::CalderSession session;
    morvane::Model& model = session.create();
    // Takes the first element the root owns, so it needs create() to hand over a model that
    // already has one.
    morvane::Element& view = *model.root().ownedElements()[0];
    morvane::Element& package = model.createElement(view, morvane::metaclass::kPackage);
    model.setText(package, morvane::TextField::Name, QStringLiteral("Requirements"));
    for (const char* name : {"Log on", "Pay a bill", "Print an invoice"}) {
        morvane::Element& useCase = model.createElement(package, morvane::metaclass::kUseCase);
        model.setText(useCase, morvane::TextField::Name, QString::fromLatin1(name));
    }
    morvane::Element& logOn = *package.ownedElements()[0];
    // The document goes under the use case and not under the package, so the package's own list
    // keeps its order.
    morvane::Element& document = model.createElement(logOn, morvane::metaclass::kExternalDocument);
    model.setText(document, morvane::TextField::Location, QStringLiteral("\\\\server\\docs\\Log on.docx"));
    morvane::Element& diagram = model.createElement(package, morvane::metaclass::kDiagram);
    model.setText(diagram, morvane::TextField::Name, QStringLiteral("Main"));
    // The diagram is now the package's fourth element, at index 3; stopping at 2 keeps it from
    // being added to itself.
    for (int i = 0; i < 3; ++i) {
        morvane::addView(model, diagram, *package.ownedElements()[static_cast<size_t>(i)]);
    }
    const QString path = folder + QStringLiteral("/Sample.mdl");
    session.save(path);
    return path;
}

// Each match becomes the current item in turn, so the last of several stays selected, and a name
// that is not found leaves the selection as it was.
void select(calder::CalderWindow& window, const QString& name) {
    for (QTreeWidgetItem* item : window.tree()->findItems(name, Qt::MatchRecursive)) {
        window.tree()->setCurrentItem(item);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before. A value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Constructed before the application and the project folder, and destroyed after them, since
    // locals go in reverse order.
    const ui::testing::PictureHome home;
    QApplication application(argc, argv);
    ui::testing::PictureLabelCheck check(QStringLiteral("calder_screenshots"));
    const testing_env::UserProjectFolder models;
    // Counted only now because QApplication takes the options it knows out of argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: calder_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(folder.path());

    calder::CalderDriver driver;
    std::vector<calder::ContextMenuItem>& items = driver.session().menuItems();
    // The reference leads to the session's own list, which is filled before the window is built on
    // the driver.
    items = {{2, QStringLiteral("Separator"), {}, 1},
             {2, QStringLiteral("Associate Package"), QStringLiteral("AssocPackage"), 1},
             {2, QStringLiteral("Disassociate Package"), QStringLiteral("DisassocPackage"), 0},
             {3, QStringLiteral("Separator"), {}, 1},
             {3, QStringLiteral("Open Document"), QStringLiteral("OpenDocument"), 0},
             {3, QStringLiteral("New Document"), QStringLiteral("NewDocument"), 1},
             {3, QStringLiteral("Associate Document"), QStringLiteral("AssocDocument"), 1},
             {3, QStringLiteral("Associate Project"), QStringLiteral("AssocVeltraProject"), 0}};
    calder::CalderWindow window(driver);
    window.openModel(writeModel(models.path()));
    window.show();
    select(window, QStringLiteral("Log on"));
    // Lets the events pending after showing and selecting run before the picture is taken.
    QApplication::processEvents();
    bool saved = ui::Screenshot::save(window, folder.filePath(QStringLiteral("calder-main-window.png")));
    // The save stands to the left of saved, so this picture is still written when an earlier one
    // failed.
    saved = window.pictureWithContextMenu().save(folder.filePath(QStringLiteral("calder-use-case-menu.png"))) && saved;
    select(window, QStringLiteral("Requirements"));
    QApplication::processEvents();
    saved = window.pictureWithContextMenu().save(folder.filePath(QStringLiteral("calder-package-menu.png"))) && saved;
    // Ends with 0 only if all three pictures were saved and the check counted no problem; 2 is
    // kept for wrong usage.
    return saved && check.problems() == 0 ? 0 : 1;
}
