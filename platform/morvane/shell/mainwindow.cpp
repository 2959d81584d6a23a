/*
 * Shows the open models as a tree and turns menu choices into user actions on the first open
 * model. Changes come back as event batches from the session, and each batch rebuilds the whole
 * tree from the models. Tree items hold ids and no pointers, so every command looks its element up
 * again. Commands for the add-ins and the association marks go through the shell object, which is
 * also told of each diagram window. Errors raised by most menu actions end in a message box.
 */
#include "morvane/shell/mainwindow.h"

#include "morvane/metamodel.h"
#include "morvane/shell/diagramwindow.h"
#include "morvane/shell/menucommands.h"
#include "morvane/tessik/elementobjects.h"

#include "ui/screenshot.h"
#include "ui/services.h"
#include "ui/windowhandles.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTreeWidget>

namespace morvane::shell {

namespace {

constexpr int kWindowWidth = 520;
constexpr int kWindowHeight = 420;
constexpr int kNameColumn = 0;
constexpr int kKindColumn = 1;
// The element's unique id, kept on the name column; selectedElement, select and refresh all find
// elements by it.
constexpr int kIdRole = Qt::UserRole;
constexpr int kModelRole = Qt::UserRole + 1;
constexpr int kMessageBoxCritical = 16;
constexpr int kMessageBoxInformation = 64;

// Every event of every metaclass, so that the explorer follows all changes.
void subscribeToEverything(Session& session, int32_t registration) {
    // Seventeen metaclasses with ten kinds each make 170 subscriptions, all under the one
    // registration.
    constexpr int32_t kMetaclasses[] = {metaclass::kActor,     metaclass::kArtifact, metaclass::kAttribute,
                                        metaclass::kClass,     metaclass::kComponent, metaclass::kDataType,
                                        metaclass::kDiagram,   metaclass::kEnumeration, metaclass::kInterface,
                                        metaclass::kNode,      metaclass::kOperation, metaclass::kPackage,
                                        metaclass::kSignal,    metaclass::kSubsystem, metaclass::kUseCase,
                                        metaclass::kExternalDocument, metaclass::kModel};
    for (const int32_t id : kMetaclasses) {
        for (const EventKind kind : {EventKind::SlotChanged, EventKind::ElementAdded, EventKind::ElementDeleted,
                                     EventKind::ElementRestored, EventKind::ModelOpened, EventKind::ModelClosed,
                                     EventKind::Undo, EventKind::Redo, EventKind::Saved, EventKind::SavedAs}) {
            session.subscribe(registration, *eventTypeIdText(kind), nullIdText(), metaclassIdText(id), nullIdText());
        }
    }
}

}  // namespace

// m_actions is built from the session that m_shell holds, so m_shell has to be the earlier member.
MainWindow::MainWindow(tessik::Ptr<tessik::ShellObject> shell)
    : m_shell(std::move(shell)), m_actions(m_shell->session()->session()), m_explorer(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("morvaneMainWindow"));
    setWindowTitle(QString::fromUtf8(kTitle));
    m_explorer->setObjectName(QStringLiteral("modelExplorer"));
    m_explorer->setHeaderLabels({QStringLiteral("Element"), QStringLiteral("Kind")});
    m_explorer->header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    setCentralWidget(m_explorer);
    buildMenus();
    resize(kWindowWidth, kWindowHeight);
    // The shell gets the window's handle here, before main has it load the add-ins.
    m_shell->setMainWindow(ui::WindowHandles::handleOf(this));
    Session& session = m_shell->session()->session();
    m_registration = session.addListener(*this, QStringLiteral("Morvane"));
    subscribeToEverything(session, m_registration);
    // The clicked item is not used: a double click makes it the current one, and selectedElement
    // reads that.
    connect(m_explorer, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*) {
        if (Element* element = selectedElement(); element != nullptr && element->metaclassId() == metaclass::kDiagram) {
            guarded([&] { openDiagram(*element).show(); });
        }
    });
}

