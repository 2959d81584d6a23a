#include "notification/shared/logentry.h"

#include "com/variant.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"

#include <QFile>

namespace notification {

QString logEntryText(const QString& text, const QString& dateTimeText) {
    const QString lineBreak = QStringLiteral("\r\n");
    return QLatin1Char('"') + lineBreak + lineBreak + dateTimeText + lineBreak + lineBreak + text + QLatin1Char('"') +
           lineBreak;
}

void writeLog(const QString& text, const QString& logFilePath) {
    if (text.isEmpty() || logFilePath.isEmpty())
        return;
    QFile file(logFilePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(logEntryText(text, vb::cStr(com::Variant(vb::now()))).toUtf8());
}

}  // namespace notification
