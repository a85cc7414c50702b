#pragma once

#include <filesystem>
#include <string>

namespace orvan::test {

// The shared data folder (ORVAN_SHARED_DIR, by default the checkout's ../shared). A test that
// needs it fails loudly when it is absent.
std::filesystem::path sharedDir();

// The project's own test data (tests/data): reference values copied in with how they were made.
std::filesystem::path dataDir();

// The folder where the test module is built (what ORVAN_MODULE_DIR points at in tests).
std::filesystem::path testModuleDir();

// A fresh empty folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string readFile(const std::filesystem::path& file);

}  // namespace orvan::test
