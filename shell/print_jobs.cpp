#include "shell/print_jobs.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "analysis/kit/number_text.h"
#include "calllayer/grid_control.h"
#include "datasheet/data_access.h"
#include "datasheet/sheet_messages.h"
#include "graphics/lumira.h"
#include "records/casebook_record.h"

namespace orvan {
namespace {

constexpr int kTitleLine = 1319;
constexpr int kNameField = 33;

std::vector<std::string> columnNames()
{
    std::string fields;
    const int count = gridell::GetNames(fields);
    std::vector<std::string> names;
    for (int i = 0; i < count && static_cast<std::size_t>((i + 1) * kNameField) <= fields.size(); ++i) {
        std::string name = fields.substr(static_cast<std::size_t>(i * kNameField), kNameField - 1);
        name.erase(name.find_last_not_of(" \0", std::string::npos, 2) + 1);
        names.push_back(name);
    }
    return names;
}

} // namespace

platform::Font canvasFont(const records::LogicalFont& font)
{
    platform::Font f;
    f.face = font.faceName.data();
    if (f.face.empty())
        f.face = "Courier New";
    f.height = font.height != 0 ? font.height : -11;
    f.weight = font.weight > 0 ? font.weight : platform::kWeightNormal;
    f.italic = font.italic != 0;
    f.charSet = font.charSet;
    f.pitchAndFamily = font.pitchAndFamily != 0 ? font.pitchAndFamily : platform::kFixedPitch | platform::kFamilyModern;
    return f;
}

platform::PageSettings casebookPageSettings(const records::COrvanDoc& c, const records::LogicalFont& font)
{
    platform::PageSettings s;
    s.topMargin = c.topMargin;
    s.bottomMargin = c.bottomMargin;
    s.leftMargin = c.leftMargin;
    s.rightMargin = c.rightMargin;
    s.header = c.header;
    if (c.showFile)
        s.fileLine = c.casebookFileName + " (" + c.dataFileName + ")";
    if (c.showDate)
        s.dateLine = FormatDateTimeStamp();
    s.multiplePanes = c.multiplePanes != 0;
    s.verticalSize = c.verticalSize;
    s.font = canvasFont(font);
    return s;
}

platform::SheetPrintSource sheetPrintSource(const tobrin::GridControl& grid, int rangeKind, int first, int last,
                                            const std::string& dataFile)
{
    platform::SheetPrintSource source;
    const std::vector<std::string> names = columnNames();
    const int rowCount = std::min(gridell::GetNrows(), grid.maxRows());
    const int columnCount = std::min<int>(static_cast<int>(names.size()), grid.maxColumns());
    int firstColumn = 1, lastColumn = columnCount, firstRow = 1, lastRow = rowCount;
    if (rangeKind == 1) {
        const tobrin::CellBlock block = grid.selection();
        if (block.firstColumn <= 0) {
            firstRow = block.firstRow;
            lastRow = block.lastRow;
        } else if (block.firstRow <= 0) {
            firstColumn = block.firstColumn;
            lastColumn = block.lastColumn;
        } else {
            firstColumn = block.firstColumn;
            lastColumn = block.lastColumn;
            firstRow = block.firstRow;
            lastRow = block.lastRow;
        }
    } else if (rangeKind == 2) {
        firstRow = first;
        lastRow = last;
    }
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, rowCount);
    firstColumn = std::max(firstColumn, 1);
    lastColumn = std::min(lastColumn, columnCount);
    std::vector<int> columns;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        columns.push_back(c);
        source.names.push_back(names[static_cast<std::size_t>(c - 1)]);
        source.widths.push_back(std::max(1, gridell::GetFormatWidth(c - 1)));
    }
    auto blank = [&](int row) {
        return std::all_of(columns.begin(), columns.end(), [&](int c) { return grid.cellText(c, row).empty(); });
    };
    if (lastRow == rowCount)
        while (lastRow >= firstRow && blank(lastRow))
            --lastRow;
    for (int r = firstRow; r <= lastRow; ++r)
        source.rows.push_back(r);
    source.cell = [&grid, columns](int row, int column) {
        return grid.cellText(columns[static_cast<std::size_t>(column)], row);
    };
    const std::string format = gridell::sheetString(kTitleLine);
    source.titleLine = [format, dataFile](int page) {
        std::vector<char> buffer(format.size() + dataFile.size() + 32);
        std::snprintf(buffer.data(), buffer.size(), format.c_str(), dataFile.c_str(), page);
        return std::string(buffer.data());
    };
    return source;
}

int layoutAnalysisPanes(platform::Canvas& measuring, const platform::PageSettings& settings,
                        const records::COrvanDoc& casebook, const AnalysisPanes& panes, int pageCode, int firstPage,
                        platform::PagePass pass)
{
    constexpr int kRows = 7;
    auto marked = [&](bool text, int row) {
        const auto r = static_cast<std::size_t>(row);
        switch (pageCode) {
        case 1:
            return true;
        case 2:
            return text ? r < panes.textShown.size() && panes.textShown[r]
                        : r < panes.graphShown.size() && panes.graphShown[r];
        case 3:
            return text;
        case 4:
            return !text;
        default:
            return pageCode == (text ? 10 : 17) + row;
        }
    };
    std::vector<std::vector<std::string>> lines;
    std::vector<platform::PrintedTextPane> text;
    lines.reserve(kRows);
    for (int row = 0; row < kRows && row < static_cast<int>(panes.texts.size()); ++row) {
        if (!marked(true, row) || panes.texts[static_cast<std::size_t>(row)].empty())
            continue;
        const auto& paneLines = lines.emplace_back(printLines(panes.texts[static_cast<std::size_t>(row)]));
        text.push_back({static_cast<int>(paneLines.size()),
                        [&paneLines](int line) { return paneLines[static_cast<std::size_t>(line - 1)]; }});
    }
    std::vector<platform::PrintedGraphPane> graphs;
    for (int row = 0; row < kRows && row < static_cast<int>(panes.graphNumbers.size()); ++row) {
        const int number = panes.graphNumbers[static_cast<std::size_t>(row)];
        if (!marked(false, row) || number == 0)
            continue;
        graphs.push_back({[&measuring, &casebook, number](platform::Canvas& output, int, double used, double share) {
            const int top = static_cast<int>(std::max(used, share * 100.0));
            const int bottom = std::min(100, top + casebook.verticalSize);
            lumira::PrintGraph(output, &measuring, 1, 0, number, 0, top, casebook.horizontalSize, bottom, 100, 100, 0,
                               1, casebook.blackAndWhite);
        }});
    }
    return platform::layoutPanes(measuring, settings, text, graphs, firstPage, pass);
}

std::vector<std::string> printLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string current;
    for (char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current.push_back(ch);
        }
    }
    if (!current.empty())
        lines.push_back(current);
    return lines;
}

} // namespace orvan
