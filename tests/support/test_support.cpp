#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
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

int pdfPages(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    if (bytes.rfind("%PDF", 0) != 0)
        return 0;
    int pages = 0;
    for (auto at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

namespace {

// The word as a number: NaN for R's "NA", nothing unless the whole word is one.
std::optional<double> referenceNumber(const std::string& word)
{
    if (word == "NA")
        return std::nan("");
    std::istringstream in(word);
    double value = 0;
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return value;
}

} // namespace

std::map<std::string, std::vector<double>> readReferenceValues(const std::filesystem::path& file,
                                                               const ReferenceForm& form)
{
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::map<std::string, std::vector<double>> values;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
        std::string word;
        if (std::find(form.twoWordKeys.begin(), form.twoWordKeys.end(), key) != form.twoWordKeys.end() && words >> word)
            key += " " + word;
        while (words >> word) {
            const std::optional<double> value = referenceNumber(word);
            if (value)
                values[key].push_back(*value);
            else if (!form.skipWords)
                break;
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

double fieldAfter(const std::string& text, const std::string& label, int index)
{
    const auto at = text.find(label);
    if (at == std::string::npos)
        return NAN;
    std::istringstream words(text.substr(at + label.size(), text.find('\n', at) - at - label.size()));
    double value = NAN;
    for (int i = 0; i <= index; ++i)
        words >> value;
    return value;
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

std::vector<double> numbersIn(const std::string& line)
{
    std::vector<double> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        try {
            std::size_t used = 0;
            const double value = std::stod(word, &used);
            if (used == word.size())
                out.push_back(value);
        } catch (const std::exception&) {
        }
    }
    return out;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch)))
            line += ch;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    return line;
}

std::string paneLine(const std::string& text)
{
    std::string line = oneLine(text);
    if (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void expectPrinted(double printed, double expected, const std::string& what)
{
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    EXPECT_NEAR(printed, expected, 0.51 * unit) << what;
}

void expectSixDigits(double printed, double expected, const std::string& what)
{
    EXPECT_NEAR(printed, expected, 5e-6 * std::fabs(expected) + 1e-12) << what;
}

}  // namespace orvan::test
