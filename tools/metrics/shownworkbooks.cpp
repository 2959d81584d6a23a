/*
 * Derives the cache path of a shown workbook from the report's state and clears such workbooks
 * away. Writing and clearing ask the same function for the folder, so both work on one place.
 */
#include "shownworkbooks.h"

#include "metricsstate.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace metrics {

namespace {

const QString kFolderName = QStringLiteral("VlMetricsGUI");
const QString kExtension = QStringLiteral(".xlsx");
const QString kFallbackName = QStringLiteral("report");

// A name that stays one file name inside the folder.
QString fileNameOf(QString name) {
    for (const QChar bad : {QLatin1Char('/'), QLatin1Char('\\')})
        name.replace(bad, QLatin1Char('_'));
    // Trimming comes before the test below, so a name of blanks also falls back to "report".
    name = name.trimmed();
    return name.isEmpty() || name == u"." || name == u".." ? kFallbackName : name;
}

}  // namespace

QString ShownWorkbookFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)).filePath(kFolderName);
}

QString ShownWorkbookPath(const MetricsState& s) {
    // Only the last suffix goes: "/r/Q1.v2.abc" gives "Q1.v2" and then "Q1.v2.xlsx".
    const QString name = s.reportPath.isEmpty() ? s.reportTitle : QFileInfo(s.reportPath).completeBaseName();
    const QString folder = ShownWorkbookFolder();
    QDir().mkpath(folder);
    return QDir(folder).filePath(fileNameOf(name) + kExtension);
}

void RemoveShownWorkbooks() {
    QDir folder(ShownWorkbookFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*") + kExtension}, QDir::Files))
        folder.remove(name);
}

}  // namespace metrics
