#pragma once

#include <QString>

namespace vlipos {

// The attribute matrix's statements. Each holds "~@@~" where the data services put the view's
// keys; the value statements take the attribute id list text of their IN list. The trace
// statements come in an export form (a requirement's rows by the related requirement's key) and
// a display form (by the related requirement's type prefix and tag number); with isExternal they
// keep only the relations whose other end lies in the base project, given by its GUID. The
// joined dialect's value and export-form trace statements read the keys on their own tables
// (the requirement's id as "ID"): only the order inside one requirement's rows counts.
// The "Oracle" forms are the outer-join-marker dialect of database kind 3. Where rows of one
// requirement would tie, the related requirement's key (traces, export form) or the list item
// (list values) orders them, so that a view reads the same on every engine and every run.
inline constexpr char16_t kKeyListPlaceholder[] = u"~@@~";

QString getViewReqsSQL();
QString getViewReqsSQLOracle();
QString getUserDefListValuesSQL(const QString& attributeIds);
QString getUserDefListValuesSQLOracle(const QString& attributeIds);
QString getUserDefFieldValuesSQL(const QString& attributeIds);
QString getUserDefFieldValuesSQLOracle(const QString& attributeIds);
QString getTraceToRelsSQL(bool isExternal, const QString& baseProjectGUID, bool exportForm);
QString getTraceToRelsSQLOracle(bool isExternal, const QString& baseProjectGUID, bool exportForm);
QString getTraceFromRelsSQL(bool isExternal, const QString& baseProjectGUID, bool exportForm);
QString getTraceFromRelsSQLOracle(bool isExternal, const QString& baseProjectGUID, bool exportForm);

// The restriction to relations with the base project: "And vlexpr.VlGUID='<guid>'" for a GUID
// of hexadecimal digits and "-" (in braces or not); any other text raises 5, so that nothing
// read from a project can change the statement; nothing without isExternal.
QString externalRestriction(bool isExternal, const QString& baseProjectGUID);

}  // namespace vlipos
