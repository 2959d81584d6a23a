/*
 * Holds one error state per thread and converts it to and from com::Error. Raising builds a
 * complete new state, stores it and then throws it, so a handler finds the same details in err()
 * as in the exception.
 */
#include "vb/errobject.h"

#include <QCoreApplication>

namespace vb {

ErrObject& err() {
    thread_local ErrObject object;
    return object;
}

void ErrObject::raise(int32_t number, std::optional<QString> source, std::optional<QString> description,
                      std::optional<QString> helpFile, std::optional<int32_t> helpContext) {
    if (number == 0) {
        setFrom(com::Error(com::kErrInvalidProcedureCall));
        raiseCurrent();
    }
    State next;
    // Only a matching number inherits the old texts; otherwise the defaults below fill the gaps.
    if (m_state.number == number)
        next = m_state;
    next.number = number;
    // Carried over for a different number too, since raising is not a system call.
    next.lastDllError = m_state.lastDllError;
    if (source)
        next.source = std::move(*source);
    // An empty text passed explicitly gets the default as well.
    if (next.source.isEmpty())
        next.source = QCoreApplication::applicationName();
    if (description)
        next.description = std::move(*description);
    if (next.description.isEmpty())
        next.description = com::standardErrorText(number);
    if (helpFile)
        next.helpFile = std::move(*helpFile);
    if (helpContext)
        next.helpContext = *helpContext;
    m_state = std::move(next);
    raiseCurrent();
}

void ErrObject::raiseCurrent() const { throw toError(); }

void ErrObject::clear() noexcept { m_state = State{}; }

// Leaves lastDllError alone.
void ErrObject::setFrom(const com::Error& error) {
    m_state.number = error.number();
    m_state.source = error.source();
    m_state.description = error.description();
    m_state.helpFile = error.helpFile();
    m_state.helpContext = error.helpContext();
}

com::Error ErrObject::toError() const {
    return com::Error(m_state.number, m_state.source, m_state.description, m_state.helpFile, m_state.helpContext);
}

}  // namespace vb
