#include "testmodule.h"

#include "testing/regsvr.h"

#include <gtest/gtest.h>

namespace common::testing {

void registerComponents() {
    for (const char* library : {VL_LIB_RESOURCESERVICES, VL_LIB_UTILITIES, VL_LIB_SEFTCIPHER, VL_LIB_VELTRA,
                                VL_LIB_GENERALSERVICES})
        ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
}

}  // namespace common::testing
