#pragma once

#include "com/dispatch.h"

#include <QString>

namespace xml {

// The outcome of the last load: errorCode 0 after a good one, else
// 0x80004005 with the reason, the line and column (from 1) and the URL.
class ParseError final : public com::AutomationObject<ParseError> {
public:
    struct Details {
        int32_t errorCode = 0;
        QString reason;
        int32_t line = 0;
        int32_t linePosition = 0;
        QString url;
    };

    explicit ParseError(Details details) : m_details(std::move(details)) {}
    int32_t errorCode() const { return m_details.errorCode; }
    QString reason() const { return m_details.reason; }
    int32_t line() const { return m_details.line; }
    int32_t linePosition() const { return m_details.linePosition; }
    QString url() const { return m_details.url; }

    static const com::DispatchTable& dispatchTable();

private:
    Details m_details;
};

}  // namespace xml
