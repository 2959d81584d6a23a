/*
 * Answers from a hash keyed by column and text, and asks the view to measure on a miss; a changed
 * font or style, or a full hash, empties it first.
 */
#include "subitemwidths.h"

#include <QAbstractItemView>

namespace vldiscussiongui {

int SubItemWidths::needed(const QModelIndex& index) {
    // m_style starts as null, so the first call takes over the view's font and style here.
    if (m_view.font() != m_font || m_view.style() != m_style || m_widths.size() >= kKept) {
        m_widths.clear();
        m_font = m_view.font();
        m_style = m_view.style();
    }
    const std::pair<int, QString> key(index.column(), index.data().toString());
    if (const auto known = m_widths.constFind(key); known != m_widths.constEnd())
        return *known;
    const int width = m_view.sizeHintForIndex(index).width();
    m_widths.insert(key, width);
    return width;
}

}  // namespace vldiscussiongui
