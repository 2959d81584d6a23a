#include "pageaddresses.h"

#include "com/error.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace vlwebdoc {

namespace {

// A character reference's text: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#N;" and
// "&#xH;"; any other "&" is kept.
QString htmlDecoded(const QString& value) {
    static const QRegularExpression reference(QStringLiteral("&(?:#([0-9]{1,7})|#[xX]([0-9A-Fa-f]{1,6})|(amp|lt|gt|quot|apos));"));
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(value); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += value.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        bool ok = false;
        char32_t code = 0;
        if (m.hasCaptured(1))
            code = m.capturedView(1).toUInt(&ok);
        else if (m.hasCaptured(2))
            code = m.capturedView(2).toUInt(&ok, 16);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            out += QString::fromUcs4(&code, 1);
            continue;
        }
        const QStringView name = m.capturedView(3);
        if (name == u"amp")
            out += u'&';
        else if (name == u"lt")
            out += u'<';
        else if (name == u"gt")
            out += u'>';
        else if (name == u"quot")
            out += u'"';
        else if (name == u"apos")
            out += u'\'';
        else
            out += m.capturedView();
    }
    out += value.mid(from);
    return out;
}

QString percentEncodedPath(const QString& path) {
    QStringList segments = path.split(u'/');
    for (QString& segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return segments.join(u'/');
}

bool namesOwnFile(const QString& address, const QStringList& folders) {
    for (const QString& folder : folders)
        if (address.startsWith(folder + u'/'))
            return true;
    return false;
}

}  // namespace

QByteArray PageAddresses::encodeOwnFileAddresses(const QByteArray& page, const QStringList& folders) {
    // Bytes as Latin-1: the page's bytes outside the values come back unchanged.
    static const QRegularExpression attribute(QStringLiteral("(\\s(?:src|href)\\s*=\\s*\")([^\"]*)\""),
                                              QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(page);
    QString out;
    qsizetype from = 0;
    bool changed = false;
    for (QRegularExpressionMatchIterator it = attribute.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString address = htmlDecoded(m.captured(2));
        if (!namesOwnFile(address, folders))
            continue;
        out += QStringView(text).mid(from, m.capturedStart(2) - from);
        out += percentEncodedPath(address);
        from = m.capturedEnd(2);
        changed = true;
    }
    if (!changed)
        return page;
    out += QStringView(text).mid(from);
    return out.toLatin1();
}

void PageAddresses::encodeOwnFileAddresses(const QString& pagePath, const QStringList& folders, const QString& source) {
    QFile in(pagePath);
    if (!in.open(QIODevice::ReadOnly))
        throw com::Error(com::kErrPathFileAccess, source, QStringLiteral("The page %1 could not be read: %2").arg(pagePath, in.errorString()));
    const QByteArray page = in.readAll();
    in.close();
    const QByteArray encoded = encodeOwnFileAddresses(page, folders);
    if (encoded == page)
        return;
    QSaveFile out(pagePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size() || !out.commit())
        throw com::Error(com::kErrPathFileAccess, source, QStringLiteral("The page %1 could not be written: %2").arg(pagePath, out.errorString()));
}

}  // namespace vlwebdoc
