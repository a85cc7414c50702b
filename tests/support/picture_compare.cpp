/*
 * Judges an SVG file against a bitmap by having rsvg-convert draw it to a PNG and counting the
 * pixels that clearly differ. A failed conversion or a size mismatch gives no value rather than a
 * difference of 1.
 */
#include "tests/support/picture_compare.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace orvan::test {

bool hasSvgConverter()
{
    return std::system("command -v rsvg-convert > /dev/null 2>&1") == 0;
}

std::optional<double> svgDifference(const std::filesystem::path& svg, const QImage& bitmap)
{
    std::filesystem::path converted = svg;
    // The PNG lands beside the SVG and stays there: plot.svg gives plot.converted.png.
    converted.replace_extension(".converted.png");
    const std::string command =
        "rsvg-convert --background-color=white -o '" + converted.string() + "' '" + svg.string() + "'";
    QImage picture;
    if (std::system(command.c_str()) != 0 || !picture.load(QString::fromStdString(converted.string())))
        return std::nullopt;
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const QImage own = bitmap.convertToFormat(QImage::Format_RGB32);
    // The null check also keeps the division at the end from having a zero divisor.
    if (picture.size() != own.size() || own.isNull())
        return std::nullopt;
    long long differing = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QRgb a = own.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            const int apart =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            // Adds 1 for a differing pixel: channels apart by 10, 70 and 0 count, by 63 each do
            // not.
            differing += apart >= 64;
        }
    return static_cast<double>(differing) / (static_cast<double>(own.width()) * own.height());
}

} // namespace orvan::test
