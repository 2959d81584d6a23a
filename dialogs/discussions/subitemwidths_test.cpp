/*
 * Fills one column of a tree view with texts and compares the remembered widths with the view's
 * own size hints, before and after the font size is doubled.
 */
#include "subitemwidths.h"

#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vldiscussiongui {
namespace {

// The remembered widths are the view's own measure of each text, also after the font changes.
TEST(SubItemWidths, AreTheViewsMeasureOfEachTextForTheCurrentFont) {
    // "ann" appears twice, so its second row is answered from the hash, and the empty text shows
    // that a cell without text is measured like the others.
    const QStringList texts{QStringLiteral("ann"), QStringLiteral("Wolfgang Amadeus W."), QStringLiteral("01.02.2024 08:00"),
                            QStringLiteral("ann"), QString()};
    QStandardItemModel model(int(texts.size()), 2);
    for (int row = 0; row < texts.size(); ++row)
        model.setItem(row, 1, new QStandardItem(texts[row]));
    QTreeView view;
    view.setModel(&model);
    SubItemWidths widths(view);
    const auto expectMeasured = [&] {
        for (int row = 0; row < texts.size(); ++row) {
            const QModelIndex index = model.index(row, 1);
            EXPECT_EQ(widths.needed(index), view.sizeHintForIndex(index).width()) << texts[row].toStdString();
        }
    };
    expectMeasured();
    const int before = widths.needed(model.index(1, 1));
    QFont larger = view.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    view.setFont(larger);
    // Row 1 was remembered in the old font; a stale entry would return exactly the old width and
    // fail here.
    EXPECT_GT(widths.needed(model.index(1, 1)), before);
    expectMeasured();
}

}  // namespace
}  // namespace vldiscussiongui
