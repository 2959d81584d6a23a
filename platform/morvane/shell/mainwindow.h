#pragma once

// The environment's main window: the model explorer (elements of the open models, with the
// add-ins' association mark), the add-in menu of the menu commands for the selection, the
// edits, file commands and help, and a window per opened diagram.

#include "morvane/listener.h"
#include "morvane/tessik/shellobjects.h"
#include "morvane/useractions.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class QMenu;

namespace morvane::shell {

class DiagramWindow;

class MainWindow final : public QMainWindow, private Listener {
public:
    // The window's title, followed by " - <file>" while a model is open, and kReadOnlyMark while
    // that model is open read-only (another program holds it for writing).
    static constexpr char kTitle[] = "Sefton Morvane";
    static constexpr char kReadOnlyMark[] = " (read-only)";
    // Shown as a model opened read-only opens.
    static constexpr char kReadOnlyText[] =
        "The model \"%1\" is open read-only: another program has it open for writing, so changes cannot be saved "
        "to it.";
    // The association mark put before an element's name.
    static constexpr char kAssociatedMark[] = "\u25C6 ";

    explicit MainWindow(tessik::Ptr<tessik::ShellObject> shell);
    ~MainWindow() override;

    tessik::ShellObject& shell() { return *m_shell; }
    UserActions& actions() { return m_actions; }
    Model* currentModel() const;
    // The element selected in the explorer, or nullptr.
    Element* selectedElement() const;
    void select(const Element& element);
    QTreeWidget* explorer() const { return m_explorer; }
    QMenu* addInMenu() const { return m_addInMenu; }
    // The window's picture with the add-in menu open below its title, drawn in: a popup is a
    // window of its own, which the window's picture does not hold. The menu is closed again.
    QImage pictureWithAddInMenu();

    void openModel(const QString& path);
    void saveModel();
    void closeModel();
    // Opens a window showing the diagram's views.
    DiagramWindow& openDiagram(Element& diagram);
    const std::vector<QPointer<DiagramWindow>>& diagramWindows() const { return m_diagrams; }
    void runCommand(int32_t command);
    void refresh();

private:
    void onEvent(const EventBatch& events, const Event& first) override;
    void buildMenus();
    void addItems(QTreeWidgetItem* parent, const Model& model, const Element& element);
    QString label(const Model& model, const Element& element);
    void showError(const com::Error& error);
    void showTitleOf(const Model& model);
    void guarded(const std::function<void()>& action);

    tessik::Ptr<tessik::ShellObject> m_shell;
    UserActions m_actions;
    QTreeWidget* m_explorer = nullptr;
    QMenu* m_addInMenu = nullptr;
    std::vector<QPointer<DiagramWindow>> m_diagrams;
    int32_t m_registration = 0;
};

}  // namespace morvane::shell
