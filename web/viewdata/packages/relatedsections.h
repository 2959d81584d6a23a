#pragma once

#include "outside/outside.h"
#include "sql/sqlrows.h"

#include "com/variant.h"

#include <QString>

#include <span>

namespace vlipos {

class ElementText;

// How a column becomes an attribute: a whole number (0 for Null), the column's own value, a
// trimmed text (empty for Null).
enum class ColumnKind { Number = 2, Own = 5, Text = 8 };

struct RelatedColumn {
    const char16_t* attribute;
    const char16_t* column;
    ColumnKind kind;
};

// One section of "ALL_TOLMEX_INFO": its element, the element of each row and the row's
// attributes in the order they are written.
struct RelatedSection {
    const char16_t* element;
    const char16_t* row;
    std::span<const RelatedColumn> columns;
};

// The project-wide sections.
extern const RelatedSection kPackagesSection;
extern const RelatedSection kDocumentsSection;
extern const RelatedSection kRequirementsSection;
extern const RelatedSection kOverflowTextSection;
extern const RelatedSection kUrisSection;
extern const RelatedSection kReqTypesSection;
extern const RelatedSection kPackElementsSection;
extern const RelatedSection kViewsSection;
extern const RelatedSection kRelationsSection;
// The sections of an attribute-matrix view.
extern const RelatedSection kListItemsSection;
extern const RelatedSection kFieldsSection;
extern const RelatedSection kFieldValuesSection;
extern const RelatedSection kListValuesSection;
extern const RelatedSection kPropertiesSection;

// The rows of a statement run on the data services (OpenRecordset, every further argument 0).
SqlRows openRelatedRows(const Outside& dataServices, const QString& statement);
// A column's value as its attribute text.
QString relatedValueText(const com::Variant& value, ColumnKind kind);
// A column's value as a whole number (0 for Null).
int32_t relatedNumber(const SqlRows& rows, int row, const char16_t* column);

// Writes the rows as the section, a child of the element open in `out`.
void writeRelatedSection(ElementText& out, const SqlRows& rows, const RelatedSection& section);
// Runs the statement and writes its rows as the section; returns the rows.
SqlRows writeRelatedSection(ElementText& out, const Outside& dataServices, const QString& statement, const RelatedSection& section);
// The section without rows, for an empty key list (no statement runs).
void writeEmptySection(ElementText& out, const RelatedSection& section);

}  // namespace vlipos
