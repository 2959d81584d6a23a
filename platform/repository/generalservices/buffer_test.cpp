// The text buffer, late-bound as its callers use it.
#include "repository/generalservices/buffer.h"

#include "com/error.h"

#include <gtest/gtest.h>

namespace repository {
namespace {

TEST(Buffer, AppendsInOrderAndEmptiesOnReset) {
    const auto buffer = com::makeObject<Buffer>();
    com::callMethod(*buffer, "Append", QStringLiteral("<root>"));
    // Both arguments land in one call, the second directly behind the first.
    com::callMethod(*buffer, "Append", QStringLiteral("<traceMatrix>"), QStringLiteral("<row/>"));
    // Null must add nothing, neither text nor an error, so the expected result shows no gap before
    // "</root>".
    com::callMethod(*buffer, "Append", com::Variant::null());
    com::callMethod(*buffer, "Append", QStringLiteral("</root>"));
    EXPECT_EQ(com::callMethod(*buffer, "GetText", 3, 0).toString(), QStringLiteral("<root><traceMatrix><row/></root>"));
    com::letProperty(*buffer, "ExpectedSize", com::Variant(int32_t(100 * 1000)));
    com::callMethod(*buffer, "Reset");
    // A null and an empty QString compare equal, so this holds for either kind of emptied buffer.
    EXPECT_EQ(com::callMethod(*buffer, "GetText", 3, 0).toString(), QString());
    com::callMethod(*buffer, "Append", QStringLiteral("again"));
    // Reset is also called with an argument, which it must accept and ignore.
    com::callMethod(*buffer, "Reset", 0);
    EXPECT_EQ(buffer->text(3, 0), QString());
    try {
        com::letProperty(*buffer, "ExpectedSize", com::Variant(int32_t(-1)));
        // Reached only if the assignment raised nothing.
        FAIL() << "a negative size";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

}  // namespace
}  // namespace repository
