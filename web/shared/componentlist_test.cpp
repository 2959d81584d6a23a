#include "componentlist.h"

#include <gtest/gtest.h>

namespace {

TEST(ComponentList, TextAsTheClientReadsIt)
{
    EXPECT_EQ(web::componentList(),
              "veltra40.application,veltra.application,veltra40.connector,veltra.connector,"
              "vlipos.ipos,vlwebservices.application,vlresourceservices.resource");
}

TEST(ComponentList, WholeEntriesOnlyCaseIgnored)
{
    const struct { const char *progId; bool listed; } cases[] = {
        {"VlIPOS.IPOS", true},
        {"VELTRA40.APPLICATION", true},
        {"vlresourceservices.resource", true},
        {"application", false},
        {"vlipos.ipos.1", false},
        {"vlipos.ipos,", false},
        {",", false},
        {"", false},
        {" vlipos.ipos", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(web::isOnComponentList(QString::fromUtf8(c.progId)), c.listed) << c.progId;
}

} // namespace
