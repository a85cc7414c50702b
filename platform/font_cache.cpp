/*
 * Gives the process its own fontconfig cache folder by writing a small configuration file and
 * pointing the environment variable at it. The file names the private cache and includes the
 * configuration that was in force before. Construction first removes folders left by processes
 * that no longer exist; destruction restores the variable and deletes the folder. If the folder or
 * file cannot be made, the environment stays as it was and current() does not return the object.
 * Fontconfig has to read its configuration after construction to use this cache.
 */
#include "platform/font_cache.h"

#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/memory_exhaustion.h"

namespace platform {
namespace {

constexpr const char* kVariable = "FONTCONFIG_FILE";

const ProcessFontCache* gCurrent = nullptr;

// A path as the text of an element of the configuration.
std::string escapedXml(const std::string& path)
{
    // Escapes the characters that are markup in XML, so a folder named "a&b" is written as
    // "a&amp;b".
    return QFile::encodeName(QFile::decodeName(path.c_str()).toHtmlEscaped()).toStdString();
}

constexpr std::string_view kPrefix = "orvan-fonts-";

// The process that made a folder of that name: its id, 0 for any other name.
pid_t makerOf(const std::string& name)
{
    // "orvan-fonts-1234-Ab12Cd" gives 1234. At most nine digits are accepted, so the number cannot
    // overflow a 32-bit id.
    if (name.rfind(kPrefix, 0) != 0)
        return 0;
    const std::size_t dash = name.find('-', kPrefix.size());
    if (dash == std::string::npos || dash == kPrefix.size() || dash - kPrefix.size() > 9)
        return 0;
    pid_t id = 0;
    for (std::size_t k = kPrefix.size(); k < dash; ++k) {
        if (name[k] < '0' || name[k] > '9')
            return 0;
        id = id * 10 + (name[k] - '0');
    }
    return id;
}

// The folders of processes of this user that ended without removing theirs (killed, crashed).
void removeLeftFolders(const std::filesystem::path& temporaries)
{
    std::error_code error;
    for (std::filesystem::directory_iterator it(temporaries, error), end; !error && it != end; it.increment(error)) {
        const pid_t maker = makerOf(it->path().filename().string());
        struct stat status {};
        // A folder is removed only if all tests agree. lstat does not follow a symbolic link, so a
        // link is not taken for a folder. Signal 0 sends nothing and only asks whether the process
        // exists; ESRCH alone means it does not, while a refusal for lack of rights means it is
        // still running. errno is read only after kill has failed.
        if (maker <= 0 || ::lstat(it->path().c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
            status.st_uid != ::geteuid() || ::kill(maker, 0) == 0 || errno != ESRCH)
            continue;
        std::error_code ignored;
        std::filesystem::remove_all(it->path(), ignored);
    }
}

std::filesystem::path madeFolder()
{
    const char* given = std::getenv("TMPDIR");
    const std::filesystem::path temporaries = given && *given ? given : "/tmp";
    removeLeftFolders(temporaries);
    // The process id in the name is what makerOf reads back in a later run. mkdtemp fills in the
    // X's within the string, which then is the folder's path.
    std::string pattern = (temporaries / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        return {};
    return pattern;
}

} // namespace

ProcessFontCache::ProcessFontCache()
{
    // Copied, because the pointer from getenv may not survive the setenv below. An unset variable
    // leaves given_ without a value, which the destructor tells apart from an empty one.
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
        // Flushed so that a full disk shows in the stream's state before it is tested.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
            // The empty path tells the destructor that the variable was not changed and there is
            // nothing to remove.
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
    // A newer object that has become current is left in place.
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
