/*
 * Decides whether one candidate text contains a search text, either by plain search or through a
 * Like pattern. Upper-casing comes first so that both ways see the same texts, and the wildcard
 * branch returns before whole words are considered.
 */
#include "requirements/picker/wordsearch.h"

#include "vb/like.h"

namespace vlrequirementgui::picker {

namespace {

bool isWholeWord(const QString& candidate, qsizetype at, qsizetype length) {
    const qsizetype after = at + length;
    const bool startsWord = at == 0 || candidate.at(at - 1) == u' ';
    const bool endsWord = after >= candidate.size() || candidate.at(after) == u' ';
    return startsWord && endsWord;
}

// The Like pattern "*<search>*" in which only the user's "*" is special.
QString wildcardPattern(const QString& searchText) {
    QString pattern = QStringLiteral("*");
    for (const QChar c : searchText) {
        // These characters are special to Like, and in brackets they stand for themselves: the
        // search text "t?" becomes "*t[?]*".
        if (c == u'?' || c == u'#' || c == u'[')
            pattern += u'[' + QString(c) + u']';
        else
            pattern += c;
    }
    return pattern + u'*';
}

}  // namespace

bool wordSearch(QString candidate, QString searchText, const SearchOptions& options) {
    if (!options.matchCase) {
        candidate = candidate.toUpper();
        searchText = searchText.toUpper();
    }
    if (options.wildcard)
        return vb::like(candidate, wildcardPattern(searchText));
    qsizetype at = candidate.indexOf(searchText);
    if (at < 0)
        return false;
    if (!options.wholeWords)
        return true;
    // Goes on from one position after each failed occurrence: in "logins and login" the one at 0
    // is followed by "s", the one at 11 passes. An empty search text is found at every position,
    // so the bound on the candidate's size ends the loop.
    while (at >= 0 && at < candidate.size()) {
        if (isWholeWord(candidate, at, searchText.size()))
            return true;
        at = candidate.indexOf(searchText, at + 1);
    }
    return false;
}

}  // namespace vlrequirementgui::picker
