#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>
#include <new>
#include <optional>
#include <utility>

namespace vb {

// The run time's Err object: the current error of this thread.
class ErrObject {
public:
    int32_t number() const noexcept { return m_state.number; }
    const QString& source() const noexcept { return m_state.source; }
    const QString& description() const noexcept { return m_state.description; }
    const QString& helpFile() const noexcept { return m_state.helpFile; }
    int32_t helpContext() const noexcept { return m_state.helpContext; }
    // The error code of the last failed system call, as the win layer records it.
    int32_t lastDllError() const noexcept { return m_state.lastDllError; }

    void setNumber(int32_t number) noexcept { m_state.number = number; }
    void setSource(QString source) { m_state.source = std::move(source); }
    void setDescription(QString description) { m_state.description = std::move(description); }
    void setHelpFile(QString helpFile) { m_state.helpFile = std::move(helpFile); }
    void setHelpContext(int32_t helpContext) noexcept { m_state.helpContext = helpContext; }
    void setLastDllError(int32_t code) noexcept { m_state.lastDllError = code; }

    // Err.Raise. An omitted argument keeps the value the Err object holds
    // when it holds the same number (re-raising "Err.Raise Err.Number");
    // otherwise the source is the application's name, the description the
    // number's standard text, help file and context empty. Number 0 raises 5
    // instead. Stores the error here and throws it as com::Error.
    [[noreturn]] void raise(int32_t number, std::optional<QString> source = std::nullopt,
                            std::optional<QString> description = std::nullopt,
                            std::optional<QString> helpFile = std::nullopt,
                            std::optional<int32_t> helpContext = std::nullopt);
    // Throws the error held now (Err.Raise Err.Number, Err.Source, ...).
    [[noreturn]] void raiseCurrent() const;

    // Empties every property.
    void clear() noexcept;
    // Records a caught error (what an error handler sees).
    void setFrom(const com::Error& error);
    // The error held now.
    com::Error toError() const;

    // The whole state, for ErrorGuard.
    struct State {
        int32_t number = 0;
        QString source;
        QString description;
        QString helpFile;
        int32_t helpContext = 0;
        int32_t lastDllError = 0;
    };
    const State& state() const noexcept { return m_state; }
    void restore(State state) noexcept { m_state = std::move(state); }

private:
    State m_state;
};

// This thread's Err object.
ErrObject& err();

// "On Error Resume Next" for one statement: runs it and, when it raises a
// com::Error (or runs out of memory: 7), records the error in err() instead
// of passing it on. Returns whether the statement completed. Success leaves
// err() as it was, as in the run time.
template <class Statement>
bool resumeNext(Statement&& statement) {
    try {
        std::forward<Statement>(statement)();
        return true;
    } catch (const com::Error& error) {
        err().setFrom(error);
    } catch (const std::bad_alloc&) {
        err().setFrom(com::Error(com::kErrOutOfMemory));
    }
    return false;
}

// Keeps the current error across clean-up code: saves err() when made and
// puts it back when destroyed, whatever the clean-up recorded or cleared.
class ErrorGuard {
public:
    ErrorGuard() : m_saved(err().state()) {}
    ~ErrorGuard() { err().restore(std::move(m_saved)); }
    ErrorGuard(const ErrorGuard&) = delete;
    ErrorGuard& operator=(const ErrorGuard&) = delete;

private:
    ErrObject::State m_saved;
};

}  // namespace vb
