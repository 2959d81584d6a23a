#pragma once

// The headless office suite as the peer of the tests.

#include "testing/officeconversion.h"

namespace vlwebdoc::testing {

// Converts `source` to `format` ("txt:Text", "fodt", ...) into <folder>/out
// with a profile of its own in <folder>/profile; the converted file's path.
inline QString convert(const QString& source, const QString& format, const QString& folder) {
    return testing_env::convertWithOfficeSuite(source, format, folder);
}

}  // namespace vlwebdoc::testing
