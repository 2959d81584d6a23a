#pragma once

#include "repository/model/modelerrors.h"

#include "com/variant.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace repository {

// Item(x, k) of the collections of saved elements (views, queries): k 1 key (a number or its
// text), 2 position from 1, 3 name and 7 GUID (both without case). The index of the row, or
// nothing; a kind not in `kinds` raises 5. Rows have `key`, `name` and `guid`.
template <class Row>
std::optional<size_t> findElement(const std::vector<Row>& rows, const com::Variant& value, int32_t kind,
                                  std::initializer_list<int32_t> kinds, const char* className, const char* member) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        raiseBadLookupKind(className, member, kind);
    if (kind == 1 || kind == 2) {
        bool ok = true;
        const int32_t number = value.isString() ? value.toString().trimmed().toInt(&ok) : value.toLong();
        if (!ok)
            return std::nullopt;
        if (kind == 2)
            return number >= 1 && number <= int32_t(rows.size()) ? std::optional<size_t>(size_t(number - 1)) : std::nullopt;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].key == number)
                return i;
        return std::nullopt;
    }
    const QString text = value.toString();
    for (size_t i = 0; i < rows.size(); ++i)
        if ((kind == 3 ? rows[i].name : rows[i].guid).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

}  // namespace repository
