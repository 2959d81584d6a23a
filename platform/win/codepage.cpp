/*
 * Converts text to and from byte encodings, with a table for 1252, Qt for UTF-8 and iconv for the
 * rest. The code page conversions go through encode and decode, where a lenient flag picks between
 * replacement characters and an empty result. CP_ACP is replaced by the current locale's code page
 * at the time of the call, so nothing is cached. toCharset and fromCharset take an iconv name
 * instead and fall back to the ANSI code page.
 */
#include "win/codepage.h"

#include "win/localesettings.h"

#include <iconv.h>

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>

namespace win {
namespace {

// The single-byte code pages of Windows, 1250 (Central European) to 1258 (Vietnamese).
constexpr int kFirstWindowsCodePage = 1250;
constexpr int kLastWindowsCodePage = 1258;

// Windows-1252 bytes 0x80..0x9F; the unassigned ones (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) keep their own number, as Windows' conversion does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Finds the byte by searching the table: U+0152 is at index 12 and gives 0x80 + 12 = 0x8C. U+0080
// is not in the table, because byte 0x80 is the euro sign, and so has no code.
std::optional<char> cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

char16_t cp1252Char(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? kCp1252High[b - 0x80] : char16_t(b);
}

// Gives a code page that can be used in any case: an unsupported one becomes 1252, which needs no
// iconv.
int resolve(int codePage) {
    const int cp = codePage == CP_ACP ? ansiCodePage() : codePage;
    return isCodePageSupported(cp) ? cp : 1252;
}

QByteArray iconvName(int cp) { return "CP" + QByteArray::number(cp); }

bool isUtf8Name(const QByteArray& charset) {
    const QByteArray name = charset.toUpper();
    return name == "UTF-8" || name == "UTF8";
}

// Owns one iconv descriptor. Copying is deleted because two owners would close it twice;
// iconv_open reports failure as -1, so isValid must be checked before run.
class Iconv {
public:
    Iconv(const QByteArray& to, const QByteArray& from) : m_cd(iconv_open(to.constData(), from.constData())) {}
    ~Iconv() {
        if (isValid())
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool isValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts `in`; at an invalid or unconvertible sequence calls
    // onInvalid(remaining input, output) which must consume input, or stops
    // when it returns false. Returns whether everything was converted.
    template <typename OnInvalid>
    bool run(const char* in, std::size_t size, QByteArray& out, OnInvalid onInvalid) {
        char buffer[4096];
        char* src = const_cast<char*>(in);
        std::size_t left = size;
        // iconv moves src and left past what it has converted, so a pass continues where the last
        // one stopped. The callback must do the same, or the loop would meet the same bytes for
        // ever.
        while (left > 0) {
            char* dst = buffer;
            std::size_t room = sizeof buffer;
            const std::size_t r = iconv(m_cd, &src, &left, &dst, &room);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (r == static_cast<std::size_t>(-1)) {
                // E2BIG only means that the 4096 bytes are full; they are already appended, and
                // the next pass starts with an empty buffer.
                if (errno == E2BIG)
                    continue;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                // What was converted before the refusal is still in out, so callers must drop it
                // when run returns false.
                if (!onInvalid(src, left, out))
                    return false;
            }
        }
        // A call without input makes iconv write what it still holds back, such as the closing
        // shift sequence of a stateful character set.
        char* dst = buffer;
        std::size_t room = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<qsizetype>(dst - buffer));
        return true;
    }

private:
    iconv_t m_cd;
};

// Encodes through iconv into `charset`; `lenient` puts '?' for a character without a code.
std::optional<QByteArray> encodeIconv(const QString& text, const QByteArray& charset, bool lenient) {
    Iconv conv(charset, "UTF-16LE");
    if (!conv.isValid())
        return std::nullopt;
    QByteArray out;
    const bool ok = conv.run(reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * 2,
                             out, [&](char*& src, std::size_t& left, QByteArray& o) {
                                 if (!lenient)
                                     return false;
                                 o.append('?');
                                 // The low byte comes first: "日", U+65E5, is stored as E5 65. The
                                 // unsigned casts keep a byte from 0x80 up from spreading its sign
                                 // into the high half.
                                 const char16_t c = static_cast<char16_t>(static_cast<unsigned char>(src[0]) |
                                                                          (static_cast<unsigned char>(src[1]) << 8));
                                 const std::size_t skip = (QChar::isHighSurrogate(c) && left >= 4) ? 4 : 2;
                                 src += skip;
                                 left -= std::min(skip, left);
                                 return true;
                             });
    if (!ok)
        return std::nullopt;
    return out;
}

// Decodes through iconv from `charset`; `lenient` puts U+FFFD for a byte that is not valid.
std::optional<QString> decodeIconv(const QByteArray& bytes, const QByteArray& charset, bool lenient) {
    // "UTF-16LE" makes iconv write no byte order mark, which plain UTF-16 may put first and which
    // would end up in the text.
    Iconv conv("UTF-16LE", charset);
    if (!conv.isValid())
        return std::nullopt;
    QByteArray out;
    const bool ok = conv.run(bytes.constData(), static_cast<std::size_t>(bytes.size()), out,
                             [&](char*& src, std::size_t& left, QByteArray& o) {
                                 if (!lenient)
                                     return false;
                                 o.append("\xFD\xFF", 2);  // U+FFFD, little-endian
                                 // Passing over one byte lets decoding resume at the next one, so
                                 // a lead byte without its trail byte costs just itself.
                                 ++src;
                                 --left;
                                 return true;
                             });
    if (!ok)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

// Encodes; `lenient` puts '?' for a character without a code.
std::optional<QByteArray> encode(const QString& text, int codePage, bool lenient) {
    const int cp = codePage == CP_ACP ? ansiCodePage() : codePage;
    // Only the exact form refuses an unsupported code page; the lenient one goes on and resolve
    // turns it into 1252.
    if (!isCodePageSupported(cp) && !lenient)
        return std::nullopt;
    const int used = resolve(cp);
    if (used == CP_UTF8)
        return text.toUtf8();
    if (used == 1252) {
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if (const std::optional<char> b = cp1252Byte(c)) {
                out.append(*b);
            } else if (!lenient) {
                return std::nullopt;
            } else {
                out.append('?');
                // A character outside the BMP is two code units; skipping the second gives one "?"
                // for it and not two.
                if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    ++i;
            }
        }
        return out;
    }
    return encodeIconv(text, iconvName(used), lenient);
}

std::optional<QString> decode(const QByteArray& bytes, int codePage, bool lenient) {
    const int cp = codePage == CP_ACP ? ansiCodePage() : codePage;
    if (!isCodePageSupported(cp) && !lenient)
        return std::nullopt;
    const int used = resolve(cp);
    if (used == CP_UTF8) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder(bytes);
        if (decoder.hasError() && !lenient)
            return std::nullopt;
        return text;
    }
    if (used == 1252) {
        QString text(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            text[i] = QChar(cp1252Char(static_cast<unsigned char>(bytes.at(i))));
        return text;
    }
    return decodeIconv(bytes, iconvName(used), lenient);
}

}  // namespace

int ansiCodePage() { return currentLocale().codePage; }

bool isCodePageSupported(int codePage) {
    if (codePage == 1252 || codePage == CP_UTF8)
        return true;
    // CP_ACP is 0 and counts as unsupported here; encode and decode replace it before they ask.
    if (codePage <= 0)
        return false;
    Iconv probe(iconvName(codePage), "UTF-16LE");
    return probe.isValid();
}

bool isDoubleByteCodePage(int codePage) {
    const int cp = codePage == CP_ACP ? ansiCodePage() : codePage;
    return cp == 932 || cp == 936 || cp == 949 || cp == 950;
}

QByteArray toAnsi(const QString& text, int codePage) { return encode(text, codePage, true).value_or(QByteArray()); }

QString fromAnsi(const QByteArray& bytes, int codePage) { return decode(bytes, codePage, true).value_or(QString()); }

std::optional<QByteArray> toAnsiExact(const QString& text, int codePage) { return encode(text, codePage, false); }

std::optional<QString> fromAnsiExact(const QByteArray& bytes, int codePage) {
    return decode(bytes, codePage, false);
}

qsizetype ansiByteLength(const QString& text, int codePage) {
    // The ANSI code pages (the single-byte ones, the double-byte ones and UTF-8) write each
    // ASCII character as its one byte.
    if (QtPrivate::isAscii(QStringView(text))) {
        // The code page still has to be one of these, since another one iconv knows need not write
        // ASCII as single bytes.
        const int cp = codePage == CP_ACP ? ansiCodePage() : codePage;
        if (cp == CP_UTF8 || (cp >= kFirstWindowsCodePage && cp <= kLastWindowsCodePage) || isDoubleByteCodePage(cp))
            return text.size();
    }
    return toAnsi(text, codePage).size();
}

QByteArray toCharset(const QString& text, const QByteArray& charset) {
    if (isUtf8Name(charset))
        return text.toUtf8();
    return encodeIconv(text, charset, true).value_or(toAnsi(text));
}

QString fromCharset(const QByteArray& bytes, const QByteArray& charset) {
    if (isUtf8Name(charset))
        return QString::fromUtf8(bytes);
    return decodeIconv(bytes, charset, true).value_or(fromAnsi(bytes));
}

}  // namespace win
