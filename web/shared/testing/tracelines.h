#pragma once

// The texts of a trace log's lines (web/shared/tracelog.h), each without its quotes and time; a line
// of another shape comes back as "malformed: <line>".

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace web::testing {

inline QStringList traceTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    static const QRegularExpression shape(QStringLiteral("^\"\\d\\d:\\d\\d:\\d\\d(.*)\"$"));
    for (const QString& line : QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = shape.match(line);
        texts << (m.hasMatch() ? m.captured(1) : QStringLiteral("malformed: ") + line);
    }
    return texts;
}

}  // namespace web::testing
