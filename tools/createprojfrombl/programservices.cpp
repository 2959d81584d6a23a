/*
 * Handles paths and text lines as plain strings, without touching the file system, and joins
 * procedure names into an error's source. The extension and folder routines build on each other,
 * so a change to what counts as a separator reaches them all.
 */
#include "programservices.h"

namespace createprojfrombl::modWizard {
namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'\\'; }

qsizetype lastSeparator(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

}  // namespace

QString GetFileExtension(const QString& path) {
    const QString trimmed = path.trimmed();
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    const QString after = trimmed.mid(dot + 1);
    // A dot in a folder name is no extension: "C:\dir.old\file" leaves "old\file" here and gives
    // empty.
    for (const QChar c : after)
        if (isSeparator(c) || c == u':')
            return {};
    return after;
}

QString StripFileExtension(const QString& path) {
    const QString trimmed = path.trimmed();
    const QString extension = GetFileExtension(trimmed);
    // The extra 1 is the dot, so "a.b.txt" becomes "a.b"; "name." has an empty extension and keeps
    // its dot.
    return extension.isEmpty() ? trimmed : trimmed.left(trimmed.size() - extension.size() - 1);
}

QString AppendLine(const QString& text, const QString& line, int indent) {
    if (line.trimmed().isEmpty())
        return text;
    QString out = text;
    if (!text.trimmed().isEmpty())
        out += QStringLiteral("\r\n");
    return out + QString(indent, u'\t') + line;
}

QString JoinWithComma(const QString& first, const QString& second) {
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral(", ") + b;
}

QString AddBackslash(const QString& path) {
    // An empty path becomes "/".
    return !path.isEmpty() && isSeparator(path.back()) ? path : path + u'/';
}

QString RemoveTrailingBackslash(const QString& path) {
    return !path.isEmpty() && isSeparator(path.back()) ? path.left(path.size() - 1) : path;
}

QString GetLastFolder(const QString& path) {
    // One separator is dropped, so "C:/a/b/" gives "b", while "C:/" becomes "C:" and gives empty.
    const QString trimmed = RemoveTrailingBackslash(path);
    const qsizetype at = lastSeparator(trimmed);
    return at < 0 ? QString() : trimmed.mid(at + 1);
}

}  // namespace createprojfrombl::modWizard

namespace createprojfrombl::modErrors {

QString BuildSource(const QString& procedure, const QString& source) {
    return source.isEmpty() ? procedure : procedure + QStringLiteral("->") + source;
}

}  // namespace createprojfrombl::modErrors
