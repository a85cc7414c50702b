#include "graphics/text_arrangement.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

namespace lumira {
namespace {

using platform::Rect;

constexpr int kMargin = kTextMargin;
constexpr int kGap = kTextGap;

bool isTitle(int kind)
{
    return kind == kTitle || kind == kSubtitle;
}

bool isTickLabel(int kind)
{
    return (kind >= kXLabel && kind <= kZLabel) || kind == kSecondYLabel;
}

bool isScaleNote(int kind)
{
    return (kind >= kXScale && kind <= kZScale) || kind == kSecondYScale;
}

bool isAxisText(int kind)
{
    return isTickLabel(kind) || isScaleNote(kind);
}

bool overlap(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool acrossX(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right;
}

bool acrossY(const Rect& a, const Rect& b)
{
    return a.top < b.bottom && b.top < a.bottom;
}

int centreX(const Rect& r)
{
    return (r.left + r.right) / 2;
}

int centreY(const Rect& r)
{
    return (r.top + r.bottom) / 2;
}

// Words may be cut short with "..."; numbers, dates and times never are.
bool wordy(const std::string& text)
{
    int letters = 0;
    bool digits = false;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u))
            ++letters;
        else if (std::isdigit(u))
            digits = true;
    }
    return letters > 1 || (letters == 1 && !digits);
}

bool alnum(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// What is kept of a text cut short says something: a letter or a digit.
bool sayable(const std::string& kept)
{
    return std::any_of(kept.begin(), kept.end(), alnum);
}

// Whether a text cut short at its end keeps its first word whole.
bool keepsAWord(const std::string& whole, const std::string& shown)
{
    if (shown == whole)
        return true;
    const auto wordEnd = std::find_if_not(std::find_if(whole.begin(), whole.end(), alnum), whole.end(), alnum);
    return shown.size() >= static_cast<std::size_t>(wordEnd - whole.begin()) + 3;
}

// Whether the box's inside and the convex outline's inside share more than their edges: no axis
// of the two (the box's and the outline's edge normals) parts them.
bool overlapsOutline(const Rect& box, const std::vector<platform::Point>& outline)
{
    if (outline.size() < 3)
        return false;
    const platform::Point corners[] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                       {box.left, box.bottom}};
    const auto parts = [&](long long ax, long long ay) {
        const auto along = [&](const platform::Point& p) { return ax * p.x + ay * p.y; };
        long long boxLow = along(corners[0]);
        long long boxHigh = boxLow;
        for (const platform::Point& p : corners) {
            boxLow = std::min(boxLow, along(p));
            boxHigh = std::max(boxHigh, along(p));
        }
        long long low = along(outline.front());
        long long high = low;
        for (const platform::Point& p : outline) {
            low = std::min(low, along(p));
            high = std::max(high, along(p));
        }
        return boxHigh <= low || high <= boxLow;
    };
    if (parts(1, 0) || parts(0, 1))
        return false;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const platform::Point& a = outline[k];
        const platform::Point& b = outline[(k + 1) % outline.size()];
        if (parts(b.y - a.y, a.x - b.x))
            return false;
    }
    return true;
}

// Whether the segment from a to b runs through the inside of the box (its outer pixels aside).
bool crossesBox(const Rect& box, const platform::Point& a, const platform::Point& b)
{
    double low = 0.0;
    double high = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Each side cuts the segment's parameter range: p t < q keeps the inside.
    const auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q > 0.0;
        const double t = q / p;
        if (p < 0.0)
            low = std::max(low, t);
        else
            high = std::min(high, t);
        return low < high;
    };
    return clip(-dx, a.x - (box.left + 1.0)) && clip(dx, (box.right - 2.0) - a.x) && clip(-dy, a.y - (box.top + 1.0)) &&
           clip(dy, (box.bottom - 2.0) - a.y);
}

// Counts over the pixels of an area, summed from its top left corner so that those of any box
// are read at once (a column and a row to spare on either side).
class PixelSums {
protected:
    explicit PixelSums(const Rect& area)
        : area_(area), width_(std::max(area.width(), 0) + 1), height_(std::max(area.height(), 0) + 1),
          sums_(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_ + 2), 0)
    {
    }

    int& at(int x, int y)
    {
        return sums_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 2) + static_cast<std::size_t>(x)];
    }
    int at(int x, int y) const
    {
        return sums_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 2) + static_cast<std::size_t>(x)];
    }

    Rect area_;
    int width_;
    int height_;
    std::vector<int> sums_;
};

// The pixels that lines drawn on the window pass through, each line stepped a pixel at a time
// along its longer extent, counted so that whether any lies in a box is told at once: the data's
// lines may be thousands of pieces (contours), and a label looks for a place off them among
// thousands of steps.
class LinePixels : PixelSums {
public:
    LinePixels(const std::vector<std::array<platform::Point, 2>>& lines, const Rect& window)
        : PixelSums(reachOf(lines, window))
    {
        for (const auto& [a, b] : lines) {
            const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
            for (int k = 0; k <= steps; ++k) {
                const double x = a.x + (b.x - a.x) * static_cast<double>(k) / steps;
                const double y = a.y + (b.y - a.y) * static_cast<double>(k) / steps;
                const int cx = static_cast<int>(std::floor(x)) - area_.left;
                const int cy = static_cast<int>(std::floor(y)) - area_.top;
                if (cx >= 0 && cx < width_ && cy >= 0 && cy < height_)
                    at(cx + 1, cy + 1) = 1;
            }
        }
        for (int y = 1; y <= height_; ++y)
            for (int x = 1; x <= width_; ++x)
                at(x, y) += at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1);
    }

    // Whether a line passes through the inside of the box (its outer pixels aside, as crossesBox).
    bool through(const Rect& box) const
    {
        const int left = std::max(box.left + 1 - area_.left, 0);
        const int top = std::max(box.top + 1 - area_.top, 0);
        const int right = std::min(box.right - 3 - area_.left, width_ - 1);
        const int bottom = std::min(box.bottom - 3 - area_.top, height_ - 1);
        if (left > right || top > bottom)
            return false;
        return at(right + 1, bottom + 1) - at(left, bottom + 1) - at(right + 1, top) + at(left, top) > 0;
    }

    // Whether a line passes through the pixel.
    bool at(const platform::Point& p) const
    {
        const int x = p.x - area_.left;
        const int y = p.y - area_.top;
        return x >= 0 && x < width_ && y >= 0 && y < height_ &&
               at(x + 1, y + 1) - at(x, y + 1) - at(x + 1, y) + at(x, y) > 0;
    }

private:
    using PixelSums::at;

    // What the lines cover within the window.
    static Rect reachOf(const std::vector<std::array<platform::Point, 2>>& lines, const Rect& window)
    {
        if (lines.empty())
            return {window.left, window.top, window.left, window.top};
        Rect r{lines.front()[0].x, lines.front()[0].y, lines.front()[0].x, lines.front()[0].y};
        for (const auto& line : lines)
            for (const platform::Point& p : line)
                r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        return {std::max(r.left, window.left), std::max(r.top, window.top),
                std::max(std::min(r.right, window.right), window.left),
                std::max(std::min(r.bottom, window.bottom), window.top)};
    }
};

// The middle of a marker's piece, half its width and height across: a text that covers no more
// than the rim of a marker leaves it to be seen.
Rect markerCore(const Rect& piece)
{
    const int x = (piece.left + piece.right) / 2;
    const int y = (piece.top + piece.bottom) / 2;
    const int dx = (piece.right - piece.left) / 4;
    const int dy = (piece.bottom - piece.top) / 4;
    return {x - dx, y - dy, x + dx, y + dy};
}

// How many of the pieces of the markers drawn cover each pixel of the window, summed over areas:
// the pixels of a box that markers cover, counted at once however many markers there are.
class MarkerPixels : PixelSums {
public:
    MarkerPixels(const std::vector<Rect>& pieces, const Rect& window) : PixelSums(window)
    {
        // Each piece marks its corners, then two runs of sums fill it and sum over areas.
        for (const Rect& piece : pieces) {
            const Rect r = clipped(piece);
            if (r.left > r.right || r.top > r.bottom)
                continue;
            at(r.left + 1, r.top + 1) += 1;
            at(r.right + 2, r.top + 1) -= 1;
            at(r.left + 1, r.bottom + 2) -= 1;
            at(r.right + 2, r.bottom + 2) += 1;
        }
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 1; y <= height_; ++y)
                for (int x = 1; x <= width_; ++x)
                    at(x, y) += at(x - 1, y) + at(x, y - 1) - at(x - 1, y - 1);
    }

    // The pixels from left to right and top to bottom (both ends in) that pieces cover, a pixel
    // covered twice counted twice.
    long long covered(const Rect& pixels) const
    {
        const Rect r = clipped(pixels);
        if (r.left > r.right || r.top > r.bottom)
            return 0;
        return static_cast<long long>(at(r.right + 1, r.bottom + 1)) - at(r.left, r.bottom + 1) -
               at(r.right + 1, r.top) + at(r.left, r.top);
    }

    // The part of the pixels that lies in the window, counted from its top left corner.
    Rect clipped(const Rect& pixels) const
    {
        return {std::max(pixels.left - area_.left, 0), std::max(pixels.top - area_.top, 0),
                std::min(pixels.right - area_.left, width_ - 1), std::min(pixels.bottom - area_.top, height_ - 1)};
    }
};

// The rows of `rows` with a line of `line` pixels above and below them: a text there reads as one
// more row of them.
Rect withALineAround(const Rect& rows, int line)
{
    return {rows.left, rows.top - line, rows.right, rows.bottom + line};
}

Rect covering(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Places along a line for texts in order that want to stand at `wanted`, each `offset` from the
// first where they stand closest: where they would cross, a block of them stands together at the
// mean of its wishes (block by block, so that each moves as little as keeps them apart).
std::vector<int> pooledPlaces(const std::vector<int>& wanted, const std::vector<int>& offset)
{
    struct Block {
        std::size_t first;
        std::size_t last;
        double at;
    };
    std::vector<Block> blocks;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        blocks.push_back({k, k, static_cast<double>(wanted[k] - offset[k])});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].at >= blocks.back().at) {
            const Block later = blocks.back();
            blocks.pop_back();
            Block& earlier = blocks.back();
            const double n1 = static_cast<double>(earlier.last - earlier.first + 1);
            const double n2 = static_cast<double>(later.last - later.first + 1);
            earlier.at = (earlier.at * n1 + later.at * n2) / (n1 + n2);
            earlier.last = later.last;
        }
    }
    std::vector<int> places(wanted.size());
    for (const Block& block : blocks)
        for (std::size_t k = block.first; k <= block.last; ++k)
            places[k] = static_cast<int>(std::lround(block.at)) + offset[k];
    return places;
}

// The steps about no step, nearest first, those alike far in rows from the top, each row from
// the left: each label that looks for a place goes through thousands of them, so they are put in
// order once for each reach asked for (a label's size sets its reach), and each search takes
// those within its own part of it.
class NearestSteps {
public:
    // Calls f with each step within `part` of the reach (across to `across` either way, up and
    // down to `upright`) in that order, until f says to stop (true).
    template <class F> void within(int across, int upright, const Rect& part, F&& f)
    {
        if (part.left > part.right || part.top > part.bottom || across < 0 || upright < 0)
            return;
        std::vector<platform::Point>& steps = orders_[{across, upright}];
        if (steps.empty())
            order(steps, across, upright);
        // Past its farthest corner no step is within the part.
        const long long farX = std::max(std::abs(part.left), std::abs(part.right));
        const long long farY = std::max(std::abs(part.top), std::abs(part.bottom));
        const long long farthest = farX * farX + farY * farY;
        for (const platform::Point& step : steps) {
            if (static_cast<long long>(step.x) * step.x + static_cast<long long>(step.y) * step.y > farthest)
                return;
            if (step.x >= part.left && step.x <= part.right && step.y >= part.top && step.y <= part.bottom && f(step))
                return;
        }
    }

private:
    static void order(std::vector<platform::Point>& steps, int across, int upright)
    {
        // Counted into their distances (a sort of thousands of steps).
        const auto far = [](int dx, int dy) { return static_cast<std::size_t>(dx * dx + dy * dy); };
        std::vector<std::size_t> first(far(across, upright) + 2, 0);
        for (int dy = -upright; dy <= upright; ++dy)
            for (int dx = -across; dx <= across; ++dx)
                ++first[far(dx, dy) + 1];
        std::partial_sum(first.begin(), first.end(), first.begin());
        steps.assign(first.back(), {});
        for (int dy = -upright; dy <= upright; ++dy)
            for (int dx = -across; dx <= across; ++dx)
                steps[first[far(dx, dy)]++] = {dx, dy};
    }

    std::map<std::pair<int, int>, std::vector<platform::Point>> orders_;
};

// Boxes filed by the cells of the window they reach, so that those about a place are found
// without looking at every one: a crowded plot has thousands of labels, and each that looks for a
// place asks for those around it. A box outside the window is filed in the cells at its edge.
class BoxGrid {
public:
    BoxGrid(const Rect& area, std::size_t count)
        : area_(area), columns_(std::max(area.width(), 1) / kCell + 1), rows_(std::max(area.height(), 1) / kCell + 1),
          cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)), filed_(count), seen_(count, 0)
    {
    }

    // Files the box as the i-th's (none: takes it out), in place of the one filed before; whether
    // that was another.
    bool file(std::size_t i, const std::optional<Rect>& box)
    {
        if (filed_[i] == box)
            return false;
        if (filed_[i])
            forCells(*filed_[i], [&](std::vector<std::size_t>& cell) {
                *std::find(cell.begin(), cell.end(), i) = cell.back();
                cell.pop_back();
            });
        filed_[i] = box;
        if (box)
            forCells(*box, [&](std::vector<std::size_t>& cell) { cell.push_back(i); });
        return true;
    }

    // Each box filed in a cell that the rectangle (both ends in) reaches, once: those that meet it
    // among them.
    template <class F> void around(const Rect& r, F&& f)
    {
        ++pass_;
        forCells(r, [&](std::vector<std::size_t>& cell) {
            for (const std::size_t i : cell)
                if (seen_[i] != pass_) {
                    seen_[i] = pass_;
                    f(i);
                }
        });
    }

private:
    static constexpr int kCell = 32;

    template <class F> void forCells(const Rect& r, F&& f)
    {
        const auto column = [&](int x) { return std::clamp((x - area_.left) / kCell, 0, columns_ - 1); };
        const auto row = [&](int y) { return std::clamp((y - area_.top) / kCell, 0, rows_ - 1); };
        const int right = column(std::max(r.left, r.right));
        const int bottom = row(std::max(r.top, r.bottom));
        for (int y = row(r.top); y <= bottom; ++y)
            for (int x = column(r.left); x <= right; ++x)
                f(cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)]);
    }

    Rect area_;
    int columns_;
    int rows_;
    std::vector<std::vector<std::size_t>> cells_;
    std::vector<std::optional<Rect>> filed_;
    std::vector<unsigned> seen_;
    unsigned pass_ = 0;
};

class Arranger {
public:
    Arranger(std::vector<PlacedText>& texts, const TextFrame& frame, const TextMeasure& measure,
             std::vector<LegendPlace>& legend)
        : texts_(texts), frame_(frame), measure_(measure), legend_(legend), window_(frame.window),
          smallest_(std::max(1, frame.readable)), inLegend_(texts.size(), false), unstacked_(texts.size(), false),
          setAcross_(texts.size()), set_(texts)
    {
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                if (i < inLegend_.size())
                    inLegend_[i] = true;
    }

    const TextRoom& room() const { return room_; }

    void run()
    {
        fitTickLabels();
        fitTurnedLabels();
        clearCorners();
        placeScaleNotes();
        if (frame_.plot) {
            keepLabelsOffPlot();
            keepLabelsInsidePlot();
            stackLabelRows();
            for (const PlacedText& t : texts_)
                if ((t.kind == kXLabel || t.kind == kXScale) && !t.text.empty() && underPlot(boxOf(t)))
                    lackUnder(boxOf(t).bottom);
        }
        if (frame_.plot) {
            placeFlatAxisTitles();
        } else {
            clearBox(false);
            placeSolidAxisTitles();
            clearBox(true);
        }
        arrangeLegend();
        clearLegend();
        clearLegendSamples();
        clearItemLabels();
        separateItemLabels();
        keepLabelsOffLines(false);
        fitLongTexts();
        stackTitles();
        keepTitlesOffLegend();
        // With the titles where they stay, a label still near one steps off it.
        keepLabelsOffLines(true);
        keepInWindow();
        clearPlotArea();
        leaveOutWhatHasNoRoom();
        lookAgainForLabelsLeftOut();
        // What moved a three-dimensional axis title back into its labels' row, or left out labels
        // so that the row runs through it, takes it out: there it would read as a label.
        if (!frame_.plot)
            for (PlacedText& t : texts_)
                if ((t.kind == kXTitle || t.kind == kYTitle || t.kind == kZTitle) && inLabelRow(t))
                    leaveOut(t);
        noteLegendLeftOut();
        room_.legendCrowdsLabels =
            legendBeside_ &&
            std::any_of(legend_.begin(), legend_.end(), [](const LegendPlace& e) { return !e.leftOut; }) &&
            std::any_of(texts_.begin(), texts_.end(),
                        [&](const PlacedText& t) { return t.leftOut && isItemLabel(t.kind) && besideThePlot(t); });
    }

private:
    // ---- Single texts ------------------------------------------------------------------------

    // Sets the text's box so that the point of the old box it is placed by stays where it was.
    void placeLike(PlacedText& t, const Rect& old)
    {
        const int w = t.extent.width;
        const int h = t.extent.height;
        if (t.rotated) {
            // A turned tick label keeps the end at its axis; other turned texts their middle.
            const int left = centreX(old) - h / 2;
            const int bottom = isTickLabel(t.kind) ? old.top + w : centreY(old) + w / 2;
            t.at = {left, bottom};
            return;
        }
        int left = old.left;
        if (t.align.horizontal == platform::HAlign::Centre)
            left = centreX(old) - w / 2;
        else if (t.align.horizontal == platform::HAlign::Right)
            left = old.right - w;
        int top = t.align.vertical == platform::VAlign::Top ? old.top : old.bottom - h;
        if (t.centred)
            top = centreY(old) - h / 2;
        t.at.x = t.align.horizontal == platform::HAlign::Left     ? left
                 : t.align.horizontal == platform::HAlign::Centre ? left + w / 2
                                                                  : left + w;
        t.at.y = t.align.vertical == platform::VAlign::Top ? top : top + h;
    }

    // Lowers the text's height to `height` (never raises it), about the point it is placed by.
    void shrink(PlacedText& t, int height)
    {
        height = std::max(height, 1);
        if (t.font.height <= height)
            return;
        const Rect old = boxOf(t);
        t.font.height = height;
        t.extent = measure_(t.text, t.font);
        placeLike(t, old);
    }

    // The length the text runs along its line.
    static int run(const PlacedText& t) { return t.extent.width; }

    // Cuts a text of words to `length` along its line, marked with "...".
    void cut(PlacedText& t, int length)
    {
        if (run(t) <= length || !wordy(t.text))
            return;
        const Rect old = boxOf(t);
        std::string kept = t.text;
        while (kept.size() > 1 && measure_(kept + "...", t.font).width > length)
            kept.pop_back();
        // A number is shown whole or not at all: "= 7..." would read as a value.
        const auto inNumber = [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',';
        };
        if (inNumber(t.text[kept.size()]))
            while (!kept.empty() && (inNumber(kept.back()) || kept.back() == '-' || kept.back() == '+'))
                kept.pop_back();
        // Nothing left but a mark ("9..." of "95.0% limits" would read as a value): no text.
        if (!sayable(kept)) {
            leaveOut(t);
            return;
        }
        t.text = kept + "...";
        t.extent = measure_(t.text, t.font);
        placeLike(t, old);
    }

