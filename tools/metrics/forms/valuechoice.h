#pragma once

#include "countcondition.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace metrics {

// The value pane a filter dialog shows for the chosen attribute's data type.
enum class ValuePane { List, Text, Number, Date };

// What one value pane holds: the operator's text and the pane's entries as typed or picked.
struct PaneChoice {
    QString op;
    QStringList selected;         // list pane: the selected entries' texts in list order
    QList<int32_t> selectedKeys;  // list pane: their item data
    QString text;                 // text pane
    QString first;                // number pane, as typed
    QString second;
    std::optional<QString> date1;  // date pane: the pickers' texts; none without a value
    std::optional<QString> date2;
};

// The boxes a refusal of the value dialogs points at (`Refusal::box`).
inline constexpr int kFirstBox = 1;
inline constexpr int kSecondBox = 2;
inline constexpr int kAfterFirstBox = 3;
inline constexpr int kAfterSecondBox = 4;
inline constexpr int kCountFirstBox = 5;
inline constexpr int kCountSecondBox = 6;

inline const QString kNoEntry = QStringLiteral("<no entry>");

bool isNumericText(const QString& text);
// Whether the first number is smaller than the second.
bool numericallyLower(const QString& first, const QString& second);
// The two texts, the numerically smaller first, joined by " and ".
QString ascendingRange(const QString& first, const QString& second);
// The texts joined by one tab.
QString tabList(const QStringList& texts);

}  // namespace metrics
