/*
 * Builds the XML reports a client asks for by running the export classes through ReportExport.
 * View, document and package reports take a comma-separated key list, run one export per key and
 * merge the answers in keyListReport; the project-wide ones run without a key. Control comes back
 * here in between: ReportExport adds its request to a collection and calls RunScheduler, which
 * processes it. A failing export therefore passes two catch blocks, the scheduler's and the report
 * member's, and each adds its own procedure name. Options must be set before the export runs.
 */
#include "service/ipos.h"

#include "report/reportexport.h"

namespace vlipos {

namespace {
// Each kind is a single bit, and a report passes one at a time as ElementKind. The values go out
// to the export classes, so they can't be renumbered here.
constexpr int32_t kDetailedProjectInfo = 1;
constexpr int32_t kProjectStructure = 2;
constexpr int32_t kProjectSecurity = 4;
constexpr int32_t kProjectHistory = 0x1000000;
constexpr int32_t kView = 0x2000000;
constexpr int32_t kPackage = 0x4000000;
constexpr int32_t kDocument = 0x8000000;

// Label and Description empty, then Location.
void labelledLocation(const ReportExport& report) {
    report.option("Label", QString());
    report.option("Description", QString());
    report.locationOption();
}

// The options of view and package reports: History, Discussion, the two trace switches, Label,
// Description, Location.
void traceOptions(const ReportExport& report, bool history, bool traces) {
    report.option("History", history);
    report.option("Discussion", true);
    report.option("CrossProjectTraces", traces);
    report.option("Traceability", traces);
    labelledLocation(report);
}

// The project-wide reports without own switches: Label, Description, Location, ExtraFlag.
ReportExport projectReport(IPOS& ipos, const com::Ptr<com::Dispatchable>& project, int32_t kind) {
    // Returned by value with its sources and options already attached, so a caller only has to
    // call run().
    ReportExport report(ipos, Outside(project), kind);
    labelledLocation(report);
    report.option("ExtraFlag", true);
    report.attachSources(true);
    return report;
}
}  // namespace

// The unnamed file, user and password parameters have no effect on the answer; they keep the
// signature callers use, by name as well.
QString IPOS::GetViewReqs(com::Ptr<com::Dispatchable>& project, const QString&, const QString& viewKeys, bool traces, bool history,
                          const com::Variant&, const com::Variant&) {
    try {
        const ReportExport report(*this, Outside(project), kView);
        traceOptions(report, history, traces);
        report.attachSources(true);
        return keyListReport(report, viewKeys, QStringLiteral("View"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetViewReqs"));
    }
}

QString IPOS::GetDocInfoForReports(com::Ptr<com::Dispatchable>& project, const QString&, const QString& docKeys, bool history,
                                   bool includeReqs, const com::Variant&, const com::Variant&) {
    try {
        const ReportExport report(*this, Outside(project), kDocument);
        report.option("History", history);
        // Both trace switches are fixed to true here, while view and package reports take them
        // from the caller. Label and Description are not set for documents.
        report.option("CrossProjectTraces", true);
        report.option("Traceability", true);
        report.locationOption();
        report.option("ExtraFlag", true);
        report.option("IncludeRequirements", includeReqs);
        report.attachSources(true);
        return keyListReport(report, docKeys, QStringLiteral("Doc"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetDocInfoForReports"));
    }
}

QString IPOS::GetPkgInfoForReports(com::Ptr<com::Dispatchable>& project, const QString&, const QString& pkgKeys, bool inclDocs,
                                   bool inclViews, bool inclReqs, bool traces, bool history, const com::Variant&, const com::Variant&) {
    try {
        // No security export first: its answer was discarded, and it could only fail the member.
        const ReportExport report(*this, Outside(project), kPackage);
        traceOptions(report, history, traces);
        report.option("IncludeDocuments", inclDocs);
        report.option("IncludeViews", inclViews);
        report.option("IncludeRequirements", inclReqs);
        // False is enough here because runKey hands the options to the request before each key's
        // export. A report that calls run() instead has to attach them itself with true.
        report.attachSources(false);
        return keyListReport(report, pkgKeys, QStringLiteral("Pkg"));
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetPkgInfoForReports"));
    }
}

QString IPOS::GetDetailedProjInfo(com::Ptr<com::Dispatchable>& project, const QString&, bool history, const com::Variant&,
                                  const com::Variant&) {
    try {
        const ReportExport report(*this, Outside(project), kDetailedProjectInfo);
        report.option("History", history);
        report.option("Discussion", true);
        labelledLocation(report);
        report.option("ExtraFlag", true);
        report.attachSources(true);
        // Two exports share one request: the first answers the project details, then the element
        // kind is switched and the second answers the history. Its first History element is copied
        // to the end of the first document's root. An export without one raises an error, so the
        // member gives no partial answer.
        const Outside first = report.run();
        report.setElementKind(kProjectHistory);
        appendFirstBelowRoot(first, report.run(), QStringLiteral("History"));
        return first.get("xml").toString();
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetDetailedProjInfo"));
    }
}

QString IPOS::GetProjectStructure(com::Ptr<com::Dispatchable>& project, const QString&, const com::Variant&, const com::Variant&) {
    try {
        return projectReport(*this, project, kProjectStructure).run().get("xml").toString();
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetProjectStructure"));
    }
}

QString IPOS::GetProjectSecurity(com::Ptr<com::Dispatchable>& project, const QString&, const com::Variant&, const com::Variant&) {
    try {
        const Outside result = projectReport(*this, project, kProjectSecurity).run();
        // Must come before the xml is read: the attributes are removed from the live document, and
        // the text is made from what is left.
        removePasswords(result);
        return result.get("xml").toString();
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.GetProjectSecurity"));
    }
}

bool IPOS::RunScheduler(const Outside& requests) {
    try {
        // The count is read once, before Process, and the items are numbered from 1: with a Count
        // of 2 the calls are Process, ProcessItem 1, ProcessItem 2, Process. An exception in any
        // of them skips the rest, including the closing Process.
        const int32_t count = requests.get("Count").toLong();
        requests.call("Process");
        for (int32_t i = 1; i <= count; ++i)
            requests.call("ProcessItem", i);
        requests.call("Process");
        return true;
    } catch (...) {
        reportCaught(this, QStringLiteral("VlIPOS.IPOS.RunScheduler"));
    }
}

}  // namespace vlipos
