#pragma once

// A chart sheet: SetSourceData (a block of a worksheet; seriesOf lays out the
// series), HasTitle, ChartTitle (1004 without a title), ChartType (51
// clustered columns, the default, or 65 lines with markers; else 1004),
// HasLegend, and what every sheet has (Name, Move, Select, Delete).

#include "office/excelobject.h"
#include "office/excelsheetobject.h"

namespace office {

class ExcelChart final : public ExcelObject<ExcelChart>, public ExcelSheetObject {
public:
    ExcelChart(std::shared_ptr<ExcelSession> session, SheetRef sheet)
        : ExcelObject(session), ExcelSheetObject(session, std::move(sheet)) {}

    void setSourceData(const com::Variant& source);
    bool hasTitle() const { return settings().hasTitle; }
    void setHasTitle(bool on) { settings().hasTitle = on; }
    com::Ptr<com::Dispatchable> chartTitle();
    int32_t chartType() const { return settings().type; }
    void setChartType(int32_t type);
    bool hasLegend() const { return settings().hasLegend; }
    void setHasLegend(bool on) { settings().hasLegend = on; }

    ChartSettings& settings() const { return sheetRef().live().chart; }
    static const com::DispatchTable& dispatchTable();
};

// The title of a chart: Caption.
class ExcelChartTitle final : public ExcelObject<ExcelChartTitle> {
public:
    ExcelChartTitle(std::shared_ptr<ExcelSession> session, com::Ptr<ExcelChart> chart)
        : ExcelObject(std::move(session)), m_chart(std::move(chart)) {}

    QString caption() const { return m_chart->settings().caption; }
    void setCaption(const QString& caption) { m_chart->settings().caption = caption; }
    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<ExcelChart> m_chart;
};

}  // namespace office
