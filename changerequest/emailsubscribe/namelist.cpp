/*
 * Turns the attribute text into a list of names, changes or checks that list and turns it back
 * into text. splitList and joinList are the two ends; the functions that work on lists leave the
 * caller's list as it was. Splitting drops empty pieces and the blanks around names, so
 * isListTextValid has to look at the raw text.
 */
#include "namelist.h"

#include <algorithm>

namespace vlreqemailsubscribe {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

std::optional<QStringList> splitToCollection(const QString& text, const QString& delimiter) {
    if (text.isEmpty() || delimiter.isEmpty())
        return std::nullopt;
    QStringList names;
    QString piece;
    const QString trimmed = text.trimmed();
    // Runs one step past the last character so that the final name is stored too: "Ann, ,Bob"
    // gives Ann and Bob.
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i == trimmed.size() || delimiter.contains(trimmed.at(i))) {
            if (const QString name = piece.trimmed(); !name.isEmpty())
                names.append(name);
            piece.clear();
        } else {
            piece += trimmed.at(i);
        }
    }
    return names;
}

QStringList splitList(const QString& text) { return splitToCollection(text, QStringLiteral(",")).value_or(QStringList()); }

QString joinList(const QStringList& names) { return names.join(QStringLiteral(", ")); }

bool isListTextValid(const QString& text) {
    if (text.isEmpty())
        return true;
    if (text.contains(u'\t') || text.contains(u'\r'))
        return false;
    // Only the end is looked at here: "Ann, Bob" passes, "Ann," does not.
    return !text.endsWith(u' ') && !text.endsWith(u',');
}

bool containsName(const QStringList& names, const QString& name) { return names.contains(name, Qt::CaseInsensitive); }

QStringList withName(QStringList names, const QString& name) {
    if (!containsName(names, name))
        names.append(name);
    return names;
}

QStringList withoutName(const QStringList& names, const QString& name) {
    QStringList kept;
    std::copy_if(names.begin(), names.end(), std::back_inserter(kept),
                 [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
    return kept;
}

QStringList repeatedNames(const QStringList& names) {
    QStringList repeated;
    for (qsizetype i = 0; i < names.size(); ++i) {
        for (qsizetype j = 0; j < names.size(); ++j) {
            if (i != j && names[i].compare(names[j], Qt::CaseInsensitive) == 0) {
                // This test minds case, unlike the comparison above, so Ann, ann, Ann gives Ann
                // and ann, each once.
                if (!repeated.contains(names[i]))
                    repeated.append(names[i]);
                break;
            }
        }
    }
    return repeated;
}

QString messageList(const QStringList& names) {
    QString text = kLineBreak + kLineBreak;
    for (const QString& name : names)
        text += u'-' + name + kLineBreak;
    return text;
}

}  // namespace vlreqemailsubscribe