    // Makes the text no longer than `length` along its line: smaller, down to a readable size,
    // then cut.
    void fitRun(PlacedText& t, int length)
    {
        if (length <= 0 || run(t) <= length)
            return;
        const int readable = std::min(std::max(frame_.readable, smallest_), t.font.height);
        const double scale = static_cast<double>(length) / run(t);
        shrink(t, std::max(readable, static_cast<int>(std::floor(t.font.height * scale))));
        while (run(t) > length && t.font.height > readable)
            shrink(t, t.font.height - 1);
        cut(t, length);
    }

    // The height of the text's line at that font height.
    int lineAt(const PlacedText& t, int height) const
    {
        platform::Font font = t.font;
        font.height = height;
        return measure_(t.text, font).height;
    }

    // Lowers the text's height until its line takes no more than `line` across (never below a
    // readable size): a font's line stands taller than its height.
    void shrinkToLine(PlacedText& t, int line)
    {
        int height = std::min(t.font.height, line);
        while (height > smallest_ && lineAt(t, height) > line)
            --height;
        shrink(t, std::max(smallest_, height));
    }

    // Below a flat graph's plot and across its width.
    bool underPlot(const Rect& box) const
    {
        const Rect plot = *frame_.plot;
        return centreY(box) > plot.bottom && box.left < plot.right + 1 && plot.left - 1 < box.right;
    }

    // A text under the plot wants to reach down to `bottom`.
    void lackUnder(int bottom) { room_.lackUnderPlot = std::max(room_.lackUnderPlot, bottom - (window_.bottom - kMargin)); }

    static void move(PlacedText& t, int dx, int dy)
    {
        t.at.x += dx;
        t.at.y += dy;
    }

    template <class Pred> std::vector<std::size_t> select(Pred pred) const
    {
        std::vector<std::size_t> chosen;
        for (std::size_t i = 0; i < texts_.size(); ++i)
            if (pred(texts_[i]))
                chosen.push_back(i);
        return chosen;
    }

    // Whether a line drawn of the axes or the data runs through the box, a gap kept at its sides
    // (a text's first and last letters reach the ends of its box).
    bool onLines(const Rect& text) const
    {
        if (frame_.lines.empty())
            return false;
        if (!linePixels_)
            linePixels_.emplace(frame_.lines, window_);
        return linePixels_->through({text.left - kGap, text.top, text.right + kGap, text.bottom});
    }

    // Whether the box, its outer pixels aside, lies over the middle of a marker of the data drawn
    // other than those of the text's own point (about its place, however near another's stands): a
    // name there reads as the other point's.
    bool onMarkers(const Rect& text, std::size_t i) const
    {
        if (frame_.markers.empty())
            return false;
        if (!markerPixels_) {
            std::vector<Rect> cores;
            for (const Rect& m : frame_.markers)
                cores.push_back(markerCore(m));
            markerPixels_.emplace(cores, window_);
        }
        const Rect inner{text.left + 1, text.top + 1, text.right - 2, text.bottom - 2};
        long long others = markerPixels_->covered(inner);
        if (others == 0)
            return false;
        auto own = ownMarkers_.find(i);
        if (own == ownMarkers_.end()) {
            const platform::Point& p = texts_[i].anchor;
            std::vector<std::pair<Rect, long long>> cores;
            // A marker is drawn about its point (a point's neighbour's may reach over it too).
            const auto& across = markersAcross();
            for (auto k = std::lower_bound(across.begin(), across.end(), std::pair<int, std::size_t>{2 * p.x - 2, 0});
                 k != across.end() && k->first <= 2 * p.x + 2; ++k) {
                const Rect& m = frame_.markers[k->second];
                if (std::abs(m.top + m.bottom - 2 * p.y) <= 2)
                    cores.emplace_back(markerCore(m), 1);
            }
            // Points drawn at one place (models alike in a crowded plot) are counted together.
            const auto before = [](const std::pair<Rect, long long>& a, const std::pair<Rect, long long>& b) {
                return std::tie(a.first.left, a.first.top, a.first.right, a.first.bottom) <
                       std::tie(b.first.left, b.first.top, b.first.right, b.first.bottom);
            };
            std::sort(cores.begin(), cores.end(), before);
            std::vector<std::pair<Rect, long long>> counted;
            for (const auto& core : cores)
                if (!counted.empty() && counted.back().first == core.first)
                    ++counted.back().second;
                else
                    counted.push_back(core);
            own = ownMarkers_.emplace(i, std::move(counted)).first;
        }
        for (const auto& [m, count] : own->second) {
            const Rect mine =
                markerPixels_->clipped({std::max(m.left, inner.left), std::max(m.top, inner.top),
                                        std::min(m.right, inner.right), std::min(m.bottom, inner.bottom)});
            if (mine.left <= mine.right && mine.top <= mine.bottom)
                others -= count * (mine.right - mine.left + 1) * (mine.bottom - mine.top + 1);
        }
        return others > 0;
    }

    // The markers by their middles across (twice the middle), so that those about a place are
    // found among thousands.
    const std::vector<std::pair<int, std::size_t>>& markersAcross() const
    {
        if (markersAcross_.empty()) {
            for (std::size_t k = 0; k < frame_.markers.size(); ++k)
                markersAcross_.emplace_back(frame_.markers[k].left + frame_.markers[k].right, k);
            std::sort(markersAcross_.begin(), markersAcross_.end());
        }
        return markersAcross_;
    }

    // A name keyed to a point of a plot of markers (a variable's at its weight, loading or arrow
    // tip), upright and not a value: it is read as the name of the point it stands nearest.
    bool isName(std::size_t i) const
    {
        const PlacedText& t = texts_[i];
        return t.kind < 0 && !t.rotated && !frame_.markers.empty() && !legendText(i) && wordy(t.text);
    }

    // Whether a marker of another point than the text's own stands nearer the box than `own`.
    bool nearerAnotherMarker(const Rect& box, std::size_t i, double own) const
    {
        const platform::Point& p = texts_[i].anchor;
        const int reach = static_cast<int>(std::ceil(own));
        const auto& across = markersAcross();
        for (auto k = std::lower_bound(across.begin(), across.end(),
                                       std::pair<int, std::size_t>{2 * (box.left - reach), 0});
             k != across.end() && k->first <= 2 * (box.right + reach); ++k) {
            const Rect& m = frame_.markers[k->second];
            if (std::abs(m.left + m.right - 2 * p.x) <= 4 && std::abs(m.top + m.bottom - 2 * p.y) <= 4)
                continue;
            const double dx = std::max({box.left - centreX(m), 0, centreX(m) - box.right});
            const double dy = std::max({box.top - centreY(m), 0, centreY(m) - box.bottom});
            if (std::sqrt(dx * dx + dy * dy) < own)
                return true;
        }
        return false;
    }

    // Whether the way from the point to the nearest of the box crosses no line drawn (the lines
    // through the point itself aside): the box stands on the point's side of the lines.
    bool onItsSide(const Rect& box, const platform::Point& p) const
    {
        if (frame_.lines.empty())
            return true;
        if (!linePixels_)
            linePixels_.emplace(frame_.lines, window_);
        // To the inside of the box, where a line would run through it (its outer pixels aside).
        const platform::Point q{std::clamp(p.x, box.left + 1, std::max(box.left + 1, box.right - 3)),
                                std::clamp(p.y, box.top + 1, std::max(box.top + 1, box.bottom - 3))};
        const int steps = std::max(std::abs(q.x - p.x), std::abs(q.y - p.y));
        constexpr int kAtThePoint = 2;
        for (int k = 1; k <= steps; ++k) {
            const platform::Point at{static_cast<int>(std::floor(p.x + (q.x - p.x) * static_cast<double>(k) / steps)),
                                     static_cast<int>(std::floor(p.y + (q.y - p.y) * static_cast<double>(k) / steps))};
            if (std::max(std::abs(at.x - p.x), std::abs(at.y - p.y)) > kAtThePoint && linePixels_->at(at))
                return false;
        }
        return true;
    }

    // ---- The rules -----------------------------------------------------------------------------

    // Tick labels too wide for the room beside the plot (category names on a vertical axis) are
    // made smaller together, then cut, leaving room for the axis title beside them.
    void fitTickLabels()
    {
        const int readable = std::max(frame_.readable, smallest_);
        for (const int kind : {kYLabel, kZLabel, kSecondYLabel}) {
            const auto labels =
                select([&](const PlacedText& t) { return t.kind == kind && !t.rotated && !t.text.empty(); });
            if (labels.empty())
                continue;
            // The title of the axis, turned and set beside its labels, is made smaller with them.
            int title = 0;
            for (const PlacedText& t : texts_)
                if (t.rotated && (t.kind == kYTitle || t.kind == kZTitle) && !t.text.empty())
                    title = std::max(title, t.extent.height + kGap);
            const auto roomOf = [&](const PlacedText& t) {
                const Rect box = boxOf(t);
                if (t.align.horizontal == platform::HAlign::Right && box.left < window_.left + kMargin + title)
                    return box.right - (window_.left + kMargin);
                if (t.align.horizontal == platform::HAlign::Left && box.right > window_.right - kMargin - title)
                    return window_.right - kMargin - box.left;
                return -1;
            };
            double scale = 1.0;
            for (const std::size_t i : labels) {
                const PlacedText& t = texts_[i];
                const int room = roomOf(t);
                if (room > 0 && run(t) + title > room)
                    scale = std::min(scale, static_cast<double>(room) / (run(t) + title));
                // Names are not cut where the plot can give them the room they need at the
                // readable size.
                if (room > 0 && wordy(t.text)) {
                    PlacedText readableText = t;
                    readableText.font.height = std::min(readable, t.font.height);
                    const int lack = measure_(t.text, readableText.font).width + std::min(title, readable + kGap) - room;
                    int& side = t.align.horizontal == platform::HAlign::Right ? room_.lackLeftOfPlot
                                                                              : room_.lackRightOfPlot;
                    side = std::max(side, lack);
                }
            }
            if (scale >= 1.0)
                continue;
            for (const std::size_t i : labels) {
                PlacedText& t = texts_[i];
                shrink(t, std::max(std::min(readable, t.font.height),
                                   static_cast<int>(std::floor(t.font.height * scale))));
            }
            // Text widths do not follow the height exactly: a step smaller at a time, all alike,
            // while one is still too wide and they are larger than readable.
            const auto tooWide = [&] {
                return std::any_of(labels.begin(), labels.end(), [&](std::size_t i) {
                    const int room = roomOf(texts_[i]);
                    return room > 0 && run(texts_[i]) + title > room && texts_[i].font.height > readable;
                });
            };
            while (tooWide())
                for (const std::size_t i : labels)
                    shrink(texts_[i], std::max(std::min(readable, texts_[i].font.height), texts_[i].font.height - 1));
            // What is still too wide beside a title of readable size is cut.
            for (const std::size_t i : labels) {
                const int room = roomOf(texts_[i]) - std::min(title, readable + kGap);
                if (room > 0)
                    cut(texts_[i], room);
            }
        }
    }

    // Tick labels turned upright under the plot (category names) that run past the window's
    // bottom are made smaller, then cut, leaving a line for the axis title under them.
    void fitTurnedLabels()
    {
        if (!frame_.plot)
            return;
        const int readable = std::max(frame_.readable, smallest_);
        int title = 0;
        for (const PlacedText& t : texts_)
            if (t.kind == kXTitle && !t.rotated && !t.text.empty() && centreY(boxOf(t)) > frame_.plot->bottom)
                title = std::min(t.extent.height, readable) + kGap;
        const int floor = window_.bottom - kMargin - title;
        const auto labels = select([&](const PlacedText& t) {
            return t.kind == kXLabel && t.rotated && !t.text.empty() && centreY(boxOf(t)) > frame_.plot->bottom;
        });
        double scale = 1.0;
        for (const std::size_t i : labels) {
            const Rect box = boxOf(texts_[i]);
            if (box.bottom > floor && floor > box.top)
                scale = std::min(scale, static_cast<double>(floor - box.top) / run(texts_[i]));
        }
        if (scale >= 1.0)
            return;
        for (const std::size_t i : labels) {
            PlacedText& t = texts_[i];
            shrink(t, std::max(std::min(readable, t.font.height), static_cast<int>(std::floor(t.font.height * scale))));
            const Rect box = boxOf(t);
            if (box.bottom > floor && floor > box.top)
                cut(t, floor - box.top);
        }
    }

    // Where the tick labels of two axes meet at a corner, the second axis' label gives way: it
    // steps along its axis, away from the corner, as far as clears the other, while it stays
    // nearer its own place than its neighbour's and clear of every other text; else the first
    // one steps so along its own axis (a cube's short depth axis has no room for its end's label
    // to step: "52.0" of hp went beside "5.424" of wt); else the second goes.
    void clearCorners()
    {
        for (PlacedText& t : texts_) {
            if (!isTickLabel(t.kind) || t.text.empty())
                continue;
            for (PlacedText& other : texts_)
                if (isTickLabel(other.kind) && other.kind < t.kind && !other.text.empty() &&
                    overlap(boxOf(other), boxOf(t))) {
                    if (!stepAlongAxis(t, boxOf(other)) && !(!frame_.plot && stepAlongAxis(other, boxOf(t)))) {
                        t.text.clear();
                        t.extent = {};
                    }
                    break;
                }
        }
    }

    // Moves a tick label along its axis, towards its nearest neighbour, until it clears `corner`.
    bool stepAlongAxis(PlacedText& t, const Rect& corner)
    {
        const PlacedText* neighbour = nullptr;
        double nearest = 0.0;
        for (const PlacedText& other : texts_) {
            if (&other == &t || other.kind != t.kind || other.text.empty())
                continue;
            const double d = std::hypot(other.anchor.x - t.anchor.x, other.anchor.y - t.anchor.y);
            if (d > 0.0 && (!neighbour || d < nearest)) {
                neighbour = &other;
                nearest = d;
            }
        }
        if (!neighbour)
            return false;
        const double ux = (neighbour->anchor.x - t.anchor.x) / nearest;
        const double uy = (neighbour->anchor.y - t.anchor.y) / nearest;
        const auto clear = [&](const Rect& box) {
            for (const PlacedText& other : texts_)
                if (&other != &t && !other.text.empty() && overlap(boxOf(other), box))
                    return false;
            return true;
        };
        for (int step = 1; step < nearest / 2.0; ++step) {
            const int dx = static_cast<int>(std::lround(step * ux));
            const int dy = static_cast<int>(std::lround(step * uy));
            const Rect box = boxOf(t);
            const Rect moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
            if (overlap(moved, corner))
                continue;
            if (!clear(moved))
                return false;
            move(t, dx, dy);
            return true;
        }
        return false;
    }

    // A label scale ("(X 1000)") that lies on tick labels goes beyond them, away from the plot.
    void placeScaleNotes()
    {
        for (PlacedText& note : texts_) {
            if (!isScaleNote(note.kind))
                continue;
            for (int pass = 0; pass < 3; ++pass) {
                const Rect box = boxOf(note);
                int above = box.bottom;
                int below = box.top;
                bool hit = false;
                for (const PlacedText& t : texts_) {
                    if (&t == &note || !isTickLabel(t.kind) || !overlap(boxOf(t), box))
                        continue;
                    hit = true;
                    above = std::min(above, boxOf(t).top);
                    below = std::max(below, boxOf(t).bottom);
                }
                if (!hit)
                    break;
                if (note.kind == kXScale)
                    move(note, 0, below + 1 - box.top);
                else
                    move(note, 0, above - 1 - box.bottom);
                keepInside(note);
            }
        }
    }

    // The axis titles of a flat graph clear the tick labels and label scales beside the plot.
    void placeFlatAxisTitles()
    {
        const Rect plot = *frame_.plot;
        for (PlacedText& title : texts_) {
            if (title.kind != kXTitle && title.kind != kYTitle && title.kind != kZTitle)
                continue;
            Rect box = boxOf(title);
            if (title.kind == kXTitle) {
                // Along the plot's width: within the window, and clear of a legend that runs down
                // beside it.
                if (!title.rotated) {
                    int right = window_.right - kMargin;
                    for (const PlacedText& t : texts_) {
                        const Rect other = boxOf(t);
                        if (&t != &title && !t.text.empty() && !isAxisText(t.kind) && other.left >= plot.right - 1 &&
                            acrossY(other, box))
                            right = std::min(right, other.left - kGap);
                    }
                    const int centre = centreX(box);
                    fitRun(title, 2 * std::min(centre - (window_.left + kMargin), right - centre));
                }
                box = boxOf(title);
                const bool below = centreY(box) >= centreY(plot);
                // Under (or over) every label of the axis, not only those it would lie on: a short
                // title fits between two labels, in their row.
                int clear = below ? plot.bottom : plot.top;
                const Rect across{plot.left - 1, window_.top, plot.right + 1, window_.bottom};
                for (const PlacedText& t : texts_) {
                    const Rect other = boxOf(t);
                    if (&t == &title || t.text.empty() || !(isAxisText(t.kind) || t.kind < 0) ||
                        !acrossX(other, across))
                        continue;
                    if (below && centreY(other) > plot.bottom)
                        clear = std::max(clear, other.bottom);
                    else if (!below && centreY(other) < plot.top)
                        clear = std::min(clear, other.top);
                }
                if (below) {
                    const int floor = window_.bottom - kMargin;
                    lackUnder(clear + kGap + lineAt(title, std::min(title.font.height, smallest_)));
                    if (box.top < clear + kGap)
                        move(title, 0, clear + kGap - box.top);
                    box = boxOf(title);
                    if (box.bottom > floor) {
                        shrinkToLine(title, floor - clear - kGap);
                        box = boxOf(title);
                        move(title, 0, std::max(clear + kGap - box.top, floor - box.bottom));
                        // Never in the row of the labels: where the plot could give no more
                        // room under them, the title goes.
                        if (boxOf(title).bottom > floor)
                            leaveOut(title);
                    }
                } else {
                    const int ceiling = window_.top + kMargin;
                    if (box.bottom > clear - kGap)
                        move(title, 0, clear - kGap - box.bottom);
                    box = boxOf(title);
                    if (box.top < ceiling) {
                        shrinkToLine(title, clear - kGap - ceiling);
                        box = boxOf(title);
                        move(title, 0, std::min(clear - kGap - box.bottom, ceiling - box.top));
                    }
                }
                continue;
            }
            // Along the plot's height: no longer than the plot is high, made smaller to fit; but a
            // title that would still be cut short there (a low pane's "Component 2", its number
            // the part that tells) runs on down beside the rows under the plot, from the plot's top
            // (above it stand the graph's titles).
            if (title.rotated) {
                PlacedText readableTitle = title;
                readableTitle.font.height = std::min(std::max(frame_.readable, smallest_), title.font.height);
                if (measure_(title.text, readableTitle.font).width <= plot.height()) {
                    fitRun(title, plot.height());
                } else {
                    const int floor = window_.bottom - kMargin;
                    fitRun(title, floor - plot.top);
                    box = boxOf(title);
                    if (box.top < plot.top)
                        move(title, 0, plot.top - box.top);
                    else if (box.bottom > floor)
                        move(title, 0, floor - box.bottom);
                }
            }
            box = boxOf(title);
            const bool left = centreX(box) < centreX(plot);
            int clear = left ? plot.left : plot.right;
            const Rect along{window_.left, plot.top - 1, window_.right, plot.bottom + 1};
            for (const PlacedText& t : texts_) {
                const Rect other = boxOf(t);
                if (&t == &title || t.text.empty() || !isAxisText(t.kind) || !acrossY(other, along))
                    continue;
                if (left && centreX(other) < plot.left)
                    clear = std::min(clear, other.left);
                else if (!left && centreX(other) > plot.right)
                    clear = std::max(clear, other.right);
            }
            if (left) {
                const int edge = window_.left + kMargin;
                if (box.right > clear - kGap)
                    move(title, clear - kGap - box.right, 0);
                box = boxOf(title);
                if (box.left < edge) {
                    shrinkToLine(title, clear - kGap - edge);
                    box = boxOf(title);
                    move(title, std::min(clear - kGap - box.right, edge - box.left), 0);
                }
            } else {
                const int edge = window_.right - kMargin;
                if (box.left < clear + kGap)
                    move(title, clear + kGap - box.left, 0);
                box = boxOf(title);
                if (box.right > edge) {
                    shrinkToLine(title, edge - clear - kGap);
                    box = boxOf(title);
                    move(title, std::max(clear + kGap - box.left, edge - box.right), 0);
                }
            }
        }
    }

