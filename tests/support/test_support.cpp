/*
 * Finds the tests' data files, provides scratch folders and process limits, and reads numbers and
 * text back out of what the program produced. The PDF part works on raw bytes: it follows
 * references from the page tree to page objects to content streams, then interprets a small set of
 * drawing operators. The text helpers split on whitespace and mostly answer a missing label or
 * line with an empty result or NaN, so a caller has to check for that. The two comparisons at the
 * end allow for rounding to six digits.
 */
#include "tests/support/test_support.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <QByteArray>

namespace orvan::test {

std::filesystem::path sharedDir()
{
    const char* configured = std::getenv("ORVAN_SHARED_DIR");
    // A variable that is set but empty counts as unset.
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
    // sharedDir is called only when the project has no copy, so a test whose files are all copied
    // does not fail for want of the shared folder.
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
        // False means the name is already taken, so another number is drawn; an error such as a
        // missing parent folder throws at once.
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
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::filesystem::path& file)
{
    // A file that cannot be opened reads as empty text, which the PDF readers below then take for
    // no PDF.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fontConfigWritingInto(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "fonts.conf";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The private cache folder is named ahead of the include that brings in the system's folders,
    // because fontconfig tries cache folders in their order when it writes.
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
        << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n"
        << "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n";
    return file.string();
}

void capAddressSpace(std::size_t room)
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    // The first field of statm is the mapped size in pages: 50000 pages of 4096 bytes make
    // 204800000 bytes, and the room comes on top.
    const rlim_t cap = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + room;
    // The hard limit drops as well, so an unprivileged process cannot raise the cap again.
    const rlimit limit{cap, cap};
    ::setrlimit(RLIMIT_AS, &limit);
}

