#pragma once

#include <QString>

namespace vlguiservices {

// A version text a.b.c with b padded to two digits and c to four (3.5.7 gives
// 3.05.0007); a text without two points comes back unchanged.
QString formatVersion(const QString& version);

}  // namespace vlguiservices
