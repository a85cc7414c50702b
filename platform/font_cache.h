#pragma once

// The fonts of a process are found through the system's font configuration, which writes a
// cache file for any folder of fonts whose cache it cannot use: a stale one, or one it cannot
// map when the address space runs short. A scan that ran short of memory too finds few fonts or
// none, and run by root that cache replaced the system's, leaving every program started after it
// without most of its fonts. A process of the program reads the system's caches as they are but
// writes any cache into a folder of its own, which goes when the process ends (one left by a
// process that was killed goes at the next start).

#include <filesystem>
#include <optional>
#include <string>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT ProcessFontCache {
public:
    // Made before anything reads a font (before the application object): points FONTCONFIG_FILE at
    // a configuration that takes the one the process was given (FONTCONFIG_FILE, or the system's)
    // and puts a cache folder of the process's first, where any cache is written.
    ProcessFontCache();
    ~ProcessFontCache();
    ProcessFontCache(const ProcessFontCache&) = delete;
    ProcessFontCache& operator=(const ProcessFontCache&) = delete;

    // The folder, or empty when none could be made (the configuration is then left as it was).
    const std::filesystem::path& folder() const { return folder_; }
    // FONTCONFIG_FILE as the process was started with it, for programs it starts in turn: they
    // outlive the folder.
    const std::optional<std::string>& givenConfiguration() const { return given_; }

    // The one of the running process; null before it is made.
    static const ProcessFontCache* current();

private:
    std::filesystem::path folder_;
    std::optional<std::string> given_;
};

} // namespace platform
