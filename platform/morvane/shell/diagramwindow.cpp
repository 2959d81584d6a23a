/*
 * Fills a separate window with a list of what a diagram shows, once, when it is built; later
 * changes to the model do not reach it.
 */
#include "morvane/shell/diagramwindow.h"

#include "morvane/element.h"
#include "morvane/model.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace morvane::shell {

namespace {
constexpr int kDiagramWidth = 360;
constexpr int kDiagramHeight = 240;
}  // namespace

// Qt::Window keeps it a top-level window even though it has a parent.
DiagramWindow::DiagramWindow(const Model& model, const Element& diagram, QWidget* parent)
    : QWidget(parent, Qt::Window), m_caption(QLatin1Char('[') + model.qualifiedName(diagram) + QLatin1Char(']')),
      m_views(new QListWidget(this)) {
    setObjectName(QStringLiteral("diagramWindow"));
    setWindowTitle(m_caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_views);
    for (const QString& id : diagram.viewSubjects()) {
        const Element* subject = model.find(id);
        // A subject that the model does not hold is listed by its id, so the row count still
        // matches the diagram.
        m_views->addItem(subject != nullptr ? subject->name() : id);
    }
    resize(kDiagramWidth, kDiagramHeight);
}

}  // namespace morvane::shell
