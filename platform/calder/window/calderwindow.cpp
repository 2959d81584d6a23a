/*
 * Builds the modeller's window over a driver and keeps its panes in step with the session's model.
 * Data flows one way: refresh() rebuilds the tree from the model, a change of the tree's current
 * item runs showDetails(), and that refills the diagram and documents panes. Items carry their
 * element's unique id, not a pointer, so a step looks the element up afresh and nothing here
 * dangles when the model changes. After a step that changes the model through the driver, the
 * panes must be rebuilt, since the model doesn't notify them.
 */
#include "calder/window/calderwindow.h"

#include "morvane/metamodel.h"

#include "ui/screenshot.h"
#include "ui/services.h"
#include "ui/windowhandles.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>

#include <cstring>
#include <QTreeWidget>

namespace calder {

namespace {

constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 420;
constexpr int kTreeShare = 3;  // the tree's part of the width against the details' one
// Holds the element's unique id, in column 0 of tree items and in document items. The scripted
// user in main.cpp reads it as Qt::UserRole, so the two must change together.
constexpr int kIdRole = Qt::UserRole;
constexpr int16_t kPackageMenu = 2;
constexpr int16_t kUseCaseMenu = 3;
constexpr int kMessageBoxCritical = 16;
constexpr char kSeparator[] = "Separator";
// The trailing space belongs to the marker: the title starts right after it, so "Submenu Tools"
// opens a submenu titled "Tools".
constexpr char kSubmenu[] = "Submenu ";
constexpr char kEndSubmenu[] = "EndSubmenu";
// After the file in the title of a model another process holds: it is open read-only.
constexpr char kReadOnlyMark[] = " [Read-Only]";

}  // namespace

// The driver is kept by reference and must outlive the window. The widgets start without a parent;
// the splitters and setCentralWidget() hand them to Qt, which deletes them with the window.
CalderWindow::CalderWindow(CalderDriver& driver)
    : m_driver(driver), m_tree(new QTreeWidget), m_diagram(new QListWidget), m_documents(new QListWidget) {
    setObjectName(QStringLiteral("calderMainWindow"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_tree->setObjectName(QStringLiteral("modelTree"));
    m_tree->setHeaderLabels({QStringLiteral("Model"), QStringLiteral("Kind")});
    // Names are shown whole; a long one scrolls the tree sideways.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Without this policy the tree never emits customContextMenuRequested, and the menu connected
    // below would not open.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_diagram->setObjectName(QStringLiteral("classDiagram"));
    m_documents->setObjectName(QStringLiteral("externalDocuments"));
    auto* details = new QSplitter(Qt::Vertical);
    details->addWidget(m_diagram);
    details->addWidget(m_documents);
    auto* splitter = new QSplitter;
    splitter->addWidget(m_tree);
    splitter->addWidget(details);
    // The model's tree takes most of the width, so that use-case names made from requirement
    // texts fit.
    splitter->setStretchFactor(0, kTreeShare);
    splitter->setStretchFactor(1, 1);
    // Stretch factors only share out later changes of size, so the opening split is set here: 640
    // * 3 / 4 = 480 for the tree and 640 / 4 = 160 for the details.
    splitter->setSizes({kWindowWidth * kTreeShare / (kTreeShare + 1), kWindowWidth / (kTreeShare + 1)});
    setCentralWidget(splitter);
    buildMenus();
    resize(kWindowWidth, kWindowHeight);
    ui::WindowHandles::handleOf(this);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { showDetails(); });
    // The position only places the menu; its content goes by the tree's current item. exec()
    // returns once the menu has closed, so the menu lives as long as it is on screen.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (std::unique_ptr<QMenu> menu = contextMenu()) {
            menu->exec(m_tree->viewport()->mapToGlobal(at));
        }
    });
    connect(m_documents, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        guarded([&] { m_driver.openExternalDocument(item->data(kIdRole).toString()); });
    });
}

