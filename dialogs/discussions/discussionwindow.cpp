/*
 * Keeps one process-wide list of live windows, filled by the constructor and pruned by the
 * destructor, and holds the text and font steps a derived window runs while loading.
 */
#include "discussionwindow.h"

#include "componentresources.h"

#include <QPointer>
#include <QWidget>

#include <vector>

namespace vldiscussiongui {

namespace {

std::vector<QPointer<DiscussionWindow>>& registry() {
    static std::vector<QPointer<DiscussionWindow>> windows;
    return windows;
}

}  // namespace

DiscussionWindow::DiscussionWindow(const QString& name, QWidget* parent) : ui::Form(name, parent) {
    registry().emplace_back(this);
}

DiscussionWindow::~DiscussionWindow() {
    auto& windows = registry();
    // Qt clears the QPointer to this window only later, in the base destructors, so the entry has
    // to be matched by address here.
    std::erase_if(windows, [this](const QPointer<DiscussionWindow>& w) { return !w || w.data() == this; });
}

QList<DiscussionWindow*> DiscussionWindow::windows() {
    QList<DiscussionWindow*> result;
    for (const QPointer<DiscussionWindow>& w : registry())
        if (w)
            result << w.data();
    return result;
}

void DiscussionWindow::localizeAndApplyFont() {
    ComponentResources::localizeForm(*this);
    ComponentResources::applyFormFont(*this);
}

void DiscussionWindow::setNinePointFonts() {
    for (QObject* control : controls()) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (!widget)
            continue;
        // Starting from the control's own font keeps its family and weight; only the size changes.
        QFont font = widget->font();
        font.setPointSizeF(9);
        widget->setFont(font);
    }
}

}  // namespace vldiscussiongui
