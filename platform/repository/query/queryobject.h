#pragma once

#include "repository/queryengine/interfaces.h"

#include "com/dispatch.h"

#include <QString>

namespace repository {

// The version the query engine's classes report.
inline constexpr const char16_t* kQueryEngineVersion = u"1.0.0";

// Base of the query engine's classes: T declares
//   static constexpr const char16_t* kClassName = u"VlQueryEngine.QueryDef";
// and lists ClassName and ClassVersion in its table where its interface has them;
// Interfaces are the ids it answers (interfaces.h).
template <class T, class... Interfaces>
class QueryObject : public com::AutomationObject<T, Interfaces...> {
public:
    QString className() const { return QString::fromUtf16(T::kClassName); }
    QString classVersion() const { return QString::fromUtf16(kQueryEngineVersion); }

protected:
    static com::DispatchTable::Builder<T> table() { return com::DispatchTable::of<T>(QString::fromUtf16(T::kClassName).section(u'.', 1)); }
};

}  // namespace repository
