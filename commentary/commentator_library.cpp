// The exports that bind the library to the program: the Commentator window, its font, the page
// width and the end of an analysis.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "commentary/commentator_host.h"
#include "commentary/library_state.h"
#include "commentary/notarin.h"
#include "commentary/paragraph.h"
#include "commentary/word_wrap.h"
#include "platform/canvas.h"
#include "platform/settings.h"
#include "records/casebook_record.h"
#include "records/host_interfaces.h"
#include "resources/HOLTRIM/holtrim_ids.h"

namespace notarin {
namespace {

namespace ids = resource_ids::holtrim;

constexpr int kWelcomeWidth = 50;
constexpr std::string_view kFontSection = "CommentatorFont";

// A stored Height of 0 means that no font has been saved, and the other keys are then not read:
// the result is Courier New at height -11. A null application ends the same way, because
// profileInt then returns its default of 0 for Height.
records::LogicalFont readCommentatorFont(const records::HostApplication* application)
{
    records::LogicalFont font;
    const auto profileInt = [&](std::string_view key, int defaultValue) {
        return application ? application->getProfileInt(kFontSection, key, defaultValue) : defaultValue;
    };
    font.height = profileInt("Height", 0);
    std::string face;
    if (font.height != 0) {
        font.weight = profileInt("Weight", 0);
        // Only the low byte is kept, so a stored 305 becomes 49 instead of relying on an implicit
        // narrowing.
        font.pitchAndFamily = static_cast<std::uint8_t>(profileInt("PitchAndFamily", 0) & 0xFF);
        face = application ? application->getProfileString(kFontSection, "FaceName", "System") : "System";
    } else {
        font.height = -11;
        font.pitchAndFamily = 1;  // fixed pitch
        face = "Courier New";
    }
    // The name is cut to one character less than the array holds, which leaves the last element
    // untouched for the terminating NUL.
    const std::size_t length = std::min(face.size(), font.faceName.size() - 1);
    std::copy_n(face.begin(), length, font.faceName.begin());
    return font;
}

std::string welcomeText()
{
    std::string text = "   " + LoadResString(ids::kWelcome1) + "  " + LoadResString(ids::kWelcome2) + "  " +
                       LoadResString(ids::kWelcome3) + "\r\n";
    text += "   " + LoadResString(ids::kWelcome4) + "  " + LoadResString(ids::kWelcome5) + "\r\n\r\n";
    return text;
}

// The side margins in inches: the Casebook's page set-up, or before there is a Casebook, the
// profile's.
std::pair<double, double> sideMargins(const records::COrvanDoc* casebook)
{
    if (casebook)
        return {casebook->leftMargin, casebook->rightMargin};
    const auto& profile = platform::profile();
    return {profile.getDouble(platform::profile_keys::kPageLeftMargin),
            profile.getDouble(platform::profile_keys::kPageRightMargin)};
}

}  // namespace

// Returns 1 whether or not a frame has been handed over; without one nothing is shown.
int ShowInterpret(int /*unused*/)
{
    if (auto* frame = libraryState().frame)
        frame->showNormal();
    return 1;
}

// Only replaces the font held in the library state; nothing is redrawn here.
int ChangeFont(records::HostApplication* application)
{
    libraryState().font = readCommentatorFont(application);
    return 1;
}

// The pointers are stored as given and not owned, and any of them may be null: each use here is
// guarded. The font comes from application, while applicationObject serves only to reset the help
// context.
int SetAdvApp(records::HostApplication* application, records::HostApplication* applicationObject,
              records::COrvanDoc* casebook, CommentatorFrame* frame, CommentatorView* view,
              CommentatorDocument* document)
{
    LibraryState& state = libraryState();
    state.casebook = casebook;
    state.frame = frame;
    state.view = view;
    state.document = document;
    if (applicationObject)
        applicationObject->setHelpContext(0);
    ChangeFont(application);
    // The welcome text is shown but not kept: the first paragraph always replaces it.
    if (view)
        view->setWindowText(WrapText(welcomeText(), kWelcomeWidth));
    if (frame)
        frame->showMinimized();
    const platform::Rect rect = frame ? frame->windowRect() : platform::Rect{};
    if (document)
        document->setTitle(LoadResString(ids::kApplicationTitle));
    if (frame)
        frame->resize(rect.width() / 2, rect.height() / 2);
    return 1;
}

namespace {

// Turns the printable width into whole characters of average width. With 600 dots per inch, a
// width of 4800, margins of 1 inch and characters of 50, the result is (4800 - 600 - 600) / 50 =
// 72. A character width of zero or less leaves the old page width in place.
void setPageWidthFrom(platform::Canvas& printer, std::pair<double, double> margins)
{
    const int characterWidth = printer.textMetrics().averageCharWidth;
    if (characterWidth <= 0)
        return;
    const platform::DeviceCaps& caps = printer.deviceCaps();
    const auto [leftInches, rightInches] = margins;
    // In doubles, so that no margin a profile can hold overflows.
    double left = std::trunc(caps.dpiX * leftInches);
    double right = std::trunc(caps.dpiX * rightInches);
    // Margins wider than the page together are replaced by 40 percent on each side, so a width of
    // 1000 keeps 200 for text.
    if (caps.width < left + right) {
        left = std::trunc(0.4 * caps.width);
        right = left;
    }
    const double width = std::trunc((caps.width - right - left) / characterWidth);
    // A margin that is not a number gets through the comparison above and would get through the
    // clamp too; converting it to int is undefined.
    if (std::isnan(width))
        return;
    // Clamped while still a double, since converting a value outside the range of int is
    // undefined.
    libraryState().pageWidth = static_cast<int>(std::clamp(width, 0.0, double(std::numeric_limits<int>::max())));
}

}  // namespace

// Resolves a printer left by SetPageWidthLater at the first request. The lookup is taken out of
// the state before it runs, so it is tried once: if it finds no printer, this and later calls
// return the width already held.
int GetPageWidth()
{
    LibraryState& state = libraryState();
    if (state.pendingPrinter) {
        const PrinterLookup findPrinter = std::exchange(state.pendingPrinter, nullptr);
        if (const std::unique_ptr<platform::Canvas> printer = findPrinter())
            setPageWidthFrom(*printer, state.pendingMargins);
    }
    return state.pageWidth;
}

// A printer given here cancels a waiting lookup, which would otherwise overwrite this width at the
// next GetPageWidth. A null printer changes nothing, and a waiting lookup stays.
void SetPageWidth(platform::Canvas* printer)
{
    if (!printer)
        return;
    libraryState().pendingPrinter = nullptr;
    setPageWidthFrom(*printer, sideMargins(libraryState().casebook));
}

// The margins are taken now, not when the printer is looked up, so a later change to the
// Casebook's page set-up does not affect this width. A second call replaces the first.
void SetPageWidthLater(PrinterLookup findPrinter)
{
    LibraryState& state = libraryState();
    state.pendingPrinter = std::move(findPrinter);
    state.pendingMargins = sideMargins(state.casebook);
}

// Forgets the record if it is the current one, so that Interpret called with section -1 does not
// reach a closed analysis. The record is handed back unchanged.
records::CProcDoc* AdvCloseProc(records::CProcDoc* record)
{
    LibraryState& state = libraryState();
    if (record && state.currentAnalysis == record)
        state.currentAnalysis = nullptr;
    return record;
}

}  // namespace notarin
