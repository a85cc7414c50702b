#pragma once

// The settings stand-in. Two stores, both INI files written through QSettings:
//  - the profile (per-user settings of the program, under the organisation "Ornilux");
//  - the "win.ini" store, which holds the "Intl" section of international settings.
// Section and key names are case-folded, so "Main Window"/"Width" and "main window"/"WIDTH"
// are one setting; names written by hand in any case are found, and a write keeps their line.
// A hand-written value is read as written, commas and ";" included. Every write reaches the
// file at once. Values are text; numbers are written by the program's own formatting, so files
// always carry "." as decimal point.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

// A setting with the default that applies when it was never written.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view defaultValue;
};

class ORVAN_EXPORT Settings {
public:
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;
    ~Settings();

    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // An absent value, or one that does not start with an integer, gives the default.
    int getInt(std::string_view section, std::string_view key, int defaultValue) const;
    double getDouble(std::string_view section, std::string_view key, double defaultValue) const;

    std::string getString(const ProfileEntry& entry) const;
    int getInt(const ProfileEntry& entry) const;
    double getDouble(const ProfileEntry& entry) const;

    // A text that Windows-1252 cannot hold never reaches here: texts are Windows-1252.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInt(std::string_view section, std::string_view key, int value);
    void writeDouble(std::string_view section, std::string_view key, double value);
    void remove(std::string_view section, std::string_view key);

    const std::filesystem::path& file() const { return file_; }

private:
    friend Settings& profile();
    friend Settings& winIni();
    explicit Settings(std::string fileName);
    void ensureOpen() const;

    struct Store;
    std::string fileName_;
    mutable std::filesystem::path file_;
    mutable std::unique_ptr<Store> store_;
};

// The program's profile and the international settings store; one of each per process.
ORVAN_EXPORT Settings& profile();
ORVAN_EXPORT Settings& winIni();

// Where both stores live: by default the user's configuration folder (XDG_CONFIG_HOME or
// ~/.config) + "/Ornilux". Tests call this before the first use of either store; calling it
// later reopens both stores in the new folder.
ORVAN_EXPORT void setSettingsDirectory(const std::filesystem::path& directory);
ORVAN_EXPORT std::filesystem::path settingsDirectory();

// Case folding of section and key names.
ORVAN_EXPORT std::string foldSettingName(std::string_view name);