// Steps that open, save, close or edit a model run inside guarded(), with the refresh in the same
// block: when the driver throws, the refresh is skipped and the error is shown.
void CalderWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Model"), {}, QStringLiteral("Models (*.mdl)"));
        if (!path.isEmpty()) {
            guarded([&] { openModel(path); });
        }
    });
    file->addAction(QStringLiteral("&Save"), this, [this] {
        guarded([this] {
            // Only a model without a file name brings up the file dialog; a model that has one is
            // saved with an empty path.
            const bool unsaved = m_driver.session().openModel().fileName().isEmpty();
            const QString path = unsaved ? QFileDialog::getSaveFileName(this, QStringLiteral("Save Model"), {},
                                                                        QStringLiteral("Models (*.mdl)"))
                                         : QString();
            m_driver.saveModel(path);
            refresh();
        });
    });
    file->addAction(QStringLiteral("&Close"), this, [this] {
        guarded([this] {
            m_driver.closeModel();
            refresh();
        });
    });
    file->addAction(QStringLiteral("E&xit"), this, [this] { close(); });

    QMenu* addins = menuBar()->addMenu(QStringLiteral("&Add-Ins"));
    addins->addAction(QStringLiteral("&Activate"), this, [this] { m_driver.activateAddins(); });
    addins->addAction(QStringLiteral("&Deactivate"), this, [this] { m_driver.deactivateAddins(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("Re&name..."), this, [this] {
        const QString id = currentId();
        bool ok = false;
        // With no current element the dialog is skipped and ok stays false, so nothing is renamed.
        // It also keeps currentItem() from being dereferenced when it is null.
        const QString name = id.isEmpty() ? QString()
                                          : QInputDialog::getText(this, QStringLiteral("Rename"), QStringLiteral("Name:"),
                                                                  QLineEdit::Normal, m_tree->currentItem()->text(0), &ok);
        if (ok) {
            guarded([&] {
                m_driver.rename(id, name);
                refresh();
            });
        }
    });
    edit->addAction(QStringLiteral("&Delete"), this, [this] {
        if (const QString id = currentId(); !id.isEmpty()) {
            guarded([&] {
                m_driver.deleteElement(id);
                refresh();
            });
        }
    });
    edit->addAction(QStringLiteral("Delete &Document"), this, [this] {
        if (const QListWidgetItem* item = m_documents->currentItem()) {
            guarded([&] {
                m_driver.deleteExternalDocument(item->data(kIdRole).toString());
                // The tree doesn't list external documents, so refilling the details is enough.
                // This deletes the list's items, so item must not be used after it.
                showDetails();
            });
        }
    });
}

// Lets com::Error through to the caller, which has to handle it: the menu does so with guarded(),
// main.cpp with its own catch. On an error the refresh isn't reached and the tree stays as it was.
void CalderWindow::openModel(const QString& path) {
    m_driver.openModel(path);
    refresh();
}

// Empty when the tree has no current item, which the Edit steps take as nothing to do.
QString CalderWindow::currentId() const {
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item == nullptr ? QString() : item->data(0, kIdRole).toString();
}

// Adds the owned elements depth first, in the model's order. External documents are left out, with
// whatever they own, because the documents pane shows them.
void CalderWindow::addItems(QTreeWidgetItem* parent, const morvane::Element& element) {
    for (const std::unique_ptr<morvane::Element>& owned : element.ownedElements()) {
        if (owned->metaclassId() == morvane::metaclass::kExternalDocument) {
            continue;
        }
        auto* item = new QTreeWidgetItem(parent, {owned->name(), morvane::metaclassName(owned->metaclassId()).value_or(QString())});
        item->setData(0, kIdRole, owned->uniqueId());
        addItems(item, *owned);
    }
}

void CalderWindow::refresh() {
    // Must be read before clear(), which deletes the items. The id finds the same element among
    // the new items; if the element is gone, nothing is reselected.
    const QString selected = currentId();
    m_tree->clear();
    const morvane::Model* model = m_driver.session().model();
    // The three arguments go in with one arg() call, so a "%1" within a file's path is not itself
    // replaced.
    if (model == nullptr || model->fileName().isEmpty())
        setWindowTitle(QString::fromUtf8(kTitle));
    else
        setWindowTitle(QStringLiteral("%1 - %2%3").arg(QString::fromUtf8(kTitle), model->fileName(),
                                                       model->isHeldElsewhere() ? QLatin1String(kReadOnlyMark) : QLatin1String()));
    if (model == nullptr) {
        // The panes may still list the previous model's elements; showDetails() empties them
        // before it finds there is no model.
        showDetails();
        return;
    }
    auto* root = new QTreeWidgetItem(m_tree, {QFileInfo(model->fileName()).fileName(), QStringLiteral("Model")});
    root->setData(0, kIdRole, model->root().uniqueId());
    addItems(root, model->root());
    m_tree->expandAll();
    for (QTreeWidgetItem* item : m_tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (item->data(0, kIdRole).toString() == selected) {
            m_tree->setCurrentItem(item);
        }
    }
    // Needed besides the signal: when the old id matches no item, no current item is set and
    // nothing else would refill the panes.
    showDetails();
}

// The diagram pane shows the current diagram, or the first one of the current element's
// category; the documents pane a current use case's external documents.
void CalderWindow::showDetails() {
    m_diagram->clear();
    m_documents->clear();
    const morvane::Model* model = m_driver.session().model();
    const morvane::Element* current = model == nullptr ? nullptr : model->find(currentId());
    if (current == nullptr) {
        return;
    }
    const QStringList selectedElements = m_driver.session().selectedElements();
    const morvane::Element* diagram = nullptr;
    // Climbs from the current element to the root and stops at the nearest level with a diagram:
    // the element itself, else the first one it owns. For a use case "Log on" in a package that
    // owns the diagram "Main", the first round finds nothing and the second, at the package, finds
    // "Main".
    for (const morvane::Element* owner = current; owner != nullptr && diagram == nullptr; owner = owner->owner()) {
        if (owner->metaclassId() == morvane::metaclass::kDiagram) {
            diagram = owner;
        }
        for (const std::unique_ptr<morvane::Element>& owned : owner->ownedElements()) {
            if (diagram == nullptr && owned->metaclassId() == morvane::metaclass::kDiagram) {
                diagram = owned.get();
            }
        }
    }
    if (diagram != nullptr) {
        for (const QString& id : diagram->viewSubjects()) {
            const morvane::Element* shown = model->find(id);
            // A view whose subject is not in the model is listed by its id.
            const QString name = shown == nullptr ? id : shown->name();
            // The current element is marked even if the session's selection doesn't hold it yet,
            // as contextMenu() is what passes it to the driver.
            const bool marked = selectedElements.contains(id) || id == current->uniqueId();
            m_diagram->addItem((marked ? QString::fromUtf8(kSelectedMark) : QString()) + name);
        }
    }
    for (const std::unique_ptr<morvane::Element>& owned : current->ownedElements()) {
        if (owned->metaclassId() == morvane::metaclass::kExternalDocument) {
            auto* item = new QListWidgetItem(owned->location(), m_documents);
            item->setData(kIdRole, owned->uniqueId());
        }
    }
}

// Menus are top-level windows of their own, so each is popped up, given its events, grabbed and
// painted onto the window's picture. popup() is used because, unlike exec(), it doesn't wait for
// the user.
QImage CalderWindow::pictureWithContextMenu(const QString& submenu) {
    const std::unique_ptr<QMenu> menu = contextMenu();
    QImage picture = ui::Screenshot::of(*this);
    if (!menu)
        return picture;
    const QRect place = m_tree->visualItemRect(m_tree->currentItem());
    const QPoint at = m_tree->viewport()->mapTo(this, place.center());
    menu->popup(mapToGlobal(at));
    QApplication::processEvents();
    picture = ui::Screenshot::of(*this);
    QPainter painter(&picture);
    // The picture can be larger than the window's own area, with the excess taken to lie above and
    // to the left. For a 640x420 window in a 640x450 picture the corners differ by (0, 30), so the
    // menu moves down 30 pixels.
    const QPoint menuAt = at + (picture.rect().bottomRight() - rect().bottomRight());
    painter.drawPixmap(menuAt, menu->grab());
    for (QAction* action : menu->actions()) {
        if (action->menu() && action->text() == submenu) {
            QMenu* opened = action->menu();
            opened->popup(menu->mapToGlobal(QPoint(menu->width(), menu->actionGeometry(action).top())));
            QApplication::processEvents();
            painter.drawPixmap(menuAt + QPoint(menu->width(), menu->actionGeometry(action).top()), opened->grab());
            opened->hide();
        }
    }
    menu->hide();
    return picture;
}

// Has effects beyond the menu: it sets the driver's selection, then asks for the items, in that
// order, so the selection is in place when the add-ins are called. The result is null without a
// current element. The caller owns the menu despite its parent, since a deleted QMenu leaves its
// parent's children.
std::unique_ptr<QMenu> CalderWindow::contextMenu() {
    const morvane::Model* model = m_driver.session().model();
    const morvane::Element* current = model == nullptr ? nullptr : model->find(currentId());
    if (current == nullptr) {
        return nullptr;
    }
    // Whatever is not a use case, the model's root and diagrams included, gets the package menu.
    const int16_t kind = current->metaclassId() == morvane::metaclass::kUseCase ? kUseCaseMenu : kPackageMenu;
    if (current->metaclassId() == morvane::metaclass::kUseCase) {
        m_driver.selectUseCases({current->uniqueId()});
    }
    m_driver.selectElements({current->uniqueId()});
    auto menu = std::make_unique<QMenu>(this);
    // The menus being filled, innermost last; items go to the back. "A", "Submenu S", "B",
    // "EndSubmenu", "C" gives A, S with B inside, then C. The first entry is never popped, so a
    // surplus "EndSubmenu" is ignored, and a submenu left open takes the remaining items.
    std::vector<QMenu*> open{menu.get()};
    for (const ContextMenuItem& item : m_driver.showContextMenu(kind)) {
        if (item.caption == QLatin1String(kSeparator)) {
            open.back()->addSeparator();
        } else if (item.caption.startsWith(QLatin1String(kSubmenu))) {
            open.push_back(open.back()->addMenu(item.caption.mid(static_cast<qsizetype>(std::strlen(kSubmenu)))));
        } else if (item.caption == QLatin1String(kEndSubmenu)) {
            if (open.size() > 1) {
                open.pop_back();
            }
        } else {
            QAction* action = open.back()->addAction(item.caption);
            action->setEnabled(item.state != 0);
            // The name is captured by value because the action fires long after this loop's item
            // is gone.
            connect(action, &QAction::triggered, this, [this, name = item.internalName] { m_driver.pick(name); });
        }
    }
    return menu;
}

// Keeps a com::Error from leaving a slot and unwinding through Qt's event loop, which Qt doesn't
// support. The rest of the action is dropped; exceptions of other types still pass through.
void CalderWindow::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::Error& error) {
        ui::Services::current().messageBoxes().show(error.description(), kMessageBoxCritical, QString::fromUtf8(kTitle),
                                                    ui::WindowHandles::handleOf(this));
    }
}

}  // namespace calder
