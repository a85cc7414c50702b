#include "shell/shell_fonts.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <algorithm>
#include <string>

#include "platform/canvas.h"
#include "platform/plain_numbers.h"
#include "platform/printer_information.h"
#include "platform/settings.h"
#include "platform/mdi_frames.h"

namespace orvan {
namespace {

constexpr int kDefaultHeight = -11;
constexpr std::uint8_t kFixedPitch = 1;
constexpr const char* kDefaultFace = "Courier New";
constexpr std::uint8_t kFixedPitchModern = 0x31;

}  // namespace

bool sameFontChoice(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && a.pointSize() == b.pointSize() && a.weight() == b.weight() &&
           a.italic() == b.italic() && a.underline() == b.underline() && a.strikeOut() == b.strikeOut();
}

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

QFont shownFont(const records::LogicalFont& font)
{
    return dialogFontOf(fontObject(font));
}

QFont dialogFontOf(const QFont& object)
{
    const QFontInfo info(object);
    // The dialog lists families, their styles by name and whole point sizes; a font asked for by
    // its pixel height and a face that is not installed would open it on its first entries. The
    // style goes by its name, as the dialog builds what it answers from the same database: by
    // weight and slant an upright style called neither "Normal" nor "Regular" ("Roman", "Book")
    // opened on the family's first style, which may be slanted.
    QFont shown = QFontDatabase::font(info.family(), info.styleName(), std::max(1, info.pointSize()));
    shown.setUnderline(object.underline());
    shown.setStrikeOut(object.strikeOut());
    return shown;
}

FixedPitchFontChooser& fixedPitchFontChooser()
{
    static FixedPitchFontChooser chooser = [](const QFont& initial, QWidget* owner) -> std::optional<QFont> {
        bool accepted = false;
        const QFont chosen =
            QFontDialog::getFont(&accepted, initial, owner, QString(), QFontDialog::MonospacedFonts);
        if (!accepted)
            return std::nullopt;
        return chosen;
    };
    return chooser;
}

std::optional<records::LogicalFont> askWindowFont(const records::LogicalFont& font, QWidget* owner)
{
    const QFont initial = shownFont(font);
    const std::optional<QFont> chosen = fixedPitchFontChooser()(initial, owner);
    if (!chosen)
        return std::nullopt;
    if (sameFontChoice(*chosen, initial))
        return font;
    records::LogicalFont changed = font;
    const QFontInfo info(*chosen);
    changed.height = -info.pixelSize();
    changed.weight = chosen->weight();
    changed.italic = chosen->italic() ? 1 : 0;
    changed.underline = chosen->underline() ? 1 : 0;
    changed.strikeOut = chosen->strikeOut() ? 1 : 0;
    changed.pitchAndFamily = kFixedPitchModern;
    changed.faceName.fill('\0');
    const std::string face = platform::fromQString(info.family());
    std::copy_n(face.begin(), std::min(face.size(), changed.faceName.size() - 1), changed.faceName.begin());
    return changed;
}

}  // namespace orvan
