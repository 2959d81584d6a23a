/*
 * Searches within the range, passing on the session's present hidden-text setting, and keeps the
 * outcome of the latest search for Found.
 */
#include "office/wordfind.h"

namespace office {

bool WordFind::execute(const QString& findText) {
    m_found = m_range->textRange().find(findText, session()->showHiddenText);
    return m_found;
}

const com::DispatchTable& WordFind::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFind>(QStringLiteral("Find"))
        .method("Execute", &WordFind::execute)
        .get("Found", &WordFind::found);
    return table;
}

}  // namespace office
