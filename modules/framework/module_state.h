#pragma once

// The state of one analysis module: what the program handed over when it announced itself,
// the added graph text, the module's resource module and international settings, and the slot
// tables that the module's own entries fill. Each module links its own copy of the framework,
// so each has its own state; it lives from the library's load to its unload and is only ever
// touched on the program's one user-interface thread.

#include <array>
#include <string>
#include <string_view>

#include "records/analysis_record.h"

namespace platform {
class ResourceModule;
class Settings;
} // namespace platform

namespace records {
class AnalysisFrame;
class COrvanDoc;
class HostApplication;
} // namespace records

namespace modframework {

// The "Intl" values the module reads at start-up.
struct IntlValues {
    int leadingZero = 1;
    char decimal = '.';
    char listSeparator = ',';
    // Three field letters in display order ('d'/'D' day, 'm'/'M' month, 'y'/'Y' year) and the
    // separator; the month picture drops the day.
    std::array<char, 4> datePicture{'m', 'd', 'y', '/'};
    std::array<char, 3> monthPicture{'m', 'y', '/'};
    int timeLeadingZero = 0;
    int time24 = 0;
    char timeSeparator = ':';
    std::string am = "AM";
    std::string pm = "PM";
};

struct ModuleState {
    // From the announce entry.
    records::HostApplication* application = nullptr;
    std::string* textBuffer = nullptr;
    int appendFlag = 0;
    int announcements = 0;
    // The text the program wants added to the next graph rebuilt, and its angle.
    std::string addedText;
    int addedTextAngle = 0;

    std::string resourceModuleName;
    IntlValues intl;

    records::COrvanDoc* casebook = nullptr;
    std::array<records::CProcDoc*, records::kAnalysisSlotCount> records{};
    std::array<records::AnalysisFrame*, records::kAnalysisSlotCount> frames{};
    records::PaneGraphRecord* currentGraph = nullptr;
};

// The module's one state.
ModuleState& moduleState();

// Start-up: names the resource module and reads the international settings.
void StartModule(std::string_view resourceModule);
// Reads the "Intl" values from the settings store (the program's win.ini store by default).
void ReadIntlSettings();
void ReadIntlSettings(const platform::Settings& winIni);
// The date and month pictures of a short-date pattern such as "M/D/YY" or "dd.MM.yyyy".
void ApplyShortDatePattern(IntlValues& intl, std::string_view pattern);

// The module's resource module; throws platform::ResourceError (message 1088) when it cannot
// be loaded, so that a module without its strings and dialogs fails visibly.
const platform::ResourceModule& moduleResources();

// The record and frame filed under the slot, or null.
records::CProcDoc* recordOf(int slot);
records::AnalysisFrame* frameOf(int slot);
// Files the record and frame under the slot (the module's Setup and BeginAgain entries).
void fileRecord(int slot, records::CProcDoc* record, records::AnalysisFrame* frame);

} // namespace modframework
