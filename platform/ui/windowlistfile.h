#pragma once

#include "ui/windowdirectory.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace ui {

// The text one process publishes of its windows in the user's window
// directory: a header line, then a line per window with handle, visible,
// enabled, hosted, class and title separated by tabs (tabs, line breaks and
// backslashes in texts escaped), UTF-8.
namespace windowlistfile {

// Lists larger than this are not read.
inline constexpr qint64 kMaxBytes = 1024 * 1024;

QByteArray encode(const QList<WindowInfo>& windows);
// Nothing for a text that is not such a list; the process is not in the text.
std::optional<QList<WindowInfo>> decode(const QByteArray& text, qint64 process);

}  // namespace windowlistfile
}  // namespace ui
