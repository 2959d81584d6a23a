#pragma once

// The value a custom property or document variable object names (letter case
// ignored) in the document's list.

#include "office/documentcontent.h"
#include "office/nameditems_p.h"
#include "office/worddocument.h"
#include "office/worderrors.h"

#include <vector>

namespace office {

// One of the document's lists of named values, as a member of its content.
template <class Value>
using NamedValues = std::vector<Value> DocumentContent::*;

// The value `name` names; raises "object deleted" when there is none.
template <class Value>
Value& existingValue(WordDocument& document, NamedValues<Value> values, const QString& name) {
    auto& list = document.content().*values;
    const auto found = findNamed(list, name);
    if (found == list.end())
        raiseObjectDeleted();
    return *found;
}

// Removes the value `name` names, if there is one.
template <class Value>
void removeValue(WordDocument& document, NamedValues<Value> values, const QString& name) {
    auto& list = document.content().*values;
    const auto found = findNamed(list, name);
    if (found != list.end())
        list.erase(found);
}

}  // namespace office
