/*
 * Settles whether a requirement takes its attribute value as its name. The caller is asked only
 * when a set name would really change, and an answer given for all is kept in the object for later
 * calls.
 */
#include "namedecision.h"

namespace reqnameconv {

NameDecision::Outcome NameDecision::decide(const QString& currentName, const QString& value) {
    Outcome outcome;
    if (value.isEmpty())
        return outcome;
    outcome.name = value.left(kMaximumNameLength);
    outcome.truncated = value.size() > kMaximumNameLength;
    // From here on the cut name counts, not the full value, so a value that differs only beyond
    // character 128 is treated as equal.
    if (currentName.isEmpty()) {
        outcome.update = true;
    } else if (currentName == outcome.name) {
        outcome.update = false;
    } else if (m_answeredForAll) {
        outcome.update = m_forAll == NameAnswer::YesToAll;
    } else {
        const NameAnswer answer = m_ask(currentName, value);
        if (answer == NameAnswer::YesToAll || answer == NameAnswer::NoToAll) {
            m_answeredForAll = true;
            m_forAll = answer;
        }
        outcome.update = answer == NameAnswer::Yes || answer == NameAnswer::YesToAll;
    }
    // A cut name that is not stored must not be counted: 129 characters answered with No end with
    // truncated false.
    if (!outcome.update)
        outcome.truncated = false;
    return outcome;
}

}  // namespace reqnameconv
