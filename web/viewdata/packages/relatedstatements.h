#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vlipos {

// The statements of "ALL_TOLMEX_INFO", table names behind the table marker. Keys reach the
// text only as numbers.

QString relatedPackagesStatement(int32_t projectKey);
QString relatedDocumentsStatement(int32_t projectKey);
QString relatedRequirementsStatement(int32_t projectKey);
// The overflow texts of these requirements (at least one).
QString relatedOverflowTextStatement(const std::vector<int32_t>& requirementKeys);
// The fields labelled 'AssociatedElementUri' of the project's requirement types.
QString relatedUriFieldsStatement(int32_t projectKey);
struct TypeField {
    int32_t typeKey;
    int32_t fieldKey;
};
// The values of those fields (at least one) held by the project's requirements.
QString relatedUriValuesStatement(int32_t projectKey, const std::vector<TypeField>& fields);
QString relatedReqTypesStatement(int32_t projectKey);
// Package membership of requirements whose LongTagNumber has 10 characters; the length
// function by database kind (an unknown kind raises 5).
QString relatedPackElementsStatement(int32_t projectKey, int32_t databaseKind);
// The project's views in packages: public ones and the user's personal ones. Kind 3 joins in
// the WHERE clause, the others with INNER JOIN.
QString relatedViewsStatement(int32_t projectKey, int32_t userKey, int32_t databaseKind);
// Trace-to relations within the project, by requirement ascending.
QString relatedRelationsStatement(int32_t projectKey);

// An attribute-matrix view: `attributes` and `rowKeys` are SQL value lists of numbers (not
// empty), `filter` a field filter (not empty).
QString viewListItemsStatement(const QString& attributes);
QString viewFieldsStatement(const QString& attributes);
QString viewFieldValuesStatement(const QString& rowKeys, const QString& filter);
QString viewListValuesStatement(const QString& rowKeys, const QString& filter);
QString viewPropertiesStatement(const QString& rowKeys);
// "(FIELDID = a) OR (FIELDID = b)", one term per field.
QString fieldFilter(const std::vector<int32_t>& fields);
// The numbers as "1, 2, 3".
QString numberList(const std::vector<int32_t>& numbers);

}  // namespace vlipos