    // The row of an axis' tick labels in three dimensions: the line through their places, and how
    // far across it (along its normal, which points out to the axis title) the labels reach.
    struct LabelRow {
        double nx = 0.0;
        double ny = 0.0;
        double low = 0.0;
        double high = 0.0;
    };

    // The extent of a box across a row: its corners' least and greatest reach along the normal.
    static std::pair<double, double> across(const Rect& box, double nx, double ny)
    {
        const double a = box.left * nx + box.top * ny;
        const double b = box.right * nx + box.top * ny;
        const double c = box.left * nx + box.bottom * ny;
        const double d = box.right * nx + box.bottom * ny;
        return {std::min({a, b, c, d}), std::max({a, b, c, d})};
    }

    // The row of the labels of the title's axis, when they stand along a line (two at least, half a
    // line apart: closer, the line between them says little of the row's way); none otherwise.
    std::optional<LabelRow> labelRowOf(const PlacedText& title) const
    {
        const int axis = title.kind - kXTitle;
        const auto labels =
            select([&](const PlacedText& t) { return t.kind == kXLabel + axis && !t.text.empty(); });
        if (labels.size() < 2)
            return std::nullopt;
        // Through the points the labels are drawn at (a label may have stepped along the axis).
        const platform::Point from = texts_[labels.front()].at;
        const platform::Point to = texts_[labels.back()].at;
        const double length = std::hypot(to.x - from.x, to.y - from.y);
        if (length < std::max(smallest_ / 2, 1))
            return std::nullopt;
        LabelRow row{(from.y - to.y) / length, (to.x - from.x) / length};
        // Out from the box, beyond its labels (a title set past the row's end, across from the
        // box, would read as one more label); without a box, out to where the title was set.
        double out = (title.anchor.x - from.x) * row.nx + (title.anchor.y - from.y) * row.ny;
        if (frame_.box.size() >= 3) {
            const auto [cx, cy] = boxCentre();
            out = (from.x - cx) * row.nx + (from.y - cy) * row.ny;
        }
        if (std::abs(out) < 1e-9)
            return std::nullopt;
        if (out < 0.0) {
            row.nx = -row.nx;
            row.ny = -row.ny;
        }
        bool first = true;
        for (const std::size_t i : labels) {
            const auto [low, high] = across(boxOf(texts_[i]), row.nx, row.ny);
            row.low = first ? low : std::min(row.low, low);
            row.high = first ? high : std::max(row.high, high);
            first = false;
        }
        return row;
    }

    static bool inRow(const Rect& box, const LabelRow& row)
    {
        const auto [low, high] = across(box, row.nx, row.ny);
        return low < row.high + kGap && high > row.low;
    }

    // Whether the title stands in the row of its axis' labels (between two of them, as a label).
    bool inLabelRow(const PlacedText& title) const
    {
        if (title.text.empty())
            return false;
        const std::optional<LabelRow> row = labelRowOf(title);
        return row && inRow(boxOf(title), *row);
    }

    // Moves the title out of the row, inside the window, as little as takes it there: straight out,
    // or where the window's edge stops that, down or up, or sideways. False when it finds no place.
    bool moveOutOfLabelRow(PlacedText& title, const LabelRow& row)
    {
        const auto sign = [](double v) { return v > 0.0 ? 1.0 : -1.0; };
        const std::pair<double, double> ways[] = {
            {row.nx, row.ny}, {0.0, sign(row.ny)}, {sign(row.nx), 0.0}};
        const Rect box = boxOf(title);
        const int most = 4 * std::max(box.height(), box.width());
        std::optional<platform::Point> best;
        for (const auto& [wx, wy] : ways) {
            if (wx * row.nx + wy * row.ny < 0.2)
                continue; // hardly out of the row that way
            for (int step = 1; step <= most; ++step) {
                PlacedText probe = title;
                move(probe, static_cast<int>(std::lround(step * wx)), static_cast<int>(std::lround(step * wy)));
                keepInside(probe);
                if (inRow(boxOf(probe), row))
                    continue;
                const platform::Point shift{probe.at.x - title.at.x, probe.at.y - title.at.y};
                if (!best || std::abs(shift.x) + std::abs(shift.y) < std::abs(best->x) + std::abs(best->y))
                    best = shift;
                break;
            }
        }
        if (!best)
            return false;
        move(title, best->x, best->y);
        return true;
    }

    // The room a title that the window kept in its labels' row lacks out beyond the row: how far,
    // moved out of it down or up, or to the side the row faces, it would run past the window's
    // edges; of the two ways, the one that lacks less.
    void lackBeyondLabelRow(const PlacedText& title, const LabelRow& row)
    {
        const Rect box = boxOf(title);
        const int most = 4 * std::max(box.height(), box.width());
        // Past the window's foot, top, left and right, once a move that way takes the title out of
        // the row; none when no move does.
        const auto lackOf = [&](int wx, int wy) -> std::optional<std::array<int, 4>> {
            if (wx * row.nx + wy * row.ny < 0.2)
                return std::nullopt; // hardly out of the row that way
            for (int step = 1; step <= most; ++step) {
                PlacedText probe = title;
                move(probe, step * wx, step * wy);
                const Rect out = boxOf(probe);
                if (!inRow(out, row))
                    return std::array<int, 4>{std::max(0, out.bottom - (window_.bottom - kMargin)),
                                              std::max(0, window_.top + kMargin - out.top),
                                              std::max(0, window_.left + kMargin - out.left),
                                              std::max(0, out.right - (window_.right - kMargin))};
            }
            return std::nullopt;
        };
        const auto total = [](const std::array<int, 4>& lack) { return lack[0] + lack[1] + lack[2] + lack[3]; };
        std::optional<std::array<int, 4>> lack = lackOf(0, row.ny > 0.0 ? 1 : -1);
        if (const auto sideways = lackOf(row.nx > 0.0 ? 1 : -1, 0);
            sideways && (!lack || total(*sideways) < total(*lack)))
            lack = sideways;
        if (!lack)
            return;
        room_.lackUnderBox = std::max(room_.lackUnderBox, (*lack)[0]);
        room_.lackAboveBox = std::max(room_.lackAboveBox, (*lack)[1]);
        room_.lackLeftOfBox = std::max(room_.lackLeftOfBox, (*lack)[2]);
        room_.lackRightOfBox = std::max(room_.lackRightOfBox, (*lack)[3]);
    }

    // In three dimensions an axis title stands out beyond the row of its axis' labels, never in it
    // (a short title fits between two labels, and would read as one); one that lies on its axis'
    // labels moves away from them. Where the window has no room for it out there, the title goes,
    // and the box gives up the room it lacks.
    void placeSolidAxisTitles()
    {
        for (PlacedText& title : texts_) {
            if (title.kind != kXTitle && title.kind != kYTitle && title.kind != kZTitle)
                continue;
            const int axis = title.kind - kXTitle;
            if (const std::optional<LabelRow> row = labelRowOf(title); row && inLabelRow(title)) {
                if (!moveOutOfLabelRow(title, *row)) {
                    lackBeyondLabelRow(title, *row);
                    leaveOut(title);
                }
                continue;
            }
            for (int pass = 0; pass < 3; ++pass) {
                const Rect box = boxOf(title);
                Rect hit{};
                bool any = false;
                for (const PlacedText& t : texts_) {
                    if (t.kind != kXLabel + axis && t.kind != kXScale + axis)
                        continue;
                    const Rect other = boxOf(t);
                    if (!overlap(other, box))
                        continue;
                    hit = any ? Rect{std::min(hit.left, other.left), std::min(hit.top, other.top),
                                     std::max(hit.right, other.right), std::max(hit.bottom, other.bottom)}
                              : other;
                    any = true;
                }
                if (!any)
                    break;
                const int dx = centreX(box) - centreX(hit);
                const int dy = centreY(box) - centreY(hit);
                if (std::abs(dx) * box.height() >= std::abs(dy) * box.width())
                    move(title, dx >= 0 ? hit.right + kGap - box.left : hit.left - kGap - box.right, 0);
                else
                    move(title, 0, dy >= 0 ? hit.bottom + kGap - box.top : hit.top - kGap - box.bottom);
            }
        }
    }

    // A label of the data set beside the plot (the name of a slice outside its pie, a label set
    // right of the frame, a bar's name under it) stays beside it: one that reaches onto the plot
    // moves off it, away from the plot on the side of its place (for a place on the frame, the
    // side the label stands out to).
    void keepLabelsOffPlot()
    {
        const Rect plot = *frame_.plot;
        for (PlacedText& t : texts_) {
            if (!isItemLabel(t.kind) || t.text.empty() || t.setOnPlot)
                continue;
            const Rect box = boxOf(t);
            if (!overlap(box, plot))
                continue;
            // A place within the frame (a name set just under the axis) goes by where the label
            // stands out to, and one all on the plot to the nearest edge.
            const auto within = [&](int px, int py) {
                return px > plot.left && px < plot.right && py > plot.top && py < plot.bottom;
            };
            int x = t.anchor.x;
            int y = t.anchor.y;
            // A share in a corner of its pie's frame keeps the row its leader line ends on.
            if (within(x, y) && t.align.horizontal != platform::HAlign::Centre && !t.rotated)
                x = t.align.horizontal == platform::HAlign::Left ? plot.right : plot.left;
            if (within(x, y)) {
                x = centreX(box);
                y = centreY(box);
            }
            if (within(x, y)) {
                const int nearest = std::min({x - plot.left, plot.right - x, y - plot.top, plot.bottom - y});
                if (nearest == plot.bottom - y)
                    y = plot.bottom;
                else if (nearest == y - plot.top)
                    y = plot.top;
                else if (nearest == plot.right - x)
                    x = plot.right;
                else
                    x = plot.left;
            }
            if (x >= plot.right)
                move(t, plot.right + kGap - box.left, 0);
            else if (x <= plot.left)
                move(t, plot.left - kGap - box.right, 0);
            else if (y <= plot.top)
                move(t, 0, plot.top - kGap - box.bottom);
            else if (y >= plot.bottom)
                move(t, 0, plot.bottom + kGap - box.top);
        }
    }

    // A label of a point on the plot (a variable's name at its weights) that runs across the plot's
    // frame moves in, within it: drawn over the frame line it is read through it. It stands on the
    // other side of its point where it is clear of the lines there (slid along, it would stand
    // over its point and its neighbours', away from its own), else as little in as keeps it inside.
    void keepLabelsInsidePlot()
    {
        const Rect plot = *frame_.plot;
        const Rect inside{plot.left + kGap, plot.top + kGap, plot.right - kGap, plot.bottom - kGap};
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            if (!isItemLabel(t.kind) || t.text.empty() || !t.setOnPlot)
                continue;
            // Where the window will hold it: moved in later, it would land across the frame.
            keepInside(t);
            const Rect box = boxOf(t);
            if (box.width() > plot.width() || box.height() > plot.height() || !overlap(box, plot))
                continue;
            const bool acrossSide = box.left < inside.left || box.right > inside.right;
            const bool acrossEnd = box.top < inside.top || box.bottom > inside.bottom;
            if (acrossSide || acrossEnd)
                setAcross_[i] = box;
            if (!t.rotated) {
                int dx = acrossSide && t.align.horizontal != platform::HAlign::Centre
                             ? 2 * t.anchor.x - box.right - box.left
                             : 0;
                int dy = acrossEnd && !t.centred ? 2 * t.anchor.y - box.bottom - box.top : 0;
                // One centred over its point stands beside it instead, level with it, on the side
                // away from the frame it ran across.
                if (acrossSide && !acrossEnd && t.align.horizontal == platform::HAlign::Centre) {
                    const int gap = std::max(kGap + 1, box.height() / 3);
                    dx = box.right > inside.right ? t.anchor.x - gap - box.right : t.anchor.x + gap - box.left;
                    dy = t.anchor.y - centreY(box);
                }
                const Rect other{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
                // Labels of the data there do not hold it back: those are set apart afterwards.
                const auto free = [&] {
                    for (std::size_t j = 0; j < texts_.size(); ++j)
                        if (j != i && !texts_[j].text.empty() && !isItemLabel(texts_[j].kind) &&
                            runsInto(other, boxOf(texts_[j])))
                            return false;
                    return true;
                };
                if ((dx != 0 || dy != 0) && other.left >= inside.left && other.right <= inside.right &&
                    other.top >= inside.top && other.bottom <= inside.bottom && !onLines(other) && free()) {
                    move(t, dx, dy);
                    continue;
                }
            }
            // One wider or taller than the inside (a line of a low pane's plot) still stands within
            // the frame, about its middle.
            const int dx = box.width() > inside.width() ? centreX(plot) - box.width() / 2 - box.left
                           : box.left < inside.left     ? inside.left - box.left
                           : box.right > inside.right   ? inside.right - box.right
                                                        : 0;
            const int dy = box.height() > inside.height() ? centreY(plot) - box.height() / 2 - box.top
                           : box.top < inside.top         ? inside.top - box.top
                           : box.bottom > inside.bottom   ? inside.bottom - box.bottom
                                                          : 0;
            move(t, dx, dy);
        }
    }

    // ---- The legend ---------------------------------------------------------------------------

    // The legend's entries keep apart, top first as they are set, each entry's texts and samples
    // together: the texts first become smaller (as far as the smallest size), then the entries
    // stand further apart, all at one pitch; the whole legend keeps inside the window, beside the
    // plot where it stood beside it. A legend too long for the window's height stands in several
    // columns; one the window cannot hold in any of these ways is left out whole.
    void arrangeLegend()
    {
        if (legend_.empty())
            return;
        std::vector<std::size_t> all;
        for (const LegendPlace& entry : legend_)
            all.insert(all.end(), entry.texts.begin(), entry.texts.end());
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                legendOnPlot_ = legendOnPlot_ || texts_[i].setOnPlot;
        // Set right of a flat plot, by its texts: its keys may reach back onto the frame.
        if (const std::optional<Rect> set = legendBlock(true, false))
            legendBeside_ = frame_.plot && !legendOnPlot_ && set->left >= frame_.plot->right;
        // Set right of a three-dimensional box's middle: beside the box, clear of its edges.
        if (const std::optional<Rect> set = legendBlock(true, false); set && !frame_.plot && !legendOnPlot_)
            legendBesideBox_ = frame_.box.size() >= 3 && set->left >= boxMiddle();
        if (frame_.legendGivenUp) {
            leaveLegendOut();
            return;
        }
        // Lines of one look that had to be made smaller to fit the window take one size.
        for (const std::size_t i : all) {
            int height = texts_[i].font.height;
            for (const std::size_t j : all)
                if (texts_[j].lookHeight == texts_[i].lookHeight)
                    height = std::min(height, texts_[j].font.height);
            shrink(texts_[i], height);
        }
        separateSamples();

        // The pitch the entries are set at, from the steps between them.
        const LegendPlace& first = legend_.front();
        const LegendPlace& last = legend_.back();
        const int top = centreY(entryBox(first, true, false));
        double plotPitch = 0.0;
        for (std::size_t k = 1; k < legend_.size(); ++k) {
            const double step = legend_[k - 1].y - legend_[k].y;
            if (step > 0.0 && (plotPitch == 0.0 || step < plotPitch))
                plotPitch = step;
        }
        std::vector<double> steps(legend_.size(), 0.0);
        double pitch = 0.0;
        if (plotPitch > 0.0) {
            for (std::size_t k = 0; k < legend_.size(); ++k)
                steps[k] = (first.y - legend_[k].y) / plotPitch;
            if (steps.back() > 0.0)
                pitch = (centreY(entryBox(last, true, false)) - top) / steps.back();
        }
        if (plotPitch > 0.0 && tallestEntry() + 1 > pitch)
            for (const std::size_t i : all)
                shrink(texts_[i], std::max(smallest_, static_cast<int>(std::floor(pitch)) - 1));
        pitch = std::max(pitch, static_cast<double>(tallestEntry() + 1));
        const auto placeEntries = [&] {
            for (std::size_t k = 0; k < legend_.size(); ++k) {
                LegendPlace& entry = legend_[k];
                entry.dy =
                    top + static_cast<int>(std::lround(steps[k] * pitch)) - centreY(entryBox(entry, true, false));
                entry.dx = 0;
            }
        };
        placeEntries();
        // A legend longer than the window is high stands closer, its texts as small as they may
        // be, down to one line each.
        const int room = window_.height() - 2 * kMargin;
        if (const auto set = legendBlock(true, true); set && set->height() > room && steps.back() > 0.0) {
            for (const std::size_t i : all)
                shrink(texts_[i], smallest_);
            separateSamples();
            placeEntries();
            const int excess = legendBlock(true, true)->height() - room;
            if (excess > 0) {
                pitch = std::max(static_cast<double>(tallestEntry() + 1), pitch - excess / steps.back());
                placeEntries();
            }
        }
        const std::optional<Rect> whole = legendBlock(true, true);
        if (!whole)
            return;
        // Still too long for one column: several, side by side.
        const bool placed = whole->height() <= room ? fitLegendIntoWindow() : standInColumns();
        if (!placed) {
            if (legendBeside_)
                noteLackBesidePlot(*whole);
            leaveLegendOut();
            return;
        }
        // A legend beside the plot that stays on the labels there asks the plot for room, and
        // meanwhile stands right of them with its names cut where they still tell the entries apart.
        if (!clearLabelsBesideThePlot()) {
            if (legendBeside_)
                noteLackBesidePlot(*whole);
            standPastLabelsCut();
        }
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                move(texts_[i], entry.dx, entry.dy);
        legendTextsMoved_ = true;
    }

    // What an entry covers where it is set (without its move): its texts, its samples, or both;
    // an entry without texts is its samples.
    Rect entryBox(const LegendPlace& entry, bool texts, bool samples) const
    {
        std::optional<Rect> box;
        if (texts)
            for (const std::size_t i : entry.texts)
                box = box ? covering(*box, boxOf(texts_[i])) : boxOf(texts_[i]);
        if (samples || !box)
            for (const Rect& sample : entry.samples)
                box = box ? covering(*box, sample) : sample;
        return box.value_or(Rect{});
    }

    int tallestEntry() const
    {
        int height = 0;
        for (const LegendPlace& entry : legend_) {
            for (const std::size_t i : entry.texts)
                height = std::max(height, texts_[i].extent.height);
            for (const Rect& sample : entry.samples)
                height = std::max(height, sample.height());
        }
        return height;
    }

    // The legend as a block: what it covers once its entries are moved.
    std::optional<Rect> legendBlock(bool texts, bool samples) const
    {
        std::optional<Rect> box;
        for (const LegendPlace& entry : legend_) {
            const auto add = [&](Rect r) {
                r = {r.left + entry.dx, r.top + entry.dy, r.right + entry.dx, r.bottom + entry.dy};
                box = box ? covering(*box, r) : r;
            };
            if (texts)
                for (const std::size_t i : entry.texts)
                    add(boxOf(texts_[i]));
            if (samples)
                for (const Rect& sample : entry.samples)
                    add(sample);
        }
        return box;
    }

    void moveLegend(int dx, int dy)
    {
        for (LegendPlace& entry : legend_) {
            entry.dx += dx;
            entry.dy += dy;
        }
    }

