/*
 * Keeps the settings of a chart sheet in the sheet's own model: the chart and its title object
 * store no copies and go through the sheet reference at every access, so a closed workbook or a
 * deleted sheet raises 0x800401A8. Where a method refuses an argument, it does so before storing
 * anything. The title object holds the chart object and writes to the same settings.
 */
#include "office/excelchart.h"

#include "office/excelerrors.h"
#include "office/excelrange.h"

namespace office {

void ExcelChart::setSourceData(const com::Variant& source) {
    // Taken first, so a chart that is itself gone raises 0x800401A8 before the argument is judged.
    ChartSettings& chart = settings();
    com::Ptr<ExcelRange> range = com::objectAs<ExcelRange>(source.value());
    // Workbooks are compared by identity, not by name.
    if (!range || range->sheetRef().workbook != sheetRef().workbook)
        raiseRefused(QStringLiteral("Method 'SetSourceData' of object '_Chart' failed: give a range of this workbook."));
    // A range object can outlive its sheet; this raises then, before either field changes.
    range->sheetRef().live();
    // The source is a weak pointer, so the chart does not keep the sheet alive.
    chart.source = range->sheetRef().sheet;
    chart.range = range->block();
}

com::Ptr<com::Dispatchable> ExcelChart::chartTitle() {
    // Checked only when the title is fetched; a title object fetched earlier keeps reaching the
    // caption.
    if (!settings().hasTitle)
        raiseRefused(QStringLiteral("Unable to get the ChartTitle property of the Chart class: the chart has no title."));
    return com::makeObject<ExcelChartTitle>(session(), com::Ptr<ExcelChart>(this));
}

void ExcelChart::setChartType(int32_t type) {
    ChartSettings& chart = settings();
    if (type != kChartColumnClustered && type != kChartLineMarkers)
        raiseRefused(QStringLiteral("Unable to set the ChartType property of the Chart class: type %1 is not drawn here.")
                         .arg(type));
    chart.type = type;
}

const com::DispatchTable& ExcelChart::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelChart>(QStringLiteral("Chart"))
        .method("SetSourceData", &ExcelChart::setSourceData)
        .get("HasTitle", &ExcelChart::hasTitle)
        .let("HasTitle", &ExcelChart::setHasTitle)
        .get("ChartTitle", &ExcelChart::chartTitle)
        .get("ChartType", &ExcelChart::chartType)
        .let("ChartType", &ExcelChart::setChartType)
        .get("HasLegend", &ExcelChart::hasLegend)
        .let("HasLegend", &ExcelChart::setHasLegend)
        .get("Name", &ExcelChart::name)
        .let("Name", &ExcelChart::setName)
        .method("Move", &ExcelChart::move)
        .method("Select", &ExcelChart::select)
        .method("Delete", &ExcelChart::remove);
    return table;
}

const com::DispatchTable& ExcelChartTitle::dispatchTable() {
    static const auto table = com::DispatchTable::of<ExcelChartTitle>(QStringLiteral("ChartTitle"))
        .get("Caption", &ExcelChartTitle::caption)
        .let("Caption", &ExcelChartTitle::setCaption);
    return table;
}

}  // namespace office
