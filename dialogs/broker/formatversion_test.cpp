/*
 * Checks formatVersion with pairs of input and expected text, one test for each pair.
 */
#include "formatversion.h"

#include <gtest/gtest.h>

namespace vlguiservices {
namespace {

struct FormatCase {
    const char* in;
    const char* out;
};

class FormatVersion : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatVersion, PadsMinorToTwoAndRevisionToFourDigits) {
    EXPECT_EQ(formatVersion(QString::fromLatin1(GetParam().in)), QString::fromLatin1(GetParam().out));
}

// 3.5.7 needs padding in both pieces and 3.12.7 in the last alone; 1.123.12345 is wider than both
// widths and must not be cut; 9.5 and 9 lack a second point and stay as they are.
INSTANTIATE_TEST_SUITE_P(, FormatVersion,
                         ::testing::Values(FormatCase{"3.5.7", "3.05.0007"}, FormatCase{"3.12.7", "3.12.0007"},
                                           FormatCase{"9.5.7", "9.05.0007"}, FormatCase{"4.0.0", "4.00.0000"},
                                           FormatCase{"1.123.12345", "1.123.12345"}, FormatCase{"9.5", "9.5"},
                                           FormatCase{"9", "9"}, FormatCase{"", ""}));

}  // namespace
}  // namespace vlguiservices
