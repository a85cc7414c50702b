#pragma once

// The Barchart's and the Piechart's part of the analysis record: codes, option words, the
// entries of the value, label and error columns and of the collected vectors, and the results
// area. Read by the analyses, the Casebook and the tests.

namespace records::charts {

inline constexpr int kBarchartCode = 1824;
inline constexpr int kBarchartCommand = 32784;
inline constexpr int kPiechartCode = 1840;
inline constexpr int kPiechartCommand = 32785;
inline constexpr int kTextItems = 1;
inline constexpr int kGraphItems = 1;

// Words of option block 1 of the Barchart.
enum BarWord : int {
    kWordStacked = 0,   // 0 one bar per row, 1 one bar made of all rows
    kWordPercent = 1,   // 0 the column's units, 1 percent of the total
    kWordVertical = 2,  // 0 horizontal bars, 1 vertical bars
    kWordNoCap = 3,     // 0 error lines end in a cross line, 1 without
    kWordHasErrors = 4, // 1 when an error column is named (set by the begin)
};

// Doubles of option block 2 of the Barchart.
enum BarValue : int {
    kValueBase = 0, // where the bars start
};

// Words of option block 1 of the Piechart (words 0 to 2 stay 0).
enum PieWord : int {
    kWordLegend = 3,   // 0 percentages, 1 values, 2 labels, 3 no legend
    kWordLeaders = 4,  // 1 lines from the slices to their labels
    kWordLabels = 5,   // 0 percentages, 1 values, 2 labels, 3 none
    kWordSize = 6,     // 0 to 100 percent
    kWordExploded = 7, // the slice (from 1) pulled out; 0 none
};

// Variable table entries: the input columns.
enum VariableEntryIndex : int {
    kEntryValues = 0,
    kEntryLabels = 1, // generated row-number labels when no label column is named
    kEntryErrors = 2, // Barchart only
};

// Column table entries: what the collection keeps of the rows.
enum ColumnEntryIndex : int {
    kEntryKeptValues = 0, // doubles, one per kept row
    kEntryKeptLabels = 1, // kLabelWidth characters per kept row, blank-padded
    kEntryKeptRows = 2,   // ints: the data row (from 0) of each kept value
};

inline constexpr int kLabelWidth = 20;
inline constexpr int kMaxItems = 20; // bars or slices drawn at most

struct Results {
    double total; // of the kept values
    double count; // kept rows: bars or slices
};

// Error ids of the record besides the messages that stand for themselves.
inline constexpr int kErrorOutOfMemory = 2;
inline constexpr int kErrorNoValue = 3;
inline constexpr int kErrorNegativeErrorAmount = 860;

} // namespace records::charts
