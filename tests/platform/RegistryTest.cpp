/*
 * Takes one value from absent through written and read back to deleted; the ok flag tells an
 * absent value from a present one.
 */
#include "platform/system/Registry.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

TEST(Registry, WritesReadsAndDeletesValues) {
    TempHome home;
    bool ok = true;
    EXPECT_EQ(sys::registryRead("XBPhoneCOM", &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(sys::registryWrite("XBPhoneCOM", "0"));
    EXPECT_EQ(sys::registryRead("XBPhoneCOM", &ok), "0");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(sys::registryDelete("XBPhoneCOM"));
    sys::registryRead("XBPhoneCOM", &ok);
    EXPECT_FALSE(ok);
}
