#pragma once

#include "repository/database/automationvalues.h"

#include "com/variant.h"

#include <QVariant>

#include <cstdint>
#include <vector>

namespace repository {

// Argument values of data-services calls (toComVariant and toDbValue: automationvalues.h).

// The items of a list argument (an array, or one value), with Empty kept as an invalid
// QVariant and Null as QVariant::fromValue(nullptr) (see sqllists.h).
std::vector<QVariant> listItems(const com::Variant& value);

// The keys of a key-list argument: an array of whole numbers or a comma-separated key text.
std::vector<int32_t> keysOf(const com::Variant& value);

}  // namespace repository
