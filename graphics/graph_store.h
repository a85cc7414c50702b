#pragma once

// The table of every live graph: 135 slots, the first 35 for graphs that callers number and
// file themselves, the other 100 for graphs the engine numbers (copies, text graphs, graphs read
// back from the Pinboard file). Finding a graph by number makes it the current graph, on which
// most engine operations then work.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/graph.h"

namespace records {
class CProcDoc;
}

namespace lumira {

class GraphStore {
public:
    static constexpr int kSlotCount = 135;
    static constexpr int kCallerSlotCount = 35;
    static constexpr int kOverlayCount = 100;
    static constexpr int kOwnerCount = 64;
    // Killing a graph numbered from here on also kills the copies overlaid on it.
    static constexpr int kOverlayBaseNumber = 99999;

    enum class Range { Caller, Engine };

    GraphStore();

    // The start-up state: every overlay entry free, the next engine number 10000.
    void reset();

    // The graph of that number, made current; null for 0 or a number not in the store.
    Graph* find(int number);
    // The graph of that number without changing the current graph.
    Graph* lookup(int number);
    const Graph* lookup(int number) const;
    // The current graph, or null when there is none or it has been killed.
    Graph* current();

    // Makes the graph current again (null: none), for operations that leave the current graph
    // as they found it.
    void setCurrent(Graph* graph) { makeCurrent(graph); }

    // Takes the next engine number.
    int takeNumber() { return nextNumber_++; }

    // The graph of that number (made current), or else the first free slot of the range, which
    // then carries the number with an empty record and keeps the settings of its previous
    // occupant. Null when the graph does not exist and the range is full.
    Graph* claim(int number, Range range);

    int makeNewGraph(int pointCount, int rowWidth);
    int lock();
    int unlock();
    // Frees the graph; its record goes to `room` when given (emptied when there is no graph).
    int kill(int number, records::GraphRecord* room = nullptr);
    int copy(int number);
    int overlay(int base, int overlay);

    void setOwner(int index, records::CProcDoc* owner);
    records::CProcDoc* owner(int index) const;

    // The graph that carries the element mark (0: none). Killing it removes the mark.
    int markedGraph = 0;

private:
    struct OverlayEntry {
        std::int32_t base = -1; // -1: free
        std::int32_t overlay = 0;
    };

    int free(int number, records::GraphRecord* room = nullptr);
    Graph* firstFree(Range range);
    // A slot's graph lives as long as the store, so the current one is kept by its address.
    void makeCurrent(Graph* graph) { current_ = graph; }

    std::array<std::unique_ptr<Graph>, kSlotCount> slots_;
    Graph* current_ = nullptr;
    int nextNumber_ = kFirstEngineNumber;
    std::array<OverlayEntry, kOverlayCount> overlays_{};
    std::array<records::CProcDoc*, kOwnerCount> owners_{};
};

} // namespace lumira
