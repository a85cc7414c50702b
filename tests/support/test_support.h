#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvan::test {

// The shared data folder (ORVAN_SHARED_DIR, by default the checkout's ../shared). A test that
// needs it fails loudly when it is absent.
std::filesystem::path sharedDir();

// The data and reference files the tests read, kept in the project (tests/data).
std::filesystem::path testDataDir();

// A file of the shared data folder by its path there ("data/mtcars.csv"): the project's copy
// (tests/data/shared/...) when it has one, otherwise the shared folder's.
std::filesystem::path sharedFile(const std::filesystem::path& relative);

// A data file of the tests of one analysis: tests/data/FOLDER/NAME, or where that folder has
// none, the public data set kept once for every test (tests/data/shared/data/NAME).
std::filesystem::path dataFile(const std::string& folder, const std::string& name);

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

// Reference values kept as lines of a name followed by numbers (what an R script printed); R's
// "NA" (no value) reads as NaN, and a line's numbers end at the first other word.
std::map<std::string, std::vector<double>> readReferenceValues(const std::filesystem::path& file);

// The numbers after the label on the line of the text that starts with it; none without one.
std::vector<double> numbersAfter(const std::string& text, const std::string& label);

// The words of the first line of the text that begins with `start` (its own words included);
// none when no line does.
std::vector<std::string> lineWords(const std::string& text, const std::string& start);

}  // namespace orvan::test
