/*
 * Formats a log entry and hands it to the append routine as UTF-8, stamped with the current time.
 */
#include "notification/shared/logentry.h"

#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"

#include "win/safefile.h"


namespace notification {

QString logEntryText(const QString& text, const QString& dateTimeText, LogForm form) {
    const QString lineBreak = QStringLiteral("\r\n");
    const QString aroundDate = form == LogForm::Long ? lineBreak + lineBreak : lineBreak;
    return QLatin1Char('"') + aroundDate + dateTimeText + aroundDate + text + QLatin1Char('"') + lineBreak;
}

bool writeLog(const QString& text, const QString& logFilePath, LogForm form) {
    // Returns before the path is looked at, so an empty text succeeds even with an unusable log
    // file.
    if (text.isEmpty())
        return true;
    // The bare text goes along beside the formatted entry.
    return win::appendToLog(logFilePath, logEntryText(text, vb::cStr(com::Variant(vb::now())), form).toUtf8(), text);
}

}  // namespace notification
