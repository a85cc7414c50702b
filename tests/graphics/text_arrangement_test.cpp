// The arrangement of the labels of the data on a plot crowded with them: a hundred names and a
// few hundred set one under another about a line drawn through them all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/text_arrangement.h"

namespace orvan::test {
namespace {

// Each character six pixels of a twelve-pixel line, in proportion at other heights.
platform::Size fixedPitch(const std::string& text, const platform::Font& font)
{
    return {static_cast<int>(text.size()) * font.height / 2, font.height};
}

double distance(const platform::Rect& r, const platform::Point& p)
{
    const double dx = std::max({r.left - p.x, 0, p.x - r.right});
    const double dy = std::max({r.top - p.y, 0, p.y - r.bottom});
    return std::hypot(dx, dy);
}

bool lineThrough(const platform::Rect& box, int x)
{
    return box.left < x && x < box.right;
}

// Points a pixel apart down a plot, each with its marker and its name set just right of it, a
// line drawn down through all the names. A hundred names: each that has a place off the line
// within its reach goes there, and stands by its point. Four hundred: a crowd too many to be told
// apart, which stands as it was set (the arrangement looked through the column of names once for
// each name, among every text, and took minutes over them).
TEST(CrowdedDataLabels, StepOffALineThroughThemOrStandWhereTheyWereSet)
{
    constexpr int kLine = 12;
    constexpr int kLineAcross = 320;
    struct Case {
        int labels;
        bool crowd;
    };
    for (const Case c : {Case{100, false}, Case{400, true}}) {
        SCOPED_TRACE(std::to_string(c.labels) + " labels");
        lumira::TextFrame frame;
        frame.window = {0, 0, 640, 480};
        frame.plot = platform::Rect{60, 20, 620, 440};
        frame.readable = 8;
        frame.lines.push_back({platform::Point{kLineAcross, 20}, platform::Point{kLineAcross, 440}});
        std::vector<lumira::PlacedText> texts;
        for (int k = 0; k < c.labels; ++k) {
            lumira::PlacedText t;
            t.kind = -1;
            t.line = static_cast<std::size_t>(k);
            t.text = "x" + std::to_string(k % 16 + 1) + " x" + std::to_string(k % 7 + 2);
            t.font.height = kLine;
            t.lookHeight = kLine;
            t.anchor = {300, 30 + k};
            t.at = {t.anchor.x + 4, t.anchor.y - kLine / 2};
            t.extent = fixedPitch(t.text, t.font);
            t.setOnPlot = true;
            texts.push_back(t);
            frame.markers.push_back({t.anchor.x - 3, t.anchor.y - 3, t.anchor.x + 3, t.anchor.y + 3});
        }
        const std::vector<lumira::PlacedText> set = texts;
        std::vector<lumira::LegendPlace> legend;
        lumira::arrangeTexts(texts, frame, fixedPitch, legend);

        int moved = 0;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const lumira::PlacedText& t = texts[k];
            if (c.crowd) {
                EXPECT_FALSE(t.leftOut) << "\"" << t.text << "\" of the point at y " << t.anchor.y << " is left out";
                EXPECT_EQ(t.at, set[k].at) << "\"" << t.text << "\" of the point at y " << t.anchor.y << " moved";
                continue;
            }
            if (t.leftOut || t.at == set[k].at)
                continue;
            ++moved;
            const platform::Rect box = lumira::boxOf(t);
            EXPECT_FALSE(lineThrough(box, kLineAcross))
                << "\"" << t.text << "\" of the point at y " << t.anchor.y << " moved onto the line";
            EXPECT_LE(distance(box, t.anchor), 3.0 * kLine + 4.0)
                << "\"" << t.text << "\" stands away from its point at y " << t.anchor.y;
        }
        if (!c.crowd) {
            EXPECT_GT(moved, 0);
        }
    }
}

} // namespace
} // namespace orvan::test