MainWindow::~MainWindow() {
    // First of all, so that no event can call refresh while the window is being taken down.
    m_shell->session()->session().removeListener(m_registration);
    // Deleting a diagram window runs the handler that openDiagram connected, which uses m_shell.
    // Left to the base class, these children would be deleted after m_shell is gone.
    for (const QPointer<DiagramWindow>& window : m_diagrams) {
        delete window.data();
    }
    m_shell->releaseAddIns();
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Model"), {},
                                                          QStringLiteral("Models (*.mdx *.mdl)"));
        if (!path.isEmpty()) {
            guarded([&] { openModel(path); });
        }
    });
    file->addAction(QStringLiteral("&Save"), this, [this] { guarded([this] { saveModel(); }); });
    file->addAction(QStringLiteral("Save &As..."), this, [this] {
        Model* model = currentModel();
        // Without a model the path stays empty, just as when the dialog is cancelled, so the model
        // is not dereferenced below.
        const QString path = model == nullptr ? QString()
                                              : QFileDialog::getSaveFileName(this, QStringLiteral("Save Model As"), {},
                                                                             QStringLiteral("Models (*.mdx)"));
        if (!path.isEmpty()) {
            guarded([&] {
                // Saving under a new name changes fileName, so the title has to be set again.
                m_actions.saveAs(*model, path);
                showTitleOf(*model);
            });
        }
    });
    file->addAction(QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_W), this,
                    [this] { guarded([this] { closeModel(); }); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(QStringLiteral("&Undo"), this, [this] { guarded([this] { m_actions.undo(); }); });
    edit->addAction(QStringLiteral("&Redo"), this, [this] { guarded([this] { m_actions.redo(); }); });
    edit->addSeparator();
    edit->addAction(QStringLiteral("Re&name..."), this, [this] {
        Element* element = selectedElement();
        // Stays false when nothing is selected or the dialog is cancelled, so it also guards the
        // dereferences of the element and the model.
        bool ok = false;
        const QString name = element == nullptr ? QString()
                                                : QInputDialog::getText(this, QStringLiteral("Rename"), QStringLiteral("Name:"),
                                                                        QLineEdit::Normal, element->name(), &ok);
        if (ok) {
            guarded([&] { m_actions.rename(*currentModel(), *element, name); });
        }
    });
    edit->addAction(QStringLiteral("&Documentation..."), this, [this] {
        Element* element = selectedElement();
        bool ok = false;
        const QString text = element == nullptr
                                 ? QString()
                                 : QInputDialog::getMultiLineText(this, QStringLiteral("Documentation"),
                                                                  QStringLiteral("Documentation:"), element->documentation(), &ok);
        if (ok) {
            guarded([&] { m_actions.editDocumentation(*currentModel(), *element, text); });
        }
    });
    edit->addAction(QStringLiteral("&Paste Use Case"), this, [this] {
        if (Element* owner = selectedElement(); owner != nullptr) {
            // An owner can be found only through the current model, so currentModel is not null
            // here. The same holds for Delete.
            guarded([&] { m_actions.paste(*currentModel(), *owner, metaclass::kUseCase, QStringLiteral("New use case")); });
        }
    });
    edit->addAction(QStringLiteral("De&lete"), this, [this] {
        if (Element* element = selectedElement(); element != nullptr) {
            guarded([&] { m_actions.remove(*currentModel(), *element); });
        }
    });

    m_addInMenu = menuBar()->addMenu(QStringLiteral("&Veltra"));
    m_addInMenu->setObjectName(QStringLiteral("addInMenu"));
    for (const MenuCommand& command : kMenuCommands) {
        // The number is copied into the handler, which runs long after the loop has ended.
        m_addInMenu->addAction(QString::fromLatin1(command.caption), this, [this, number = command.number] { runCommand(number); });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Veltra Help"), this, [this] { m_shell->launchHelp(); });
}

// The first open model is the current one, whichever model's item is selected in the tree.
Model* MainWindow::currentModel() const {
    const auto& models = m_shell->session()->session().openModels();
    return models.empty() ? nullptr : models.front().get();
}

Element* MainWindow::selectedElement() const {
    const QTreeWidgetItem* item = m_explorer->currentItem();
    Model* model = currentModel();
    // The id is looked up on each call, so an element that has since been removed gives nullptr
    // and not a stale pointer.
    return item == nullptr || model == nullptr ? nullptr : model->find(item->data(kNameColumn, kIdRole).toString());
}

void MainWindow::select(const Element& element) {
    // The pattern matches any text, which makes this a list of all items at every depth. If none
    // has the id, the selection stays as it was.
    const QList<QTreeWidgetItem*> items = m_explorer->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : items) {
        if (item->data(kNameColumn, kIdRole).toString() == element.uniqueId()) {
            m_explorer->setCurrentItem(item);
        }
    }
}

