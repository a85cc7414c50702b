/*
 * Checks that the graphics engine starts and that the first graph it makes is numbered 10000.
 */
#include <gtest/gtest.h>

#include "graphics/lumira.h"

namespace {

TEST(GraphicsEngineStart, FirstEngineNumberIs10000)
{
    EXPECT_TRUE(lumira::startGraphicsEngine()) << "the resource module WEXLAR is missing";
    const int first = lumira::MakeNewGraph(0, 0, 3);
    EXPECT_EQ(first, 10000);
    lumira::KillGraph(first);
}

}  // namespace
