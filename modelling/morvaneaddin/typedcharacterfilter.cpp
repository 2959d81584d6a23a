/*
 * Drops key presses that carry text before the box's editor sees them, save for three passed
 * codes.
 */
#include "typedcharacterfilter.h"

#include "ui/textbox.h"

#include <QKeyEvent>

namespace morvaneaddin {

namespace {

constexpr char16_t kPassedCodes[] = {3, 16, 17};

}  // namespace

void TypedCharacterFilter::install(ui::TextBox& box) {
    // Qt deletes the filter with the editor that is its parent.
    QWidget* editor = box.editor();
    editor->installEventFilter(new TypedCharacterFilter(editor));
}

bool TypedCharacterFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.isEmpty())
        return false;
    // Only the first character of the key's text is compared.
    for (const char16_t passed : kPassedCodes) {
        if (typed.front().unicode() == passed)
            return false;
    }
    return true;
}

}  // namespace morvaneaddin
