#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"

#include <QString>

namespace createprojfrombl {

// Texts longer than their column: the cut that the column keeps, and the whole text in one of
// the three overflow tables through a prepared statement of the data services, prepared on
// first use and reused.
class InsOverflowInfo {
public:
    explicit InsOverflowInfo(ImportContext& context) : m_context(context) {}

    // With a limit other than -1 and a text longer than the limit (bytes of the ANSI code page): the whole
    // text goes to `overflowText`, the flag is set and the text keeps its first (limit rounded
    // down to even) ÷ 2 units, one less where the cut would split a character of two.
    bool SplitOverflowText(int32_t limit, QString& text, QString& overflowText, bool& overflowFlag);
    bool SaveReqOverflowText(int32_t requirementId, const QString& text, repository::DataServices& data);
    bool SaveReqOverflowAttrValue(int32_t requirementId, int32_t attributeId, const QString& value,
                                  repository::DataServices& data);
    // The table is the marked name of a requirement, document or project history table; any
    // other name writes nothing and gives False.
    bool SaveReqOverflowHistRec(const QString& historyTable, int32_t id, const QString& versionNumber,
                                const QString& reason, repository::DataServices& data);

private:
    ImportContext& m_context;
};

}  // namespace createprojfrombl
