/*
 * Turns a message box into one syslog line and keeps a copy in a bounded list in memory. Only the
 * syslog line is flattened; the kept copy holds the texts as they were passed. The mutex guards
 * the list alone and is taken after the syslog call.
 */
#include "messagelog.h"

#include <QMutex>
#include <QMutexLocker>

#include <syslog.h>

namespace win {

namespace {
constexpr qsizetype kKept = 256;
// Keeps bits 4 to 6 of the style: 0x34 & 0x70 is 0x30, or 48, a warning, whatever the low bits
// say.
constexpr int kIconMask = 0x70;
constexpr int kCritical = 16;
constexpr int kExclamation = 48;
constexpr int kAnswerOK = 1;

QMutex& keptLock() {
    static QMutex lock;
    return lock;
}

QList<LoggedMessage>& kept() {
    static QList<LoggedMessage> messages;
    return messages;
}

int priorityOf(int style) {
    switch (style & kIconMask) {
    case kCritical:
        return LOG_ERR;
    case kExclamation:
        return LOG_WARNING;
    default:
        return LOG_NOTICE;
    }
}

// One line for the log: line breaks become " | ", other control characters blanks.
QByteArray oneLine(const QString& text) {
    QString line = text;
    // "\r\n" goes first; otherwise its "\r" would be left over and add a blank before the bar.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" | ")).replace(QLatin1Char('\n'), QStringLiteral(" | "));
    for (QChar& c : line)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return line.toUtf8();
}
}  // namespace

int logMessageBox(const QString& source, const QString& prompt, int style, const QString& title) {
    const QByteArray ident = oneLine(source);
    const QByteArray text = oneLine(title.isEmpty() ? prompt : title + QStringLiteral(": ") + prompt);
    // The texts are passed as arguments, so a "%" in them is not read as a format.
    syslog(LOG_USER | priorityOf(style), "%s: %s", ident.constData(), text.constData());
    QMutexLocker locker(&keptLock());
    kept().append(LoggedMessage{source, prompt, style, title});
    if (kept().size() > kKept)
        kept().remove(0, kept().size() - kKept);
    return kAnswerOK;
}

QList<LoggedMessage> loggedMessages() {
    QMutexLocker locker(&keptLock());
    return kept();
}

}  // namespace win
