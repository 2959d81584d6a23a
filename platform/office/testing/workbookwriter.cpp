// office_workbook_writer <path>: writes a workbook of many cells to <path> over
// and over until it is killed (test support for writes ended part-way).

#include "office/excelmodel.h"
#include "office/workbookfile.h"

#include <QString>

#include <cstdio>

namespace {
constexpr int32_t kRows = 520;
constexpr int32_t kColumns = 200;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Use: office_workbook_writer <path>\n", stderr);
        return 2;
    }
    office::WorkbookModel book;
    const std::shared_ptr<office::SheetModel> sheet = book.insertSheet(office::SheetKind::Worksheet);
    for (int32_t row = 1; row <= kRows; ++row)
        for (int32_t column = 1; column <= kColumns; ++column)
            sheet->cells[{row, column}] = com::Variant(QStringLiteral("cell %1 %2").arg(row).arg(column));
    const QString path = QString::fromLocal8Bit(argv[1]);
    for (;;)
        office::writeWorkbookFile(book, path);
}