void MainWindow::openModel(const QString& path) {
    Model& model = m_actions.open(path);
    showTitleOf(model);
    refresh();
    // Said before the user's work: the edits of a model opened read-only cannot be saved to it.
    if (model.isHeldElsewhere()) {
        // Comes last, so that the title and the tree already show the model when the message
        // appears.
        ui::Services::current().messageBoxes().show(QString::fromUtf8(kReadOnlyText).arg(model.fileName()),
                                                    kMessageBoxInformation, QString::fromUtf8(kTitle),
                                                    ui::WindowHandles::handleOf(this));
    }
}

void MainWindow::saveModel() {
    if (Model* model = currentModel()) {
        m_actions.save(*model);
        showTitleOf(*model);
    }
}

void MainWindow::showTitleOf(const Model& model) {
    // All three values go in with one call of arg, so a %1 within a file name is not replaced in
    // turn. For a.mdx held elsewhere the title is kTitle followed by " - a.mdx (read-only)".
    setWindowTitle(QStringLiteral("%1 - %2%3").arg(QString::fromUtf8(kTitle), model.fileName(),
                                                   model.isHeldElsewhere() ? QString::fromUtf8(kReadOnlyMark) : QString()));
}

void MainWindow::closeModel() {
    if (Model* model = currentModel()) {
        for (const QPointer<DiagramWindow>& window : m_diagrams) {
            // Null for a window that the user has already closed, because its entry stays in
            // m_diagrams.
            if (window) {
                // Closing deletes the window later, from the event loop, so the handler for its
                // destruction would take the caption off the shell's list too late for what
                // follows here.
                m_shell->removeDocumentWindow(window->caption());
                window->close();
            }
        }
        m_actions.close(*model);
        setWindowTitle(QString::fromUtf8(kTitle));
        refresh();
    }
}

