/*
 * Writes a message box as one flushed line and answers it without waiting.
 */
#include "ui/unattendedservices.h"

#include "ui/msgboxstyle.h"

namespace ui {

int StandardErrorMessageBoxes::show(const MessageBoxRequest& request) {
    QString line = request.prompt;
    // The pair "\r\n" is replaced first, so that it becomes one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (!request.title.isEmpty())
        line = request.title + QLatin1String(": ") + line;
    std::fputs(line.toLocal8Bit().constData(), m_stream);
    std::fputc('\n', m_stream);
    std::fflush(m_stream);
    ++m_lines;
    return MsgBoxStyle(request.style).defaultAnswer();
}

}  // namespace ui
