#pragma once

#include <QString>

#include <optional>

namespace win {

// The console of a console tool: its standard input and output.
namespace console {

// True when standard input is a terminal.
bool inputIsTerminal();
// Writes `text` to standard output in the ANSI code page, no line end added; False when the
// write fails.
bool write(const QString& text);
// One line from standard input (ANSI code page), without its line end; nothing at the end of
// the input or on a read error.
std::optional<QString> readLine();
// As readLine, with input echo switched off while a terminal is read (restored afterwards,
// also when the read fails); from a pipe or file the line is read as it comes.
std::optional<QString> readSecretLine();
// The closing wait: on a terminal one line is read; otherwise nothing is waited for.
void waitForLineOnTerminal();

}  // namespace console
}  // namespace win