// Settings with fixed defaults.
namespace profile_keys {
inline constexpr ProfileEntry kFontHeight{"Font", "Height", ""};
inline constexpr ProfileEntry kFontWeight{"Font", "Weight", "0"};
inline constexpr ProfileEntry kFontPitchAndFamily{"Font", "PitchAndFamily", "0"};
inline constexpr ProfileEntry kFontFaceName{"Font", "FaceName", "Terminal"};
inline constexpr ProfileEntry kFontColor{"Font", "Color", "255"};
inline constexpr ProfileEntry kCommentatorFontHeight{"CommentatorFont", "Height", ""};
inline constexpr ProfileEntry kCommentatorFontWeight{"CommentatorFont", "Weight", "0"};
inline constexpr ProfileEntry kCommentatorFontPitchAndFamily{"CommentatorFont", "PitchAndFamily", "0"};
inline constexpr ProfileEntry kCommentatorFontFaceName{"CommentatorFont", "FaceName", "System"};
inline constexpr ProfileEntry kCommentatorFontColor{"CommentatorFont", "Color", "255"};
inline constexpr ProfileEntry kMainWindowWidth{"Main Window", "Width", "710"};
inline constexpr ProfileEntry kMainWindowHeight{"Main Window", "Height", "455"};
inline constexpr ProfileEntry kCommentatorStatus{"Commentator", "Status", "1"};
inline constexpr ProfileEntry kPageHeader{"Page Setup", "Header", ""};
inline constexpr ProfileEntry kPageShowdate{"Page Setup", "Showdate", "0"};
inline constexpr ProfileEntry kPageMultiplepanes{"Page Setup", "Multiplepanes", "0"};
inline constexpr ProfileEntry kPageHorizontal{"Page Setup", "Horizontal", "100"};
inline constexpr ProfileEntry kPageVertical{"Page Setup", "Vertical", "50"};
inline constexpr ProfileEntry kPageBlackandwhite{"Page Setup", "Blackandwhite", "0"};
inline constexpr ProfileEntry kPageTopMargin{"Page Setup", "TopMargin", "0.5"};
inline constexpr ProfileEntry kPageBottomMargin{"Page Setup", "BottomMargin", "0.5"};
inline constexpr ProfileEntry kPageLeftMargin{"Page Setup", "LeftMargin", "0.1"};
inline constexpr ProfileEntry kPageRightMargin{"Page Setup", "RightMargin", "0.1"};
inline constexpr ProfileEntry kPageShowfile{"Page Setup", "Showfile", "0"};
inline constexpr ProfileEntry kPageWidelines{"Page Setup", "Widelines", "0"};
inline constexpr ProfileEntry kPagePrintback{"Page Setup", "Printback", "0"};
inline constexpr ProfileEntry kPageAlwaysBW{"Page Setup", "AlwaysBW", "0"};
inline constexpr ProfileEntry kPageBackgrid3D{"Page Setup", "Backgrid3D", "0"};
inline constexpr ProfileEntry kPageLegenddecimals{"Page Setup", "Legenddecimals", "2"};
inline constexpr ProfileEntry kPageSpintext{"Page Setup", "Spintext", "0"};
inline constexpr ProfileEntry kPageSpinspeed{"Page Setup", "Spinspeed", "3020"};
inline constexpr ProfileEntry kPageHoldaspect{"Page Setup", "Holdaspect", "0"};
inline constexpr ProfileEntry kPageDefaultprofile{"Page Setup", "Defaultprofile", "0"};
inline constexpr ProfileEntry kDataFilesPath{"Data Files", "Path", ""};
inline constexpr ProfileEntry kCasebooksPath{"Casebooks", "Path", ""};

// The recent-file list holds four entries, "File1" to "File4".
inline constexpr std::string_view kRecentFileSection = "Recent File List";
inline constexpr int kRecentFileCount = 4;
// Graphics profiles "GraphicsA" to "GraphicsJ"; "Username" defaults to "User #1" to "User #10".
inline constexpr int kGraphicsProfileCount = 10;
ORVAN_EXPORT std::string graphicsProfileSection(int index);  // 0 -> "GraphicsA"
ORVAN_EXPORT std::string defaultGraphicsProfileUser(int index);  // 0 -> "User #1"
}  // namespace profile_keys

// The international settings of the "Intl" section of the win.ini store. Each reader applies
// its own defaults where the Windows defaults differ between subsystems; these are the ones
// the main program uses.
namespace intl_keys {
inline constexpr std::string_view kSection = "Intl";
inline constexpr ProfileEntry kILzero{"Intl", "iLzero", "1"};
inline constexpr ProfileEntry kSDecimal{"Intl", "sDecimal", "."};
inline constexpr ProfileEntry kSThousand{"Intl", "sThousand", ","};
inline constexpr ProfileEntry kSList{"Intl", "sList", ","};
inline constexpr ProfileEntry kSShortdate{"Intl", "sShortdate", "M/D/YY"};
inline constexpr ProfileEntry kITLZero{"Intl", "iTLZero", "0"};
inline constexpr ProfileEntry kITime{"Intl", "iTime", "0"};
inline constexpr ProfileEntry kSTime{"Intl", "sTime", ":"};
inline constexpr ProfileEntry kS1159{"Intl", "s1159", "AM"};
inline constexpr ProfileEntry kS2359{"Intl", "s2359", "PM"};
}  // namespace intl_keys

}  // namespace platform
