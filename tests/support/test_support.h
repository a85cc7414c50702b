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

// Caps the address space of this process (RLIMIT_AS) at what it has mapped now and the room given,
// for a check that runs in a process of its own.
void capAddressSpace(std::size_t room);

// A font set-up for a process started under a cap on its address space: it reads the system's
// font caches but writes any cache it makes into `folder`. A capped process that cannot map the
// system's cache scans the fonts again and, run by root, would write its empty result over it,
// leaving every later program without fonts. The file's path, for FONTCONFIG_FILE.
std::string fontConfigWritingInto(const std::filesystem::path& folder);

// Whether caps on the address space can be tested: the address sanitizer reserves terabytes of
// address space for itself, more than any cap leaves.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCapsApply = false;
#else
inline constexpr bool kAddressSpaceCapsApply = true;
#endif

// The pages of a PDF file: its page objects; 0 when it is no PDF.
int pdfPages(const std::filesystem::path& file);

// A run of text a PDF page draws: where its text object (BT ... ET) starts, its first move (Td)
// through its text matrix (Tm) plus the translations ("1 0 0 1 x y cm") in force around it, in
// the page's content units, and its glyphs (the hex strings of its Tj operators, joined).
struct PdfTextRun {
    double x = 0.0;
    double y = 0.0;
    std::string glyphs;
};
// The runs of text of each page of a PDF as the program's printer writes it (pages in the order
// of the page tree, content streams compressed or not), in drawing order; empty when it is no PDF.
std::vector<std::vector<PdfTextRun>> pdfTextRuns(const std::filesystem::path& file);

// How a file of reference values departs from the plain form below.
struct ReferenceForm {
    // Words among a line's numbers are passed over rather than ending them.
    bool skipWords = false;
    // Lines whose first word is one of these are keyed by their first two words ("limits supp").
    std::vector<std::string> twoWordKeys;
};

// Reference values kept as lines of a name followed by numbers (what an R script printed); R's
// "NA" (no value) reads as NaN, a line's numbers end at the first other word, and a line that
// opens with # is a comment. A file that cannot be read fails the test.
std::map<std::string, std::vector<double>> readReferenceValues(const std::filesystem::path& file,
                                                               const ReferenceForm& form = {});

// The numbers after the label on the line of the text that starts with it; none without one.
std::vector<double> numbersAfter(const std::string& text, const std::string& label);

// The number at place `index` (from 0) after the label's first place in the text, on its line;
// NaN without the label.
double fieldAfter(const std::string& text, const std::string& label, int index);

// The words of the first line of the text that begins with `start` (its own words included);
// none when no line does.
std::vector<std::string> lineWords(const std::string& text, const std::string& start);

// The words of the line that are whole numbers, in order.
std::vector<double> numbersIn(const std::string& line);

// A name a parameterised test can carry: the letters and digits of the text, in order.
std::string testNameOf(const std::string& text);

// The text with every run of blanks and line breaks made one blank, none leading: the wrapping
// of the Commentator's paragraphs is no part of what they say.
std::string oneLine(const std::string& text);
// A pane's text as oneLine gives it, without the blank its closing line ends leave.
std::string paneLine(const std::string& text);

// A value printed to six significant digits is R's value rounded there.
void expectPrinted(double printed, double expected, const std::string& what);

// A value printed to six significant digits agrees with the expected one to within 5e-6 of it.
void expectSixDigits(double printed, double expected, const std::string& what);

}  // namespace orvan::test
