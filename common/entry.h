#pragma once

#include "com/variant.h"

#include <QString>

#include <atomic>
#include <cstdint>

namespace scripting {
class Dictionary;
}

// The small helpers of a deliverable's Entry module.
namespace common::entry {

// Splits `list` at every `separator` (letters without case) into its trimmed parts: `table`
// becomes a 0-based array of texts, or Empty for an empty list. Always True.
bool getIDsList(const QString& list, const QString& separator, com::Variant& table);

// Sorts the items of a dictionary keyed 1 to n in place, ascending: numbers by value, texts by
// character code, a number before a text.
void sortDictionary(scripting::Dictionary& dictionary);

// Appends "<short date> <time> <text>" as one line of ANSI text to `file` (created when
// missing). An empty path writes nothing. One write per line, so processes appending to the
// same file lose no line. A file win::appendToLog refuses (a link, another account's file in a
// folder others can write) or cannot write gets nothing: the reason and the line go to
// standard error.
void writeLogLine(const QString& file, const QString& text);

// The file name the identity properties answer for a library of that name (no extension):
// "<name without "DLL">.DLL", the same for "EXE", else "<name>.DLL".
QString getClassFilename(const QString& libraryName);

// Whether the current error has a number.
bool hasError();

// A numeric value as a 32-bit integer (halves to even); anything else 0.
int32_t toLong(const com::Variant& value);

// A deliverable's object serial numbers: one more for each object made.
class InstanceCounter {
public:
    int32_t next() { return ++m_last; }

private:
    std::atomic<int32_t> m_last{0};
};

}  // namespace common::entry
