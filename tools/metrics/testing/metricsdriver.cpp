// vlmetrics_driver <report file> <picture>: the metrics main window as a person uses it, for the
// run scripts and the program's process tests. It waits for the running desktop, starts the
// window on the desktop's project as VlMetricsGUI does, composes a report of two columns (the
// requirements created, the requirements whose text changed), saves it with Save As under
// <report file>, runs it, and writes the picture of the window. Message boxes are lines on
// standard error answered with their default button; the workbook shown is named, not opened.

#include "frmmetrics.h"
#include "metricsmain.h"
#include "metricsstate.h"

#include "com/runningobjects.h"
#include "ui/application.h"
#include "ui/commandbutton.h"
#include "ui/listview.h"
#include "ui/screenshot.h"
#include "ui/services.h"
#include "ui/testing/scripteddocumentopen.h"
#include "ui/testing/scriptedfileopen.h"
#include "ui/unattendedservices.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
constexpr int kDesktopWaitMs = 30000;
constexpr int kDesktopPollMs = 100;

// The desktop's services with the person's answers: a file dialog answered with the report
// path, message boxes on standard error, and the workbook's showing recorded.
class DriverServices final : public ui::Services {
public:
    explicit DriverServices(ui::Services& base) : m_base(base) {}

    ui::StandardErrorMessageBoxes& messageBoxes() override { return m_messageBoxes; }
    ui::HelpService& help() override { return m_base.help(); }
    ui::CursorService& cursor() override { return m_base.cursor(); }
    ui::StackingService& stacking() override { return m_base.stacking(); }
    ui::WindowDirectory& windows() override { return m_base.windows(); }
    ui::ClipboardService& clipboard() override { return m_base.clipboard(); }
    ui::PopupMenuService& popupMenus() override { return m_base.popupMenus(); }
    ui::testing::ScriptedFileOpen& fileOpen() override { return m_fileOpen; }
    ui::FolderPickerService& folderPicker() override { return m_base.folderPicker(); }
    ui::testing::ScriptedDocumentOpen& documents() override { return m_documents; }

private:
    ui::Services& m_base;
    ui::StandardErrorMessageBoxes m_messageBoxes;
    ui::testing::ScriptedFileOpen m_fileOpen;
    ui::testing::ScriptedDocumentOpen m_documents;
};

int fail(const QString& text) {
    std::fprintf(stderr, "vlmetrics_driver: %s\n", qPrintable(text));
    return kExitFailed;
}

bool desktopRuns() {
    const QDeadlineTimer deadline(kDesktopWaitMs);
    while (!deadline.hasExpired()) {
        if (com::getActiveObject(u"Veltra40.GUIApp"))
            return true;
        QThread::msleep(kDesktopPollMs);
    }
    return false;
}

// A filter row as the filter dialogs add it, made a report column by Add column.
void addColumn(metrics::FrmMetrics& window, const QString& label, const QString& expression) {
    window.filterRows().push_back({label, expression, QString(), false});
    window.ActivateReportClick();
    window.cmdAddCol->click();
    const int last = window.lvwReport->itemCount() - 1;
    window.lvwReport->setItemText(last, label);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vlmetrics_driver <report file> <picture>\n");
        return kExitUsage;
    }
    const QString report = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString picture = QString::fromLocal8Bit(argv[2]);
    if (!ui::displayAvailableFor(QStringLiteral("vlmetrics_driver")))
        return kExitFailed;
    QApplication app(argc, argv);
    if (!desktopRuns())
        return fail(QStringLiteral("the desktop (Veltra40.GUIApp) did not start within %1 s.").arg(kDesktopWaitMs / 1000));

    DriverServices services(ui::Services::current());
    ui::Services* previous = ui::Services::install(&services);
    metrics::MetricsState& s = metrics::state();
    int code = 0;
    {
        metrics::FrmMetrics window(s, services);
        metrics::Main(s, window, QString());
        if (!window.isLoaded()) {
            code = fail(QStringLiteral("the metrics window did not open on the desktop's project."));
        } else {
            window.showModeless();
            addColumn(window, QStringLiteral("Created"), QStringLiteral("CHANGE CREATE"));
            addColumn(window, QStringLiteral("Text changed"), QStringLiteral("CHANGE TEXT > 0"));
            services.fileOpen().answer(report);
            window.saveReportAs();
            if (!QFileInfo(report).isFile() || window.notSaved())
                code = fail(QStringLiteral("the report was not saved as %1.").arg(report));
            window.runFromButton();
            if (s.workbookPath.isEmpty() || !QFileInfo(s.workbookPath).isFile())
                code = fail(QStringLiteral("the report run wrote no workbook."));
            else
                std::printf("Workbook shown: %s\n", qPrintable(s.workbookPath));
            std::printf("Status: %s\n", qPrintable(window.statusText()));
            if (!ui::Screenshot::save(window, picture))
                code = fail(QStringLiteral("the picture %1 cannot be written.").arg(picture));
            s.reportChanged = false;
            window.close();
        }
    }
    s = metrics::MetricsState();
    ui::Services::install(previous);
    if (code == 0)
        std::printf("Report saved: %s\n", qPrintable(report));
    return code;
}
