#pragma once

// Collection items as Item(index) takes them: by name (letter case ignored)
// or by position from 1.

#include "com/variant.h"

#include <QString>

#include <algorithm>

namespace office {

template <class T>
const QString& nameOf(const T& item) {
    return item.name;
}
template <class T>
const QString& nameOf(const T* item) {
    return item->name;
}

template <class List>
auto findNamed(List& list, const QString& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& item) { return nameOf(item).compare(name, Qt::CaseInsensitive) == 0; });
}

// The item that index names, or nullptr.
template <class List>
auto itemAt(List& list, const com::Variant& index) -> decltype(&*list.begin()) {
    if (index.value().type() == com::VarType::String) {
        const auto found = findNamed(list, index.toString());
        return found == list.end() ? nullptr : &*found;
    }
    const int32_t i = index.toLong();
    return i >= 1 && i <= int32_t(list.size()) ? &list[size_t(i - 1)] : nullptr;
}

}  // namespace office
