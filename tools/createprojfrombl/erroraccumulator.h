#pragma once

#include "com/error.h"

#include <QString>

#include <optional>

namespace createprojfrombl {

class ImportContext;

// The program's error accumulator (class "error"): one error (number, source, description, help
// file, help context) built from program texts, extended line by line, copied from a pending
// error and raised again. The pending error is the com::Error a caller caught; raising throws a
// com::Error. Every number Assemble or Store keeps carries the object-error base's bits.
class error {
public:
    static constexpr int32_t kObjectErrorBase = int32_t(0x80040000);

    // The stored number minus the base; 0 for none or a number without the base's bits. Raises 6
    // when the difference leaves the 32-bit range.
    int32_t BaseNumber() const;
    bool IsErrorLoaded() const { return m_number != 0; }
    // Adds a line (the text of the number in `info` when `texts` is given) to a stored error.
    error& Append(const QString& info, const ImportContext* texts = nullptr);
    // Type 1: the message is text `number`, a numeric `info` its text; type 2: the message is
    // text 0, a numeric `info` the character `number`; else both text 0. Without lookup the
    // description is `info`.
    error& Assemble(const QString& source, int32_t type, int32_t number, const QString& info, const QString& helpFile,
                    const QString& helpContext, bool resourceLookup, const ImportContext* texts = nullptr);
    void Clear() { *this = error(); }
    // Raise, the raise caught: always returns.
    error& Generate();
    // Throws the stored error, its source `procedure` when given; returns when none is stored.
    void Raise(const QString& procedure);
    // Stores the pending error (when there is one), then raises.
    void RaiseDirect(const std::optional<com::Error>& pending);
    // Copies the pending error (none: the bare base, which counts as loaded).
    error& Store(const std::optional<com::Error>& pending);

    int32_t number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }
    const QString& helpFile() const { return m_helpFile; }
    const QString& helpContext() const { return m_helpContext; }

private:
    int32_t m_number = 0;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    QString m_helpContext;
};

}  // namespace createprojfrombl
