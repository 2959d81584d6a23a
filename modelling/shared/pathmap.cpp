#include "modelling/shared/pathmap.h"

namespace modelling {

namespace {

constexpr QChar kListSeparator = u';';
constexpr QChar kBackslash = u'\\';
// A remainder after the last separator shorter than this is no folder.
constexpr qsizetype kShortestLastFragment = 2;

void append(QStringList& fragments, QString fragment) {
    if (fragment.endsWith(kBackslash))
        fragment.chop(1);
    if (!fragment.isEmpty())
        fragments.append(fragment);
}

}  // namespace

QStringList PathMap::SplitPath(const QString& list) {
    QStringList fragments;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i) == kListSeparator) {
            append(fragments, list.mid(start, i - start));
            start = i + 1;
        }
    }
    if (list.size() - start >= kShortestLastFragment)
        append(fragments, list.mid(start));
    return fragments;
}

}  // namespace modelling
