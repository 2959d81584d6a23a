#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace com::detail {

// The name of the function of an ELF file (a program or a library) whose code holds `offset`
// (an address less the file's load base), from the file's full symbol table, which also names
// functions dladdr cannot see (internal linkage, a program's unexported ones). Empty when the
// file has no symbol table or none covers the offset. Files are read once and kept.
QByteArray functionAt(const QString& file, uintptr_t offset);

}  // namespace com::detail
