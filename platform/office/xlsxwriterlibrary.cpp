/*
 * Opens the library in a separate linker namespace, looks up its functions by name and hands out
 * one table of pointers for the whole process. Loading is all or nothing: a missing library or
 * function leaves no table, and the reason goes into the error raised to the caller.
 */
#include "office/xlsxwriterlibrary.h"

#include "office/excelerrors.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>

namespace office {

namespace {

// The library the headers belong to, by its ABI version.
constexpr char kLibraryName[] = "libxlsxwriter.so." LXW_SOVERSION;

// The cast checks nothing, so each name must be that of the function whose type the field has.
// `complete` stays false after one miss, which lets the lookups run in a row and be tested once.
template <class F>
void bind(void* library, F& function, const char* name, bool& complete) {
    function = reinterpret_cast<F>(::dlsym(library, name));
    complete = complete && function;
}

std::optional<XlsxWriterLibrary> load(QString& why) {
    // RTLD_NOW resolves the library's own references here, so an unresolved function fails the
    // load and not a later call.
    void* library = ::dlmopen(LM_ID_NEWLM, kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Read at once, because dlerror() reports the latest failure and is cleared by reading.
        why = QString::fromLocal8Bit(::dlerror());
        return std::nullopt;
    }
    // Kept loaded for the process: the namespace is not made again.
    XlsxWriterLibrary l{};
    bool complete = true;
    bind(library, l.workbookNew, "workbook_new", complete);
    bind(library, l.workbookClose, "workbook_close", complete);
    bind(library, l.workbookFree, "lxw_workbook_free", complete);
    bind(library, l.addWorksheet, "workbook_add_worksheet", complete);
    bind(library, l.addChartsheet, "workbook_add_chartsheet", complete);
    bind(library, l.addChart, "workbook_add_chart", complete);
    bind(library, l.addFormat, "workbook_add_format", complete);
    bind(library, l.setNumFormat, "format_set_num_format", complete);
    bind(library, l.writeNumber, "worksheet_write_number", complete);
    bind(library, l.writeString, "worksheet_write_string", complete);
    bind(library, l.writeBoolean, "worksheet_write_boolean", complete);
    bind(library, l.writeComment, "worksheet_write_comment_opt", complete);
    bind(library, l.activateWorksheet, "worksheet_activate", complete);
    bind(library, l.activateChartsheet, "chartsheet_activate", complete);
    bind(library, l.setChart, "chartsheet_set_chart", complete);
    bind(library, l.addSeries, "chart_add_series", complete);
    bind(library, l.setValues, "chart_series_set_values", complete);
    bind(library, l.setCategories, "chart_series_set_categories", complete);
    bind(library, l.setNameRange, "chart_series_set_name_range", complete);
    bind(library, l.setMarkerType, "chart_series_set_marker_type", complete);
    bind(library, l.setTitle, "chart_title_set_name", complete);
    bind(library, l.titleOff, "chart_title_off", complete);
    bind(library, l.setLegendPosition, "chart_legend_set_position", complete);
    bind(library, l.errorText, "lxw_strerror", complete);
    if (!complete) {
        why = QStringLiteral("%1 lacks a function the writer calls").arg(QLatin1String(kLibraryName));
        return std::nullopt;
    }
    return l;
}

}  // namespace

const XlsxWriterLibrary& xlsxWriterLibrary() {
    // Declared before `library`, whose initialization writes to it. Both are set up once, even
    // with several threads calling; a failed load is remembered, and later calls raise the same
    // reason without trying again.
    static QString why;
    static const std::optional<XlsxWriterLibrary> library = load(why);
    if (!library)
        raiseRefused(QStringLiteral("The workbook writer cannot be loaded: ") + why);
    return *library;
}

}  // namespace office
