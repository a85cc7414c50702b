#include "platform/font_cache.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/memory_exhaustion.h"

namespace platform {
namespace {

constexpr const char* kVariable = "FONTCONFIG_FILE";

const ProcessFontCache* gCurrent = nullptr;

std::string escapedXml(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

std::filesystem::path madeFolder()
{
    const char* temporaries = std::getenv("TMPDIR");
    std::string pattern = std::string(temporaries && *temporaries ? temporaries : "/tmp") + "/orvan-fonts-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

ProcessFontCache::ProcessFontCache()
{
    if (const char* given = std::getenv(kVariable))
        given_ = given;
    folder_ = madeFolder();
    if (folder_.empty())
        return;
    // Without a configuration named, the configuration's own default: "fonts.conf" looked for
    // where the configuration is kept.
    const std::filesystem::path file = folder_ / "fonts.conf";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
            << "  <cachedir>" << escapedXml((folder_ / "cache").string()) << "</cachedir>\n"
            << "  <include ignore_missing=\"yes\">" << escapedXml(given_ && !given_->empty() ? *given_ : "fonts.conf")
            << "</include>\n</fontconfig>\n";
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            folder_.clear();
            return;
        }
    }
    ::setenv(kVariable, file.c_str(), 1);
    removeOnMemoryExhaustion(folder_);
    gCurrent = this;
}

ProcessFontCache::~ProcessFontCache()
{
    if (gCurrent == this)
        gCurrent = nullptr;
    if (folder_.empty())
        return;
    if (given_)
        ::setenv(kVariable, given_->c_str(), 1);
    else
        ::unsetenv(kVariable);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

const ProcessFontCache* ProcessFontCache::current()
{
    return gCurrent;
}

} // namespace platform
