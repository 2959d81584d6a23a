/*
 * Turns the postfix setting into a character and lets trace records, failures included, out only
 * while tracing is on.
 */
#include "applicationstate.h"

#include "tracefile.h"

#include "win/codepage.h"

namespace vlwebdoc {

// Only the number's low byte is decoded: 160 under code page 1252 gives U+00A0.
QChar ApplicationState::postfixChar() const {
    const QString c = win::fromAnsi(QByteArray(1, char(uint8_t(m_lReqPostfixChar))), m_lCodePage);
    return c.isEmpty() ? QChar(m_lReqPostfixChar) : c.at(0);
}

void ApplicationState::writeTrace(const QString& text) const {
    if (m_bTrace)
        TraceFile::write(text);
}

void ApplicationState::traceFailure(const QString& source, const QString& description) const {
    writeTrace(QStringLiteral("Error in ") + source + QStringLiteral(": ") + description);
}

}  // namespace vlwebdoc
