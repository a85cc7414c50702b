/*
 * Builds in memory the Pinboard that the file tests write, read back and damage. samplePinboard
 * lays out the pages and items and calls sampleGraph once for each kind of graph. Scattered fields
 * get distinctive values, so that a section lost or shifted in the file shows up. The tests
 * compute byte offsets from these contents and rely on the order of the items, so a change here
 * has to be matched there.
 */
#pragma once

// A small Pinboard of every kind of item for the file's tests and its fuzzer: two pages, a text
// item, a two-dimensional graph with every section filled, a graph item whose graph is gone
// and a three-dimensional graph with its z array.

#include <cstring>
#include <string>

#include "shell/pinboard_format.h"

namespace orvan::test {

inline PinboardGraphData sampleGraph(bool threeD)
{
    PinboardGraphData graph;
    records::GraphSettings& s = graph.settings;
    s.backColor = records::rgb(255, 255, 224);
    s.threeD = threeD ? 1 : 0;
    s.rotation[6] = 0.5;
    s.axisScaling[15] = -2.25;
    s.fillColors[19] = 77;
    std::strcpy(s.faceNames[3].data(), "Arial");
    s.callerDoubles = {1.5, -2.5, 3.25, 0, 0, 0, 0, 8.125};
    s.ownerIndex = 4;
    s.layoutNeeded = 1;
    records::SectionCounts c;
    // Four values to a matrix row with a z value, three without; the file's section sizes follow
    // from this.
    c.rowWidth = threeD ? 4 : 3;
    c.matrixRows = 2;
    c.points = 3;
    if (!threeD) {
        c.rectangles = 2;
        c.barSeries = 1;
        c.pointSeries = 1;
        c.facets = 1;
        c.facetSeries = 1;
        c.textElements = 2;
        c.textLineCapacity = 4;
        c.textLineCount = 3;
    }
    // Gives the sections their sizes from the counts, so it has to come before any element is
    // written.
    graph.record.layOut(c);
    records::GraphRecord& r = graph.record;
    r.header.axes[1] = {1, 1, 5, 2, 0};
    // Multiples of an eighth are exact in binary, so they compare equal after a round trip.
    for (std::size_t k = 0; k < r.matrix.size(); ++k)
        r.matrix[k] = 0.125 * static_cast<double>(k);
    for (int k = 0; k < c.points; ++k) {
        r.x[static_cast<std::size_t>(k)] = k + 0.5;
        r.y[static_cast<std::size_t>(k)] = -k;
        r.labels[static_cast<std::size_t>(k)] = k + 1;
        if (threeD)
            r.z[static_cast<std::size_t>(k)] = 10.0 + k;
    }
    if (!threeD) {
        r.rectangles[1] = {0.1, 0.2, 0.3, 0.4};
        r.barSeries[0] = {2, 1};
        r.pointSeries[0] = {3, 1, 2};
        r.facets[0].values[11] = 9.0;
        r.facetSeries[0] = {1, 3};
        r.textElements[1].lineCount = 2;
        // Lengths are given by hand and no terminating zero is copied: 12 characters here, 10 for
        // the template and 5 for the substitution.
        std::memcpy(r.displayLines[2].data(), "Mean = 20.09", 12);
        std::memcpy(r.lineTemplates[2].data(), "Mean = {1}", 10);
        r.placements[2].length = 12;
        r.substitutionLengths[0] = 5;
        std::memcpy(r.substitutions[0].data(), "20.09", 5);
    }
    return graph;
}

inline PinboardFileContents samplePinboard()
{
    PinboardFileContents contents;
    contents.casebookPath = "/home/user/cars.vxp";
    PinboardPage first;
    first.columnFractions = {0.5, 0.5, 0.0};
    PinboardPage second;
    second.layoutCode = 9;
    second.cellsPerColumn = {1, 0, 2};
    second.cellsPerRow = {2, 0, 1};
    second.cellHeightFractions[6] = 2.0;
    contents.pages = {first, second};
    PinboardItem text;
    text.cell = 3;
    text.sourceSlot = 1;
    text.sourceTime = 777;
    text.sourceItem = 2;
    text.linked = 1;
    text.firstLine = 1;
    text.lastLine = 2;
    text.text = "Summary Statistics for mpg\nCount = 32\n";
    PinboardItem graph;
    graph.graph = 1;
    graph.sourceItem = 8;
    graph.sourceTime = 777;
    PinboardItem gone = graph;
    gone.cell = 1;
    PinboardItem cube = graph;
    cube.page = 2;
    cube.cell = 8;
    // The third item says it has a graph but comes without one, the case of a graph that is gone.
    contents.items = {
        {text, std::nullopt}, {graph, sampleGraph(false)}, {gone, std::nullopt}, {cube, sampleGraph(true)}};
    return contents;
}

} // namespace orvan::test
