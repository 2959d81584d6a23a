#pragma once

#include "com/dispatch.h"
#include "com/safearray.h"

#include <QStringList>

#include <array>

namespace setupwizard::detail {

// The out-of-box setup: FEAT's two link attributes with the tracker's record types of the same names.
inline const QString kOobReqType = QStringLiteral("FEAT");
inline const QString kOobDefect = QStringLiteral("Defect");
inline const QString kOobEnhancement = QStringLiteral("EnhancementRequest");
inline const QString kOobDefectBackList = QStringLiteral("Defects_List");
inline const QString kOobEnhancementBackList = QStringLiteral("EnhancementRequests_list");
inline constexpr int32_t kLookupPrefixOrLabel = 4;

// A late-bound method call by dispatch identifier (arguments in natural order).
template <class... A>
com::Variant callId(com::Dispatchable& object, com::DispId id, A&&... args) {
    std::array<com::Variant, sizeof...(A) + 1> values{com::Variant(std::forward<A>(args))...};
    return object.invoke(id, com::InvokeKind::Method, std::span<com::Variant>(values.data(), sizeof...(A)));
}

}  // namespace setupwizard::detail
