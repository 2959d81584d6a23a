#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace metrics {

struct MetricsState;
class MetricsWindow;

// modMain: the program's start. `commandLine` is the process's command line after the program
// name; empty for the interactive mode. Returns the exit code: 0, or 1 when a batch run failed.
int Main(MetricsState& s, MetricsWindow& window, const QString& commandLine);
int RunBatch(MetricsState& s, const QString& commandLine);
// The tokens of a command line (at most ten); nothing when it yields none or a quoted blank
// comes before the first token.
std::optional<QStringList> SplitCommandLine(const QString& commandLine);
// The process's arguments as one command line: an argument holding a blank or a tab, or an
// empty one, in double quotes.
QString joinCommandLine(const QStringList& arguments);
void CenterForm(QWidget* window);
void UnloadFilterDialogs(MetricsState& s);

}  // namespace metrics