// Needs an open model. The window is returned hidden and the caller shows it.
DiagramWindow& MainWindow::openDiagram(Element& diagram) {
    auto* window = new DiagramWindow(*currentModel(), diagram, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_shell->addDocumentWindow(window->caption());
    // By the time destroyed is emitted the DiagramWindow part of the object is gone, so the
    // caption is captured as a copy.
    connect(window, &QObject::destroyed, this, [this, caption = window->caption()] { m_shell->removeDocumentWindow(caption); });
    m_diagrams.emplace_back(window);
    return *window;
}

void MainWindow::runCommand(int32_t command) {
    Model* model = currentModel();
    Element* element = selectedElement();
    // With nothing selected the command still runs, with an empty target.
    const tessik::Ptr<tessik::TessikElement> target =
        model != nullptr && element != nullptr ? tessik::wrapElement(m_shell->session(), *model, *element)
                                               : tessik::Ptr<tessik::TessikElement>();
    m_shell->executeCommand(target, command);
}

QString MainWindow::label(const Model& model, const Element& element) {
    const tessik::Ptr<tessik::TessikElement> wrapped = tessik::wrapElement(m_shell->session(), model, element);
    // The question put to the add-ins depends on the element: one for the model, one for whatever
    // isPackageLike accepts, and one for the rest.
    const char* query = element.metaclassId() == metaclass::kModel ? "IsModelAssociated"
                        : isPackageLike(element.metaclassId())    ? "IsPackageAssociated"
                                                                   : "IsAssociatedToReq";
    // With no add-in loaded the question is not asked, and a missing answer counts as not
    // associated.
    const bool associated = m_shell->addInCount() > 0 && m_shell->association(query, wrapped).value_or(false);
    // An external document shows where it points; it has no name of its own.
    const QString name = element.metaclassId() == metaclass::kExternalDocument ? element.location() : element.name();
    return (associated ? QString::fromUtf8(kAssociatedMark) : QString()) + name;
}

// Adds the elements below the given one, depth first; the model's root item comes from refresh.
void MainWindow::addItems(QTreeWidgetItem* parent, const Model& model, const Element& element) {
    for (const std::unique_ptr<Element>& owned : element.ownedElements()) {
        auto* item = new QTreeWidgetItem(parent, {label(model, *owned), metaclassName(owned->metaclassId()).value_or(QString())});
        item->setData(kNameColumn, kIdRole, owned->uniqueId());
        item->setData(kNameColumn, kModelRole, model.uniqueId());
        addItems(item, model, *owned);
    }
}

// The selected id has to be read before clear, which deletes the items. It is then looked up in
// the current model, so an element that is gone leaves nothing selected.
void MainWindow::refresh() {
    const QString selected = m_explorer->currentItem() != nullptr ? m_explorer->currentItem()->data(kNameColumn, kIdRole).toString()
                                                                  : QString();
    m_explorer->clear();
    for (const std::unique_ptr<Model>& model : m_shell->session()->session().openModels()) {
        auto* root = new QTreeWidgetItem(m_explorer, {label(*model, model->root()), metaclassName(metaclass::kModel).value_or(QString())});
        root->setData(kNameColumn, kIdRole, model->root().uniqueId());
        root->setData(kNameColumn, kModelRole, model->uniqueId());
        addItems(root, *model, model->root());
    }
    // The tree is built anew each time, so branches the user had collapsed open again.
    m_explorer->expandAll();
    if (Model* model = currentModel(); model != nullptr && !selected.isEmpty()) {
        if (const Element* element = model->find(selected)) {
            select(*element);
        }
    }
}

// The batch is not read: whatever changed, the tree is rebuilt.
void MainWindow::onEvent(const EventBatch&, const Event&) { refresh(); }

void MainWindow::showError(const com::Error& error) {
    ui::Services::current().messageBoxes().show(error.description(), kMessageBoxCritical, QString::fromUtf8(kTitle),
                                                ui::WindowHandles::handleOf(this));
}

// Lets no com::Error out into Qt's event loop, which is not made for exceptions passing through
// it. Other exceptions are not caught.
void MainWindow::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const com::Error& error) {
        showError(error);
    }
}

QImage MainWindow::pictureWithAddInMenu() {
    QAction* title = m_addInMenu->menuAction();
    const QRect titleRect = menuBar()->actionGeometry(title);
    // Unlike exec, popup returns at once, so the picture can be taken while the menu is open; the
    // pending events are processed first so that it gets painted.
    m_addInMenu->popup(menuBar()->mapToGlobal(titleRect.bottomLeft()));
    QApplication::processEvents();
    QImage picture = ui::Screenshot::of(*this);
    {
        // The block ends the painter before the picture is returned.
        QPainter painter(&picture);
        // The picture may be larger than the widget, and the surplus is taken to lie above and to
        // the left. A picture of 520 by 450 for a window of 520 by 420 gives an offset of 0 and
        // 30.
        const QPoint offset = picture.rect().bottomRight() - rect().bottomRight();
        painter.drawPixmap(menuBar()->mapTo(this, titleRect.bottomLeft()) + offset, m_addInMenu->grab());
    }
    m_addInMenu->hide();
    return picture;
}

}  // namespace morvane::shell
