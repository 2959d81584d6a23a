// VlMetricsGUI: with a command line the batch run (no display needed), else the interactive start.

#include "frmmetrics.h"
#include "metricsmain.h"
#include "metricsstate.h"
#include "plainmetricswindow.h"

#include "ui/application.h"
#include "ui/services.h"
#include "ui/unattendedservices.h"
#include "win/interruption.h"

#include <QApplication>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString commandLine = metrics::joinCommandLine(arguments);
    metrics::MetricsState& s = metrics::state();
    if (commandLine.isEmpty()) {
        if (!ui::displayAvailableFor(QStringLiteral("VlMetricsGUI")))
            return ui::kExitNoDisplay;
        QApplication app(argc, argv);
        metrics::FrmMetrics window(s);
        QObject::connect(&window, &ui::Form::unloaded, &app, &QCoreApplication::quit);
        const int code = metrics::Main(s, window, commandLine);
        if (!window.isLoaded())
            return code;
        window.showModeless();
        return app.exec();
    }
    const std::unique_ptr<QCoreApplication> app = ui::makeApplication(argc, argv);
    // Ctrl-C, a closed terminal or a logout ends the batch run before its workbook.
    win::catchInterruptions();
    ui::UnattendedServices services(ui::Services::current());
    ui::Services* previous = ui::Services::install(&services);
    int code = 0;
    // The batch run loads the main window hidden; without a display its lists are held in memory.
    if (ui::canShowWindows()) {
        metrics::FrmMetrics window(s, services);
        code = metrics::Main(s, window, commandLine);
    } else {
        metrics::PlainMetricsWindow window(s);
        code = metrics::Main(s, window, commandLine);
    }
    s = metrics::MetricsState();
    ui::Services::install(previous);
    return code != 0 && win::interruptRequested() ? win::interruptedExitCode() : code;
}
