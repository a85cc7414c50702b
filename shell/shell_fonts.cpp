#include "shell/shell_fonts.h"

#include <algorithm>
#include <string>

#include "platform/canvas.h"
#include "platform/plain_numbers.h"
#include "platform/printer_information.h"
#include "platform/settings.h"

namespace orvan {
namespace {

constexpr int kDefaultHeight = -11;
constexpr std::uint8_t kFixedPitch = 1;
constexpr const char* kDefaultFace = "Courier New";

}  // namespace

FontSetting readFontSetting(std::string_view section, std::string_view defaultFace)
{
    const auto& profile = platform::profile();
    FontSetting setting;
    records::LogicalFont& font = setting.font;
    font.height = profile.getInt(section, "Height", 0);
    std::string face;
    if (font.height != 0) {
        font.weight = profile.getInt(section, "Weight", 0);
        font.pitchAndFamily = static_cast<std::uint8_t>(profile.getInt(section, "PitchAndFamily", 0) & 0xFF);
        face = profile.getString(section, "FaceName", defaultFace);
    } else {
        font.height = kDefaultHeight;
        font.pitchAndFamily = kFixedPitch;
        face = kDefaultFace;
    }
    std::copy_n(face.begin(), std::min(face.size(), font.faceName.size() - 1), font.faceName.begin());
    // The colour is read as a text; one that is no number is 0.
    setting.colour = platform::parseLeadingInt(profile.getString(section, "Color", "255")).value_or(0);
    return setting;
}

void writeFontSetting(std::string_view section, const FontSetting& setting)
{
    auto& profile = platform::profile();
    profile.writeInt(section, "Color", setting.colour);
    profile.writeInt(section, "Height", setting.font.height);
    profile.writeInt(section, "Weight", setting.font.weight);
    profile.writeInt(section, "PitchAndFamily", setting.font.pitchAndFamily);
    profile.writeString(section, "FaceName", setting.font.faceName.data());
}

QFont fontObject(const records::LogicalFont& font)
{
    platform::Font description;
    description.face = font.faceName.data();
    description.height = font.height;
    description.weight = font.weight > 0 ? font.weight : platform::kWeightNormal;
    description.italic = font.italic != 0;
    description.underline = font.underline != 0;
    description.strikeOut = font.strikeOut != 0;
    description.pitchAndFamily = font.pitchAndFamily;
    return platform::screenFont(description);
}

QColor colourOf(std::int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace orvan
