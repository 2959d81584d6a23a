/*
 * Keeps one error in a form that can be extended and thrown as a com::Error. Assemble and Store
 * clear the old error first and force the base bits into the number, so anything they store counts
 * as loaded, since loaded means non-zero. Append works only on a loaded error. Throwing goes
 * through Raise: Generate catches the result, RaiseDirect may store a pending error before it.
 */
#include "erroraccumulator.h"

#include "importcontext.h"

#include <limits>

namespace createprojfrombl {
namespace {

constexpr int32_t kOverflow = 6;
// Read as signed, the base 0x80040000 is -0x7FFC0000, so adding this value subtracts the base.
constexpr int64_t kBaseComplement = 0x7FFC0000;
constexpr uint32_t kBaseBits = 0x80040000u;

// Blanks around the number are ignored: " 1010 " gives 1010. Empty text, "abc" or a value beyond
// 32 bits gives nothing.
std::optional<int32_t> numberIn(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

QString textOf(const ImportContext* texts, int32_t id) { return texts ? texts->resourceText(id) : QString(); }

}  // namespace

int32_t error::BaseNumber() const {
    if (m_number == 0 || (uint32_t(m_number) & kBaseBits) == 0)
        return 0;
    // For 10001 the stored number is -2147211503, and adding 2147221504 gives 10001 again. The
    // 64-bit sum stays exact, so the range can be tested before narrowing.
    const int64_t difference = int64_t(m_number) + kBaseComplement;
    if (difference > std::numeric_limits<int32_t>::max() || difference < std::numeric_limits<int32_t>::min())
        throw com::Error(kOverflow, QStringLiteral("error.BaseNumber"), QStringLiteral("Overflow"));
    return int32_t(difference);
}

// With texts given, an info that is not a number adds no line, and a failed lookup leaves the
// description as it was.
error& error::Append(const QString& info, const ImportContext* texts) {
    if (!IsErrorLoaded())
        return *this;
    QString line = info;
    if (texts) {
        const std::optional<int32_t> id = numberIn(info);
        try {
            line = id ? texts->resourceText(*id) : QString();
        } catch (const com::Error&) {
            return *this;  // Append never fails
        }
    }
    if (!line.isEmpty())
        m_description += QStringLiteral("\r\n") + line;
    return *this;
}

error& error::Assemble(const QString& source, int32_t type, int32_t number, const QString& info, const QString& helpFile,
                       const QString& helpContext, bool resourceLookup, const ImportContext* texts) {
    // The arguments are references, so they must not refer to this object's own fields, which are
    // emptied here.
    Clear();
    QString information = info;
    QString message;
    if (resourceLookup) {
        const std::optional<int32_t> id = numberIn(info);
        if (type == 1) {
            message = textOf(texts, number);
            if (id)
                information = textOf(texts, *id);
        } else if (type == 2) {
            message = textOf(texts, 0);
            if (id)
                information = QString(QChar(char16_t(number)));
        } else {
            message = information = textOf(texts, 0);
        }
    }
    // The bits are ORed in, not added: 5 becomes 0x80040005, and a number that already has them is
    // unchanged. Text lookups above use the plain number.
    m_number = int32_t(uint32_t(number) | kBaseBits);
    m_source = source;
    m_description = message + (information.isEmpty() ? QString() : QStringLiteral("\r\n") + information);
    m_helpFile = helpFile;
    m_helpContext = helpContext;
    return *this;
}

error& error::Generate() {
    try {
        Raise({});
    } catch (const com::Error&) {
    }
    return *this;
}

// A given procedure also replaces the stored source, so it remains after the throw.
void error::Raise(const QString& procedure) {
    if (!IsErrorLoaded())
        return;
    if (!procedure.isEmpty())
        m_source = procedure;
    if (m_helpFile.isEmpty())
        throw com::Error(m_number, m_source, m_description);
    // The help context is kept as text; empty or non-numeric text is passed as 0.
    throw com::Error(m_number, m_source, m_description, m_helpFile, m_helpContext.isEmpty() ? 0 : m_helpContext.toInt());
}

// Without a pending error, the one stored earlier is raised, if there is one.
void error::RaiseDirect(const std::optional<com::Error>& pending) {
    if (pending)
        Store(pending);
    Raise({});
}

error& error::Store(const std::optional<com::Error>& pending) {
    Clear();
    m_number = int32_t(uint32_t(pending ? pending->number() : 0) | kBaseBits);
    if (pending) {
        m_source = pending->source();
        m_description = pending->description();
        m_helpFile = pending->helpFile();
        m_helpContext = QString::number(pending->helpContext());
    }
    return *this;
}

}  // namespace createprojfrombl
