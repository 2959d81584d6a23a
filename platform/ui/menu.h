#pragma once

#include <QMenu>

namespace ui {

// A menu of a form (shown as a pop-up menu through the pop-up menu service).
// Its entries are actions whose object names are the entries' control names;
// each is a control of type "Menu" like the menu itself.
class Menu : public QMenu {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Menu")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Menu(QWidget* parent = nullptr);

    QString caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }

    QAction* addItem(const QString& name, const QString& caption);
    QAction* addSeparatorItem(const QString& name = QString());
    QAction* item(const QString& name) const;
    // The entries in order, separators included.
    QList<QAction*> items() const { return actions(); }
};

}  // namespace ui
