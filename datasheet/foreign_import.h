#pragma once

// Reading the binary foreign kinds into the columns of an import, apart from the sheet:
// workbooks of the BIFF record format (versions 2 to 5/7, from a compound file's "Book" stream
// or a plain record stream), dBase II and III tables, and Lotus worksheets (the older and the
// three-dimensional format, first sheet only). Every count and length in the file is checked
// against the bytes that are there; a file that does not hold together fails with
// kImportBadFormat.

#include <cstddef>
#include <span>

#include "datasheet/data_file_reader.h"
#include "datasheet/delimited_import.h"
#include "datasheet/sheet_locale.h"
#include "records/export.h"

namespace gridell {

ORVAN_EXPORT ImportedTable ImportWorkbookFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                                              const SheetLocale& locale);
ORVAN_EXPORT ImportedTable ImportDbaseFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                                           const SheetLocale& locale);
ORVAN_EXPORT ImportedTable ImportLotusFile(std::span<const std::byte> bytes, const ImportSettings& settings,
                                           const SheetLocale& locale);

// Workbooks of the newer format are zip packages of XML parts, which this program does not read;
// they are known by their content, whatever their file's name says. A package begins with the
// header of its first entry; a workbook package holds the workbook part, named in the header of
// its own entry or in the package's directory (either may be all that is left of a damaged file).
ORVAN_EXPORT bool startsAsZipPackage(std::span<const std::byte> bytes);
ORVAN_EXPORT bool isWorkbookPackage(std::span<const std::byte> bytes);

// The value of a 30-bit packed workbook number (the RK form).
ORVAN_EXPORT double rkValue(std::uint32_t rk);
// The value of a 16-bit packed Lotus number.
ORVAN_EXPORT double lotusPackedValue(std::int16_t packed);
// The value of a 10-byte extended-precision number (0 when its integer bit is clear).
ORVAN_EXPORT double extendedValue(std::span<const std::byte, 10> bytes);

} // namespace gridell
