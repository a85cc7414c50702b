#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orvan::test {

std::filesystem::path sharedDir()
{
    const char* configured = std::getenv("ORVAN_SHARED_DIR");
    const std::filesystem::path dir = configured && *configured ? configured : ORVAN_DEFAULT_SHARED_DIR;
    if (!std::filesystem::is_directory(dir)) {
        ADD_FAILURE() << "shared data folder " << dir << " is absent; set ORVAN_SHARED_DIR";
        throw std::runtime_error("shared data folder absent: " + dir.string());
    }
    return dir;
}

std::filesystem::path testDataDir()
{
    return ORVAN_TEST_DATA_DIR;
}

std::filesystem::path sharedFile(const std::filesystem::path& relative)
{
    const std::filesystem::path copy = testDataDir() / "shared" / relative;
    return std::filesystem::exists(copy) ? copy : sharedDir() / relative;
}

std::filesystem::path dataFile(const std::string& folder, const std::string& name)
{
    const std::filesystem::path own = testDataDir() / folder / name;
    return std::filesystem::exists(own) ? own : testDataDir() / "shared" / "data" / name;
}

std::filesystem::path testModuleDir() { return ORVAN_TEST_MODULE_DIR; }

TempDir::TempDir()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("orvan-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, std::vector<double>> readReferenceValues(const std::filesystem::path& file)
{
    std::istringstream in(readFile(file));
    std::map<std::string, std::vector<double>> values;
    for (std::string line; std::getline(in, line);) {
        std::istringstream stream(line);
        std::string key;
        stream >> key;
        for (std::string token; stream >> token;) {
            double value = std::nan("");
            if (token != "NA" && !(std::istringstream(token) >> value))
                break;
            values[key].push_back(value);
        }
    }
    return values;
}

std::vector<double> numbersAfter(const std::string& text, const std::string& label)
{
    const auto at = text.find("\n" + label);
    if (at == std::string::npos)
        return {};
    const auto start = at + 1 + label.size();
    std::istringstream line(text.substr(start, text.find('\n', start) - start));
    std::vector<double> values;
    for (double v; line >> v;)
        values.push_back(v);
    return values;
}

std::vector<std::string> lineWords(const std::string& text, const std::string& start)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(start, 0) == 0) {
            std::vector<std::string> words;
            std::istringstream of(line);
            for (std::string word; of >> word;)
                words.push_back(word);
            return words;
        }
    return {};
}

}  // namespace orvan::test
