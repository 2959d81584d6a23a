#pragma once

#include "repository/query/queryobject.h"

#include "com/variant.h"

#include <QString>
#include <QStringList>

namespace repository {

// VlQueryEngine.QueryEngine: validates, builds and runs requirement query texts of the three
// forms on a project of the object model (in this process). Members in the order of the
// engine's interface; CallLog (last, ours) lists the calls made in this process.
class QueryEngine final : public QueryObject<QueryEngine, IQueryEngine> {
public:
    static constexpr const char16_t* kClassName = u"VlQueryEngine.QueryEngine";

    // Validate: 0 valid, 1 not (errorText says why). Validate2: 0 valid, 39 a well-formed text
    // naming an element the project lacks, 1 a text that does not parse. Build: as Validate2.
    // Each sets queryDef to the definition, or Nothing when the text is not valid.
    int32_t validate(int32_t returnType, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                     com::Variant& queryDef);
    int32_t validate2(int32_t returnType, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                      com::Variant& queryDef);
    int32_t build(int32_t returnType, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                  com::Variant& queryDef);
    // The keys the text selects as QueryFetch gives them (hierarchy form: parents before
    // children); returns their number. A text that does not parse raises 0x800403F4.
    int32_t fetch(int32_t returnType, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                  com::Variant& results, com::Variant& queryDef, bool hierarchyFormat);
    void closeQueryEngine();
    int32_t opStringToEnum(QString& text);
    QString opEnumToString(int32_t& value);
    // 0 when the text is an order (value set), 1 otherwise (value left).
    int32_t ordStringToEnum(const QString& text, int32_t& value);
    QString ordEnumToString(int32_t value);
    // The base-requirement filter of trace trees: no filter is defined, so the text comes back
    // as it is; the call is recorded.
    QString addBaseReqFilter(QString& text, bool& hierarchy);
    com::Variant callLog() const;

    static const com::DispatchTable& dispatchTable();

private:
    int32_t check(const char* member, int32_t form, com::Variant& project, const QString& text, QString& errorText,
                  com::Variant& queryDef, bool tellMissing);
};

}  // namespace repository
