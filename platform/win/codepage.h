#pragma once

// Text in the system's ANSI code page (GetACP): the code page of the
// current locale settings (LocaleSettings::codePage, default 1252).
// 1252 and UTF-8 (65001) are converted here; other code pages (932, 936, 949,
// 950, 1250, ...) through iconv.

#include <QByteArray>
#include <QString>

#include <optional>

namespace win {

inline constexpr int CP_ACP = 0;  // "the configured code page"
inline constexpr int CP_UTF8 = 65001;

// The configured ANSI code page.
int ansiCodePage();
// Whether texts can be converted to and from `codePage` here.
bool isCodePageSupported(int codePage);
// 932, 936, 949 and 950: characters of one or two bytes.
bool isDoubleByteCodePage(int codePage);

// Lenient conversions, as the Windows functions with their default
// characters: a character without a code becomes '?', bytes that are not
// valid become U+FFFD. In 1252 the five unassigned bytes map to the C1
// controls of the same number, so every byte round-trips. An unsupported code
// page converts as 1252.
QByteArray toAnsi(const QString& text, int codePage = CP_ACP);
QString fromAnsi(const QByteArray& bytes, int codePage = CP_ACP);

// Exact conversions: nothing when a character has no code, or the bytes are
// not valid, in `codePage`.
std::optional<QByteArray> toAnsiExact(const QString& text, int codePage = CP_ACP);
std::optional<QString> fromAnsiExact(const QByteArray& bytes, int codePage = CP_ACP);

// Bytes of `text` in `codePage` (what toAnsi gives).
qsizetype ansiByteLength(const QString& text, int codePage = CP_ACP);

// Lenient conversions to and from a character set named as iconv names it ("UTF-8",
// "ISO-8859-15", ...), as toAnsi and fromAnsi; a set iconv does not know converts as the ANSI
// code page.
QByteArray toCharset(const QString& text, const QByteArray& charset);
QString fromCharset(const QByteArray& bytes, const QByteArray& charset);

}  // namespace win
