// Runs with LC_ALL=de_DE.UTF-8: the profile numbers must not follow the C library's locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "tests/graphics/graph_test_support.h"

namespace {

TEST(GraphicsProfileGermanLocale, EveryFieldSurvivesAWriteAndARead)
{
    ASSERT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos)
        << "de_DE.UTF-8 is not installed";
    orvan::test::expectProfileRoundTrip(',');
    orvan::test::expectProfileRoundTrip('.');
}

}  // namespace
