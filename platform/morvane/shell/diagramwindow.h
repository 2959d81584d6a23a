#pragma once

// A window per opened diagram: its name as caption and the elements it shows.

#include <QWidget>

class QListWidget;

namespace morvane {
class Element;
class Model;
}  // namespace morvane

namespace morvane::shell {

class DiagramWindow final : public QWidget {
public:
    DiagramWindow(const Model& model, const Element& diagram, QWidget* parent = nullptr);

    // The caption the shell's window list gives: "[<qualified name>]".
    const QString& caption() const { return m_caption; }
    QListWidget* views() const { return m_views; }

private:
    QString m_caption;
    QListWidget* m_views = nullptr;
};

}  // namespace morvane::shell
