#pragma once

// The modeller's window "Sefton Calder - <file>": the model tree, the add-ins' context menus
// with their states, the active class diagram with the selected element marked, a use case's
// external documents (open, delete), and the File and Add-Ins menus. Every user step goes
// through the driver, so the window and the scripted user call the same slots.

#include "calder/calderdriver.h"

#include <QImage>
#include <QMainWindow>
#include <QMenu>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace calder {

class CalderWindow final : public QMainWindow {
public:
    static constexpr char kTitle[] = "Sefton Calder";
    // The mark before the diagram's selected element.
    static constexpr char kSelectedMark[] = "\u25B6 ";

    explicit CalderWindow(CalderDriver& driver);

    CalderDriver& driver() { return m_driver; }
    QTreeWidget* tree() const { return m_tree; }
    QListWidget* diagram() const { return m_diagram; }
    QListWidget* documents() const { return m_documents; }

    void openModel(const QString& path);
    void refresh();
    // The context menu of the tree's current element: kind 2 for a package, 3 for a use case;
    // the add-ins' items with their states (disabled items greyed), a pick calls the add-ins.
    std::unique_ptr<QMenu> contextMenu();
    // The window as it shows with the current element's context menu open at the element, and
    // the submenu of that title open beside it when one is named.
    QImage pictureWithContextMenu(const QString& submenu = QString());
    QString currentId() const;

private:
    void buildMenus();
    void addItems(QTreeWidgetItem* parent, const morvane::Element& element);
    void showDetails();
    void guarded(const std::function<void()>& action);

    CalderDriver& m_driver;
    QTreeWidget* m_tree = nullptr;
    QListWidget* m_diagram = nullptr;
    QListWidget* m_documents = nullptr;
};

}  // namespace calder
