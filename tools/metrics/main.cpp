// VlMetricsGUI: with a command line the batch run (no display needed), else the interactive start.

#include "metricsmain.h"
#include "metricsstate.h"
#include "plainmetricswindow.h"

#include "ui/application.h"
#include "ui/services.h"
#include "ui/unattendedservices.h"

#include <QApplication>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString commandLine = metrics::joinCommandLine(arguments);
    metrics::MetricsState& s = metrics::state();
    // The main window comes with its own build; until then both modes use the plain one.
    metrics::PlainMetricsWindow window(s);
    if (commandLine.isEmpty()) {
        if (!ui::displayAvailableFor(QStringLiteral("VlMetricsGUI")))
            return ui::kExitNoDisplay;
        QApplication app(argc, argv);
        const int code = metrics::Main(s, window, commandLine);
        return window.isLoaded() ? app.exec() : code;
    }
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    ui::UnattendedServices services(ui::Services::current());
    ui::Services* previous = ui::Services::install(&services);
    const int code = metrics::Main(s, window, commandLine);
    s = metrics::MetricsState();
    ui::Services::install(previous);
    return code;
}
