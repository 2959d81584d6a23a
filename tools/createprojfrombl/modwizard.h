#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>
#include <QVariant>

#include <optional>

// The helpers every import step shares: new GUIDs, the old-to-new GUID maps, SQL literals, id
// lookups by old GUID and the project's administrator.
namespace createprojfrombl::modWizard {

// The three characters that stand in front of every table name in the import's SQL.
const QString& TableMarker();
// TableMarker() followed by the table name.
QString Table(const QString& name);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString GenerateGUID();
// True for a text of that form (digits in either case).
bool IsGUIDText(const QString& text);

// Variant type codes FormatSQLValue knows; 0 takes the value's own type.
enum SqlType : int32_t {
    kOwnType = 0,
    kInteger = 2,
    kLong = 3,
    kSingle = 4,
    kDouble = 5,
    kCurrency = 6,
    kDate = 7,
    kText = 8,
    kBoolean = 11,
};

// The value as an SQL literal. Numbers in their general form with "." as the decimal point;
// dates as { ts 'yyyy-mm-dd hh:mm:ss'}; texts quoted, every quote doubled, every "|" written as
// U+001A, blanks kept; Booleans 1 or 0; anything else NULL. With `nullIfEmpty` a number whose
// whole-number form is 0 and an empty text give NULL. A value that does not convert to the
// type asked for raises the conversion error.
QString FormatSQLValue(const com::Variant& value, bool nullIfEmpty = false, int32_t type = kOwnType);
// The same value as a bound parameter that stores what the literal stores: whole numbers and
// Booleans as whole numbers, other numbers as the literal's number, dates as the literal's
// text, texts with "|" as U+001A; NULL as an invalid QVariant.
QVariant SQLParameter(const com::Variant& value, bool nullIfEmpty = false, int32_t type = kOwnType);

// The nearest whole number of a numeric value, else 0.
int32_t ToLong(const com::Variant& value);

QString StripNulls(const QString& text);

// GUIDMap and ReqGUIDMap.
QString MapNewGUID(ImportContext& context, const QString& oldGuid);
bool MapGUID(ImportContext& context, const QString& oldGuid, const QString& newGuid);
QString GetMappedGUID(ImportContext& context, const QString& oldGuid);
bool IsGUIDMapped(ImportContext& context, const QString& oldGuid);
bool IsExtReqTypeGUIDMapped(ImportContext& context, const QString& oldGuid);
bool IsReqGUIDMapped(ImportContext& context, const QString& oldGuid);
QString MapNewReqGUID(ImportContext& context, const QString& oldGuid);

// Ids of imported rows by the old GUID of their object, or -1 after the lookup's message.
int32_t GetNewReqTypeID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewUserID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewGroupID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewQefID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewAttrID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewLVID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewDocID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewDocTypeID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
int32_t GetNewReqID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);
// The id of the requirement with that (new) GUID in `data`, or nothing; reports nothing.
std::optional<int32_t> FindReqID(repository::DataServices& data, const QString& newGuid);
// The id of the user with that old GUID, or nothing when the map or the table lacks it; reports
// nothing.
std::optional<int32_t> FindUserID(ImportContext& context, repository::DataServices& data, const QString& oldGuid);

// The id of an active user of the project's group "Administrators", or -1.
int32_t GetAdministratorID(repository::DataServices& data, int32_t projectId);

// The program's help viewer, made on first use.
com::Ptr<com::Dispatchable> GetHelpObject();

}  // namespace createprojfrombl::modWizard
