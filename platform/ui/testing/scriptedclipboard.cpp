/*
 * Keeps the latest text and appends it to a history that clear() leaves alone.
 */
#include "ui/testing/scriptedclipboard.h"

namespace ui::testing {

void ScriptedClipboard::setText(const QString& text) {
    m_text = text;
    m_history << text;
}

}  // namespace ui::testing