    // How far left the legend may go: where it stood beside the plot, no further than the plot's
    // edge and the texts of the axes beside it there (a second axis' labels, scale and title)
    // that stand across its rows.
    int legendLeftLimit(const Rect& whole) const
    {
        if (legendBesideBox_)
            return legendLeftLimitBesideBox(whole);
        if (!legendBeside_)
            return window_.left + kMargin;
        // A key a gap from the frame is drawn on it: its pen and marker reach past its box.
        int limit = frame_.plot->right + std::max(2 * kGap, tallestEntry() / 3);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const Rect box = boxOf(texts_[i]);
            // The last label under the plot, centred on its corner, may end on the frame's edge.
            if (!texts_[i].text.empty() && !legendText(i) && isAxisText(texts_[i].kind) &&
                box.right >= frame_.plot->right && acrossY(box, whole))
                limit = std::max(limit, box.right + keyClearance());
        }
        return limit;
    }

    // Beside a three-dimensional box: a third of a line right of its edges across the legend's
    // rows (a marker on an edge reads as a point of the data), and farther right of the labels of
    // its axes there and of their titles than a key from its own name (a tick label beside a key
    // reads as an entry).
    int legendLeftLimitBesideBox(const Rect& whole) const
    {
        const int clear = std::max(2 * kGap, tallestEntry() / 3);
        int limit = window_.left + kMargin;
        const std::vector<platform::Point>& outline = frame_.box;
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const platform::Point& a = outline[k];
            const platform::Point& b = outline[(k + 1) % outline.size()];
            const int low = std::max(whole.top, std::min(a.y, b.y));
            const int high = std::min(whole.bottom, std::max(a.y, b.y));
            if (low > high)
                continue;
            const auto xAt = [&](int y) {
                return a.y == b.y ? std::max(a.x, b.x)
                                  : static_cast<int>(
                                        std::ceil(a.x + static_cast<double>(b.x - a.x) * (y - a.y) / (b.y - a.y)));
            };
            limit = std::max({limit, xAt(low) + clear, xAt(high) + clear});
        }
        // An axis' title a line or less above or below the legend's rows, in their column, reads as
        // an entry of it too.
        const int middle = boxMiddle();
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const PlacedText& t = texts_[i];
            const Rect box = boxOf(t);
            if (t.text.empty() || legendText(i) || box.left < middle)
                continue;
            const bool title = t.kind == kXTitle || t.kind == kYTitle || t.kind == kZTitle;
            if ((isAxisText(t.kind) && acrossY(box, whole)) ||
                (title && acrossY(box, withALineAround(whole, box.height()))))
                // A text on a key's line stands farther from it than the key's own name.
                limit = std::max(limit, box.right + std::max(clear, keyClearance()));
        }
        return limit;
    }

    // The mean of the corners of a three-dimensional box's outline.
    std::pair<double, double> boxCentre() const
    {
        double cx = 0.0;
        double cy = 0.0;
        for (const platform::Point& p : frame_.box) {
            cx += p.x;
            cy += p.y;
        }
        const auto corners = static_cast<double>(std::max<std::size_t>(frame_.box.size(), 1));
        return {cx / corners, cy / corners};
    }

    // The middle of a three-dimensional box across the window.
    int boxMiddle() const
    {
        int low = std::numeric_limits<int>::max();
        int high = std::numeric_limits<int>::min();
        for (const platform::Point& p : frame_.box) {
            low = std::min(low, p.x);
            high = std::max(high, p.x);
        }
        return (low + high) / 2;
    }

    // A sample drawn against its text reads as part of it (a short line before "70.0" as a minus
    // sign), one far from it as another's: the texts of an entry stand a third of their line from
    // the samples left of them.
    void separateSamples()
    {
        for (const LegendPlace& entry : legend_) {
            if (entry.texts.empty() || entry.samples.empty())
                continue;
            const Rect texts = entryBox(entry, true, false);
            int reach = std::numeric_limits<int>::min();
            for (const Rect& sample : entry.samples)
                if (centreX(sample) < texts.left)
                    reach = std::max(reach, sample.right);
            if (reach == std::numeric_limits<int>::min())
                continue;
            const int needed = keyGap(texts.height());
            if (texts.left - reach != needed)
                for (const std::size_t i : entry.texts)
                    move(texts_[i], needed - (texts.left - reach), 0);
        }
    }

    // Between a key and its entry's text of that height: a third of the line.
    static int keyGap(int line) { return std::max(kGap + 1, line / 3); }

    // How far another text on a key's line keeps from it: twice as far as the key's own text, which
    // it would otherwise read as naming ("300" of a right-hand axis before a key: "300□ mpg"); a
    // pixel or two more is lost in the letters' own margins.
    int keyClearance() const
    {
        int widest = keyGap(tallestEntry());
        for (const LegendPlace& entry : legend_) {
            if (entry.texts.empty())
                continue;
            // The samples' places are the set ones, moved by the entry's shift where its texts are.
            const int shift = legendTextsMoved_ ? entry.dx : 0;
            const int left = entryBox(entry, true, false).left;
            for (const Rect& sample : entry.samples)
                if (centreX(sample) + shift < left)
                    widest = std::max(widest, left - sample.right - shift);
        }
        return 2 * widest;
    }

    // The legend of one column into the window: from the right, no further than the plot's edge
    // where it stood beside the plot, a text still too long cut; up from the window's foot, down
    // from its top. False when it does not fit.
    bool fitLegendIntoWindow()
    {
        const int right = window_.right - kMargin;
        const int limit = legendLeftLimit(*legendBlock(true, true));
        if (const Rect whole = *legendBlock(true, true); whole.left < limit)
            moveLegend(limit - whole.left, 0);
        const std::optional<Rect> textsBox = legendBlock(true, false);
        if (textsBox && textsBox->right > right) {
            const Rect whole = *legendBlock(true, true);
            moveLegend(std::max(right - textsBox->right, std::min(0, limit - whole.left)), 0);
            // Beside a flat plot the plot gives up its width before the names are made smaller
            // or cut short.
            if (legendBeside_)
                room_.lackBesidePlot = std::max(room_.lackBesidePlot, legendBlock(true, false)->right - right);
            // Beside a three-dimensional box, the box gives up its width from the right.
            if (legendBesideBox_)
                room_.lackRightOfBox = std::max(room_.lackRightOfBox, legendBlock(true, false)->right - right);
            shrinkLegendTexts(right);
            if (!cutLegendTexts(right))
                return false;
        }
        return keepLegendInWindow();
    }

    // Legend texts that run past `right` make the legend's texts smaller, all alike, as far as
    // a readable size.
    void shrinkLegendTexts(int right)
    {
        const int readable = std::max(frame_.readable, smallest_);
        // Text widths do not follow the height exactly: a step smaller at a time once scaled.
        for (bool first = true;; first = false) {
            double scale = 1.0;
            for (const LegendPlace& entry : legend_)
                for (const std::size_t i : entry.texts) {
                    const Rect box = boxOf(texts_[i]);
                    if (box.right + entry.dx > right && box.width() > 0 && texts_[i].font.height > readable)
                        scale = std::min(scale, static_cast<double>(right - entry.dx - box.left) / box.width());
                }
            if (scale >= 1.0)
                return;
            for (const LegendPlace& entry : legend_)
                for (const std::size_t i : entry.texts) {
                    PlacedText& t = texts_[i];
                    const int height = first ? static_cast<int>(std::floor(t.font.height * scale)) : t.font.height - 1;
                    shrink(t, std::max(std::min(readable, t.font.height), height));
                }
        }
    }

    // Up from the window's foot, down from its top; whether the legend now lies inside.
    bool keepLegendInWindow()
    {
        const Rect box = *legendBlock(true, true);
        const int floor = window_.bottom - kMargin;
        const int ceiling = window_.top + kMargin;
        if (box.bottom > floor)
            moveLegend(0, floor - box.bottom);
        else if (box.top < ceiling)
            moveLegend(0, std::min(ceiling - box.top, floor - box.bottom));
        const Rect placed = *legendBlock(true, true);
        return placed.top >= ceiling && placed.bottom <= floor && placed.right <= window_.right - kMargin + 1 &&
               placed.left >= window_.left;
    }

    // The names of the entries, as they now read.
    std::vector<std::string> entryNames() const
    {
        std::vector<std::string> names;
        for (const LegendPlace& entry : legend_) {
            std::string name;
            for (const std::size_t i : entry.texts)
                name += texts_[i].text + '\n';
            names.push_back(name);
        }
        return names;
    }

    // Legend texts that run past `right` are cut. Names of keyed entries that cutting their ends
    // would make alike ("Row 1", "Row 2" both "Ro...") are cut at their start instead, where they
    // differ (headings still at their end); names that neither way tells apart are no names, and
    // neither is a heading (an entry without a sample) cut within its first word ("Clu...") nor a
    // text cut to nothing: false.
    bool cutLegendTexts(int right)
    {
        const std::vector<std::string> before = entryNames();
        std::vector<std::string> uncut(texts_.size());
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                uncut[i] = texts_[i].text;
        std::vector<std::pair<std::size_t, PlacedText>> whole;
        const auto cutAll = [&](bool atStart) {
            for (const LegendPlace& entry : legend_)
                for (const std::size_t i : entry.texts) {
                    PlacedText& t = texts_[i];
                    const int room = right - entry.dx - boxOf(t).left;
                    if (boxOf(t).right + entry.dx <= right)
                        continue;
                    if (!atStart)
                        whole.emplace_back(i, t);
                    // A heading keeps its start: "...=0" says of what nothing.
                    if (atStart && !entry.samples.empty())
                        cutStart(t, room);
                    else
                        cut(t, room);
                }
        };
        const auto apart = [&] {
            for (const LegendPlace& entry : legend_)
                for (const std::size_t i : entry.texts)
                    if (texts_[i].leftOut || (entry.samples.empty() && !keepsAWord(uncut[i], texts_[i].text)))
                        return false;
            const std::vector<std::string> after = entryNames();
            for (std::size_t a = 0; a < after.size(); ++a)
                for (std::size_t b = a + 1; b < after.size(); ++b)
                    if (!legend_[a].samples.empty() && !legend_[b].samples.empty() && before[a] != before[b] &&
                        after[a] == after[b])
                        return false;
            return true;
        };
        cutAll(false);
        if (apart())
            return true;
        for (auto& [i, t] : whole)
            texts_[i] = t;
        cutAll(true);
        return apart();
    }

    // Cuts a text of words to `length` from its start, marked with "...".
    void cutStart(PlacedText& t, int length)
    {
        if (run(t) <= length || !wordy(t.text))
            return;
        const Rect old = boxOf(t);
        std::string kept = t.text;
        while (!kept.empty() && measure_("..." + kept, t.font).width > length)
            kept.erase(0, 1);
        // A number is shown whole or not at all: "...2" of "Row 12" would read as 2.
        const auto inNumber = [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',';
        };
        if (kept.size() < t.text.size() && inNumber(t.text[t.text.size() - kept.size() - 1]))
            while (!kept.empty() && inNumber(kept.front()))
                kept.erase(0, 1);
        kept.erase(0, std::min(kept.find_first_not_of(' '), kept.size()));
        if (!sayable(kept)) {
            leaveOut(t);
            return;
        }
        t.text = "..." + kept;
        t.extent = measure_(t.text, t.font);
        placeLike(t, old);
    }

    // A legend of many keyed entries in a window too low for one column: its headings (the
    // entries above the first with a sample) on top, its keyed entries in columns side by side,
    // top to bottom then left to right, one line apart; as few columns as the window's height
    // allows, as long as they stand within its width. False when no number of columns fits.
    bool standInColumns()
    {
        std::size_t heads = 0;
        while (heads < legend_.size() && legend_[heads].samples.empty())
            ++heads;
        const std::size_t items = legend_.size() - heads;
        if (items < 2)
            return false;
        std::vector<Rect> boxes;
        std::vector<int> middles;
        for (const LegendPlace& entry : legend_) {
            boxes.push_back(entryBox(entry, true, true));
            middles.push_back(centreY(entryBox(entry, true, false)));
        }
        const int pitch = tallestEntry() + 1;
        const int apart = std::max({2 * kGap, pitch / 3, keyClearance()});
        int left = boxes[heads].left;
        for (std::size_t k = heads; k < boxes.size(); ++k)
            left = std::min(left, boxes[k].left);
        const int top = middles.front();
        const int room = window_.height() - 2 * kMargin;
        for (std::size_t columns = 2; columns <= items; ++columns) {
            const std::size_t rows = (items + columns - 1) / columns;
            // The same number of rows with fewer columns was tried.
            if ((columns - 1) * rows >= items)
                continue;
            if (static_cast<int>(heads + rows) * pitch > room + 1)
                continue;
            std::vector<int> lefts{left};
            for (std::size_t c = 0; c + 1 < columns; ++c) {
                int width = 0;
                for (std::size_t k = heads + c * rows; k < std::min(boxes.size(), heads + (c + 1) * rows); ++k)
                    width = std::max(width, boxes[k].right - left);
                lefts.push_back(lefts.back() + width + apart);
            }
            for (std::size_t k = 0; k < legend_.size(); ++k) {
                const std::size_t row = k < heads ? k : heads + (k - heads) % rows;
                legend_[k].dx = k < heads ? 0 : lefts[(k - heads) / rows] - left;
                legend_[k].dy = top + static_cast<int>(row) * pitch - middles[k];
            }
            const Rect whole = *legendBlock(true, true);
            const int right = window_.right - kMargin;
            const int limit = legendLeftLimit(whole);
            if (whole.left < limit)
                moveLegend(limit - whole.left, 0);
            else if (whole.right > right)
                moveLegend(std::max(right - whole.right, std::min(0, limit - whole.left)), 0);
            const auto fits = [&] {
                return legendBlock(true, true)->right <= right && keepLegendInWindow() && !legendMeetsOtherTexts();
            };
            if (fits())
                return true;
            // Right of the labels of the data set beside the plot that it lies on.
            const Rect now = *legendBlock(true, true);
            if (const int past = labelsBesidePlotLimit(now); past > now.left) {
                moveLegend(past - now.left, 0);
                if (fits())
                    return true;
            }
        }
        return false;
    }

    // How far right a legend beside a flat plot stands clear of the labels of the data that reach
    // beside the plot (a pie's shares, a name at a corner of the plot) across its rows: half a
    // line, more than a key stands from its own name, so that no key reads as the label's; its own
    // left where there are none.
    int labelsBesidePlotLimit(const Rect& whole) const
    {
        int limit = whole.left;
        if (!legendBeside_)
            return limit;
        // A label a line or less above or below the legend's rows would read as an entry of it.
        for (const PlacedText& t : texts_) {
            const Rect box = boxOf(t);
            if (isItemLabel(t.kind) && !t.text.empty() && box.right > frame_.plot->right &&
                acrossY(box, withALineAround(whole, box.height())))
                limit = std::max(limit, box.right + std::max({2 * kGap, box.height() / 2, keyClearance()}));
        }
        return limit;
    }

    // A legend beside a flat plot that the window cannot hold: how far it would run past the
    // window's right edge in as few columns as the window's height allows, right of what stands
    // beside the plot there (the labels of an axis, the labels of the data set beside the plot).
    void noteLackBesidePlot(const Rect& whole)
    {
        std::size_t heads = 0;
        while (heads < legend_.size() && legend_[heads].samples.empty())
            ++heads;
        if (heads == legend_.size())
            heads = 0;
        const std::size_t items = legend_.size() - heads;
        const int pitch = tallestEntry() + 1;
        const int room = window_.height() - 2 * kMargin;
        std::vector<Rect> boxes;
        for (const LegendPlace& entry : legend_)
            boxes.push_back(entryBox(entry, true, true));
        int left = boxes.front().left;
        for (const Rect& box : boxes)
            left = std::min(left, box.left);
        std::optional<int> width;
        for (std::size_t columns = 1; columns <= items && !width; ++columns) {
            const std::size_t rows = (items + columns - 1) / columns;
            if (static_cast<int>(heads + rows) * pitch > room + 1)
                continue;
            int across = 0;
            for (std::size_t k = 0; k < heads; ++k)
                across = std::max(across, boxes[k].right - left);
            int columnsWidth = 0;
            for (std::size_t c = 0; c < columns; ++c) {
                int column = 0;
                for (std::size_t k = heads + c * rows; k < std::min(boxes.size(), heads + (c + 1) * rows); ++k)
                    column = std::max(column, boxes[k].right - left);
                columnsWidth += column + (c > 0 ? std::max({2 * kGap, pitch / 3, keyClearance()}) : 0);
            }
            width = std::max(across, columnsWidth);
        }
        if (!width)
            return;
        const Rect rows{whole.left, window_.top, whole.right, window_.bottom};
        const int from = std::max(legendLeftLimit(rows), labelsBesidePlotLimit(rows));
        room_.lackBesidePlot = std::max(room_.lackBesidePlot, from + *width - (window_.right - kMargin));
    }

    // Whether the legend, its entries moved, would lie on a text that is not its own.
    bool legendMeetsOtherTexts() const
    {
        std::vector<Rect> parts;
        addLegendBoxes(parts, true);
        for (std::size_t i = 0; i < texts_.size(); ++i)
            if (!texts_[i].text.empty() && !legendText(i))
                for (const Rect& r : parts)
                    if (overlap(r, boxOf(texts_[i])))
                        return true;
        return false;
    }

    // Labels of the data set beside the plot (a pie's slices named outside it) keep their place:
    // a legend that lies on one, or stands a line or less above or below one or less than half its
    // line beside it, moves right or up or down, as a block and inside the window, as little as
    // clears them and the titles. False when no such move clears them.
    bool clearLabelsBesideThePlot()
    {
        if (!frame_.plot)
            return true;
        std::vector<Rect> labels;
        std::vector<Rect> others;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const PlacedText& t = texts_[i];
            if (t.text.empty() || legendText(i))
                continue;
            // A label a line or less above or below the legend's column would read as an entry of
            // it without a key, and one nearer a key than half its line, or than the key's own name,
            // as the key's name.
            const Rect box = boxOf(t);
            if (isItemLabel(t.kind) && !t.setOnPlot) {
                const Rect around = withALineAround(box, box.height());
                const int clear = std::max(box.height() / 2, keyClearance());
                labels.push_back({around.left - clear, around.top, around.right + clear, around.bottom});
            } else if (isTitle(t.kind) || isAxisText(t.kind))
                others.push_back(box);
        }
        std::vector<Rect> parts;
        addLegendBoxes(parts, true);
        // Under or over the legend's column, between its keys and its names too, a label reads as
        // an entry: for the labels the legend is its whole block.
        std::vector<Rect> block;
        if (!parts.empty())
            block.push_back(std::accumulate(parts.begin(), parts.end(), parts.front(), covering));
        const auto hits = [&](const std::vector<Rect>& legend, const std::vector<Rect>& obstacles, int dx, int dy) {
            for (const Rect& r : legend)
                for (const Rect& o : obstacles)
                    if (overlap({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}, o))
                        return true;
            return false;
        };
        if (!hits(block, labels, 0, 0))
            return true;
        const Rect whole = *legendBlock(true, true);
        const int up = whole.top - (window_.top + kMargin);
        const int down = window_.bottom - kMargin - whole.bottom;
        const int rightRoom = window_.right - kMargin - whole.right;
        // Right past a label it lies on, or not across at all.
        std::vector<int> across{0};
        for (const Rect& label : labels)
            if (const int dx = label.right + kGap - whole.left; dx > 0 && dx <= rightRoom)
                across.push_back(dx);
        std::optional<std::pair<int, int>> best;
        for (const int dx : across)
            for (int d = 0; d <= std::max(up, down); ++d) {
                if (best && best->first + std::abs(best->second) <= dx + d)
                    break;
                for (const int dy : {-d, d})
                    if ((dy < 0 ? -dy <= up : dy <= down) && !hits(block, labels, dx, dy) &&
                        !hits(parts, others, dx, dy)) {
                        best = {dx, dy};
                        break;
                    }
            }
        if (best)
            moveLegend(best->first, best->second);
        return best.has_value();
    }

    // The legend moved right of the labels beside the plot, its texts cut to the window: whether
    // its names still tell the entries apart and it then stands clear of the labels. Where not,
    // it stays as it was.
    bool standPastLabelsCut()
    {
        const std::vector<LegendPlace> placed = legend_;
        std::vector<std::pair<std::size_t, PlacedText>> texts;
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                texts.emplace_back(i, texts_[i]);
        const Rect whole = *legendBlock(true, true);
        const Rect rows{whole.left, window_.top, whole.right, window_.bottom};
        const int from = std::max(legendLeftLimit(rows), labelsBesidePlotLimit(rows));
        if (from > whole.left)
            moveLegend(from - whole.left, 0);
        if (cutLegendTexts(window_.right - kMargin) && clearLabelsBesideThePlot())
            return true;
        legend_ = placed;
        for (const auto& [i, t] : texts)
            texts_[i] = t;
        return false;
    }

    // The boxes of the legend's entries that are drawn, texts and samples, where they now stand
    // (textsPending: where they will stand once their texts are moved with them).
    void addLegendBoxes(std::vector<Rect>& boxes, bool textsPending = false) const
    {
        for (const LegendPlace& entry : legend_) {
            if (entry.leftOut)
                continue;
            const int dx = textsPending ? entry.dx : 0;
            const int dy = textsPending ? entry.dy : 0;
            for (const std::size_t i : entry.texts) {
                const Rect r = boxOf(texts_[i]);
                boxes.push_back({r.left + dx, r.top + dy, r.right + dx, r.bottom + dy});
            }
            for (const Rect& sample : entry.samples)
                boxes.push_back(
                    {sample.left + entry.dx, sample.top + entry.dy, sample.right + entry.dx, sample.bottom + entry.dy});
        }
    }

    // An axis title that lies on the legend (in three dimensions its place follows the view)
    // moves off it, left, down or up, as little as clears it and inside the window.
    void clearLegend()
    {
        // Nor does one stand nearer a key than the key's own name.
        std::vector<Rect> legend;
        const int clearance = keyClearance();
        for (const LegendPlace& entry : legend_) {
            if (entry.leftOut)
                continue;
            for (const std::size_t i : entry.texts)
                legend.push_back(boxOf(texts_[i]));
            for (const Rect& r : entry.samples)
                legend.push_back(
                    {r.left + entry.dx - clearance, r.top + entry.dy, r.right + entry.dx, r.bottom + entry.dy});
        }
        const Rect inside{window_.left + kMargin, window_.top + kMargin, window_.right - kMargin,
                          window_.bottom - kMargin};
        const auto clear = [&](const Rect& box) {
            return box.left >= inside.left && box.top >= inside.top && box.right <= inside.right &&
                   box.bottom <= inside.bottom &&
                   std::none_of(legend.begin(), legend.end(), [&](const Rect& r) { return overlap(r, box); });
        };
        for (PlacedText& title : texts_) {
            if ((title.kind != kXTitle && title.kind != kYTitle && title.kind != kZTitle) || title.text.empty())
                continue;
            const Rect box = boxOf(title);
            if (std::none_of(legend.begin(), legend.end(), [&](const Rect& r) { return overlap(r, box); }))
                continue;
            std::optional<platform::Point> best;
            const auto consider = [&](int dx, int dy) {
                const Rect moved{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
                if (clear(moved) && (!best || std::abs(dx) + std::abs(dy) < std::abs(best->x) + std::abs(best->y)))
                    best = platform::Point{dx, dy};
            };
            for (const Rect& r : legend) {
                consider(r.left - kGap - box.right, 0);
                consider(0, r.bottom + kGap - box.top);
                consider(0, r.top - kGap - box.bottom);
            }
            if (best)
                move(title, best->x, best->y);
        }
    }

    // A tick label or label scale that lies on a sample of the legend (in three dimensions their
    // places follow the view) is left out: the legend's key stays whole.
    void clearLegendSamples()
    {
        std::vector<Rect> samples;
        for (const LegendPlace& entry : legend_)
            if (!entry.leftOut)
                for (const Rect& sample : entry.samples)
                    samples.push_back({sample.left + entry.dx, sample.top + entry.dy, sample.right + entry.dx,
                                       sample.bottom + entry.dy});
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            if (!legendText(i) && isAxisText(t.kind) && !t.text.empty() &&
                std::any_of(samples.begin(), samples.end(), [&](const Rect& r) { return overlap(r, boxOf(t)); }))
                leaveOut(t);
        }
    }

    // A legend that a text the window moved onto it would take out (a title a pane's width
    // stacks down onto the legend's first lines) steps clear of that text instead, whole, down or
    // right, where it stays inside the window and off the plot and the other texts.
    bool stepLegendClearOf(const Rect& box)
    {
        if (legendOnPlot_)
            return false;
        std::vector<Rect> parts;
        addLegendBoxes(parts);
        if (parts.empty())
            return false;
        Rect whole = parts.front();
        for (const Rect& r : parts)
            whole = covering(whole, r);
        const std::pair<int, int> steps[] = {{0, box.bottom + kGap - whole.top}, {box.right + kGap - whole.left, 0}};
        for (const auto& [dx, dy] : steps) {
            if (dx < 0 || dy < 0 || (dx == 0 && dy == 0) || whole.bottom + dy > window_.bottom - kMargin ||
                whole.right + dx > window_.right - kMargin + 1)
                continue;
            const auto clear = [&](const Rect& r) {
                const Rect moved{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
                if (onPlot(moved))
                    return false;
                for (std::size_t k = 0; k < texts_.size(); ++k)
                    if (!texts_[k].text.empty() && !legendText(k) && overlap(moved, boxOf(texts_[k])))
                        return false;
                return true;
            };
            // Beside the plot or the box it stays right of the texts of the axes across its rows.
            const Rect moved{whole.left + dx, whole.top + dy, whole.right + dx, whole.bottom + dy};
            if (!std::all_of(parts.begin(), parts.end(), clear) ||
                ((legendBeside_ || legendBesideBox_) && moved.left < legendLeftLimit(moved)))
                continue;
            for (LegendPlace& entry : legend_) {
                if (entry.leftOut)
                    continue;
                entry.dx += dx;
                entry.dy += dy;
                for (const std::size_t i : entry.texts)
                    move(texts_[i], dx, dy);
            }
            return true;
        }
        return false;
    }

    // A three-dimensional axis title that another text lies on (a value at a cube's corner) steps
    // further out from the box, as little as clears every text, inside the window, off the box and
    // out of its labels' row; false when no step within its width and three lines does.
    bool stepSolidTitleClear(PlacedText& title)
    {
        if (frame_.plot || frame_.box.size() < 3 ||
            (title.kind != kXTitle && title.kind != kYTitle && title.kind != kZTitle))
            return false;
        const auto [cx, cy] = boxCentre();
        const Rect box = boxOf(title);
        const double dx = centreX(box) - cx;
        const double dy = centreY(box) - cy;
        const double length = std::hypot(dx, dy);
        if (length < 1.0)
            return false;
        const int most = box.width() + 3 * std::max(box.height(), smallest_);
        for (int step = 1; step <= most; ++step) {
            PlacedText probe = title;
            move(probe, static_cast<int>(std::lround(step * dx / length)),
                 static_cast<int>(std::lround(step * dy / length)));
            const Rect moved = boxOf(probe);
            if (moved.left < window_.left + kMargin || moved.top < window_.top + kMargin ||
                moved.right > window_.right - kMargin || moved.bottom > window_.bottom - kMargin ||
                overlapsOutline(moved, frame_.box) || inLabelRow(probe))
                continue;
            const bool clear = std::none_of(texts_.begin(), texts_.end(), [&](const PlacedText& t) {
                return &t != &title && !t.text.empty() && overlap(moved, boxOf(t));
            });
            if (clear) {
                title = probe;
                return true;
            }
        }
        return false;
    }

    // The legend goes whole: no entry stands without the others.
    void leaveLegendOut()
    {
        for (LegendPlace& entry : legend_) {
            for (const std::size_t i : entry.texts)
                leaveOut(texts_[i]);
            entry.leftOut = true;
        }
    }

    bool legendText(std::size_t i) const { return i < inLegend_.size() && inLegend_[i]; }

    // A legend of keyed entries left out leaves its lines unnamed: one short line says so, where
    // the legend stood (or else beside or above the plot, or in a corner on the right), if it has
    // room anywhere there.
    void noteLegendLeftOut()
    {
        if (frame_.legendNote.empty() ||
            std::none_of(legend_.begin(), legend_.end(), [](const LegendPlace& e) { return !e.samples.empty(); }) ||
            std::any_of(legend_.begin(), legend_.end(), [](const LegendPlace& e) { return !e.leftOut; }))
            return;
        const auto withText =
            std::find_if(legend_.begin(), legend_.end(), [](const LegendPlace& e) { return !e.texts.empty(); });
        if (withText == legend_.end())
            return;
        const PlacedText& model = texts_[withText->texts.front()];
        PlacedText note;
        note.kind = 0; // a free text
        note.line = std::numeric_limits<std::size_t>::max();
        note.text = frame_.legendNote;
        note.font = model.font;
        note.font.height = std::min(model.lookHeight, std::max(frame_.readable, smallest_));
        note.lookHeight = note.font.height;
        note.align = {platform::HAlign::Left, platform::VAlign::Top};
        note.extent = measure_(note.text, note.font);
        const int w = note.extent.width;
        const int h = note.extent.height;
        // Where the legend was set: its first entry's top left.
        const Rect set = entryBox(legend_.front(), true, true);
        std::vector<platform::Point> spots{{set.left, set.top}};
        if (frame_.plot) {
            const Rect plot = *frame_.plot;
            spots.push_back({plot.right + kGap, centreY(plot) - h / 2});
            spots.push_back({plot.right + kGap, plot.top});
            spots.push_back({window_.right - kMargin - w, plot.top - kGap - h});
        }
        // The window's corners on the right; then down its right side and its left, half a line at
        // a time.
        spots.push_back({window_.right - kMargin - w, window_.top + kMargin});
        spots.push_back({window_.right - kMargin - w, window_.bottom - kMargin - h});
        for (const int x : {window_.right - kMargin - w, window_.left + kMargin})
            for (int y = window_.top + kMargin; y + h <= window_.bottom - kMargin; y += std::max(1, h / 2))
                spots.push_back({x, y});
        // Nor does it stand in a title's row, where it reads as a part of the title ("Season
        // Legend: no room").
        std::vector<Rect> taken;
        // Nor, where it has room elsewhere, a line or less from a label of the data, where it reads
        // as going with it ("25.05%" over "Legend: no room"), nor in the row of one beside the plot.
        std::vector<Rect> nearLabels;
        for (const PlacedText& t : texts_)
            if (!t.text.empty()) {
                const Rect box = boxOf(t);
                taken.push_back(box);
                if ((isTitle(t.kind) || t.kind == kXTitle || t.kind == kYTitle || t.kind == kZTitle) && !t.rotated)
                    taken.push_back({window_.left, box.top - kGap, window_.right, box.bottom + kGap});
                if (isItemLabel(t.kind) && !t.rotated) {
                    nearLabels.push_back({box.left - h, box.top - h, box.right + h, box.bottom + h});
                    if (!onPlot(box))
                        nearLabels.push_back({window_.left, box.top - kGap, window_.right, box.bottom + kGap});
                }
            }
        if (frame_.plot)
            taken.push_back(*frame_.plot);
        const auto clearSpot = [&](bool offLabels) -> std::optional<platform::Point> {
            for (platform::Point at : spots) {
                at.x = std::clamp(at.x, window_.left + kMargin, window_.right - kMargin - w);
                at.y = std::clamp(at.y, window_.top + kMargin, window_.bottom - kMargin - h);
                const Rect box{at.x, at.y, at.x + w, at.y + h};
                const auto on = [&](const Rect& r) { return overlap(r, box); };
                if (box.left < window_.left + kMargin || box.top < window_.top + kMargin ||
                    box.right > window_.right - kMargin || box.bottom > window_.bottom - kMargin || onPlot(box) ||
                    std::any_of(taken.begin(), taken.end(), on) ||
                    (offLabels && std::any_of(nearLabels.begin(), nearLabels.end(), on)))
                    continue;
                return at;
            }
            return std::nullopt;
        };
        // A pane lower than ten lines may have no other place for it.
        const bool offLabels = window_.height() >= 10 * h;
        if (const std::optional<platform::Point> at = clearSpot(offLabels)) {
            note.at = *at;
            texts_.push_back(note);
            return;
        }
        // Else it stands by a label; a pie, whose shares stand all around it, asks for the room
        // below meanwhile.
        if (const std::optional<platform::Point> at = clearSpot(false)) {
            note.at = *at;
            texts_.push_back(note);
            if (!frame_.roundPlot)
                return;
        }
        // Nowhere: a flat plot the legend stood beside gives up the room beside it, as it would
        // have for the legend (a pie, which gives up as much of its height, only where that is
        // less than a line over the titles); else the plot, or the box, gives up the room for a
        // line over the titles, which stand on it.
        int stacked = 0;
        for (const PlacedText& t : texts_)
            if (!t.text.empty() && isTitle(t.kind))
                stacked += boxOf(t).height() + 1;
        int top = frame_.plot ? frame_.plot->top : window_.bottom;
        for (const platform::Point& p : frame_.box)
            top = std::min(top, p.y);
        const int lack = window_.top + kMargin + h + 2 * kGap + stacked + kGap - top;
        if (legendBeside_) {
            const int from = std::max(frame_.plot->right + kGap, labelsBesidePlotLimit(window_));
            const int beside = from + w - (window_.right - kMargin);
            if (!frame_.roundPlot || beside <= std::max(lack, h)) {
                room_.lackBesidePlot = std::max(room_.lackBesidePlot, beside);
                return;
            }
        }
        int& above = frame_.plot ? room_.lackAbovePlot : room_.lackAboveBox;
        // Titles set over a box in its units rise as it stands back, so that the room it gave may
        // still not hold the line: while none is found the box gives a line more.
        above = std::max(above, std::max(lack, h));
    }

    // Nothing but the data lies on the plot: a text the window's size put there (a tick label
    // moved up from a window's foot, an axis title in a pane too low for it) is left out, and so
    // is a legend moved onto it.
    void clearPlotArea()
    {
        if (!frame_.plot && frame_.box.empty())
            return;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            // A title the user turned upright runs down beside its place, wherever that takes it.
            if (t.text.empty() || t.setOnPlot || (isTitle(t.kind) && t.rotated) || !onPlot(boxOf(t)))
                continue;
            if (legendText(i)) {
                if (!legendOnPlot_)
                    leaveLegendOut();
            } else if (t.kind != 0 && (frame_.plot || !isItemLabel(t.kind))) {
                // A label of the data set beside a flat plot that the window pushed onto it goes
                // too: over the data it names it would not be read; the plot may give it the room
                // at its side. The labels of a box's points (a cube's corners) belong on it.
                if (frame_.plot && isItemLabel(t.kind))
                    lackBesideThePlot(t);
                leaveOut(t);
            }
        }
    }

    // Whether the text is set beside a flat plot, off its frame.
    bool besideThePlot(const PlacedText& t) const
    {
        const Rect plot = *frame_.plot;
        return t.anchor.x < plot.left || t.anchor.x > plot.right || t.anchor.y < plot.top || t.anchor.y > plot.bottom;
    }

    // A label of the data set beside a flat plot (a slice's share beside its pie) with no room
    // there: how far, beside the plot on the side it is set, it would run past the window's edge.
    void lackBesideThePlot(const PlacedText& t)
    {
        const Rect plot = *frame_.plot;
        const int width = boxOf(t).width();
        if (t.anchor.x > plot.right)
            room_.lackRightOfPlot =
                std::max(room_.lackRightOfPlot, plot.right + kGap + width - (window_.right - kMargin));
        else if (t.anchor.x < plot.left)
            room_.lackLeftOfPlot = std::max(room_.lackLeftOfPlot, window_.left + kMargin + width + kGap - plot.left);
    }

    // On the plot area of a flat graph, or on the box of a three-dimensional one.
    bool onPlot(const Rect& box) const
    {
        return frame_.plot ? overlap(box, *frame_.plot) : overlapsOutline(box, frame_.box);
    }

    // In three dimensions the texts beside the box that the window's size laid on it (tick
    // labels, label scales and axis titles set a few characters from its edges, the titles over
    // it) move off it, straight out from the edge they lie on, as little as clears them; the axis
    // titles only (once the labels have moved, they clear the labels again).
    void clearBox(bool axisTitlesOnly)
    {
        const std::vector<platform::Point>& outline = frame_.box;
        if (outline.size() < 3)
            return;
        // The outline's turn, so that each edge's normal points out of the box.
        long long area = 0;
        for (std::size_t k = 0; k < outline.size(); ++k) {
            const platform::Point& a = outline[k];
            const platform::Point& b = outline[(k + 1) % outline.size()];
            area += static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
        }
        const double sense = area > 0 ? 1.0 : -1.0;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            const bool axisTitle = t.kind == kXTitle || t.kind == kYTitle || t.kind == kZTitle;
            if (t.text.empty() || legendText(i) || isItemLabel(t.kind) || t.kind == 0 || (axisTitlesOnly && !axisTitle))
                continue;
            const Rect box = boxOf(t);
            if (!overlapsOutline(box, outline))
                continue;
            // The edge the text's middle stands furthest out from (or least far in).
            const double cx = (box.left + box.right) / 2.0;
            const double cy = (box.top + box.bottom) / 2.0;
            double nx = 0.0;
            double ny = 0.0;
            double reach = 0.0;
            bool found = false;
            for (std::size_t k = 0; k < outline.size(); ++k) {
                const platform::Point& a = outline[k];
                const platform::Point& b = outline[(k + 1) % outline.size()];
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                if (length == 0.0)
                    continue;
                // Screen y runs down: (dy, -dx) points out of a counterclockwise outline.
                const double ox = sense * (b.y - a.y) / length;
                const double oy = sense * (a.x - b.x) / length;
                const double out = (cx - a.x) * ox + (cy - a.y) * oy;
                if (!found || out > reach) {
                    found = true;
                    reach = out;
                    nx = ox;
                    ny = oy;
                }
            }
            if (!found)
                continue;
            // Out along that normal until the box's nearest corner stands beyond the edge's line.
            const int most = 4 * std::max(box.height(), smallest_);
            for (int step = 1; step <= most; ++step) {
                const Rect moved = boxOf(t);
                if (!overlapsOutline(moved, outline))
                    break;
                const int dx = static_cast<int>(std::lround(step * nx)) - (moved.left - box.left);
                const int dy = static_cast<int>(std::lround(step * ny)) - (moved.top - box.top);
                move(t, dx, dy);
            }
        }
    }

    // A point's label that runs onto the tick labels beside the plot, or onto the legend, moves
    // back towards the plot; in three dimensions, away from the labels it lies on. One still on
    // the legend goes: the legend names what the label stands beside.
    void clearItemLabels()
    {
        std::vector<Rect> obstacles;
        for (const PlacedText& t : texts_)
            if (isAxisText(t.kind) && !t.text.empty())
                obstacles.push_back(boxOf(t));
        std::vector<Rect> legend;
        addLegendBoxes(legend);
        obstacles.insert(obstacles.end(), legend.begin(), legend.end());
        for (PlacedText& label : texts_) {
            if (isItemLabel(label.kind) && !label.text.empty())
                moveOffObstacles(label, obstacles);
            if (isItemLabel(label.kind) && !label.text.empty() &&
                std::any_of(legend.begin(), legend.end(), [&](const Rect& r) { return overlap(r, boxOf(label)); }))
                leaveOut(label);
        }
    }

    // Moves a point's label off the boxes it lies on, one after another.
    // Side by side on a line, a label keeps a quarter of its line from a text beside it: closer,
    // the two read as one ("0.6" and "CFMG" as "0.6CFMG").
    static int apartOnALine(const Rect& a, const Rect& b)
    {
        return std::max(kGap, std::min(a.height(), b.height()) / 4);
    }

    static bool runsInto(const Rect& box, const Rect& other)
    {
        const int apart = apartOnALine(box, other);
        return overlap(box, other) ||
               (acrossY(box, other) && box.left < other.right + apart && other.left < box.right + apart);
    }

    void moveOffObstacles(PlacedText& label, const std::vector<Rect>& obstacles)
    {
        for (const Rect& other : obstacles) {
            const Rect box = boxOf(label);
            if (!runsInto(box, other))
                continue;
            const int apart = apartOnALine(box, other);
            if (!frame_.plot) {
                const int dx = centreX(box) - centreX(other);
                const int dy = centreY(box) - centreY(other);
                if (std::abs(dx) * box.height() >= std::abs(dy) * box.width())
                    move(label, dx >= 0 ? other.right + apart - box.left : other.left - apart - box.right, 0);
                else
                    move(label, 0, dy >= 0 ? other.bottom + 1 - box.top : other.top - 1 - box.bottom);
                continue;
            }
            const Rect plot = *frame_.plot;
            // A label beside the plot keeps off it: moved onto it, it would be left out.
            const bool besideRight = !label.setOnPlot && box.left > plot.right;
            const bool besideLeft = !label.setOnPlot && box.right < plot.left;
            if (centreX(other) < plot.left)
                move(label,
                     besideLeft ? std::min(other.right + apart - box.left, plot.left - kGap - box.right)
                                : other.right + apart - box.left,
                     0);
            else if (centreX(other) > plot.right)
                move(label,
                     besideRight ? std::max(other.left - apart - box.right, plot.right + kGap - box.left)
                                 : other.left - apart - box.right,
                     0);
            else if (centreY(other) > plot.bottom)
                move(label, 0, other.top - 1 - box.bottom);
            else if (centreY(other) < plot.top)
                move(label, 0, other.bottom + 1 - box.top);
        }
    }

    // A label of the data that a line drawn runs through (an edge of a three-dimensional box, of its
    // outline or inside it; an axis or a tick; a line of the data: a triangle's side, a contour, a
    // zero line, an arrow), or that lies over another point's marker (its own point's it may stand by,
    // where it was set beside it), steps off them, as little as clears every line and marker: at most
    // three lines up or down and its width and two lines aside (past the edge at a cube's corner),
    // where it still names its point (no farther from it than a quarter of the box's or plot's height,
    // a line to three lines, and no nearer another label's point that is nearer than its own), inside
    // the window and clear of the texts it was clear of and of the legend, on its point's side of the
    // lines where it can be. A label set in a column with others (names set one under another) that
    // has no such place alone steps with those above it, or below it, or its whole column; then it may
    // stand up to three lines from its point, then smaller. Where no such place is, the pane has no
    // room for it: it is left out. A name of a point (see isName) stands within a line of its point
    // (or as near as it was set), not over it, nearer it than any other point's marker and in no
    // row of tick labels or title: it looks about where it stands and where it was set, then
    // smaller, never farther; with no such place it stays where it was set (a line through it
    // misleads less than a name by another point), unless there it covers another text or marker. A title on a label's row is such an edge too, with a line's gap
    // to either side: nearer, the label reads as part of the title ("...for Rural Male 7.15%"); and
    // so is one between a label and its point, which it would part from its label. The titles
    // count (`titlesOnly`) once they stand where they stay, and then only the labels a title
    // stands near or across from their points move.
    void keepLabelsOffLines(bool titlesOnly)
    {
        const std::vector<platform::Point>& outline = frame_.box;
        const bool titled = std::any_of(texts_.begin(), texts_.end(),
                                        [](const PlacedText& t) { return isTitle(t.kind) && !t.text.empty(); });
        if (!titled && ((titlesOnly && !lookingAgain_) ||
                        (outline.size() < 3 && !(frame_.plot && (!frame_.lines.empty() || !frame_.markers.empty())))))
            return;
        // The titles do not move here: found once, not for each place a label tries.
        std::vector<Rect> titles;
        for (const PlacedText& t : texts_)
            if (isTitle(t.kind) && !t.text.empty())
                titles.push_back(boxOf(t));
        const auto nearTitle = [&](const Rect& text, std::size_t i) {
            const platform::Point& point = texts_[i].anchor;
            const platform::Point nearest{std::clamp(point.x, text.left, text.right),
                                          std::clamp(point.y, text.top, text.bottom)};
            // A name anywhere in a title's row reads as a part of it.
            const bool name = isName(i);
            return std::any_of(titles.begin(), titles.end(), [&](const Rect& title) {
                const int line = std::min(title.height(), text.height());
                return (acrossY(title, text) &&
                        (name || (text.left < title.right + line && title.left < text.right + line))) ||
                       crossesBox(title, nearest, point);
            });
        };
        const auto distance = [](const Rect& r, const platform::Point& p) {
            const double dx = std::max({r.left - p.x, 0, p.x - r.right});
            const double dy = std::max({r.top - p.y, 0, p.y - r.bottom});
            return std::sqrt(dx * dx + dy * dy);
        };
        // The band each axis' tick labels take across the line they stand along, and how far
        // along it they reach (a flat graph's rows and columns, a box's slanted rows): a name in it,
        // or a line beyond its ends, reads as a tick label ("0 Assault").
        struct TickRow {
            double nx, ny;    // across the row
            double low, high; // the labels' span across
            double from, to;  // and along
        };
        const auto span = [](const Rect& r, double ux, double uy) {
            const double a = r.left * ux + r.top * uy;
            const double b = r.right * ux + r.top * uy;
            const double c = r.left * ux + r.bottom * uy;
            const double d = r.right * ux + r.bottom * uy;
            return std::pair{std::min({a, b, c, d}), std::max({a, b, c, d})};
        };
        std::vector<TickRow> tickRows;
        for (const int kind : {kXLabel, kYLabel, kZLabel, kSecondYLabel}) {
            std::vector<const PlacedText*> labels;
            for (const PlacedText& t : texts_)
                if (t.kind == kind && !t.rotated && !t.text.empty())
                    labels.push_back(&t);
            if (labels.empty())
                continue;
            double nx = kind == kXLabel ? 0.0 : 1.0;
            double ny = kind == kXLabel ? 1.0 : 0.0;
            if (!frame_.plot) {
                const platform::Point a = labels.front()->at;
                const platform::Point b = labels.back()->at;
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                if (labels.size() < 2 || length < 1.0)
                    continue;
                nx = (a.y - b.y) / length;
                ny = (b.x - a.x) / length;
            }
            TickRow row{nx, ny, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                        std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
            for (const PlacedText* label : labels) {
                const auto [low, high] = span(boxOf(*label), nx, ny);
                const auto [from, to] = span(boxOf(*label), -ny, nx);
                row = {nx, ny, std::min(row.low, low), std::max(row.high, high), std::min(row.from, from),
                       std::max(row.to, to)};
            }
            tickRows.push_back(row);
        }
        const auto inTickRow = [&](const Rect& r) {
            return std::any_of(tickRows.begin(), tickRows.end(), [&](const TickRow& row) {
                const auto [low, high] = span(r, row.nx, row.ny);
                const auto [from, to] = span(r, -row.ny, row.nx);
                const double line = r.height();
                return low < row.high && row.low < high && from < row.to + line && row.from - line < to;
            });
        };
        // How far from its point a name may stand: a line (or as far as it was set).
        const auto nameReach = [&](const Rect& box, std::size_t i) {
            return std::max(static_cast<double>(box.height()), distance(boxOf(set_[i]), texts_[i].anchor));
        };
        // A name stands next to its own point, not over it: within its reach, nearer it than any
        // other point's marker, and in no row of tick labels; else it is read as another's or as a
        // tick label.
        const auto overItsPoint = [&](const Rect& box, std::size_t i) {
            const platform::Point& p = texts_[i].anchor;
            return p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom;
        };
        const auto misplaced = [&](const Rect& box, std::size_t i) {
            const double own = distance(box, texts_[i].anchor);
            return own > nameReach(box, i) || overItsPoint(box, i) || inTickRow(box) ||
                   nearerAnotherMarker(box, i, own);
        };
        // A text's first and last letters reach the ends of its box: an edge keeps a gap from them.
        const auto onEdge = [&](const Rect& text, std::size_t i) {
            const Rect box{text.left - kGap, text.top, text.right + kGap, text.bottom};
            if (onLines(text) || onMarkers(text, i) || (titlesOnly && nearTitle(text, i)) ||
                (isName(i) && misplaced(text, i)))
                return true;
            for (std::size_t k = 0; k < outline.size(); ++k)
                if (crossesBox(box, outline[k], outline[(k + 1) % outline.size()]))
                    return true;
            // The box's edges drawn are among the lines drawn, where those are known.
            return frame_.lines.empty() && std::any_of(frame_.edges.begin(), frame_.edges.end(), [&](const auto& edge) {
                       return crossesBox(box, edge[0], edge[1]);
                   });
        };
        // On a flat graph a label set on the plot stands within its frame, or wholly off it on a side
        // it was set across (the name at a triangle's corner); one set beside the plot off it.
        const auto keepsItsSide = [&](const Rect& moved, std::size_t i) {
            if (!frame_.plot)
                return true;
            const Rect plot = *frame_.plot;
            if (!texts_[i].setOnPlot)
                return !overlap(moved, plot);
            if (moved.left >= plot.left && moved.right <= plot.right && moved.top >= plot.top &&
                moved.bottom <= plot.bottom)
                return true;
            if (!setAcross_[i])
                return false;
            const Rect set = *setAcross_[i];
            return (moved.bottom <= plot.top && set.top < plot.top) ||
                   (moved.top >= plot.bottom && set.bottom > plot.bottom) ||
                   (moved.right <= plot.left && set.left < plot.left) ||
                   (moved.left >= plot.right && set.right > plot.right);
        };
        // The labels of the data, and on a flat graph the free texts set beside its plot (the
        // names of a draftsman's plot's columns) that the window's size put elsewhere.
        const auto isLabel = [&](std::size_t i) {
            const PlacedText& t = texts_[i];
            return (isItemLabel(t.kind) || (t.kind == 0 && frame_.plot && !t.setOnPlot)) && !t.text.empty() &&
                   !legendText(i);
        };
        // A label moved to `box` from `from` still names its point: it stands no farther from it
        // than `farthest` (or than it stood; a name, than its reach), and comes no nearer another
        // label's point (of `rivals`) that is nearer to it than its own.
        // In a small box or plot a line is a larger part of it: there a label stays closer.
        int boxTop = frame_.plot ? frame_.plot->top : outline.front().y;
        int boxBottom = frame_.plot ? frame_.plot->bottom : boxTop;
        for (const platform::Point& p : outline) {
            boxTop = std::min(boxTop, p.y);
            boxBottom = std::max(boxBottom, p.y);
        }
        // Where a label has no place that near, it may stand up to three lines from its point; and
        // first it looks for one on its point's side of the lines.
        bool farther = false;
        bool sameSide = false;
        bool acrossOnly = false; // a place was found but across a line from its point

        const auto farthest = [&](const Rect& from, std::size_t i) {
            if (isName(i))
                return nameReach(from, i);
            const double line = from.height();
            const double reach = farther ? 3.0 * line : std::clamp((boxBottom - boxTop) / 4.0, line, 3.0 * line);
            return std::max(distance(from, texts_[i].anchor), reach);
        };
        const auto namesItsPoint = [&](const Rect& box, const Rect& from, std::size_t i,
                                       const std::vector<std::size_t>& rivals) {
            const double own = distance(box, texts_[i].anchor);
            if (own > farthest(from, i))
                return false;
            for (const std::size_t j : rivals) {
                const double other = distance(box, texts_[j].anchor);
                if (j != i && other < own && other < distance(from, texts_[j].anchor))
                    return false;
            }
            return true;
        };
        // A crowd of labels too many to be told apart (a plot of hundreds of models, each named)
        // has no places for each to find: as when labels are set apart, they stand where they are.
        constexpr std::size_t kMostLabels = 200;
        std::size_t labels = 0;
        for (std::size_t i = 0; i < texts_.size(); ++i)
            labels += isLabel(i) ? 1 : 0;
        if (labels > kMostLabels) {
            for (std::size_t i = 0; i < texts_.size(); ++i)
                if (isLabel(i))
                    keepInside(texts_[i]);
            return;
        }
        // The texts filed by where they stand, and the points of the labels of the data by where
        // they lie: a label looking for a place asks only for those about it. A text moved or made
        // smaller here is filed again.
        BoxGrid standingTexts(window_, texts_.size());
        BoxGrid points(window_, texts_.size());
        // What stands about the labels that last looked for a place, while none has moved.
        struct Around {
            std::vector<std::size_t> group;
            std::vector<Rect> standing;
            platform::Point from;
            std::vector<Rect> others;
            std::vector<Rect> near;
            std::map<int, MarkerPixels> crowded;
        };
        std::optional<Around> around;
        const auto refile = [&](std::size_t i) {
            const std::optional<Rect> box =
                texts_[i].text.empty() ? std::nullopt : std::optional<Rect>(boxOf(texts_[i]));
            if (standingTexts.file(i, box))
                around.reset();
        };
        // Whether the i-th, standing where it was set, is on its side of the plot's frame, covers no
        // other point's marker, nor its own, and no row of tick labels or title, and stands clear.
        const auto clearAsSet = [&](std::size_t i) {
            const Rect box = boxOf(texts_[i]);
            return keepsItsSide(box, i) && !onMarkers(box, i) && !overItsPoint(box, i) && !inTickRow(box) &&
                   !(titlesOnly && nearTitle(box, i)) && standsClear(i);
        };
        NearestSteps nearestSteps;
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            refile(i);
            if (isItemLabel(texts_[i].kind) && !legendText(i))
                points.file(i, Rect{texts_[i].anchor.x, texts_[i].anchor.y, texts_[i].anchor.x, texts_[i].anchor.y});
        }
        // Nor does a crowd of fewer take long (fifty names at a biplot's arrow tips): the places
        // tried, for all the labels together, are counted in searches of a label's whole reach
        // (which grows with its size; a small pane's small labels count as searches of a reach
        // this many places wide), and past this budget the labels left stand where they are. A
        // label that finds no place searches its reach up to a dozen times over.
        constexpr double kSearchBudget = 64.0;
        constexpr double kLeastReach = 10'000.0;
        double searchesLeft = kSearchBudget;
        // Labels set one under another step together only in columns no longer than those the
        // arrangement sets apart.
        constexpr std::size_t kMostInColumn = 64;
        // Moves the labels together by the least step that takes every one of them off the edges,
        // looked for about where they stand or (from) that far from it; they stay clear of the texts
        // that they stand clear of where they stand.
        const auto stepOff = [&](const std::vector<std::size_t>& group, platform::Point from = {}) {
            if (searchesLeft <= 0)
                return false;
            const auto shifted = [](const Rect& r, const platform::Point& by) {
                return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
            };
            std::vector<Rect> standing;
            std::vector<Rect> boxes;
            Rect whole = shifted(boxOf(texts_[group.front()]), from);
            for (const std::size_t i : group) {
                standing.push_back(boxOf(texts_[i]));
                boxes.push_back(shifted(standing.back(), from));
                whole = covering(whole, boxes.back());
            }
            const int aside = boxes.front().width() + 2 * boxes.front().height();
            const int upright = 3 * boxes.front().height();
            // Where they may go, and the points nearer to it than a label may stand from its own.
            const int apart = apartOnALine(whole, whole);
            const Rect reach{whole.left - aside - apart, whole.top - upright - apart, whole.right + aside + apart,
                             whole.bottom + upright + apart};
            // A place tried, as a part of a search of the whole reach.
            const double aStep = 1.0 / std::max((2.0 * aside + 1.0) * (2.0 * upright + 1.0), kLeastReach);
            double farthestOwn = 0.0;
            for (std::size_t k = 0; k < group.size(); ++k)
                farthestOwn = std::max(farthestOwn, farthest(boxes[k], group[k]));
            std::vector<std::size_t> rivals;
            const int rivalReach = static_cast<int>(std::ceil(farthestOwn)) + 1;
            points.around({reach.left - rivalReach, reach.top - rivalReach, reach.right + rivalReach,
                           reach.bottom + rivalReach},
                          [&](std::size_t j) {
                              if (distance(reach, texts_[j].anchor) <= farthestOwn)
                                  rivals.push_back(j);
                          });
            // The texts they stand clear of stay so; those they stand close to, off them. Nor do
            // they come onto the legend, or a line or less above or below it, where they would
            // read as entries of it without a key. (Found once for the labels where they stand:
            // a label looks again from there alone, farther, and across the lines.)
            if (!around || around->group != group || around->standing != standing || around->from != from) {
                around.emplace();
                around->group = group;
                around->standing = standing;
                around->from = from;
                std::vector<Rect> legendParts;
                addLegendBoxes(legendParts);
                if (!legendParts.empty()) {
                    Rect column = legendParts.front();
                    for (const Rect& r : legendParts)
                        column = covering(column, r);
                    const Rect line = withALineAround(column, whole.height());
                    around->others.push_back({line.left - keyClearance(), line.top, line.right, line.bottom});
                }
                standingTexts.around(reach, [&](std::size_t j) {
                    const Rect other = boxOf(texts_[j]);
                    if (std::find(group.begin(), group.end(), j) != group.end() || !overlap(other, reach))
                        return;
                    if (std::none_of(standing.begin(), standing.end(), [&](const Rect& r) { return runsInto(r, other); }))
                        around->others.push_back(other);
                    else if (std::none_of(standing.begin(), standing.end(),
                                          [&](const Rect& r) { return overlap(r, other); }))
                        around->near.push_back(other);
                });
            }
            const std::vector<Rect>& others = around->others;
            const std::vector<Rect>& near = around->near;
            // Among many, whether a place runs into one of them is read off their pixels counted
            // (for each height of the labels moved: how near one may stand beside another turns on
            // the lower of the two).
            constexpr std::size_t kFewTexts = 24;
            const auto runsIntoOthers = [&](const Rect& moved) {
                if (others.size() + near.size() <= kFewTexts)
                    return std::any_of(others.begin(), others.end(), [&](const Rect& o) { return runsInto(moved, o); }) ||
                           std::any_of(near.begin(), near.end(), [&](const Rect& o) { return overlap(moved, o); });
                auto counted = around->crowded.find(moved.height());
                if (counted == around->crowded.end()) {
                    // A box's pixels from its left to one short of its right, and so down.
                    std::vector<Rect> pixels;
                    for (const Rect& o : others) {
                        const int by = apartOnALine(moved, o);
                        pixels.push_back({o.left - by, o.top, o.right + by - 1, o.bottom - 1});
                    }
                    for (const Rect& o : near)
                        pixels.push_back({o.left, o.top, o.right - 1, o.bottom - 1});
                    counted = around->crowded.emplace(moved.height(), MarkerPixels(pixels, reach)).first;
                    // Counting their pixels costs about as much as trying a tenth as many places.
                    searchesLeft -= aStep * reach.width() * reach.height() / 10.0;
                }
                return moved.width() > 0 && moved.height() > 0 &&
                       counted->second.covered({moved.left, moved.top, moved.right - 1, moved.bottom - 1}) > 0;
            };
            // No farther than each may stand from its point, and inside the window.
            Rect within{std::max(-aside, window_.left + kMargin - whole.left),
                        std::max(-upright, window_.top + kMargin - whole.top),
                        std::min(aside, window_.right - kMargin - whole.right),
                        std::min(upright, window_.bottom - kMargin - whole.bottom)};
            std::vector<double> most(group.size());
            for (std::size_t k = 0; k < group.size(); ++k) {
                const Rect& r = boxes[k];
                const platform::Point& p = texts_[group[k]].anchor;
                most[k] = farthest(r, group[k]);
                const int reachOfIt = static_cast<int>(std::ceil(most[k]));
                within = {std::max(within.left, p.x - reachOfIt - r.right),
                          std::max(within.top, p.y - reachOfIt - r.bottom),
                          std::min(within.right, p.x + reachOfIt - r.left),
                          std::min(within.bottom, p.y + reachOfIt - r.top)};
            }
            // The cheaper tests first: where it stands, then what it runs into, then whose point
            // it stands nearest.
            bool found = false;
            // The label that kept the last place tried from clearing is tried first at the next:
            // most often it keeps that one too.
            std::size_t blocking = 0;
            nearestSteps.within(aside, upright, within, [&](const platform::Point& step) {
                const auto movedBy = [&](std::size_t k) {
                    const Rect& r = boxes[k];
                    return Rect{r.left + step.x, r.top + step.y, r.right + step.x, r.bottom + step.y};
                };
                const auto clear = [&](std::size_t k) {
                    const Rect moved = movedBy(k);
                    return distance(moved, texts_[group[k]].anchor) <= most[k] && keepsItsSide(moved, group[k]) &&
                           !onEdge(moved, group[k]) && !runsIntoOthers(moved) &&
                           namesItsPoint(moved, boxes[k], group[k], rivals);
                };
                searchesLeft -= aStep * static_cast<double>(group.size());
                if (searchesLeft <= 0)
                    return true;
                if (!clear(blocking))
                    return false;
                for (std::size_t k = 0; k < boxes.size(); ++k)
                    if (k != blocking && !clear(k)) {
                        blocking = k;
                        return false;
                    }
                // Clear of all, but across a line from its point: a place, where no nearer one is.
                if (sameSide)
                    for (std::size_t k = 0; k < boxes.size(); ++k)
                        if (!onItsSide(movedBy(k), texts_[group[k]].anchor)) {
                            acrossOnly = true;
                            return false;
                        }
                for (const std::size_t i : group) {
                    move(texts_[i], from.x + step.x, from.y + step.y);
                    refile(i);
                }
                found = true;
                return true;
            });
            return found;
        };
        // A label steps off from where it stands; a name moved away from its point (set apart from
        // others) looks about where it was set too, at the size it has.
        const auto fromWhereSet = [&](std::size_t i) {
            PlacedText probe = texts_[i];
            probe.at = set_[i].at;
            const Rect here = boxOf(texts_[i]);
            const Rect there = boxOf(probe);
            return there != here && stepOff({i}, {there.left - here.left, there.top - here.top});
        };
        const auto stepOffNear = [&](std::size_t i) { return stepOff({i}) || (isName(i) && fromWhereSet(i)); };
        // Whether the label is in a column of labels one under another (see below).
        const auto oneUnderAnother = [&](const Rect& a, const Rect& b) {
            return acrossX(a, b) && b.top < a.bottom + a.height() && a.top < b.bottom + b.height();
        };
        std::vector<bool> inColumn(texts_.size(), false);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            // Where the window will hold it (a name set under a low pane's plot moves up onto it).
            if (isLabel(i)) {
                keepInside(texts_[i]);
                refile(i);
            }
            if (lookingAgain_ && std::find(leftOffLines_.begin(), leftOffLines_.end(), i) == leftOffLines_.end())
                continue;
            if (!isLabel(i) || searchesLeft <= 0 || !onEdge(boxOf(texts_[i]), i) ||
                (titlesOnly && !lookingAgain_ && !nearTitle(boxOf(texts_[i]), i)))
                continue;
            // A label moved in from across the frame looks for its place from where it was set
            // first: there it names its point as it was meant to (under a triangle's side).
            if (setAcross_[i] &&
                stepOff({i}, {setAcross_[i]->left - boxOf(texts_[i]).left, setAcross_[i]->top - boxOf(texts_[i]).top}))
                continue;
            // Its column: the labels one under another with it, a line apart or less (none, where
            // more stand so than may step together).
            std::vector<std::size_t> column{i};
            inColumn[i] = true;
            for (std::size_t k = 0; k < column.size() && column.size() <= kMostInColumn; ++k) {
                const Rect a = boxOf(texts_[column[k]]);
                standingTexts.around({a.left, a.top - a.height() - 1, a.right, a.bottom + a.height() + 1},
                                     [&](std::size_t j) {
                                         if (!inColumn[j] && isLabel(j) && oneUnderAnother(a, boxOf(texts_[j]))) {
                                             inColumn[j] = true;
                                             column.push_back(j);
                                         }
                                     });
            }
            for (const std::size_t j : column)
                inColumn[j] = false;
            if (column.size() > kMostInColumn)
                column = {i};
            // The part of it from the label up, or down, or all of it.
            std::vector<std::size_t> up{i};
            std::vector<std::size_t> down{i};
            for (const std::size_t j : column)
                if (j != i)
                    (centreY(boxOf(texts_[j])) < centreY(boxOf(texts_[i])) ? up : down).push_back(j);
            // Alone, then with its column, then farther: on its point's side of the lines first (a
            // name across a line from its point reads as another's), then wherever.
            const auto placed = [&] {
                if (stepOffNear(i))
                    return true;
                for (const auto* part : {&up, &down, &column})
                    if (part->size() > 1 && stepOff(*part))
                        return true;
                // A name farther off would be read as another point's.
                if (isName(i))
                    return false;
                farther = true;
                const bool found = stepOff({i});
                farther = false;
                return found;
            };
            sameSide = true;
            acrossOnly = false;
            bool off = placed();
            sameSide = false;
            if (off || (acrossOnly && placed()))
                continue;
            // Smaller, down to three quarters of a readable size (names, each its own point's, go
            // no smaller beside an axis either), it may find a place that its size had not: at the
            // largest size that finds one, looked for at the smallest first (most often none does).
            PlacedText& t = texts_[i];
            const PlacedText whole = t;
            const int least = std::max(frame_.readable, smallest_) * 3 / 4;
            std::vector<int> heights;
            for (int height = t.font.height; height > least;) {
                height = std::max(least, std::min(height - 1, height * 9 / 10));
                heights.push_back(height);
            }
            const auto placedAt = [&](int height) {
                t = whole;
                shrink(t, height);
                refile(i);
                // One moved in from across the frame looks from where it was set first, as at its
                // whole size (made smaller, the nearest place clear may lie on the plot's lines).
                return !onEdge(boxOf(t), i) || (setAcross_[i] && fromWhereSet(i)) || stepOffNear(i);
            };
            if (!off && !heights.empty() && placedAt(heights.back())) {
                off = true;
                if (std::none_of(heights.begin(), heights.end() - 1, placedAt))
                    placedAt(heights.back());
            }
            // With no place off the edges within its reach, the pane has no room for it: it goes
            // (but where the budget ran out before its places were all tried: it stands). A name
            // stays by its point where it was set, a line through it (which misleads less than a
            // name by another point), where it covers no other text, no other point's marker and
            // no tick label's or title's row there.
            if (!off) {
                t = whole;
                if (searchesLeft > 0 && isName(i)) {
                    t = set_[i];
                    if (!clearAsSet(i))
                        leaveOut(t);
                } else if (searchesLeft > 0) {
                    leaveOut(t);
                }
                if (t.leftOut && !lookingAgain_ && setAcross_[i]) {
                    t = whole;
                    leftOffLines_.push_back(i);
                    placesBeforeLeftOut_.push_back(whole);
                    leaveOut(t);
                }
                refile(i);
            }
        }
    }

    // Whether the text stands inside the window, off the legend and clear of every other text.
    bool standsClear(std::size_t i)
    {
        const Rect box = boxOf(texts_[i]);
        if (box.left < window_.left + kMargin || box.top < window_.top + kMargin ||
            box.right > window_.right - kMargin || box.bottom > window_.bottom - kMargin)
            return false;
        std::vector<Rect> legend;
        addLegendBoxes(legend);
        if (std::any_of(legend.begin(), legend.end(), [&](const Rect& r) { return overlap(r, box); }))
            return false;
        for (std::size_t j = 0; j < texts_.size(); ++j)
            if (j != i && !texts_[j].text.empty() && runsInto(box, boxOf(texts_[j])))
                return false;
        return true;
    }

    // The labels of the data set across a flat plot's frame that had no place off the lines while
    // the texts that had no room still stood (a low pane's title over a triangle's apex) look
    // again, the titles where they stay: where one finds a place clear of every text, within the
    // frame or wholly off it, it is drawn.
    void lookAgainForLabelsLeftOut()
    {
        if (leftOffLines_.empty())
            return;
        for (std::size_t k = 0; k < leftOffLines_.size(); ++k)
            texts_[leftOffLines_[k]] = placesBeforeLeftOut_[k];
        lookingAgain_ = true;
        keepLabelsOffLines(true);
        lookingAgain_ = false;
        for (const std::size_t i : leftOffLines_) {
            PlacedText& t = texts_[i];
            if (t.text.empty())
                continue;
            // Within the plot's frame or wholly off it.
            const Rect box = boxOf(t);
            const Rect plot = frame_.plot.value_or(box);
            const bool side = !overlap(box, plot) || (box.left >= plot.left && box.right <= plot.right &&
                                                      box.top >= plot.top && box.bottom <= plot.bottom);
            if (!side || !standsClear(i))
                leaveOut(t);
        }
    }

    // Labels of points that lie over one another (the names at a biplot's arrow tips) move apart,
    // up and down, as little as clears them, inside the window and clear of the titles, the tick
    // labels and the legend: the labels that run into each other across form a column, kept in the order of their
    // heights, one line each, about where they stand. The rows of labels under a plot stay where
    // their own arrangement put them. A crowd of labels too many to be told apart, or a column the
    // window cannot hold, is left as it stands.
    void separateItemLabels()
    {
        constexpr std::size_t kMostLabels = 64;
        auto labels = select([&](const PlacedText& t) { return isItemLabel(t.kind) && !t.text.empty(); });
        if (labels.size() < 2 || labels.size() > kMostLabels)
            return;
        std::vector<bool> inRow(texts_.size(), false);
        for (const std::size_t i : labels)
            inRow[i] = texts_[i].kind < 0 && frame_.plot && boxOf(texts_[i]).top >= frame_.plot->bottom - 1;
        std::vector<std::size_t> loose;
        std::vector<Rect> obstacles;
        for (const std::size_t i : labels) {
            if (inRow[i]) {
                obstacles.push_back(boxOf(texts_[i]));
                continue;
            }
            // Where the window will hold it: a label set at a line's end past the window's edge
            // would otherwise be moved in onto its neighbour after they were set apart.
            keepInside(texts_[i]);
            loose.push_back(i);
        }
        for (const PlacedText& t : texts_)
            if ((isAxisText(t.kind) || isTitle(t.kind)) && !t.text.empty())
                obstacles.push_back(boxOf(t));
        addLegendBoxes(obstacles);

        // The columns: labels joined by running into each other across, one after another. A
        // column set one under another may reach onto the labels of the next: the two then form
        // one column, set again.
        constexpr int kRounds = 4;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<int> column(texts_.size(), -1);
            int columns = 0;
            for (const std::size_t i : loose) {
                if (column[i] >= 0)
                    continue;
                std::vector<std::size_t> open{i};
                column[i] = columns;
                while (!open.empty()) {
                    const std::size_t k = open.back();
                    open.pop_back();
                    for (const std::size_t j : loose)
                        if (column[j] < 0 && acrossX(boxOf(texts_[k]), boxOf(texts_[j])) &&
                            std::abs(centreY(boxOf(texts_[k])) - centreY(boxOf(texts_[j]))) <
                                boxOf(texts_[k]).height() + boxOf(texts_[j]).height()) {
                            column[j] = columns;
                            open.push_back(j);
                        }
                }
                ++columns;
            }
            bool stacked = false;
            for (int c = 0; c < columns; ++c) {
                std::vector<std::size_t> members;
                for (const std::size_t i : loose)
                    if (column[i] == c)
                        members.push_back(i);
                if (members.size() < 2)
                    continue;
                std::stable_sort(members.begin(), members.end(), [&](std::size_t a, std::size_t b) {
                    return centreY(boxOf(texts_[a])) < centreY(boxOf(texts_[b]));
                });
                // Two of them one over the other, touching: labels side by side in a row, each
                // over a label of the row under it, are not.
                bool crossed = false;
                for (std::size_t j = 0; j < members.size() && !crossed; ++j)
                    for (std::size_t k = j + 1; k < members.size() && !crossed; ++k) {
                        const Rect a = boxOf(texts_[members[j]]);
                        const Rect b = boxOf(texts_[members[k]]);
                        crossed = acrossX(a, b) && a.bottom >= b.top && b.bottom >= a.top;
                    }
                if (crossed && !unstacked_[members.front()])
                    stacked = stackColumn(members, obstacles) || stacked;
            }
            if (!stacked)
                break;
        }
    }

    // Sets the labels (top first) one under another, each a line apart, as near as they may stand
    // to where they are (the mean of their places, block by block), each between the window's
    // edges and what stands above and below it; where they cannot all keep so, they stay (false).
    bool stackColumn(const std::vector<std::size_t>& members, const std::vector<Rect>& obstacles)
    {
        const std::size_t n = members.size();
        std::vector<int> ceiling(n, window_.top + kMargin);
        std::vector<int> floor(n, window_.bottom - kMargin);
        std::vector<int> wanted(n);
        std::vector<int> tall(n);
        for (std::size_t k = 0; k < n; ++k) {
            const Rect box = boxOf(texts_[members[k]]);
            wanted[k] = box.top;
            tall[k] = box.height();
            // A label under the plot does not climb onto it; one set on it stays within its frame.
            if (frame_.plot && box.top >= frame_.plot->bottom)
                ceiling[k] = std::max(ceiling[k], frame_.plot->bottom + kGap);
            if (frame_.plot && texts_[members[k]].setOnPlot && box.top > frame_.plot->top &&
                box.bottom < frame_.plot->bottom) {
                ceiling[k] = std::max(ceiling[k], frame_.plot->top + kGap);
                floor[k] = std::min(floor[k], frame_.plot->bottom - kGap);
            }
            for (const Rect& other : obstacles) {
                // What stands near enough across to run into the label beside it bounds it too.
                const int apart = apartOnALine(box, other);
                if (acrossX(other, {box.left - apart, box.top, box.right + apart, box.bottom})) {
                    if (other.bottom <= box.top)
                        ceiling[k] = std::max(ceiling[k], other.bottom + 1);
                    else if (other.top >= box.bottom)
                        floor[k] = std::min(floor[k], other.top - 1);
                }
            }
        }
        // Each label's top relative to the first's when they stand closest.
        std::vector<int> offset(n, 0);
        for (std::size_t k = 1; k < n; ++k)
            offset[k] = offset[k - 1] + tall[k - 1] + 1;
        // Blocks of labels that touch, each at the mean of its labels' wishes (pooled).
        std::vector<int> top = pooledPlaces(wanted, offset);
        // Inside each one's room: down from the ceilings, then up from the floors.
        for (std::size_t k = 0; k < n; ++k)
            top[k] = std::max({top[k], ceiling[k], k == 0 ? ceiling[k] : top[k - 1] + tall[k - 1] + 1});
        for (std::size_t k = n; k-- > 0;)
            top[k] = std::min(top[k], (k + 1 == n ? floor[k] : std::min(floor[k], top[k + 1] - 1)) - tall[k]);
        for (std::size_t k = 0; k < n; ++k)
            if (top[k] < ceiling[k] || (k > 0 && top[k] < top[k - 1] + tall[k - 1] + 1)) {
                for (const std::size_t i : members)
                    unstacked_[i] = true;
                return false;
            }
        for (std::size_t k = 0; k < n; ++k)
            move(texts_[members[k]], 0, top[k] - wanted[k]);
        return true;
    }

    // Labels a pane sets in rows under the plot (the levels and names of a main effects plot's
    // factors, the names of a Pareto chart's bars set in two rows): a row whose labels run into
    // each other is made smaller, then every second label steps down a line; each row keeps below
    // the tick labels and the rows above it, a row that moved off the plot's edge too.
    void stackLabelRows()
    {
        const Rect plot = *frame_.plot;
        auto labels = select([&](const PlacedText& t) {
            return (t.kind < 0 || (isItemLabel(t.kind) && !t.setOnPlot)) && !t.text.empty() &&
                   boxOf(t).top >= plot.bottom - 1;
        });
        if (labels.empty())
            return;
        std::sort(labels.begin(), labels.end(), [&](std::size_t a, std::size_t b) {
            return texts_[a].at.y != texts_[b].at.y ? texts_[a].at.y < texts_[b].at.y : texts_[a].at.x < texts_[b].at.x;
        });
        std::vector<std::vector<std::size_t>> rows;
        for (const std::size_t i : labels) {
            if (rows.empty() || std::abs(texts_[i].at.y - texts_[rows.back().front()].at.y) > 2)
                rows.emplace_back();
            rows.back().push_back(i);
        }
        // What lies above the rows: the tick labels under the plot, and the labels of points on
        // the plot that hang over its lower edge.
        std::vector<Rect> above;
        for (const PlacedText& t : texts_) {
            const Rect box = boxOf(t);
            if (!t.text.empty() && ((isAxisText(t.kind) && centreY(box) > plot.bottom) ||
                                    (isItemLabel(t.kind) && box.top < plot.bottom - 1 && box.bottom > plot.bottom)))
                above.push_back(box);
        }
        const int readable = std::max(frame_.readable, smallest_);
        for (auto& row : rows) {
            std::sort(row.begin(), row.end(),
                      [&](std::size_t a, std::size_t b) { return texts_[a].at.x < texts_[b].at.x; });
            // Labels side by side closer than half their line read as one text ("4.27%2.56%").
            const auto apart = [&](const Rect& a, const Rect& b) {
                return std::max(kGap, std::max(a.height(), b.height()) / 2);
            };
            const auto crowded = [&] {
                for (std::size_t k = 1; k < row.size(); ++k) {
                    const Rect a = boxOf(texts_[row[k - 1]]);
                    const Rect b = boxOf(texts_[row[k]]);
                    if (a.right + apart(a, b) > b.left && acrossY(a, b))
                        return true;
                }
                return false;
            };
            if (crowded() && !spreadRow(row, apart)) {
                double scale = 1.0;
                for (std::size_t k = 1; k < row.size(); ++k) {
                    const Rect a = boxOf(texts_[row[k - 1]]);
                    const Rect b = boxOf(texts_[row[k]]);
                    const double half = (a.width() + b.width()) / 2.0 + apart(a, b);
                    if (half > 0.0)
                        scale = std::min(scale, (centreX(b) - centreX(a)) / half);
                }
                for (const std::size_t i : row) {
                    PlacedText& t = texts_[i];
                    shrink(t, std::max(std::min(readable, t.font.height),
                                       static_cast<int>(std::floor(t.font.height * scale))));
                }
                // Below every label that stays (labels set a pixel or two apart share a row).
                if (crowded()) {
                    int staying = std::numeric_limits<int>::min();
                    for (std::size_t k = 0; k < row.size(); k += 2)
                        staying = std::max(staying, boxOf(texts_[row[k]]).bottom);
                    for (std::size_t k = 1; k < row.size(); k += 2)
                        move(texts_[row[k]], 0, staying + 1 - boxOf(texts_[row[k]]).top);
                }
            }
            // The whole row below what lies above it.
            int down = 0;
            for (const std::size_t i : row)
                for (const Rect& other : above)
                    if (acrossX(boxOf(texts_[i]), other) && boxOf(texts_[i]).top < other.bottom + 1)
                        down = std::max(down, other.bottom + 1 - boxOf(texts_[i]).top);
            for (const std::size_t i : row) {
                move(texts_[i], 0, down);
                above.push_back(boxOf(texts_[i]));
                lackUnder(boxOf(texts_[i]).bottom);
            }
        }
    }

    // The labels of a row (left to right) that run into each other move apart along it, each as
    // little as keeps them `apart` (the mean of their places, block by block), inside the window.
    // Where that takes a label more than half its width from its place it would no longer stand
    // at what it names: the row stays, false.
    template <class Apart> bool spreadRow(const std::vector<std::size_t>& row, const Apart& apart)
    {
        const std::size_t n = row.size();
        std::vector<Rect> boxes;
        for (const std::size_t i : row)
            boxes.push_back(boxOf(texts_[i]));
        // Each label's left relative to the first's when they stand closest.
        std::vector<int> offset(n, 0);
        for (std::size_t k = 1; k < n; ++k)
            offset[k] = offset[k - 1] + boxes[k - 1].width() + apart(boxes[k - 1], boxes[k]);
        std::vector<int> wanted(n);
        for (std::size_t k = 0; k < n; ++k)
            wanted[k] = boxes[k].left;
        std::vector<int> left = pooledPlaces(wanted, offset);
        // Inside the window: right from its left edge, then left from its right edge.
        for (std::size_t k = 0; k < n; ++k)
            left[k] =
                std::max({left[k], window_.left + kMargin, k == 0 ? left[k] : left[k - 1] + offset[k] - offset[k - 1]});
        for (std::size_t k = n; k-- > 0;)
            left[k] = std::min(left[k], k + 1 == n ? window_.right - kMargin - boxes[k].width()
                                                   : left[k + 1] - (offset[k + 1] - offset[k]));
        for (std::size_t k = 0; k < n; ++k)
            if (left[k] < window_.left + kMargin || 2 * std::abs(left[k] - boxes[k].left) > boxes[k].width())
                return false;
        for (std::size_t k = 0; k < n; ++k)
            move(texts_[row[k]], left[k] - boxes[k].left, 0);
        return true;
    }

    // Texts of words that run past the window (a long axis title of a 3-D graph, a legend
    // heading) are made to fit the room from where they start.
    void fitLongTexts()
    {
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            if (isTitle(t.kind) || isTickLabel(t.kind) || !wordy(t.text) || legendText(i))
                continue;
            const Rect box = boxOf(t);
            if (t.rotated) {
                if (box.height() > window_.height() - 2 * kMargin)
                    fitRun(t, window_.height() - 2 * kMargin);
                continue;
            }
            int room = window_.width() - 2 * kMargin;
            if (t.align.horizontal == platform::HAlign::Left)
                room = window_.right - kMargin - box.left;
            else if (t.align.horizontal == platform::HAlign::Right)
                room = box.right - (window_.left + kMargin);
            // A text that starts near the window's edge is moved in rather than cut to nothing.
            room = std::max(room, (window_.width() - 2 * kMargin) / 6);
            fitRun(t, room);
        }
    }

    // The graph's titles above the plot: one above the other, clear of the plot and of the texts
    // that reach up beside it, inside the window; smaller where the room above the plot is low,
    // and where even that is too little, a flat plot is asked for the room.
    void stackTitles()
    {
        const int top = window_.top + kMargin;
        int limitOfPlot = frame_.plot ? frame_.plot->top - kGap : window_.bottom;
        for (const platform::Point& corner : frame_.box)
            limitOfPlot = std::min(limitOfPlot, corner.y - kGap);
        auto lines = select([&](const PlacedText& t) { return isTitle(t.kind) && centreY(boxOf(t)) < limitOfPlot; });
        if (lines.empty())
            return;
        std::stable_sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) {
            if (texts_[a].kind != texts_[b].kind)
                return texts_[a].kind < texts_[b].kind;
            return boxOf(texts_[a]).top < boxOf(texts_[b]).top;
        });
        int lowest = 0;
        for (const std::size_t i : lines)
            lowest = std::max(lowest, boxOf(texts_[i]).bottom);
        int limit = frame_.plot ? limitOfPlot : lowest;
        moveTitlesAlong(lines, limit, lowest);
        // Texts below the titles that reach up into their band.
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const PlacedText& t = texts_[i];
            if (isTitle(t.kind))
                continue;
            const Rect other = boxOf(t);
            if (other.top >= limit || centreY(other) <= lowest - (boxOf(texts_[lines.back()]).height()))
                continue;
            for (const std::size_t j : lines)
                if (acrossX(other, boxOf(texts_[j])))
                    limit = std::min(limit, other.top - kGap);
        }
        limit = std::max(limit, top + 1);
        const int room = limit - top;
        const auto neededAt = [&](int least) {
            int needed = 0;
            for (const std::size_t i : lines)
                needed += std::min(boxOf(texts_[i]).height(), std::max(least, 1)) + 1;
            return needed;
        };
        if (lines.size() > 1 && neededAt(smallest_) > room && sideBySide(lines, limit))
            return;
        // What cannot stand above the plot even at the smallest size goes, the subtitles first.
        while (lines.size() > 1 && neededAt(smallest_) > room && low()) {
            leaveOut(texts_[lines.back()]);
            lines.pop_back();
        }
        int needed = 0;
        for (const std::size_t i : lines)
            needed += boxOf(texts_[i]).height() + 1;
        // Nor does a title become smaller than the legend's names beside it: there it reads as
        // the lesser text; the plot gives up the height for it.
        int legendHeight = 0;
        for (const LegendPlace& entry : legend_)
            if (!entry.leftOut)
                for (const std::size_t i : entry.texts)
                    if (!texts_[i].text.empty() && !texts_[i].leftOut)
                        legendHeight = std::max(legendHeight, texts_[i].font.height);
        if (needed > room) {
            const double scale = static_cast<double>(room) / needed;
            for (const std::size_t i : lines) {
                PlacedText& t = texts_[i];
                const int least = frame_.plot ? std::max(smallest_, std::min(t.lookHeight, legendHeight)) : smallest_;
                shrink(t, std::max(least, static_cast<int>(std::floor(t.font.height * scale))));
            }
        }
        // Still too tall for the room, the titles run down onto what stands under them: a flat
        // plot gives up that much of its height.
        if (frame_.plot) {
            int stacked = -1;
            for (const std::size_t i : lines)
                stacked += boxOf(texts_[i]).height() + 1;
            room_.lackAbovePlot = std::max(room_.lackAbovePlot, stacked - room);
        }
        int floor = limit;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            PlacedText& t = texts_[*it];
            const Rect box = boxOf(t);
            if (box.bottom > floor)
                move(t, 0, floor - box.bottom);
            floor = boxOf(t).top - 1;
        }
        const int over = top - boxOf(texts_[lines.front()]).top;
        if (over > 0)
            for (const std::size_t i : lines)
                move(texts_[i], 0, over);
    }

    // The graph's titles stand a line's gap from the legend's texts and keys on their rows:
    // nearer, a title runs on into it ("...for DriversKil Cycle"). A title moves along its line as
    // little as clears them, inside the window and off the other texts; where it cannot, the legend
    // steps clear of it, and else the title is made smaller (then cut) to the room beside it.
    void keepTitlesOffLegend()
    {
        const auto parts = [&] {
            std::vector<Rect> boxes;
            addLegendBoxes(boxes);
            return boxes;
        };
        int legendLine = 0;
        for (const LegendPlace& entry : legend_)
            for (const std::size_t i : entry.texts)
                legendLine = std::max(legendLine, texts_[i].extent.height);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            if (!isTitle(t.kind) || t.text.empty() || legendLine == 0)
                continue;
            const int line = std::min(boxOf(t).height(), legendLine);
            const auto nearOn = [&](const Rect& box, const std::vector<Rect>& legend) {
                return std::any_of(legend.begin(), legend.end(), [&](const Rect& r) {
                    return acrossY(r, box) && r.left < box.right + line && box.left < r.right + line;
                });
            };
            std::vector<Rect> legend = parts();
            Rect box = boxOf(t);
            if (!nearOn(box, legend))
                continue;
            const auto freeAt = [&](int dx) {
                const Rect moved{box.left + dx, box.top, box.right + dx, box.bottom};
                if (moved.left < window_.left + kMargin || moved.right > window_.right - kMargin ||
                    nearOn(moved, legend))
                    return false;
                for (std::size_t j = 0; j < texts_.size(); ++j)
                    if (j != i && !texts_[j].text.empty() && !legendText(j) && overlap(moved, boxOf(texts_[j])))
                        return false;
                return true;
            };
            std::optional<int> along;
            for (const Rect& r : legend)
                if (acrossY(r, box))
                    for (const int dx : {r.left - line - box.right, r.right + line - box.left})
                        if (freeAt(dx) && (!along || std::abs(dx) < std::abs(*along)))
                            along = dx;
            if (along) {
                move(t, *along, 0);
                continue;
            }
            if (stepLegendClearOf({box.left - line, box.top, box.right + line, box.bottom}))
                continue;
            // Smaller, in the room left of the legend's parts on its rows (or right of them).
            int right = window_.right - kMargin;
            int left = window_.left + kMargin;
            for (const Rect& r : legend)
                if (acrossY(r, box)) {
                    if (centreX(r) > centreX(box))
                        right = std::min(right, r.left - line);
                    else
                        left = std::max(left, r.right + line);
                }
            fitRun(t, right - left);
            box = boxOf(t);
            if (!t.text.empty())
                move(t, std::clamp(box.left, left, std::max(left, right - box.width())) - box.left, 0);
        }
    }

    // A title over a text that reaches up into the titles' band (a label of the data set above the
    // plot) with no room for the titles above it moves along its line, as little as clears what
    // reaches up there, inside the window.
    void moveTitlesAlong(const std::vector<std::size_t>& lines, int limit, int lowest)
    {
        const int top = window_.top + kMargin;
        std::vector<Rect> reaching;
        for (const PlacedText& t : texts_) {
            const Rect other = boxOf(t);
            // A label of the data keeps a line from a title on its row: nearer, it reads as part of it.
            const int line = isItemLabel(t.kind) ? other.height() : 0;
            if (!isTitle(t.kind) && !t.text.empty() && other.top < limit &&
                centreY(other) > lowest - boxOf(texts_[lines.back()]).height())
                reaching.push_back({other.left - line, other.top, other.right + line, other.bottom});
        }
        int needed = 0;
        for (const std::size_t i : lines)
            needed += std::min(boxOf(texts_[i]).height(), smallest_) + 1;
        for (const std::size_t i : lines) {
            const Rect box = boxOf(texts_[i]);
            const auto clears = [&](int dx) {
                const Rect moved{box.left + dx, box.top, box.right + dx, box.bottom};
                return moved.left >= window_.left + kMargin && moved.right <= window_.right - kMargin &&
                       std::none_of(reaching.begin(), reaching.end(), [&](const Rect& r) { return acrossX(r, moved); });
            };
            if (std::none_of(reaching.begin(), reaching.end(),
                             [&](const Rect& r) { return acrossX(r, box) && r.top - kGap - top < needed; }))
                continue;
            std::optional<int> best;
            for (const Rect& r : reaching)
                for (const int dx : {r.left - kGap - box.right, r.right + kGap - box.left})
                    if (clears(dx) && (!best || std::abs(dx) < std::abs(*best)))
                        best = dx;
            if (best)
                move(texts_[i], *best, 0);
        }
    }

    // Titles too many for the room above the plot stand on one line, side by side, when the
    // window is wide enough and one line fits: the title keeps its place, the others follow it.
    bool sideBySide(const std::vector<std::size_t>& lines, int limit)
    {
        const int top = window_.top + kMargin;
        int height = 0;
        for (const std::size_t i : lines)
            height = std::max(height, std::min(texts_[i].font.height, std::max(frame_.readable, smallest_)));
        if (height > limit - top)
            return false;
        for (const std::size_t i : lines)
            shrink(texts_[i], height);
        const int space = 2 * height;
        int width = 0;
        for (const std::size_t i : lines)
            width += run(texts_[i]);
        width += space * static_cast<int>(lines.size() - 1);
        if (width > window_.width() - 2 * kMargin)
            return false;
        const int centre = frame_.plot ? centreX(*frame_.plot) : centreX(window_);
        int left = std::clamp(centre - width / 2, window_.left + kMargin, window_.right - kMargin - width);
        // On one line the titles run wider: they stay above what reaches up beside the plot there
        // (its top tick label, the legend's heading).
        const Rect span{left, top, left + width, limit};
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            const PlacedText& t = texts_[i];
            const Rect other = boxOf(t);
            if (!isTitle(t.kind) && !t.text.empty() && acrossX(other, span) && other.top < limit && other.bottom > top)
                limit = other.top - kGap;
        }
        if (height > limit - top)
            return false;
        for (const std::size_t i : lines) {
            PlacedText& t = texts_[i];
            const Rect box = boxOf(t);
            move(t, left - box.left, limit - box.bottom);
            left += run(t) + space;
        }
        return true;
    }

    // The last resort of a window too small for all its texts: of two texts still over one
    // another, the one that matters less is left out.
    void leaveOutWhatHasNoRoom()
    {
        const auto rank = [](int kind) {
            if (isScaleNote(kind))
                return 9;
            if (kind == kTitle)
                return 8;
            if (isTickLabel(kind))
                return 7;
            if (kind == kLegend)
                return 6;
            if (isItemLabel(kind) || kind == 0)
                return 5;
            if (kind == kYTitle || kind == kZTitle)
                return 4;
            if (kind == kXTitle)
                return 3;
            if (kind == kSubtitle)
                return 2;
            return 1;
        };
        for (std::size_t i = 0; i < texts_.size(); ++i)
            for (std::size_t j = i + 1; j < texts_.size() && !texts_[i].text.empty(); ++j) {
                if (texts_[j].text.empty() || !overlap(boxOf(texts_[i]), boxOf(texts_[j])))
                    continue;
                // Of two alike, the lower one goes.
                const int a = rank(texts_[i].kind);
                const int b = rank(texts_[j].kind);
                const std::size_t loser = b > a || (b == a && boxOf(texts_[i]).top > boxOf(texts_[j]).top) ? i : j;
                // The labels of points and the texts the user added stand where they were put,
                // but in a pane too low for its texts, and beside a three-dimensional box on the
                // texts of its axes (whose places the view sets); and of two labels over one another
                // that the window had no room to set one under the other, the lower goes.
                const int kind = texts_[loser].kind;
                const bool onAxisText = !frame_.plot && isAxisText(texts_[loser == i ? j : i].kind);
                if ((isItemLabel(kind) || kind == 0) && !legendText(loser) && !low() &&
                    !(unstacked_[i] && unstacked_[j]) && !onAxisText)
                    continue;
                // Two lines of the legend never lie over each other; another text over it takes the
                // whole legend with it where it wins.
                if (legendText(loser)) {
                    const std::size_t winner = loser == i ? j : i;
                    if (!legendText(winner) && stepLegendClearOf(boxOf(texts_[winner])))
                        continue;
                    leaveLegendOut();
                } else if (!stepSolidTitleClear(texts_[loser]))
                    leaveOut(texts_[loser]);
            }
        // The legend's samples stand for it as its texts do.
        std::vector<Rect> samples;
        for (const LegendPlace& entry : legend_)
            if (!entry.leftOut)
                for (const Rect& r : entry.samples)
                    samples.push_back({r.left + entry.dx, r.top + entry.dy, r.right + entry.dx, r.bottom + entry.dy});
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            PlacedText& t = texts_[i];
            if (t.text.empty() || legendText(i) ||
                std::none_of(samples.begin(), samples.end(), [&](const Rect& r) { return overlap(r, boxOf(t)); }))
                continue;
            if (rank(t.kind) > rank(kLegend)) {
                if (stepLegendClearOf(boxOf(t))) {
                    samples.clear();
                    for (const LegendPlace& entry : legend_)
                        for (const Rect& r : entry.samples)
                            samples.push_back(
                                {r.left + entry.dx, r.top + entry.dy, r.right + entry.dx, r.bottom + entry.dy});
                    continue;
                }
                leaveLegendOut();
                samples.clear();
            } else if (!(isItemLabel(t.kind) || t.kind == 0) || low()) {
                leaveOut(t);
            }
        }
    }

    // A pane too low for its texts to keep their places, such as one of several stacked in a
    // window: only there are texts left out.
    bool low() const { return window_.height() < 10 * smallest_; }

    static void leaveOut(PlacedText& t)
    {
        t.text.clear();
        t.extent = {};
        t.leftOut = true;
    }

    void keepInside(PlacedText& t)
    {
        const Rect box = boxOf(t);
        int dx = 0;
        int dy = 0;
        if (box.left < window_.left + kMargin || box.width() > window_.width() - 2 * kMargin)
            dx = window_.left + kMargin - box.left;
        else if (box.right > window_.right - kMargin)
            dx = window_.right - kMargin - box.right;
        if (box.top < window_.top + kMargin || box.height() > window_.height() - 2 * kMargin)
            dy = window_.top + kMargin - box.top;
        else if (box.bottom > window_.bottom - kMargin)
            dy = window_.bottom - kMargin - box.bottom;
        move(t, dx, dy);
    }

    // Whatever still lies partly outside the window moves in.
    void keepInWindow()
    {
        for (std::size_t i = 0; i < texts_.size(); ++i)
            if (!legendText(i))
                keepInside(texts_[i]);
    }

    std::vector<PlacedText>& texts_;
    const TextFrame& frame_;
    const TextMeasure& measure_;
    std::vector<LegendPlace>& legend_;
    Rect window_;
    int smallest_;
    std::vector<bool> inLegend_;
    bool legendOnPlot_ = false;    // the legend was set on the plot, where it may stay
    bool legendBeside_ = false;    // the legend was set right of a flat plot, where it stays
    bool legendBesideBox_ = false; // the legend was set right of a three-dimensional box
    std::vector<bool> unstacked_;  // labels of a column that had no room to stand one under another
    // Labels set on a flat plot across its frame, moved in: where they were set.
    std::vector<std::optional<Rect>> setAcross_;
    // The texts as they were set, before any was moved.
    const std::vector<PlacedText> set_;
    // The labels of the data left out for want of a place off the lines, and where they stood;
    // and whether those look again.
    std::vector<std::size_t> leftOffLines_;
    std::vector<PlacedText> placesBeforeLeftOut_;
    bool lookingAgain_ = false;
    mutable std::optional<LinePixels> linePixels_;
    mutable std::optional<MarkerPixels> markerPixels_;
    // The middles of the pieces of a text's own point's marker, each with how many are drawn there.
    mutable std::map<std::size_t, std::vector<std::pair<Rect, long long>>> ownMarkers_;
    mutable std::vector<std::pair<int, std::size_t>> markersAcross_; // twice each marker's middle across, sorted
    bool legendTextsMoved_ = false; // the legend's texts stand where their entries were moved
    TextRoom room_;
};

} // namespace