int pdfPages(const std::filesystem::path& file)
{
    const std::string bytes = readFile(file);
    if (bytes.rfind("%PDF", 0) != 0)
        return 0;
    int pages = 0;
    // The search text is also the start of "/Type /Pages", so the tree's own nodes are found too
    // and have to be left out by comparing one character more.
    for (auto at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

namespace {

// The body of object `number`: from its "N 0 obj" to its "endobj".
std::string pdfObject(const std::string& bytes, int number)
{
    // The leading newline keeps object 2 from matching inside "12 0 obj".
    const std::string head = "\n" + std::to_string(number) + " 0 obj";
    const std::size_t at = bytes.find(head);
    if (at == std::string::npos)
        return {};
    const std::size_t end = bytes.find("endobj", at);
    return bytes.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size());
}

// The object numbers of the references ("N 0 R") in the text.
std::vector<int> pdfReferences(const std::string& text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    // Takes the word two places before each R: "3 0 R 5 0 R" gives 3 and 5. Only generation 0 is
    // recognised.
    for (std::size_t k = 2; k < words.size(); ++k)
        if (words[k] == "R" && words[k - 1] == "0")
            numbers.push_back(std::atoi(words[k - 2].c_str()));
    return numbers;
}

// The content stream of an object, inflated when it is compressed.
std::string pdfStream(const std::string& object)
{
    std::size_t start = object.find("stream");
    // Searched from the back, since compressed data may happen to contain the word. In an object
    // with no opening keyword, start falls inside "endstream", past end, and the result is empty.
    const std::size_t end = object.rfind("endstream");
    if (start == std::string::npos || end == std::string::npos || end < start)
        return {};
    // Steps over the keyword's 6 letters and then its line end, which is not part of the data and
    // would spoil the zlib header.
    start += 6;
    if (object.compare(start, 2, "\r\n") == 0)
        start += 2;
    else if (object[start] == '\n')
        ++start;
    const std::string data = object.substr(start, end - start);
    if (object.find("/FlateDecode") == std::string::npos)
        return data;
    // qUncompress reads a zlib stream after a 4-byte length hint, and grows past a short hint.
    QByteArray packed("\x00\x01\x00\x00", 4);
    packed.append(data.data(), static_cast<qsizetype>(data.size()));
    const QByteArray inflated = qUncompress(packed);
    return inflated.toStdString();
}

// The runs of text of one content stream.
std::vector<PdfTextRun> textRunsOf(const std::string& content)
{
    // Operands pile up until an operator uses and clears them. For "1 0 0 1 72 700 cm BT 12 0 0 12
    // 10 20 Tm 1 2 Td <0041> Tj ET" the run starts at x = 72 + 10 + 12 * 1 = 94 and y = 700 + 20 +
    // 12 * 2 = 744, with glyphs "<0041>", brackets included.
    std::vector<PdfTextRun> runs;
    std::vector<std::pair<double, double>> saved;
    std::pair<double, double> at{0.0, 0.0};
    std::vector<std::string> operands;
    std::optional<PdfTextRun> run;
    // The text matrix's scales and offsets (a, d, e, f), and whether the run has moved yet.
    std::array<double, 4> matrix{1.0, 1.0, 0.0, 0.0};
    bool moved = false;
    std::istringstream in(content);
    for (std::string word; in >> word;) {
        if (word == "q") {
            saved.push_back(at);
        } else if (word == "Q") {
            if (!saved.empty()) {
                at = saved.back();
                saved.pop_back();
            }
        } else if (word == "cm" && operands.size() >= 6) {
            const std::size_t n = operands.size();
            // Only a pure translation, written with exactly these words, moves the position; any
            // other matrix leaves it as it was.
            if (operands[n - 6] == "1" && operands[n - 5] == "0" && operands[n - 4] == "0" && operands[n - 3] == "1") {
                at.first += std::atof(operands[n - 2].c_str());
                at.second += std::atof(operands[n - 1].c_str());
            }
        } else if (word == "BT") {
            run = PdfTextRun{at.first, at.second, {}};
            matrix = {1.0, 1.0, 0.0, 0.0};
            moved = false;
        } else if (word == "Tm" && run && operands.size() >= 6) {
            const std::size_t n = operands.size();
            matrix = {std::atof(operands[n - 6].c_str()), std::atof(operands[n - 3].c_str()),
                      std::atof(operands[n - 2].c_str()), std::atof(operands[n - 1].c_str())};
        } else if (word == "Td" && run && !moved && operands.size() >= 2) {
            // The run starts where its first move puts it, in the text matrix's space.
            const std::size_t n = operands.size();
            run->x = at.first + matrix[2] + matrix[0] * std::atof(operands[n - 2].c_str());
            run->y = at.second + matrix[3] + matrix[1] * std::atof(operands[n - 1].c_str());
            // Later moves in the same text object no longer change the start.
            moved = true;
        } else if (word == "ET" && run) {
            runs.push_back(*run);
            run.reset();
        } else if (word == "Tj" && run && !operands.empty()) {
            run->glyphs += operands.back();
        }
        // Names begin with a slash, hex strings with an angle bracket and numbers with a digit,
        // sign or point, so a leading letter marks an operator.
        const bool isOperator =
            !word.empty() && (std::isalpha(static_cast<unsigned char>(word[0])) != 0 || word == "'" || word == "\"");
        if (isOperator)
            operands.clear();
        else
            operands.push_back(word);
    }
    return runs;
}

// The word as a number: NaN for R's "NA", nothing unless the whole word is one.
std::optional<double> referenceNumber(const std::string& word)
{
    if (word == "NA")
        return std::nan("");
    std::istringstream in(word);
    double value = 0;
    // Something left after the number, as in "3.5x", disqualifies the whole word.
    if (!(in >> value) || in.peek() != std::char_traits<char>::eof())
        return std::nullopt;
    return value;
}

} // namespace

std::vector<std::vector<PdfTextRun>> pdfTextRuns(const std::filesystem::path& file)
{
    std::vector<std::vector<PdfTextRun>> pages;
    const std::string bytes = readFile(file);
    if (bytes.rfind("%PDF", 0) != 0)
        return pages;
    const std::size_t tree = bytes.find("/Type /Pages");
    if (tree == std::string::npos)
        return pages;
    const std::size_t kids = bytes.find("/Kids", tree);
    const std::size_t open = bytes.find('[', kids);
    const std::size_t close = bytes.find(']', open);
    // A failed find passes npos on to the next search, which then fails too, so one check after
    // all three is enough.
    if (kids == std::string::npos || open == std::string::npos || close == std::string::npos)
        return pages;
    // The kids of the first tree node are taken as the pages themselves, which relies on a tree
    // one level deep.
    for (const int page : pdfReferences(bytes.substr(open + 1, close - open - 1))) {
        const std::string object = pdfObject(bytes, page);
        const std::size_t contents = object.find("/Contents");
        std::string content;
        if (contents != std::string::npos) {
            const std::vector<int> streams =
                pdfReferences(object.substr(contents + 9, object.find('\n', contents + 9) - contents - 9));
            // The streams are joined before they are interpreted, so saved positions carry over
            // from one to the next; the newline keeps their border words apart.
            for (const int stream : streams)
                content += pdfStream(pdfObject(bytes, stream)) + "\n";
        }
        pages.push_back(textRunsOf(content));
    }
    return pages;
}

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
        // The line "a 1 2 x 3" gives 1 and 2, or 1, 2 and 3 with skipWords. Lines with the same
        // key add to one list, and a key without numbers gets no entry.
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
    // The newline ties the label to the start of a line, and the 1 added below steps over it
    // again.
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
    // Reads and drops the numbers before the wanted one: with label "t =" and index 2, "t = 2.5 14
    // 0.02" gives 0.02.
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
            // stod is content with a leading number, so "12," or "3rd" would pass without this
            // check. Words it cannot read at all, or that overflow, throw and are skipped.
            if (used == word.size())
                out.push_back(value);
        } catch (const std::exception&) {
        }
    }
    return out;
}

std::string testNameOf(const std::string& text)
{
    // Different texts can end up alike, "a-b" and "ab" for instance, while GoogleTest wants the
    // names within one suite to be unique.
    std::string name;
    for (const char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

std::string oneLine(const std::string& text)
{
    std::string line;
    // A blank is added only after a non-blank, so " a \n b " becomes "a b " with one blank left at
    // the end, which paneLine removes.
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
    // The unit is the sixth significant digit's place: for 123.456 the exponent is 2 - 5 = -3, so
    // the unit is 0.001 and the tolerance 0.00051. The bit over one half absorbs binary rounding.
    // An expected 0 gives a unit of 0 and so demands an exact match.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    EXPECT_NEAR(printed, expected, 0.51 * unit) << what;
}

void expectSixDigits(double printed, double expected, const std::string& what)
{
    // Half a unit in the sixth digit is at most 5e-6 of the value, reached when the digits start
    // at 1.00000. For 200 that allows 0.001; the constant term lets an expected 0 match a tiny
    // remainder.
    EXPECT_NEAR(printed, expected, 5e-6 * std::fabs(expected) + 1e-12) << what;
}

}  // namespace orvan::test
