#pragma once

#include "com/dispatch.h"
#include "com/safearray.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace repository {

// The version every class of the model reports ("4.0.<revision>").
inline constexpr const char16_t* kModelClassVersion = u"4.0.1";

// Base of every class of the automation object model. T declares
//   static constexpr const char16_t* kClassName = u"Veltra40.Requirement";
//   static constexpr int32_t kClassId = 3;
// and its dispatch table starts from modelTable<T>(), which adds the identity members
// ClassName, ClassID, ClassVersion and ClassDescription.
template <class T, class... Interfaces>
class ModelObject : public com::AutomationObject<T, Interfaces...> {
public:
    QString className() const { return QString::fromUtf16(T::kClassName); }
    int32_t classId() const { return T::kClassId; }
    QString classVersion() const { return QString::fromUtf16(kModelClassVersion); }
    QString classDescription() const { return className(); }
};

template <class T>
com::DispatchTable::Builder<T> modelTable() {
    auto builder = com::DispatchTable::of<T>(QString::fromUtf16(T::kClassName).section(u'.', 1));
    builder.get("ClassName", &T::className)
        .get("ClassID", &T::classId)
        .get("ClassVersion", &T::classVersion)
        .get("ClassDescription", &T::classDescription);
    return builder;
}

// Ends the table of a collection whose bridged interface ends its members with NewEnum,
// Application, Project, IsModified and Count in this order; _NewEnum stays for late-bound
// For Each.
template <class C>
com::DispatchTable::Builder<C> collectionTable(com::DispatchTable::Builder<C> table) {
    table.method("NewEnum", &C::enumerator)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .method("IsModified", &C::isModified)
        .get("Count", &C::count)
        .method("_NewEnum", &C::newEnum, com::kDispIdNewEnum);
    return table;
}

// A 1-D 0-based array of the entries a collection enumerates (the _NewEnum member of the
// late-bound tables: callers walk it as For Each walks the collection).
inline com::SafeArray enumerationArray(std::vector<com::Variant> entries) {
    return com::SafeArray::fromVector(std::move(entries));
}

}  // namespace repository
