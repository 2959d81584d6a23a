#pragma once

#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vlrequirementgui::picker {

// The table-name marker the data-services object resolves: three characters
// directly before each table name.
inline constexpr char16_t kTableMarker[] = u"\u0005\u0001\u0006";

// Where the listed requirements are located.
enum class LocationFilter : int32_t { All = 1, DatabaseOnly = 2, Document = 3 };

// What the picker's list shows: the requirements of one project, optionally
// of one type, in one location, without one requirement.
struct ListFilter {
    int32_t projectKey = 0;
    std::optional<int32_t> typeKey {};
    LocationFilter location = LocationFilter::All;
    int32_t documentKey = 0;
    std::optional<int32_t> excludedKey {};
};

// The list query: key, prefix, text and name of each requirement, ordered by
// type prefix and tag number. Every value in it is a number the picker holds
// as an integer, so no caller text reaches the statement.
QString buildRequirementListQuery(const ListFilter& filter);

// The additional criteria a caller may give: empty (none) or the exclusion
// of one requirement, "AND <requirements table>.ID <> <key>" (the table with
// or without the marker, any letter case and spacing). Any other text raises
// 5 (invalid procedure call): the criteria are not spliced into the query.
std::optional<int32_t> parseAdditionalCriteria(const QString& criteria);

// The text of a list row from the row's prefix, text and name (each may be
// Null): the name when it has one, else the text (first 100 characters), else
// `noTextCaption`; line breaks, tabs and bullets removed; 70 characters or
// more are cut to 70 and followed by "...".
QString listRowText(const com::Variant& prefix, const com::Variant& text, const com::Variant& name,
                    const QString& noTextCaption);

}  // namespace vlrequirementgui::picker
