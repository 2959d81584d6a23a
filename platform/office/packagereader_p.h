#pragma once

// Reads the parts of a package with bounded memory: a part whose inflated size passes the
// configured bound (HKLM "Software\Sefton\Veltra\4.0\WordProcessor" value "MaxPartSize", bytes;
// 512 MiB when unset or 0), or that inflates more than kMaxInflationRatio times its compressed
// size once it is past kRatioFloor, is refused (5792, naming the part) before anything else of
// the file is read. The sizes the archive declares are checked before a part is inflated, and
// the bound is enforced while it is inflated, whatever the header says; the parts together
// stay within the same bound. Entries whose names climb out of the package ("../x", "/x",
// "C:x") are left out.

#include "office/documentcontent.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace office {

inline constexpr int64_t kDefaultMaxPartSize = int64_t(512) << 20;
inline constexpr int64_t kMaxInflationRatio = 100;
inline constexpr int64_t kRatioFloor = int64_t(10) << 20;

// The configured bound of a part's inflated size.
int64_t maxPartSize();

// Whether an entry name leaves the package's root: absolute, with a drive, or with a ".."
// component ("\" counts as a separator).
bool climbsOutOfPackage(const QString& name);

std::vector<Part> readPackageParts(const QByteArray& package);

}  // namespace office