bool wordyText(const std::string& text)
{
    return wordy(text);
}

std::vector<std::string> wrappedLines(const std::string& text, int room,
                                      const std::function<int(const std::string&)>& widthOf)
{
    std::vector<std::string> lines;
    std::string line;
    const auto fits = [&](const std::string& s) { return room <= 0 || widthOf(s) <= room; };
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        if (!line.empty() && fits(line + " " + word)) {
            line += " " + word;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        // A word longer than the line is broken where the line ends.
        while (!fits(word) && word.size() > 1) {
            std::size_t keep = word.size() - 1;
            while (keep > 1 && !fits(word.substr(0, keep)))
                --keep;
            lines.push_back(word.substr(0, keep));
            word.erase(0, keep);
        }
        line = std::move(word);
    }
    if (!line.empty() || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

Rect boxOf(const PlacedText& t)
{
    const int w = t.extent.width;
    const int h = t.extent.height;
    if (t.rotated)
        return {t.at.x, t.at.y - w, t.at.x + h, t.at.y};
    Rect box;
    box.left = t.align.horizontal == platform::HAlign::Left     ? t.at.x
               : t.align.horizontal == platform::HAlign::Centre ? t.at.x - w / 2
                                                                : t.at.x - w;
    box.right = box.left + w;
    box.top = t.align.vertical == platform::VAlign::Top ? t.at.y : t.at.y - h;
    box.bottom = box.top + h;
    return box;
}

int clearStep(const std::vector<Rect>& boxes, int step)
{
    return clearStep(
        boxes.size(), [&](std::size_t k) { return boxes[k]; }, step);
}

int clearStep(std::size_t count, const std::function<Rect(std::size_t)>& boxAt, int step,
              const std::function<Rect(std::size_t)>& reachOf)
{
    std::vector<Rect> boxes(count);
    std::vector<bool> known(count, false);
    const auto box = [&](std::size_t k) -> const Rect& {
        if (!known[k]) {
            boxes[k] = boxAt(k);
            known[k] = true;
        }
        return boxes[k];
    };
    // Boxes that touch have rectangles about them that touch: the gap grows with the box.
    const auto touch = [](const Rect& a, const Rect& b) {
        // Side by side a quarter of a line apart (a turned label's line runs across the axis).
        const int gap = std::max(2, std::min(a.height(), a.width()) / 4);
        return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
    };
    std::vector<Rect> reaches;
    if (reachOf) {
        reaches.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            reaches.push_back(reachOf(k));
    }
    const auto apart = [&](int every) {
        for (std::size_t k = 0; k < count; k += static_cast<std::size_t>(every))
            for (std::size_t j = 0; j < k; j += static_cast<std::size_t>(every))
                if ((reaches.empty() || touch(reaches[j], reaches[k])) && touch(box(j), box(k)))
                    return false;
        return true;
    };
    const int all = static_cast<int>(count);
    step = std::max(step, 1);
    while (step < all && !apart(step))
        ++step;
    return step;
}

TextRoom arrangeTexts(std::vector<PlacedText>& texts, const TextFrame& frame, const TextMeasure& measure,
                      std::vector<LegendPlace>& legend)
{
    Arranger arranger(texts, frame, measure, legend);
    arranger.run();
    return arranger.room();
}

} // namespace lumira
