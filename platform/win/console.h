#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace win {

// The console of a console tool: its standard input and output. What a person reads and types
// is in the terminal's character set, the codeset of the environment's locale.
namespace console {

// How the bytes of a line read are taken: in the terminal's character set (typed by a
// person), or in the ANSI code page (written into a pipe by a program that speaks it).
enum class Encoding { Terminal, Ansi };

// The codeset of LC_ALL, LC_CTYPE or LANG, as iconv names it ("UTF-8", "ISO-8859-15"),
// read once.
const QByteArray& terminalCharset();
// True when standard input is a terminal.
bool inputIsTerminal();
// Writes `text` to standard output in the terminal's character set, no line end added; False
// when the write fails.
bool write(const QString& text);
// One line from standard input, without its line end; nothing at the end of the input or on a
// read error.
std::optional<QString> readLine(Encoding encoding = Encoding::Terminal);
// As readLine, with input echo switched off while a terminal is read (restored afterwards,
// also when the read fails); from a pipe or file the line is read as it comes.
std::optional<QString> readSecretLine(Encoding encoding = Encoding::Terminal);
// The closing wait: on a terminal one line is read; otherwise nothing is waited for.
void waitForLineOnTerminal();

}  // namespace console
}  // namespace win
