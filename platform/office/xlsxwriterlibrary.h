#pragma once

// libxlsxwriter, loaded into a link-map namespace of its own: it writes its
// package through the system's minizip, whose function names QuaZip (which
// the document reader links) exports with other meanings, so in the
// program's namespace its calls would reach QuaZip's. The functions the
// workbook writer calls, by pointer.

#include <xlsxwriter.h>

namespace office {

struct XlsxWriterLibrary {
    decltype(&::workbook_new) workbookNew;
    decltype(&::workbook_close) workbookClose;
    decltype(&::lxw_workbook_free) workbookFree;
    decltype(&::workbook_add_worksheet) addWorksheet;
    decltype(&::workbook_add_chartsheet) addChartsheet;
    decltype(&::workbook_add_chart) addChart;
    decltype(&::workbook_add_format) addFormat;
    decltype(&::format_set_num_format) setNumFormat;
    decltype(&::worksheet_write_number) writeNumber;
    decltype(&::worksheet_write_string) writeString;
    decltype(&::worksheet_write_boolean) writeBoolean;
    decltype(&::worksheet_write_comment_opt) writeComment;
    decltype(&::worksheet_activate) activateWorksheet;
    decltype(&::chartsheet_activate) activateChartsheet;
    decltype(&::chartsheet_set_chart) setChart;
    decltype(&::chart_add_series) addSeries;
    decltype(&::chart_series_set_values) setValues;
    decltype(&::chart_series_set_categories) setCategories;
    decltype(&::chart_series_set_name_range) setNameRange;
    decltype(&::chart_series_set_marker_type) setMarkerType;
    decltype(&::chart_title_set_name) setTitle;
    decltype(&::chart_title_off) titleOff;
    decltype(&::chart_legend_set_position) setLegendPosition;
    decltype(&::lxw_strerror) errorText;
};

// Loaded on first use; raises 1004 when the library cannot be loaded.
const XlsxWriterLibrary& xlsxWriterLibrary();

}  // namespace office
