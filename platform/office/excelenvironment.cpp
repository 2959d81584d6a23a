/*
 * Holds the process-wide settings and the fault plan read from VL_EXCEL_FAULTS.
 * ExcelSession::enter asks takeCall about member calls; takeCall, lastApplication and the reset
 * lock the same mutex.
 */
#include "office/excelenvironment.h"

#include <QStringList>

namespace office {

ExcelFaultPlan ExcelFaultPlan::fromText(const QString& text) {
    ExcelFaultPlan plan;
    for (const QString& word : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = word.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        // Takes all after the first "=", untrimmed: "version=a=b" gives "a=b".
        const QString value = word.section(QLatin1Char('='), 1);
        if (key == u"create")
            plan.refuseCreation = true;
        else if (key == u"version")
            plan.version = value;
        else if (key == u"gone")
            plan.goneAfterCalls = value.toLongLong();
        else if (key == u"saveas")
            plan.saveAsFails = true;
        else if (key == u"sheetname")
            plan.refusedSheetName = value;
    }
    return plan;
}

ExcelEnvironment::ExcelEnvironment() : faults(ExcelFaultPlan::fromText(qEnvironmentVariable("VL_EXCEL_FAULTS"))) {}

bool ExcelEnvironment::takeCall() {
    std::lock_guard lock(mutex);
    if (faults.goneAfterCalls < 0)
        return false;
    // With gone=2 the first two calls find 2 and 1 and pass; the third finds 0, returns true and
    // leaves -1, so the plan fires once.
    if (faults.goneAfterCalls-- > 0)
        return false;
    return true;
}

std::shared_ptr<ExcelSession> ExcelEnvironment::lastApplication() {
    std::lock_guard lock(mutex);
    return applications.empty() ? nullptr : applications.back();
}

ExcelEnvironment& excelEnvironment() {
    // Never destroyed: applications other statics hold still count their calls while the process ends.
    static ExcelEnvironment& environment = *new ExcelEnvironment;
    return environment;
}

void resetExcelEnvironment() {
    ExcelEnvironment& e = excelEnvironment();
    // The mutex is not recursive, so nothing below may call takeCall or lastApplication.
    std::lock_guard lock(e.mutex);
    e.version = QStringLiteral("16.0");
    e.sheetsInNewWorkbook = 3;
    e.faults = ExcelFaultPlan::fromText(qEnvironmentVariable("VL_EXCEL_FAULTS"));
    e.applications.clear();
}

}  // namespace office
