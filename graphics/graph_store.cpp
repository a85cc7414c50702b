/*
 * Keeps graphs in a fixed table of slots, where the number 0 marks a free one. find() makes the
 * graph it returns current, lookup() does not, so the choice between them decides which graph
 * later operations work on. New graphs get their slot from firstFree(), through claim() or
 * makeNewGraph(). overlay() builds on copy(), brings the copy into the base graph's plot units and
 * lists the pair, and kill() uses that list to remove copies along with a base numbered high
 * enough.
 */
#include "graphics/graph_store.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "records/missing_value.h"

namespace lumira {
namespace {

// Graphs filed by an analysis get room for the texts and shapes the user adds to a copy.
constexpr int kSpareEntries = 25;

// The copy of a graph, with spare entries in every counted section; new entries are zero.
records::GraphRecord copyWithSpareRoom(const records::GraphRecord& source, int spare)
{
    records::GraphRecord copy = source;
    if (spare > 0) {
        auto counts = source.counts();
        counts.rectangles += spare;
        counts.barSeries += spare;
        counts.pointSeries += spare;
        counts.textElements += spare;
        counts.textLineCapacity += spare;
        counts.facets += spare;
        counts.facetSeries += spare;
        // The matrix grows twice as fast as the other sections: a spare of 25 adds 50 rows.
        counts.matrixRows += 2 * spare;
        copy.layOut(counts);
        // Spare rows hold no points: a series drawn over the rows must not find zeros there.
        std::fill(copy.matrix.begin() + static_cast<std::ptrdiff_t>(source.matrix.size()), copy.matrix.end(),
                  records::kMissing);
    }
    return copy;
}

// Brings one plot-unit coordinate of the overlay copy into the base graph's plot units.
struct AxisMap {
    double shift;
    double stretch;
    void apply(double& v) const
    {
        // Scaling the missing-value mark would turn it into an ordinary coordinate.
        if (!records::isMissing(v))
            v = shift + stretch * v;
    }
};

AxisMap axisMap(const records::ScalePair& copy, const records::ScalePair& base)
{
    // A copy value v stands for offset + factor * v, which is then expressed in the base's pair.
    // With copy pair 10 and 2 and base pair 0 and 5, shift is 2 and stretch 0.4, so 5 (data value
    // 20) becomes 4. The base factor must not be zero.
    return {(copy.offset - base.offset) / base.factor, copy.factor / base.factor};
}

void rescaleInto(records::GraphRecord& record, const std::array<AxisMap, 3>& map)
{
    const auto& [mx, my, mz] = map;
    const bool threeD = record.threeDimensional();
    for (auto& r : record.rectangles) {
        mx.apply(r.x1);
        my.apply(r.y1);
        mx.apply(r.x2);
        my.apply(r.y2);
    }
    const auto width = static_cast<std::size_t>(record.rowWidth);
    // Rows lie end to end with x, y and, in three dimensions, z in front; further columns stay as
    // they are. A width of 0 would never advance the loop, and an incomplete last row is left out.
    if (width >= 2)
        for (std::size_t row = 0; row + width <= record.matrix.size(); row += width) {
            mx.apply(record.matrix[row]);
            my.apply(record.matrix[row + 1]);
            if (threeD)
                mz.apply(record.matrix[row + 2]);
        }
    // Bubbles (series of style 0 or less) keep data units and take the base's scale pairs with
    // the copy; only facets are in plot units.
    std::vector<bool> bubble(record.facets.size(), false);
    std::size_t next = 0;
    for (const auto& series : record.facetSeries) {
        // Series cover the facets one after another and the sign of a count is ignored: counts 3
        // and -2 cover facets 0 to 2 and 3 to 4. The bound below guards against counts that exceed
        // the facets present.
        const auto count = static_cast<std::size_t>(std::abs(series.count));
        for (std::size_t k = next; k < std::min(next + count, bubble.size()); ++k)
            bubble[k] = series.style <= 0;
        next += count;
    }
    for (std::size_t f = 0; f < record.facets.size(); ++f) {
        if (bubble[f])
            continue;
        auto& facet = record.facets[f];
        // Four corners lie end to end, so in two dimensions the third starts at value 4, in three
        // at value 6.
        const int corner = threeD ? 3 : 2;
        for (int k = 0; k < 4; ++k) {
            auto* point = &facet.values[static_cast<std::size_t>(k * corner)];
            mx.apply(point[0]);
            my.apply(point[1]);
            if (threeD)
                mz.apply(point[2]);
        }
    }
    for (auto& v : record.x)
        mx.apply(v);
    for (auto& v : record.y)
        my.apply(v);
    if (threeD)
        for (auto& v : record.z)
            mz.apply(v);
}

} // namespace

// A slot's graph is made when the slot is first taken: most runs use a handful of the 135.
GraphStore::GraphStore() = default;

void GraphStore::reset()
{
    for (auto& entry : overlays_)
        entry.base = -1;
    nextNumber_ = kFirstEngineNumber;
}

Graph* GraphStore::find(int number)
{
    Graph* graph = lookup(number);
    // A failed search leaves the current graph unchanged.
    if (graph)
        makeCurrent(graph);
    return graph;
}

Graph* GraphStore::lookup(int number)
{
    return const_cast<Graph*>(static_cast<const GraphStore*>(this)->lookup(number));
}

const Graph* GraphStore::lookup(int number) const
{
    // Free slots carry the number 0, so without this test a search for 0 would return one of them.
    if (number == 0)
        return nullptr;
    for (const auto& slot : slots_)
        if (slot && slot->number == number)
            return slot.get();
    return nullptr;
}

Graph* GraphStore::current()
{
    return current_ && current_->number != 0 ? current_ : nullptr;
}

// Callers' graphs use slots 0 to 34, the engine's 35 to 134. The slot returned still has number 0
// and counts as free until the caller of this method sets a number.
Graph* GraphStore::firstFree(Range range)
{
    const int first = range == Range::Caller ? 0 : kCallerSlotCount;
    const int last = range == Range::Caller ? kCallerSlotCount : kSlotCount;
    for (int i = first; i < last; ++i) {
        auto& slot = slots_[static_cast<std::size_t>(i)];
        if (!slot)
            slot = std::make_unique<Graph>();
        if (slot->number == 0)
            return slot.get();
    }
    return nullptr;
}

Graph* GraphStore::claim(int number, Range range)
{
    if (Graph* graph = find(number))
        return graph;
    Graph* graph = firstFree(range);
    if (!graph)
        return nullptr;
    graph->number = number;
    graph->record = records::GraphRecord{};
    makeCurrent(graph);
    return graph;
}

int GraphStore::free(int number, records::GraphRecord* room)
{
    Graph* graph = number == 0 ? nullptr : lookup(number);
    // The record is moved out before the slot is emptied; without a graph, the receiver is emptied
    // instead.
    if (room)
        *room = graph ? std::move(graph->record) : records::GraphRecord{};
    if (number == 0)
        return 1;
    if (!graph)
        return 0;
    // Only the number and the contents go. The Graph object stays in its slot, so pointers to it
    // remain valid but may later show another graph.
    graph->number = 0;
    graph->record = records::GraphRecord{};
    // Where its last drawing put its texts is no part of the graph that takes the slot next.
    graph->textShifts.clear();
    graph->legendSamples.clear();
    return 1;
}

int GraphStore::makeNewGraph(int pointCount, int rowWidth)
{
    Graph* graph = firstFree(Range::Engine);
    if (!graph)
        return 0;
    records::SectionCounts counts;
    counts.points = pointCount;
    counts.rowWidth = rowWidth;
    // Built outside the slot, so that a failed allocation leaves the slot free and uses up no
    // number.
    records::GraphRecord record;
    try {
        if (!record.layOut(counts))
            return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    } catch (const std::length_error&) {
        return 0;
    }
    graph->record = std::move(record);
    graph->number = takeNumber();
    makeCurrent(graph);
    return graph->number;
}

int GraphStore::lock()
{
    return current() ? 1 : 0;
}

int GraphStore::unlock()
{
    return 1;
}

int GraphStore::kill(int number, records::GraphRecord* room)
{
    int result = free(number, room);
    if (number != 0 && number == markedGraph) {
        markedGraph = 0;
        result = 0;
    }
    if (number >= kOverlayBaseNumber) {
        for (auto& entry : overlays_) {
            if (entry.base != number)
                continue;
            // Released before the recursive call, which may walk the same list.
            entry.base = -1;
            result = kill(entry.overlay);
        }
    }
    return result;
}

int GraphStore::copy(int number)
{
    const Graph* source = find(number);
    if (!source)
        return 0;
    // A copy that fails after this point leaves a gap in the numbering.
    const int copyNumber = takeNumber();
    try {
        records::GraphSettings settings = source->settings;
        settings.layoutNeeded = 1;
        settings.ownerIndex = -1;
        // Only graphs with a caller's number gain spare room; a copy of a copy does not grow
        // again.
        records::GraphRecord record =
            copyWithSpareRoom(source->record, number < kFirstEngineNumber ? kSpareEntries : 0);
        Graph* target = claim(copyNumber, Range::Engine);
        if (!target)
            return 0;
        target->settings = settings;
        target->record = std::move(record);
        return copyNumber;
    } catch (const std::bad_alloc&) {
        // Frees the slot if it was already claimed, and does nothing if the memory ran out
        // earlier.
        free(copyNumber);
        return 0;
    }
}

int GraphStore::overlay(int base, int overlayNumber)
{
    OverlayEntry* entry = nullptr;
    for (auto& candidate : overlays_)
        if (candidate.base == -1) {
            entry = &candidate;
            break;
        }
    // Checked before copying, so that a full list leaves no unlisted copy behind. It is reported
    // as 100, a missing graph or failed copy as 0.
    if (!entry)
        return 100;
    if (!find(base) || !find(overlayNumber))
        return 0;
    const int copyNumber = copy(overlayNumber);
    if (copyNumber == 0)
        return 0;
    *entry = {base, copyNumber};

    const Graph* baseGraph = lookup(base);
    // find() is used here and lookup() for the base, so the copy ends up as the current graph.
    Graph* copied = find(copyNumber);
    const auto& b = baseGraph->settings;
    auto& c = copied->settings;
    // Needs the copy's own scale pairs, so it must run before they are overwritten below.
    rescaleInto(copied->record, {axisMap(c.scales[records::kAxisX], b.scales[records::kAxisX]),
                                 axisMap(c.scales[records::kAxisY], b.scales[records::kAxisY]),
                                 axisMap(c.scales[records::kAxisZ], b.scales[records::kAxisZ])});
    c.secondAxis.equalScale = b.secondAxis.equalScale;
    c.windowWidth = b.windowWidth;
    c.windowHeight = b.windowHeight;
    c.port = b.port;
    c.scales[records::kAxisX] = b.scales[records::kAxisX];
    c.scales[records::kAxisY] = b.scales[records::kAxisY];
    return 1;
}

void GraphStore::setOwner(int index, records::CProcDoc* owner)
{
    // An index outside the table is ignored here, and owner() answers it with null. The table
    // holds plain pointers and does not own the documents.
    if (index >= 0 && index < kOwnerCount)
        owners_[static_cast<std::size_t>(index)] = owner;
}

records::CProcDoc* GraphStore::owner(int index) const
{
    if (index < 0 || index >= kOwnerCount)
        return nullptr;
    return owners_[static_cast<std::size_t>(index)];
}

} // namespace lumira
