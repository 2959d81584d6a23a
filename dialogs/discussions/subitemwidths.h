#pragma once

#include <QFont>
#include <QHash>
#include <QString>

#include <utility>

class QAbstractItemView;
class QModelIndex;
class QStyle;

namespace vldiscussiongui {

// The widths a list's sub-item texts need (QAbstractItemView::sizeHintForIndex), each text
// measured once per column while the list's font and style stay: a sub-item shows nothing but
// its text, so its size depends on nothing else.
class SubItemWidths {
public:
    explicit SubItemWidths(QAbstractItemView& view) : m_view(view) {}

    int needed(const QModelIndex& index);

private:
    static constexpr qsizetype kKept = 20000;  // texts remembered at most; then measured anew

    QAbstractItemView& m_view;
    QFont m_font;
    const QStyle* m_style = nullptr;
    QHash<std::pair<int, QString>, int> m_widths;
};

}  // namespace vldiscussiongui
