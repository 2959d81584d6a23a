#pragma once

#include <QString>

namespace vlrequirementgui::picker {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWords = false;
    // "*" in the search text stands for any run of characters.
    bool wildcard = false;
};

// Whether a candidate text holds the search text. Without match case both are
// compared upper-cased. Whole words: an occurrence counts when the start of
// the candidate or a space is before it and a space or the end after it (only
// the space separates words). With the wildcard the whole-words setting has
// no effect: the candidate matches when it contains the search text with each
// "*" standing for any run of characters; every other character matches only
// itself.
bool wordSearch(QString candidate, QString searchText, const SearchOptions& options);

}  // namespace vlrequirementgui::picker
