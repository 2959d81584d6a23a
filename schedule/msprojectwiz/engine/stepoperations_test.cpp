// The outline-level choice of the task step: the three texts in any letter case, anything else
// the same level.

#include "stepoperations.h"
#include "wizardstate.h"

#include "testing/testmodule.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz;

TEST(VlMSProjectWizSteps, OutlineLevelChoice) {
    common::testing::registerComponents();
    const struct {
        QString choice;
        int32_t level;
    } cases[] = {
        {resourceText(9960), 0},
        {resourceText(9959), 1},
        {resourceText(9958), -1},
        {resourceText(9958).toLower(), -1},
        {resourceText(9959).toUpper(), 1},
        {QStringLiteral("junk"), 0},
        {QString(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modReqMSPrj::OutlineLevelOf(c.choice), c.level) << c.choice.toStdString();
    // The three texts stay apart when upper-cased.
    EXPECT_NE(resourceText(9958).toUpper(), resourceText(9959).toUpper());
    EXPECT_NE(resourceText(9959).toUpper(), resourceText(9960).toUpper());
    EXPECT_NE(resourceText(9958).toUpper(), resourceText(9960).toUpper());
}

}  // namespace
