#pragma once

#include <QString>

namespace vlipos {

// The final pass as the sequence of whole-text replacements it stands for (the character
// drops of every stream that must parse last): the reference for the one-pass escapeXML.
inline QString sequentialEscapeXML(QString text) {
    if (text.isEmpty())
        return text;
    const auto drop = [&](int code) { text.remove(QChar(code)); };
    drop(0);
    text.replace(QStringLiteral("&"), QStringLiteral("&amp;"));
    text.replace(QStringLiteral("<"), QStringLiteral("&lt;"));
    text.replace(QStringLiteral(">"), QStringLiteral("&gt;"));
    text.replace(QStringLiteral("'"), QStringLiteral("&apos;"));
    text.replace(QStringLiteral("\""), QStringLiteral("&quot;"));
    text.replace(QStringLiteral("@@amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("@@lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("@@gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("@@apos;"), QStringLiteral("'"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("@@quot;"), QStringLiteral("\""), Qt::CaseInsensitive);
    drop(1);
    text.replace(QChar(13), QStringLiteral("&#10;"));
    for (const int code : {11, 12, 7, 21, 2})
        drop(code);
    text.replace(QChar(26), QLatin1Char('|'));
    text.replace(QChar(30), QLatin1Char('-'));
    for (const int code : {31, 3, 4, 5, 6, 8, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 27, 28, 29})
        drop(code);
    return text;
}

}  // namespace vlipos
