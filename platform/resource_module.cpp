/*
 * Turns resource scripts into in-memory resource modules and keeps the loaded ones for the whole
 * program. loadResourceModule parses a module's main.rc on first use and caches the result under a
 * mutex. A lexer cuts a script into tokens, then a recursive-descent reader walks them and adds
 * dialogs, menus, strings, accelerators and picture paths to one module, following includes as it
 * meets them. Tokens are views into the script's text, so that text must outlive them. An error in
 * a script stops the load with a ResourceError.
 */
#include "platform/resource_module.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

// Folds ASCII letters and leaves other bytes as they are, whatever the locale. An accented letter
// thus keeps its case, and two names that differ just there stay different.
std::string upperCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The named constants a script may use in place of numbers: window, dialog and control styles,
// the standard button ids and the virtual keys of accelerator tables. Their values are the
// familiar ones, since templates written elsewhere use them.
struct NamedValue {
    std::string_view name;
    unsigned long value;
};

// Several names share one value (WS_GROUP and WS_MINIMIZEBOX are both 0x00020000), so a value
// cannot be turned back into one name. Names must be in capitals, since namedValue compares them
// exactly with the lexer's upper-cased words. LBS_STANDARD is a sum of other entries: WS_BORDER,
// WS_VSCROLL, LBS_SORT and LBS_NOTIFY.
constexpr NamedValue kNamedValues[] = {
    {"WS_OVERLAPPED", 0x0},        {"WS_POPUP", 0x80000000},      {"WS_CHILD", 0x40000000},
    {"WS_MINIMIZE", 0x20000000},   {"WS_VISIBLE", 0x10000000},    {"WS_DISABLED", 0x08000000},
    {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
    {"WS_CAPTION", 0x00C00000},    {"WS_BORDER", 0x00800000},     {"WS_DLGFRAME", 0x00400000},
    {"WS_VSCROLL", 0x00200000},    {"WS_HSCROLL", 0x00100000},    {"WS_SYSMENU", 0x00080000},
    {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000},      {"WS_TABSTOP", 0x00010000},
    {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000},
    {"WS_EX_DLGMODALFRAME", 0x1},  {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
    {"WS_EX_TRANSPARENT", 0x20},   {"WS_EX_TOOLWINDOW", 0x80},    {"WS_EX_WINDOWEDGE", 0x100},
    {"WS_EX_CLIENTEDGE", 0x200},   {"WS_EX_CONTEXTHELP", 0x400},  {"WS_EX_STATICEDGE", 0x20000},
    {"DS_ABSALIGN", 0x1},          {"DS_SYSMODAL", 0x2},          {"DS_3DLOOK", 0x4},
    {"DS_FIXEDSYS", 0x8},          {"DS_NOFAILCREATE", 0x10},     {"DS_LOCALEDIT", 0x20},
    {"DS_SETFONT", 0x40},          {"DS_MODALFRAME", 0x80},       {"DS_NOIDLEMSG", 0x100},
    {"DS_SETFOREGROUND", 0x200},   {"DS_CONTROL", 0x400},         {"DS_CENTER", 0x800},
    {"DS_CENTERMOUSE", 0x1000},    {"DS_CONTEXTHELP", 0x2000},    {"DS_SHELLFONT", 0x48},
    {"ES_LEFT", 0x0},              {"ES_CENTER", 0x1},            {"ES_RIGHT", 0x2},
    {"ES_MULTILINE", 0x4},         {"ES_UPPERCASE", 0x8},         {"ES_LOWERCASE", 0x10},
    {"ES_PASSWORD", 0x20},         {"ES_AUTOVSCROLL", 0x40},      {"ES_AUTOHSCROLL", 0x80},
    {"ES_NOHIDESEL", 0x100},       {"ES_OEMCONVERT", 0x400},      {"ES_READONLY", 0x800},
    {"ES_WANTRETURN", 0x1000},     {"ES_NUMBER", 0x2000},
    {"BS_PUSHBUTTON", 0x0},        {"BS_DEFPUSHBUTTON", 0x1},     {"BS_CHECKBOX", 0x2},
    {"BS_AUTOCHECKBOX", 0x3},      {"BS_RADIOBUTTON", 0x4},       {"BS_3STATE", 0x5},
    {"BS_AUTO3STATE", 0x6},        {"BS_GROUPBOX", 0x7},          {"BS_USERBUTTON", 0x8},
    {"BS_AUTORADIOBUTTON", 0x9},   {"BS_OWNERDRAW", 0xB},         {"BS_LEFTTEXT", 0x20},
    {"BS_TEXT", 0x0},              {"BS_ICON", 0x40},             {"BS_BITMAP", 0x80},
    {"BS_LEFT", 0x100},            {"BS_RIGHT", 0x200},           {"BS_CENTER", 0x300},
    {"BS_TOP", 0x400},             {"BS_BOTTOM", 0x800},          {"BS_VCENTER", 0xC00},
    {"BS_PUSHLIKE", 0x1000},       {"BS_MULTILINE", 0x2000},      {"BS_NOTIFY", 0x4000},
    {"BS_FLAT", 0x8000},
    {"SS_LEFT", 0x0},              {"SS_CENTER", 0x1},            {"SS_RIGHT", 0x2},
    {"SS_ICON", 0x3},              {"SS_BLACKRECT", 0x4},         {"SS_GRAYRECT", 0x5},
    {"SS_WHITERECT", 0x6},         {"SS_BLACKFRAME", 0x7},        {"SS_GRAYFRAME", 0x8},
    {"SS_WHITEFRAME", 0x9},        {"SS_SIMPLE", 0xB},            {"SS_LEFTNOWORDWRAP", 0xC},
    {"SS_BITMAP", 0xE},            {"SS_ETCHEDHORZ", 0x10},       {"SS_ETCHEDVERT", 0x11},
    {"SS_ETCHEDFRAME", 0x12},      {"SS_NOPREFIX", 0x80},         {"SS_NOTIFY", 0x100},
    {"SS_CENTERIMAGE", 0x200},     {"SS_SUNKEN", 0x1000},
    {"LBS_NOTIFY", 0x1},           {"LBS_SORT", 0x2},             {"LBS_NOREDRAW", 0x4},
    {"LBS_MULTIPLESEL", 0x8},      {"LBS_OWNERDRAWFIXED", 0x10},  {"LBS_OWNERDRAWVARIABLE", 0x20},
    {"LBS_HASSTRINGS", 0x40},      {"LBS_USETABSTOPS", 0x80},     {"LBS_NOINTEGRALHEIGHT", 0x100},
    {"LBS_MULTICOLUMN", 0x200},    {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800},
    {"LBS_DISABLENOSCROLL", 0x1000}, {"LBS_NODATA", 0x2000},      {"LBS_NOSEL", 0x4000},
    {"LBS_STANDARD", 0x00A00003},
    {"CBS_SIMPLE", 0x1},           {"CBS_DROPDOWN", 0x2},         {"CBS_DROPDOWNLIST", 0x3},
    {"CBS_OWNERDRAWFIXED", 0x10},  {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40},
    {"CBS_OEMCONVERT", 0x80},      {"CBS_SORT", 0x100},           {"CBS_HASSTRINGS", 0x200},
    {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000},
    {"CBS_LOWERCASE", 0x4000},
    {"SBS_HORZ", 0x0},             {"SBS_VERT", 0x1},
    {"TBS_HORZ", 0x0},             {"TBS_AUTOTICKS", 0x1},        {"TBS_VERT", 0x2},
    {"TBS_TOP", 0x4},              {"TBS_LEFT", 0x4},             {"TBS_BOTTOM", 0x0},
    {"TBS_RIGHT", 0x0},            {"TBS_BOTH", 0x8},             {"TBS_NOTICKS", 0x10},
    {"TBS_ENABLESELRANGE", 0x20},
    {"IDOK", 1},                   {"IDCANCEL", 2},               {"IDABORT", 3},
    {"IDRETRY", 4},                {"IDIGNORE", 5},               {"IDYES", 6},
    {"IDNO", 7},                   {"IDHELP", 9},                 {"IDC_STATIC", 0xFFFFFFFF},
    {"VK_BACK", 0x08},             {"VK_TAB", 0x09},              {"VK_RETURN", 0x0D},
    {"VK_ESCAPE", 0x1B},           {"VK_SPACE", 0x20},            {"VK_PRIOR", 0x21},
    {"VK_NEXT", 0x22},             {"VK_END", 0x23},              {"VK_HOME", 0x24},
    {"VK_LEFT", 0x25},             {"VK_UP", 0x26},               {"VK_RIGHT", 0x27},
    {"VK_DOWN", 0x28},             {"VK_INSERT", 0x2D},           {"VK_DELETE", 0x2E},
    {"VK_F1", 0x70},  {"VK_F2", 0x71},  {"VK_F3", 0x72},  {"VK_F4", 0x73},  {"VK_F5", 0x74},
    {"VK_F6", 0x75},  {"VK_F7", 0x76},  {"VK_F8", 0x77},  {"VK_F9", 0x78},  {"VK_F10", 0x79},
    {"VK_F11", 0x7A}, {"VK_F12", 0x7B},
};

constexpr unsigned long kWsChild = 0x40000000;
constexpr unsigned long kWsVisible = 0x10000000;
constexpr unsigned long kWsBorder = 0x00800000;
constexpr unsigned long kWsVscroll = 0x00200000;
constexpr unsigned long kWsGroup = 0x00020000;
constexpr unsigned long kWsTabstop = 0x00010000;

// A linear search for the exact name; nullopt makes operand report an unknown name.
std::optional<unsigned long> namedValue(std::string_view name)
{
    for (const auto& entry : kNamedValues)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

// The control keywords: their kind, whether they start with a text, and the styles rc gives
// them before the script's own.
struct ControlKeyword {
    std::string_view word;
    ControlKind kind;
    // When true, the line carries a text or a number before its id, and dialogControl stores
    // either one as the control's text.
    bool hasText;
    unsigned long defaultStyle;
};

// The low bits are the class's own styles from kNamedValues, such as 0x2 (SS_RIGHT) for RTEXT,
// joined with window styles. The two radio buttons and the group box get neither WS_TABSTOP nor
// WS_GROUP, so a script adds those itself where it wants them.
constexpr ControlKeyword kControlKeywords[] = {
    {"LTEXT", ControlKind::Static, true, 0x0 | kWsGroup},
    {"RTEXT", ControlKind::Static, true, 0x2 | kWsGroup},
    {"CTEXT", ControlKind::Static, true, 0x1 | kWsGroup},
    {"EDITTEXT", ControlKind::Edit, false, kWsBorder | kWsTabstop},
    {"LISTBOX", ControlKind::ListBox, false, 0x1 | kWsBorder | kWsVscroll},
    {"COMBOBOX", ControlKind::ComboBox, false, 0x1 | kWsTabstop},
    {"PUSHBUTTON", ControlKind::PushButton, true, 0x0 | kWsTabstop},
    {"DEFPUSHBUTTON", ControlKind::DefaultButton, true, 0x1 | kWsTabstop},
    {"CHECKBOX", ControlKind::CheckBox, true, 0x2 | kWsTabstop},
    {"AUTOCHECKBOX", ControlKind::CheckBox, true, 0x3 | kWsTabstop},
    {"STATE3", ControlKind::CheckBox, true, 0x5 | kWsTabstop},
    {"AUTO3STATE", ControlKind::CheckBox, true, 0x6 | kWsTabstop},
    {"RADIOBUTTON", ControlKind::RadioButton, true, 0x4},
    {"AUTORADIOBUTTON", ControlKind::RadioButton, true, 0x9},
    {"GROUPBOX", ControlKind::GroupBox, true, 0x7},
    {"SCROLLBAR", ControlKind::ScrollBar, false, 0x0},
    {"ICON", ControlKind::Icon, true, 0x3},
};

// The kind of a CONTROL line, by its window class and style.
std::optional<ControlKind> kindOfClass(std::string_view className, unsigned long style)
{
    const std::string name = upperCased(className);
    // A static control's type sits in its low five bits, hence the mask 0x1F: 0x50000003 gives 3
    // (SS_ICON) and so an icon, and 0x50000103, with SS_NOTIFY added, still does.
    if (name == "STATIC")
        return (style & 0x1F) == 0x3 ? ControlKind::Icon : ControlKind::Static;
    if (name == "EDIT")
        return ControlKind::Edit;
    if (name == "LISTBOX")
        return ControlKind::ListBox;
    if (name == "COMBOBOX")
        return ControlKind::ComboBox;
    if (name == "SCROLLBAR")
        return ControlKind::ScrollBar;
    if (name == "MSCTLS_TRACKBAR32")
        return ControlKind::Slider;
    if (name == "BUTTON") {
        // The low four bits hold the button's type and the higher ones are flags: BS_AUTOCHECKBOX
        // with WS_TABSTOP, 0x50010003, masks to 3 and gives a check box. Types without a kind
        // here, such as 0x8, give nullopt, and dialogControl then refuses the line.
        switch (style & 0xF) {
        case 0x0: return ControlKind::PushButton;
        case 0x1: return ControlKind::DefaultButton;
        case 0x2: case 0x3: case 0x5: case 0x6: return ControlKind::CheckBox;
        case 0x4: case 0x9: return ControlKind::RadioButton;
        case 0x7: return ControlKind::GroupBox;
        case 0xB: return ControlKind::BitmapButton;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

constexpr std::string_view kMemoryFlags[] = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE",
                                             "FIXED",       "PURE",    "IMPURE"};

enum class TokenType { Word, Number, Text, Punct, Include, End };

// A token's texts point into the script's text, or into the texts made from it (a word
// upper-cased, a quoted text decoded) where the script's own will not do.
struct Token {
    TokenType type = TokenType::End;
    std::string_view text;  // the word (upper-cased), the decoded text, the punctuation or the include name
    std::string_view raw;   // the word as written
    // The lexer lets through values up to 0xFFFFFFFF, which a 32-bit signed number could not hold.
    long long number = 0;
    int line = 0;
};

// The text of a script and the texts made from it; it stays in one place while its tokens live.
struct ScriptText {
    std::string source;
    // A deque, because adding to its end leaves the earlier strings where they are, and tokens
    // hold views of them.
    std::deque<std::string> made;
};

// One script file cut into tokens.
class Lexer {
public:
    // The view of the source is taken here, so the text must be complete beforehand and unchanged
    // afterwards.
    Lexer(const std::filesystem::path& file, ScriptText& text) : file_(file), text_(text), source_(text.source) {}

    // Walks the source once with pos_ and line_. The helper methods start at pos_ and leave it
    // behind what they took, so this loop just goes on from there.
    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        // Growing the list token by token was a good part of the program's start. Scripts hold
        // far fewer tokens than half their characters (the list still grows if one does not), and
        // room never touched costs next to nothing.
        out.reserve(source_.size() / 2 + 1);
        // Stays true through blanks and comments and turns false at the first other token, so a
        // directive may be indented but may not follow a statement on its line.
        bool lineStart = true;
        while (pos_ < source_.size()) {
            const char c = source_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
                lineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
                ++pos_;
                continue;
            }
            if (c == '/' && peek(1) == '/') {
                while (pos_ < source_.size() && source_[pos_] != '\n')
                    ++pos_;
                continue;
            }
            if (c == '/' && peek(1) == '*') {
                // Kept for the message: a comment that runs to the end of the script is reported
                // where it began.
                const int startLine = line_;
                // Both opening characters are skipped first, so the star of the opening cannot
                // also serve the closing.
                pos_ += 2;
                while (pos_ < source_.size() && !(source_[pos_] == '*' && peek(1) == '/')) {
                    if (source_[pos_] == '\n')
                        ++line_;
                    ++pos_;
                }
                if (pos_ >= source_.size())
                    fail(startLine, "the comment does not end");
                pos_ += 2;
                continue;
            }
            if (c == '#') {
                if (!lineStart)
                    fail(line_, "a directive must start its line");
                out.push_back(directive());
                continue;
            }
            lineStart = false;
            if (c == '"') {
                out.push_back(text());
            } else if (c >= '0' && c <= '9') {
                // Digits are word characters too, so this test has to come before the word test. A
                // word may hold digits but not start with one: STATE3 is read, 3STATE is refused
                // in number.
                out.push_back(number());
            } else if (isWordChar(c)) {
                Token token{TokenType::Word, {}, {}, 0, line_};
                const std::size_t start = pos_;
                while (pos_ < source_.size() && isWordChar(source_[pos_]))
                    ++pos_;
                token.raw = source_.substr(start, pos_ - start);
                // A word without small letters is its own folded form, so a copy is made just for
                // the others.
                const bool upper = std::none_of(token.raw.begin(), token.raw.end(), [](char w) { return w >= 'a' && w <= 'z'; });
                token.text = upper ? token.raw : keep(upperCased(token.raw));
                out.push_back(std::move(token));
            } else if (std::string_view(",|(){}+-~").find(c) != std::string_view::npos) {
                out.push_back(Token{TokenType::Punct, source_.substr(pos_, 1), source_.substr(pos_, 1), 0, line_});
                ++pos_;
            } else {
                fail(line_, std::string("unexpected character '") + c + "'");
            }
        }
        // The reader's peek and next stop at this token instead of running past the list, so it
        // must be there even when the script is empty.
        out.push_back(Token{TokenType::End, {}, {}, 0, line_});
        return out;
    }

private:
    static bool isWordChar(char c)
    {
        // The dot is included, so main.rc is one word, and 1.5 fails in number instead of
        // splitting in two.
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
    }

    // Gives a NUL past the end, so callers can look ahead without a bounds check of their own.
    char peek(std::size_t ahead) const { return pos_ + ahead < source_.size() ? source_[pos_ + ahead] : '\0'; }

    [[noreturn]] void fail(int line, const std::string& what) const
    {
        throw ResourceError(file_.string() + ":" + std::to_string(line) + ": " + what);
    }

    // Takes the rest of the line at once and stops on its line break, which tokens then counts.
    // Nothing but blanks is trimmed at the end, so a comment after the file name makes the line
    // fail.
    Token directive()
    {
        std::size_t end = source_.find('\n', pos_);
        if (end == std::string::npos)
            end = source_.size();
        std::string_view rest = source_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end;
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // The carriage return goes as well; with CRLF line ends it would otherwise hide the
        // closing quote.
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
            rest.remove_suffix(1);
        if (!rest.starts_with("include"))
            fail(line_, "only #include is understood here");
        rest.remove_prefix(7);
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
            rest.remove_prefix(1);
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>')))
            fail(line_, "#include needs a quoted file name");
        return Token{TokenType::Include, rest.substr(1, rest.size() - 2), {}, 0, line_};
    }

    // A double-quoted text with "" and the C escapes \n \t \r \\ \"; UTF-8 in the script.
    Token text()
    {
        const int startLine = line_;
        // Most texts are plain ASCII with no escape: the token points at the script's own.
        {
            // ASCII bytes are the same in UTF-8 and cp1252, so a text that passes this scan needs
            // no conversion: "Open" becomes a view of four characters.
            std::size_t end = pos_ + 1;
            while (end < source_.size() && source_[end] != '"' && source_[end] != '\\' && source_[end] != '\n' &&
                   static_cast<unsigned char>(source_[end]) < 0x80)
                ++end;
            // Two quotes in a row stand for one quote inside the text, so such a text goes the
            // long way below.
            if (end < source_.size() && source_[end] == '"' && (end + 1 >= source_.size() || source_[end + 1] != '"')) {
                const std::string_view plain = source_.substr(pos_ + 1, end - pos_ - 1);
                pos_ = end + 1;
                return Token{TokenType::Text, plain, {}, 0, startLine};
            }
        }
        // Builds the decoded text piece by piece: "a""b\n" becomes a, one quote, b and a line
        // break.
        std::string out;
        ++pos_;
        for (;;) {
            if (pos_ >= source_.size() || source_[pos_] == '\n')
                fail(startLine, "the quoted text does not end");
            // The plain characters up to the next quote, escape or line end, at once.
            std::size_t plain = pos_;
            while (plain < source_.size() && source_[plain] != '"' && source_[plain] != '\\' &&
                   source_[plain] != '\n')
                ++plain;
            out.append(source_, pos_, plain - pos_);
            pos_ = plain;
            if (pos_ >= source_.size() || source_[pos_] == '\n')
                fail(startLine, "the quoted text does not end");
            const char c = source_[pos_++];
            if (c == '"') {
                if (peek(0) == '"') {
                    out += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            // A backslash right before the line's end is not an escape. It is added as it stands,
            // and the next pass reports the unended text.
            if (c == '\\' && pos_ < source_.size() && source_[pos_] != '\n') {
                const char e = source_[pos_++];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                continue;
            }
            out += c;
        }
        // Converted as a whole once the escapes are decoded. From here on one character is one
        // byte, which accelerators relies on when it tests for a one-character key.
        auto converted = utf8ToCp1252(out);
        if (!converted)
            fail(startLine, "the text holds a character that cannot be shown");
        return Token{TokenType::Text, keep(std::move(*converted)), {}, 0, startLine};
    }

    // Reads decimal digits, or hexadecimal ones after 0x, and one optional L. A leading zero does
    // not mean octal: 010 is 10. There is no sign here; a minus is punctuation that operand
    // applies.
    Token number()
    {
        Token token{TokenType::Number, {}, {}, 0, line_};
        std::size_t start = pos_;
        int base = 10;
        if (source_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
            start = pos_;
        }
        while (pos_ < source_.size() && std::isxdigit(static_cast<unsigned char>(source_[pos_])) &&
               (base == 16 || std::isdigit(static_cast<unsigned char>(source_[pos_]))))
            ++pos_;
        unsigned long long value = 0;
        const auto [end, error] = std::from_chars(source_.data() + start, source_.data() + pos_, value, base);
        // Catches a bare 0x, which leaves no digits, a value too big for 64 bits, and then one
        // above 32 bits: 0xFFFFFFFF passes, 0x100000000 does not.
        if (error != std::errc() || end == source_.data() + start || value > 0xFFFFFFFFull)
            fail(line_, "a number is not valid");
        if (pos_ < source_.size() && (source_[pos_] == 'L' || source_[pos_] == 'l'))
            ++pos_;
        // The number must end here, or 12ab would be read as 12 and a stray word.
        if (pos_ < source_.size() && isWordChar(source_[pos_]))
            fail(line_, "a number is not valid");
        token.number = static_cast<long long>(value);
        token.text = source_.substr(start, pos_ - start);
        return token;
    }

    // Stores a made text beside the source and returns a view of the stored copy, so the token
    // stays valid after the lexer is gone.
    std::string_view keep(std::string made) { return text_.made.emplace_back(std::move(made)); }

    std::filesystem::path file_;
    ScriptText& text_;
    std::string_view source_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// A numeric expression: set bits and bits cleared with NOT (styles), or a plain value.
struct Value {
    long long value = 0;
    // NOT WS_VISIBLE gives value 0 and cleared 0x10000000. The two are kept apart until
    // applyStyle, because the bits to clear may come from a default style that the expression does
    // not see.
    unsigned long cleared = 0;
};

// Each grammar rule is a method that consumes its own tokens through peek and next, so control
// passes from statement to the methods for dialogs, menus and so on. The script being read sits in
// current_, and an include swaps it for another. A thrown error leaves current_ and open_ as they
// were at that point, so the reader cannot go on afterwards; parseResourceModule drops it.
class ScriptReader {
public:
    ScriptReader(ResourceModule& module, std::filesystem::path root) : module_(module), root_(std::move(root)) {}

    // Reads a script whose path has its links and dot-dots resolved.
    void readFile(const std::filesystem::path& file)
    {
        // open_ holds the files on the present chain of includes. A file met again on its own
        // chain would recurse without end; one included twice in sequence passes this test, since
        // its name is erased once it has been read.
        if (!open_.insert(file.string()).second)
            throw ResourceError(file.string() + ": the script includes itself");
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw ResourceError(file.string() + ": cannot be opened");
        std::ostringstream content;
        content << in.rdbuf();
        // On the heap, so that moving the Script leaves the characters in place. A short
        // std::string keeps them inside itself, and moving it would leave the tokens pointing at
        // the old place.
        auto text = std::make_unique<ScriptText>();
        text->source = std::move(content).str();
        auto tokens = Lexer(file, *text).tokens();

        // The including script is set aside whole, with its position, and put back when this one
        // is done. Moving the token vector keeps its elements where they are, so Token references
        // held by the callers stay valid.
        Script saved = std::move(current_);
        current_ = Script{file, relativeName(file), file.parent_path().string(), std::move(text), std::move(tokens), 0};
        while (peek().type != TokenType::End)
            statement();
        current_ = std::move(saved);
        open_.erase(file.string());
    }

private:
    struct Script {
        std::filesystem::path file;
        std::string relative;
        std::string folder;  // of the file
        std::unique_ptr<ScriptText> text;
        std::vector<Token> tokens;
        std::size_t pos = 0;
    };

    // Gives the path from the folder above the module, so the main script of module APP reads
    // APP/main.rc. Without a relative form the full path is used.
    std::string relativeName(const std::filesystem::path& canonical) const
    {
        const auto relative = canonical.lexically_relative(root_);
        return relative.empty() ? canonical.string() : relative.generic_string();
    }

    // Looking past the end gives the End token. The list must not be empty, or size() - 1 would
    // wrap round.
    const Token& peek(std::size_t ahead = 0) const
    {
        const auto index = std::min(current_.pos + ahead, current_.tokens.size() - 1);
        return current_.tokens[index];
    }
    // Stays on the End token once there, so a loop that runs out of script meets End again and
    // fails with a message. The returned reference outlasts later calls, since the list does not
    // change while its script is read.
    const Token& next()
    {
        const Token& token = peek();
        if (current_.pos < current_.tokens.size() - 1)
            ++current_.pos;
        return token;
    }

    [[noreturn]] void fail(int line, const std::string& what) const
    {
        throw ResourceError(current_.file.string() + ":" + std::to_string(line) + ": " + what);
    }
    [[noreturn]] void failAt(const Token& token, const std::string& what) const { fail(token.line, what); }

    // Words are shown as written and not upper-cased, so a message matches what stands in the
    // script.
    static std::string describe(const Token& token)
    {
        switch (token.type) {
        case TokenType::End: return "the end of the script";
        case TokenType::Text: return "a quoted text";
        case TokenType::Include: return "#include";
        case TokenType::Word: return std::string(token.raw);
        default: return std::string(token.text);
        }
    }

    ScriptLocation here(const Token& token) const { return ScriptLocation{current_.relative, token.line}; }

    bool isPunct(const Token& token, char c) const { return token.type == TokenType::Punct && token.text[0] == c; }
    bool isWord(const Token& token, std::string_view word) const
    {
        return token.type == TokenType::Word && token.text == word;
    }
    // BEGIN and the brace are interchangeable, even within one block: what opens with { may close
    // with END.
    bool atBegin() const { return isWord(peek(), "BEGIN") || isPunct(peek(), '{'); }
    bool atEnd() const { return isWord(peek(), "END") || isPunct(peek(), '}'); }

    void expectBegin(std::string_view after)
    {
        if (!atBegin())
            failAt(peek(), "BEGIN expected after " + std::string(after) + ", found " + describe(peek()));
        next();
    }
    bool acceptComma()
    {
        if (!isPunct(peek(), ','))
            return false;
        next();
        return true;
    }
    void expectComma()
    {
        if (!acceptComma())
            failAt(peek(), "',' expected, found " + describe(peek()));
    }
    std::string expectText()
    {
        if (peek().type != TokenType::Text)
            failAt(peek(), "a quoted text is expected, found " + describe(peek()));
        return std::string(next().text);
    }

    // operand: number | name | ( expression ) | - operand | ~ operand | NOT operand
    Value operand()
    {
        // The prefix operators bind to one operand: NOT WS_GROUP | WS_BORDER clears the group bit
        // and sets the border bit.
        const Token& token = next();
        if (token.type == TokenType::Number)
            return Value{token.number, 0};
        if (isPunct(token, '-')) {
            // Just the value is negated; bits marked by a NOT inside the operand are dropped, as
            // they are for ~ below.
            Value inner = operand();
            return Value{-inner.value, 0};
        }
        if (isPunct(token, '~')) {
            Value inner = operand();
            // Cut to 32 bits so that the result does not depend on the width of unsigned long: ~1
            // is 0xFFFFFFFE, which intValue turns into -2.
            return Value{static_cast<long long>(~static_cast<unsigned long>(inner.value) & 0xFFFFFFFFul), 0};
        }
        if (isPunct(token, '(')) {
            Value inner = expression();
            if (!isPunct(next(), ')'))
                failAt(token, "')' expected");
            return inner;
        }
        if (isWord(token, "NOT")) {
            Value inner = operand();
            // The operand's set bits become bits to clear, so NOT (WS_GROUP | WS_TABSTOP) marks
            // 0x00030000 and sets nothing.
            return Value{0, static_cast<unsigned long>(inner.value) | inner.cleared};
        }
        if (token.type == TokenType::Word) {
            if (const auto value = namedValue(token.text)) {
                // IDC_STATIC and other all-ones values read as -1.
                return Value{*value == 0xFFFFFFFFul ? -1 : static_cast<long long>(*value), 0};
            }
            failAt(token, "unknown name " + std::string(token.raw));
        }
        failAt(token, "a number is expected, found " + describe(token));
    }

    // The three operators have equal rank and apply from left to right: 1 | 1 + 1 gives 2. Cleared
    // bits gather separately, so a NOT counts wherever it stands among the operands.
    Value expression()
    {
        Value result = operand();
        for (;;) {
            const Token& op = peek();
            if (!(isPunct(op, '|') || isPunct(op, '+') || isPunct(op, '-')))
                return result;
            next();
            const Value right = operand();
            if (op.text[0] == '|')
                result.value = static_cast<long long>(static_cast<unsigned long>(result.value) |
                                                      static_cast<unsigned long>(right.value));
            else if (op.text[0] == '+')
                result.value += right.value;
            else
                result.value -= right.value;
            result.cleared |= right.cleared;
        }
    }

    // Accepts signed and unsigned 32-bit notation, so 0xFFFFFFFF and -1 both come out as -1. Bits
    // marked by NOT play no part here. The first token is kept so that a range error points at the
    // start of the expression.
    int intValue()
    {
        const Token& start = peek();
        const Value value = expression();
        if (value.value < -2147483648LL || value.value > 0xFFFFFFFFLL)
            failAt(start, "the number is out of range");
        return static_cast<int>(value.value);
    }

    // Adds the script's bits to the base and then takes away those marked by NOT; in this order
    // NOT wins over a bit set in the same expression. A push button starts at 0x50010000, and NOT
    // WS_TABSTOP leaves 0x50000000.
    unsigned long applyStyle(unsigned long base)
    {
        const Value value = expression();
        return (base | static_cast<unsigned long>(value.value)) & ~value.cleared;
    }

    // A resource name: a number, a word or a quoted text; "312" or the upper-cased name.
    std::string resourceName(const Token& token)
    {
        // Going through the number gives one spelling: 0x10 and 16 both name resource "16", as
        // does the quoted text "16".
        if (token.type == TokenType::Number) {
            if (token.number > 65535)
                failAt(token, "a resource id must lie between 0 and 65535");
            return std::to_string(token.number);
        }
        if (token.type == TokenType::Word)
            return ResourceModule::foldName(token.raw);
        if (token.type == TokenType::Text && !token.text.empty())
            return ResourceModule::foldName(token.text);
        failAt(token, "a resource name is expected, found " + describe(token));
    }

    // These words are read past and leave no trace in the module.
    void skipMemoryFlags()
    {
        while (peek().type == TokenType::Word &&
               std::find(std::begin(kMemoryFlags), std::end(kMemoryFlags), peek().text) != std::end(kMemoryFlags))
            next();
    }

    // Reads one top-level statement. Includes, STRINGTABLE and LANGUAGE are tested first because
    // the other statements open with a resource name; as a result those two words can name a
    // resource only in quotes.
    void statement()
    {
        const Token& token = peek();
        if (token.type == TokenType::Include) {
            next();
            include(token);
            return;
        }
        if (isWord(token, "STRINGTABLE")) {
            next();
            stringTable();
            return;
        }
        if (isWord(token, "LANGUAGE")) {
            next();
            // Both language numbers must be well formed, but neither is kept.
            intValue();
            expectComma();
            intValue();
            return;
        }
        next();
        const std::string name = resourceName(token);
        const Token& type = next();
        if (type.type != TokenType::Word)
            failAt(type, "a resource type is expected after " + describe(token) + ", found " + describe(type));
        if (type.text == "DIALOG" || type.text == "DIALOGEX")
            dialog(name, token);
        else if (type.text == "MENU")
            menu(name, token);
        else if (type.text == "ACCELERATORS")
            accelerators(name, token);
        else if (type.text == "BITMAP" || type.text == "ICON" || type.text == "CURSOR")
            picture(name, std::string(type.text), token);
        else
            failAt(type, "unknown resource type " + std::string(type.raw));
    }

    // A file that a script names (an included script, a picture): relative to that script and
    // inside the resource folder, since a script is outside input.
    std::filesystem::path fileInResourceFolder(const Token& token, const std::string& kind)
    {
        const std::string name(token.text);
        // An absolute name would make the path operator discard the script's folder altogether, so
        // it is refused before a path is built.
        if (!name.empty() && name.front() == '/')
            failAt(token, kind + " must be named relative to the script that names it: " + name);
        // The place is judged before existence, so a name that leads outside gets that message
        // whether or not there is such a file.
        const auto [target, regular, inside] = resolved(name);
        if (!inside)
            failAt(token, kind + " lies outside the resource folder: " + name);
        if (!regular)
            failAt(token, kind + " " + name + " does not exist");
        return target;
    }

    // The path, with every link and dot-dot resolved, of a file named relative to the current
    // script, whether it is a regular file, and whether it lies inside the resource folder. A
    // script names hundreds of pictures in a few folders, so each folder is resolved, placed and
    // listed once; a name that is itself a link, or a dot name, is resolved whole.
    struct Resolved {
        std::filesystem::path path;
        bool regular = false;
        bool inside = false;
    };
    Resolved resolved(const std::string& name)
    {
        // The plain way, used where the folder's listing cannot answer because the last part of
        // the name has to be followed itself.
        const auto whole = [this, &name] {
            auto target = std::filesystem::weakly_canonical(current_.file.parent_path() / name);
            const bool regular = std::filesystem::is_regular_file(target);
            const bool inside = isInside(target);
            return Resolved{std::move(target), regular, inside};
        };
        const auto slash = name.rfind('/');
        const std::string_view leaf = slash == std::string::npos ? std::string_view(name)
                                                                 : std::string_view(name).substr(slash + 1);
        if (leaf.empty() || leaf == "." || leaf == "..")
            return whole();
        const std::string_view folderName =
            slash == std::string::npos ? std::string_view() : std::string_view(name).substr(0, slash);
        // The key pairs the script's folder with the folder part of the name, since the same
        // relative name means different folders for scripts in different places. For pics/ok.bmp
        // the folder part is pics and the leaf is ok.bmp.
        const auto folder = folders_.try_emplace(current_.folder + '\n' + std::string(folderName));
        Folder& listed = folder.first->second;
        if (folder.second) {
            listed.path = std::filesystem::weakly_canonical(current_.file.parent_path() / folderName);
            // A file of the folder lies inside when the folder does (or is the resource folder).
            listed.inside = isInside(listed.path);
            // With an error code, a folder that is absent or cannot be read gives an empty listing
            // instead of an exception, and fileInResourceFolder then reports its files as not
            // existing.
            std::error_code error;
            for (std::filesystem::directory_iterator entry(listed.path, error), end; !error && entry != end;
                 entry.increment(error)) {
                // The link test comes first because is_regular_file follows links and would report
                // a link to a file as a plain file.
                const auto type = entry->is_symlink(error) ? std::filesystem::file_type::symlink
                                  : entry->is_regular_file(error) ? std::filesystem::file_type::regular
                                                                  : std::filesystem::file_type::unknown;
                listed.entries.emplace(entry->path().filename().string(), type);
            }
            // A folder left unlisted for want of memory would make every file in it missing.
            if (error == std::errc::not_enough_memory)
                throw std::bad_alloc();
        }
        const auto found = listed.entries.find(leaf);
        // A link may lead out of its folder, so the folder's own inside flag says nothing about
        // it.
        if (found != listed.entries.end() && found->second == std::filesystem::file_type::symlink)
            return whole();
        const bool regular = found != listed.entries.end() && found->second == std::filesystem::file_type::regular;
        return {listed.path / leaf, regular, listed.inside};
    }

    // Compares path parts, not characters: with root /res, /res/APP/a.bmp gives APP/a.bmp and is
    // inside, while /res2/a.bmp gives ../res2/a.bmp and is not. The comparison works on the text
    // alone, so links and dot-dots must be resolved beforehand.
    bool isInside(const std::filesystem::path& target) const
    {
        const auto relative = target.lexically_relative(root_);
        return !relative.empty() && *relative.begin() != "..";
    }

    // What the included script defines goes into the same module, so a string id used in both
    // scripts is reported as defined twice.
    void include(const Token& token)
    {
        const auto target = fileInResourceFolder(token, "the included script");
        const std::size_t resume = current_.pos;
        readFile(target);
        current_.pos = resume;
    }

    // An id must open with a number, though an expression may follow it, and the comma after it
    // may be left out. The duplicate test has to come before addString, which overwrites.
    void stringTable()
    {
        skipMemoryFlags();
        expectBegin("STRINGTABLE");
        while (!atEnd()) {
            const Token& idToken = peek();
            if (idToken.type != TokenType::Number)
                failAt(idToken, "a string id is expected, found " + describe(idToken));
            const int id = intValue();
            if (id < 0 || id > 65535)
                failAt(idToken, "a string id must lie between 0 and 65535");
            acceptComma();
            std::string text = expectText();
            if (const auto first = module_.stringSource(id))
                failAt(idToken, "string " + std::to_string(id) + " is defined twice (first in " + first->file + ":" +
                                    std::to_string(first->line) + ")");
            module_.addString(id, std::move(text), here(idToken));
        }
        next();
    }

    // Reads position and size, then options up to BEGIN, then controls up to END, and adds the
    // dialog once it is whole. The name test also covers dialogs from scripts read earlier, since
    // they share the module.
    void dialog(const std::string& name, const Token& nameToken)
    {
        if (module_.findDialog(std::string_view(name)))
            failAt(nameToken, "dialog " + name + " is defined twice");
        skipMemoryFlags();
        DialogTemplate dialog;
        dialog.name = name;
        dialog.where = here(nameToken);
        dialog.x = intValue();
        expectComma();
        dialog.y = intValue();
        expectComma();
        dialog.cx = intValue();
        expectComma();
        dialog.cy = intValue();
        if (acceptComma())
            dialog.helpId = intValue();
        // Holds when the script has no STYLE. A STYLE line replaces it instead of adding to it,
        // because applyStyle starts from 0 there.
        dialog.style = 0x80880000ul;  // popup, border, system menu
        // When the script runs out, next returns End, which matches no option and fails below, so
        // a missing BEGIN cannot keep this loop going.
        while (!atBegin()) {
            const Token& option = next();
            if (isWord(option, "STYLE")) {
                dialog.style = applyStyle(0);
            } else if (isWord(option, "EXSTYLE")) {
                dialog.exStyle = applyStyle(0);
            } else if (isWord(option, "CAPTION")) {
                dialog.caption = expectText();
            } else if (isWord(option, "FONT")) {
                dialog.fontSize = intValue();
                expectComma();
                dialog.fontFace = expectText();
                // Further numbers after the face name are read and dropped.
                while (acceptComma())
                    intValue();
            } else if (isWord(option, "MENU") || isWord(option, "CLASS")) {
                // One token is skipped, whatever its type; the dialog's menu or window class is
                // not kept.
                next();
            } else if (isWord(option, "CHARACTERISTICS") || isWord(option, "VERSION")) {
                intValue();
            } else if (isWord(option, "LANGUAGE")) {
                intValue();
                expectComma();
                intValue();
            } else {
                failAt(option, "BEGIN expected after the dialog's options, found " + describe(option));
            }
        }
        next();
        std::set<int> ids;
        while (!atEnd()) {
            DialogControl control = dialogControl();
            // Ids must be unique within a dialog except for 0, negative ones and 0xFFFF.
            // IDC_STATIC reads as -1, so many labels may share it. insert tells by its second
            // result whether the id was new.
            if (control.id > 0 && control.id != 0xFFFF && !ids.insert(control.id).second)
                fail(control.where.line, "control id " + std::to_string(control.id) + " is used twice in dialog " + name);
            dialog.controls.push_back(std::move(control));
        }
        next();
        module_.addDialog(std::move(dialog));
    }

    // The caller has already taken the comma before x, and the one after cy is left for it.
    void rectangle(DialogControl& control)
    {
        control.x = intValue();
        expectComma();
        control.y = intValue();
        expectComma();
        control.cx = intValue();
        expectComma();
        control.cy = intValue();
    }

    // Reads two forms. CONTROL gives text, id, class, style, rectangle and an optional extended
    // style. The keyword forms give a text where the keyword has one, then id, rectangle and
    // optional style and extended style; their kind and first styles come from kControlKeywords.
    DialogControl dialogControl()
    {
        const Token& keyword = next();
        if (keyword.type != TokenType::Word)
            failAt(keyword, "a control statement is expected, found " + describe(keyword));
        DialogControl control;
        control.keyword = keyword.text;
        control.where = here(keyword);
        if (keyword.text == "CONTROL") {
            // A number in place of the text is stored as decimal digits, so 0x10 gives "16", the
            // same form in which resourceName names a picture.
            control.text = peek().type == TokenType::Text ? std::string(next().text) : std::to_string(intValue());
            expectComma();
            control.id = intValue();
            expectComma();
            // The class may be quoted or a bare word. Its spelling is kept as written, and
            // kindOfClass folds the case for itself.
            control.className = peek().type == TokenType::Text ? next().text : next().raw;
            expectComma();
            control.style = applyStyle(kWsChild | kWsVisible);
            expectComma();
            rectangle(control);
            if (acceptComma())
                control.exStyle = applyStyle(0);
            // Can be settled only after the style has been read, since for buttons and statics the
            // kind depends on it.
            const auto kind = kindOfClass(control.className, control.style);
            if (!kind)
                failAt(keyword, "unknown control class " + control.className);
            control.kind = *kind;
            return control;
        }
        const auto found = std::find_if(std::begin(kControlKeywords), std::end(kControlKeywords),
                                        [&](const ControlKeyword& k) { return k.word == keyword.text; });
        if (found == std::end(kControlKeywords))
            failAt(keyword, "unknown control statement " + std::string(keyword.raw));
        control.kind = found->kind;
        control.style = kWsChild | kWsVisible | found->defaultStyle;
        if (found->hasText) {
            control.text = peek().type == TokenType::Text ? std::string(next().text) : std::to_string(intValue());
            expectComma();
        }
        control.id = intValue();
        expectComma();
        if (control.kind == ControlKind::Icon) {
            control.x = intValue();
            expectComma();
            control.y = intValue();
            // An icon may leave out its size. The first comma after y is taken as the start of the
            // size, so a style can follow only when width and height are both given.
            if (acceptComma()) {
                control.cx = intValue();
                expectComma();
                control.cy = intValue();
            }
        } else {
            rectangle(control);
        }
        // The script's style is applied on top of the keyword's defaults and does not replace
        // them. The kind remains the one the keyword gave.
        if (acceptComma())
            control.style = applyStyle(control.style);
        if (acceptComma())
            control.exStyle = applyStyle(0);
        return control;
    }

    // Commas are skipped wherever they stand. The first token that is no flag ends the list and is
    // left unread, so the caller goes on with it as the next item or the end of the block.
    unsigned menuFlags()
    {
        unsigned flags = 0;
        for (;;) {
            const Token& token = peek();
            if (isPunct(token, ',')) {
                next();
                continue;
            }
            if (isWord(token, "GRAYED"))
                flags |= kMenuGrayed;
            else if (isWord(token, "CHECKED"))
                flags |= kMenuChecked;
            else if (isWord(token, "INACTIVE"))
                flags |= kMenuInactive;
            else if (isWord(token, "MENUBREAK"))
                flags |= kMenuBreak;
            else if (isWord(token, "MENUBARBREAK"))
                flags |= kMenuBarBreak;
            else if (isWord(token, "HELP"))
                flags |= kMenuHelp;
            else
                return flags;
            next();
        }
    }

    // Calls itself for a popup, so nesting in the script becomes nesting in items. Takes the
    // tokens from BEGIN through the matching END; owner serves just the message when BEGIN is
    // missing.
    std::vector<MenuItem> menuItems(std::string_view owner)
    {
        expectBegin(owner);
        std::vector<MenuItem> items;
        while (!atEnd()) {
            const Token& keyword = next();
            MenuItem item;
            if (isWord(keyword, "POPUP")) {
                item.text = expectText();
                item.flags = menuFlags();
                item.items = menuItems("POPUP");
                if (item.text.empty())
                    failAt(keyword, "a popup needs a text");
            } else if (isWord(keyword, "MENUITEM")) {
                // A separator has neither text nor id, so it must be recognised before a text is
                // demanded.
                if (isWord(peek(), "SEPARATOR")) {
                    next();
                    item.separator = true;
                } else {
                    item.text = expectText();
                    expectComma();
                    item.id = intValue();
                    item.flags = menuFlags();
                    if (item.id == 0)
                        failAt(keyword, "a menu command needs an id other than 0");
                }
            } else {
                failAt(keyword, "POPUP or MENUITEM expected, found " + describe(keyword));
            }
            items.push_back(std::move(item));
        }
        next();
        return items;
    }

    void menu(const std::string& name, const Token& nameToken)
    {
        // atoi makes 0 of a word, so the number is turned back into digits and compared with the
        // name; without that, a menu named FILE would be taken for menu 0.
        if (module_.findMenu(std::atoi(name.c_str())) && name == std::to_string(std::atoi(name.c_str())))
            failAt(nameToken, "menu " + name + " is defined twice");
        skipMemoryFlags();
        Menu menu;
        menu.name = name;
        menu.where = here(nameToken);
        menu.items = menuItems("MENU");
        module_.addMenu(std::move(menu));
    }

    // An entry is a key, a command and then options in free order. The key is a quoted character,
    // a quoted ^ with a letter, or a number, which may be a name such as VK_F5.
    void accelerators(const std::string& name, const Token& nameToken)
    {
        if (module_.acceleratorTables().count(name))
            failAt(nameToken, "accelerator table " + name + " is defined twice");
        skipMemoryFlags();
        expectBegin("ACCELERATORS");
        AcceleratorTable table;
        table.name = name;
        table.where = here(nameToken);
        while (!atEnd()) {
            const Token& event = peek();
            Accelerator entry;
            bool control = false;
            if (event.type == TokenType::Text) {
                next();
                const std::string_view key = event.text;
                if (key.size() == 2 && key[0] == '^' && std::isalpha(static_cast<unsigned char>(key[1]))) {
                    // ^C and ^c both give 3, the control character: 'C' - 'A' + 1.
                    entry.key = std::toupper(static_cast<unsigned char>(key[1])) - 'A' + 1;
                    control = true;
                } else if (key.size() == 1) {
                    // Goes through unsigned char so that a byte above 0x7F does not become a
                    // negative key: 0xE9 gives 233.
                    entry.key = static_cast<unsigned char>(key[0]);
                } else {
                    failAt(event, "an accelerator key must be one character or ^ and a letter");
                }
            } else {
                entry.key = intValue();
            }
            expectComma();
            entry.command = intValue();
            while (acceptComma()) {
                const Token& option = next();
                // VIRTKEY and ASCII undo one another, so the later one on the line counts.
                if (isWord(option, "VIRTKEY"))
                    entry.flags |= kAccelVirtualKey;
                else if (isWord(option, "ASCII"))
                    entry.flags &= ~kAccelVirtualKey;
                else if (isWord(option, "NOINVERT"))
                    entry.flags |= kAccelNoInvert;
                else if (isWord(option, "SHIFT"))
                    entry.flags |= kAccelShift;
                else if (isWord(option, "CONTROL"))
                    entry.flags |= kAccelControl;
                else if (isWord(option, "ALT"))
                    entry.flags |= kAccelAlt;
                else
                    failAt(option, "unknown accelerator option " + describe(option));
            }
            // Tested after the options, since VIRTKEY may be the last of them. The key of a ^
            // entry is a control character, which is not a virtual key code.
            if (control && (entry.flags & kAccelVirtualKey))
                failAt(event, "a ^ key cannot be a virtual key");
            table.entries.push_back(entry);
        }
        next();
        module_.addAccelerators(std::move(table));
    }

    void picture(const std::string& name, const std::string& kind, const Token& nameToken)
    {
        skipMemoryFlags();
        // Bitmaps, icons and cursors share one set of names, so BITMAP 5 and ICON 5 clash.
        if (module_.pictures().count(name))
            failAt(nameToken, "picture " + name + " is defined twice");
        // Kept for its text and line: expectText checks the type and moves on, and
        // fileInResourceFolder then reports its errors at this token. The picture itself is not
        // opened here; its resolved path is stored.
        const Token& fileToken = peek();
        expectText();
        const auto path = fileInResourceFolder(fileToken, "the picture file");
        module_.addPicture(name, PictureResource{kind, path, here(nameToken)});
    }

    // Filled while reading, and held by reference, so it must outlive the reader.
    ResourceModule& module_;
    // The folder above the module's own, already resolved. isInside measures against it, so a
    // script may also name files in the folders of neighbouring modules.
    std::filesystem::path root_;
    Script current_;
    std::set<std::string> open_;
    struct Folder {
        std::filesystem::path path;
        bool inside = false;
        std::map<std::string, std::filesystem::file_type, std::less<>> entries;
    };
    // Lives as long as the reader. A file added to a folder after its listing was made counts as
    // missing for the rest of the parse.
    std::map<std::string, Folder> folders_;
};

// The mutex guards the map. Keys are upper-cased module names without extension, and each module
// is owned here, so its address stays the same until the map is cleared.
struct LoadedModules {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<ResourceModule>> modules;
};

LoadedModules& loadedModules()
{
    // Built on first use, once even when threads arrive together, and therefore independent of the
    // order in which other static objects are set up.
    static LoadedModules modules;
    return modules;
}

// Shared ending of the load methods that return a reference: they have nothing to refer to, so
// they must throw.
[[noreturn]] void missing(const std::string& module, std::string_view kind, std::string_view name)
{
    throw ResourceError(std::string(kind) + " " + std::string(name) + " not found in resource module " + module);
}

}  // namespace

// The folding rule for names in scripts; a lookup by name has to fold in the same way to find
// them.
std::string ResourceModule::foldName(std::string_view name) { return upperCased(name); }

// A second text for an id replaces the first without notice; stringTable refuses duplicates before
// it calls this. Text and source are set together, so stringSource can stand as the test for
// whether an id is taken.
void ResourceModule::addString(int id, std::string text, ScriptLocation where)
{
    strings_[id] = std::move(text);
    stringSources_[id] = std::move(where);
}

std::optional<std::string> ResourceModule::findString(int id) const
{
    const auto found = strings_.find(id);
    if (found == strings_.end())
        return std::nullopt;
    return found->second;
}

// A missing string gives an empty one and no error, unlike the load methods below. findString
// tells a missing string from an empty one.
std::string ResourceModule::loadString(int id) const { return findString(id).value_or(std::string()); }

std::optional<ScriptLocation> ResourceModule::stringSource(int id) const
{
    const auto found = stringSources_.find(id);
    if (found == stringSources_.end())
        return std::nullopt;
    return found->second;
}

// Turns a null result of findDialog into a ResourceError that names the module, so callers get a
// reference they need not test. The other load methods below work the same way.
const DialogTemplate& ResourceModule::loadDialog(int id) const
{
    if (const auto* dialog = findDialog(id))
        return *dialog;
    missing(name_, "dialog", std::to_string(id));
}

const DialogTemplate& ResourceModule::loadDialog(std::string_view name) const
{
    if (const auto* dialog = findDialog(name))
        return *dialog;
    missing(name_, "dialog", name);
}

const Menu& ResourceModule::loadMenu(int id) const
{
    if (const auto* menu = findMenu(id))
        return *menu;
    missing(name_, "menu", std::to_string(id));
}

const AcceleratorTable& ResourceModule::loadAccelerators(int id) const
{
    if (const auto* table = findAccelerators(id))
        return *table;
    missing(name_, "accelerator table", std::to_string(id));
}

// Reads main.rc and what it includes into a new module. The module is returned only when the whole
// reading succeeds; an error passes on to the caller and the partly filled module is dropped.
ResourceModule parseResourceModule(std::string name, const std::string& folder)
{
    ResourceModule module(std::move(name));
    // Resolved first, because the reader compares resolved paths by their text.
    const std::filesystem::path path = std::filesystem::weakly_canonical(folder);
    ScriptReader reader(module, path.parent_path());
    reader.readFile(std::filesystem::weakly_canonical(path / "main.rc"));
    return module;
}

// The name is folded and loses its extension, so app.dll, App and APP give one module, whose
// folder is looked up in capitals. The lock is held through the parse: when two threads ask for
// the same module at once, it is parsed once and the second waits. The returned reference stays
// good until unloadResourceModules runs.
const ResourceModule& loadResourceModule(std::string_view name)
{
    std::string key = upperCased(name);
    if (const auto dot = key.rfind('.'); dot != std::string::npos)
        key.erase(dot);
    auto& loaded = loadedModules();
    std::lock_guard lock(loaded.mutex);
    if (const auto found = loaded.modules.find(key); found != loaded.modules.end())
        return *found->second;
    const auto folder = resourceDirectory() / key;
    // An empty key would point at the resource directory itself and a slash at a folder further
    // down, so both are refused before the disk is asked.
    if (key.empty() || key.find('/') != std::string::npos || !std::filesystem::is_directory(folder))
        throw ResourceError("resource module " + key + " not found in " + resourceDirectory().string());
    // Stored after a full parse, so a failed load leaves no entry and the next call tries again.
    auto module = std::make_unique<ResourceModule>(parseResourceModule(key, folder.string()));
    return *loaded.modules.emplace(key, std::move(module)).first->second;
}

// Destroys the cached modules, so references from loadResourceModule must no longer be in use. A
// later load reads the scripts anew.
void unloadResourceModules()
{
    auto& loaded = loadedModules();
    std::lock_guard lock(loaded.mutex);
    loaded.modules.clear();
}

}  // namespace platform
