/*
 * Turns a list of windows into text and back. escaped and unescaped mirror each other and keep raw
 * tabs and line breaks out of the fields, which lets decode split the text first and unescape
 * afterwards. A single malformed line rejects the whole list.
 */
#include "ui/windowlistfile.h"

namespace ui::windowlistfile {
namespace {
constexpr char kHeader[] = "vl-windows 1";
// Must match the columns encode writes.
constexpr int kFields = 6;

// Working on single bytes is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, so none can pass for a backslash, tab or line break.
QByteArray escaped(const QString& text) {
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(QByteArrayView field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Steps on to the escaped character, so an escaped backslash followed by t reads as a
        // backslash and a t, not as a tab. A backslash at the very end has no partner and spoils
        // the field.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return QString::fromUtf8(out);
}

std::optional<bool> flag(QByteArrayView field) {
    if (field == "1")
        return true;
    if (field == "0")
        return false;
    return std::nullopt;
}
}  // namespace

QByteArray encode(const QList<WindowInfo>& windows) {
    QByteArray out(kHeader);
    out += '\n';
    for (const WindowInfo& w : windows) {
        // Handle 65537, visible, enabled and not hosted, begins its line with 65537, 1, 1, 0.
        out += QByteArray::number(w.hwnd) + '\t' + (w.visible ? '1' : '0') + '\t' + (w.enabled ? '1' : '0') + '\t' +
               (w.hosted ? '1' : '0') + '\t' + escaped(w.className) + '\t' + escaped(w.title) + '\n';
    }
    return out;
}

std::optional<QList<WindowInfo>> decode(const QByteArray& text, qint64 process) {
    if (!text.endsWith('\n'))
        return std::nullopt;  // cut short
    // The last line break is dropped first, or the split would yield an empty final line that
    // fails the field count. An empty list is just the header and decodes to an empty list, not to
    // nothing.
    const QList<QByteArray> lines = text.left(text.size() - 1).split('\n');
    if (lines.isEmpty() || lines.front() != kHeader)
        return std::nullopt;
    QList<WindowInfo> windows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != kFields)
            return std::nullopt;
        bool ok = false;
        WindowInfo w;
        w.hwnd = fields[0].toInt(&ok);
        const auto visible = flag(fields[1]);
        const auto enabled = flag(fields[2]);
        const auto hosted = flag(fields[3]);
        const auto className = unescaped(fields[4]);
        const auto title = unescaped(fields[5]);
        // Zero and negative numbers are refused because handles are positive.
        if (!ok || w.hwnd <= 0 || !visible || !enabled || !hosted || !className || !title)
            return std::nullopt;
        w.visible = *visible;
        w.enabled = *enabled;
        w.hosted = *hosted;
        w.className = *className;
        w.title = *title;
        w.process = process;
        windows << w;
    }
    return windows;
}

}  // namespace ui::windowlistfile
