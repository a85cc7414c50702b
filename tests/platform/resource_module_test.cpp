#include <gtest/gtest.h>

#include <fstream>

#include "platform/exceptions.h"
#include "platform/resource_module.h"
#include "tests/support/test_support.h"

namespace {

void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourceModule, ReadsStringTablesAcrossIncludedScripts)
{
    orvan::test::TempDir dir;
    write(dir.path() / "main.rc", "#include \"shared.rc\"\r\nSTRINGTABLE\r\nBEGIN\r\n"
                                  "  1009, \"Specify a variable name.\"\r\n"
                                  "  57344 \"Orvan\"  // title\r\nEND\r\n");
    write(dir.path() / "shared.rc", "STRINGTABLE\nBEGIN\n  961 \"Enter a number for %1.\\nSay \"\"yes\"\".\"\n"
                                    "  962 \"Caf\u00e9\"\nEND\n");
    const auto module = platform::parseResourceModule("TEST", dir.path().string());
    EXPECT_EQ(module.loadString(1009), "Specify a variable name.");
    EXPECT_EQ(module.loadString(57344), "Orvan");
    EXPECT_EQ(module.loadString(961), "Enter a number for %1.\nSay \"yes\".");
    EXPECT_EQ(module.loadString(962), "Caf\xE9");
    EXPECT_EQ(module.loadString(4), "");
}

TEST(ResourceModule, AScriptErrorNamesFileAndLine)
{
    orvan::test::TempDir dir;
    write(dir.path() / "main.rc", "STRINGTABLE\nBEGIN\n  100 \"fine\"\n  101 \"no end\nEND\n");
    try {
        platform::parseResourceModule("TEST", dir.path().string());
        FAIL() << "no error";
    } catch (const platform::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("main.rc:4"), std::string::npos) << error.what();
        EXPECT_EQ(error.messageId(), 1088);
    }
    EXPECT_THROW(platform::loadResourceModule("NOSUCHMODULE"), platform::ResourceError);
}

}  // namespace
