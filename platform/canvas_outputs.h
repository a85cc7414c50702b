#pragma once

// Where a drawing can go besides a window (canvas_widget.h) and a metafile
// (metafile_writer.h): an image, an SVG file, a PDF file and a printer. Each owns a canvas in
// the device's own units; draw through canvas(), then save or finish. Files are written whole
// or not at all (canvas_file.h).

#include <filesystem>
#include <memory>

#include "platform/canvas.h"

class QImage;
class QPrinter;

namespace platform {

// A bitmap of the given size in pixels, 96 to the inch, filled with the background colour.
class ORVAN_EXPORT ImageOutput {
public:
    explicit ImageOutput(Size size, Colour background = kWhite);
    ~ImageOutput();
    Canvas& canvas();
    // End drawing: the canvas draws nothing after either.
    const QImage& image();
    void savePng(const std::filesystem::path& file);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A picture of the given size in device units at dpi units to the inch.
class ORVAN_EXPORT SvgOutput {
public:
    explicit SvgOutput(Size size, int dpi = 96);
    ~SvgOutput();
    Canvas& canvas();
    void save(const std::filesystem::path& file);  // ends drawing

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Pages of the given size in device units at dpi units to the inch, without margins.
class ORVAN_EXPORT PdfOutput {
public:
    explicit PdfOutput(Size pageSize, int dpi = 300);
    ~PdfOutput();
    Canvas& canvas();
    void newPage();
    void save(const std::filesystem::path& file);  // ends drawing

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The printable area of the printer's pages (origin at its top left corner), in printer dots;
// for printing and print preview. The printer must be set up before; finish ends the job.
class ORVAN_EXPORT PrinterOutput {
public:
    explicit PrinterOutput(QPrinter& printer);
    ~PrinterOutput();
    Canvas& canvas();
    bool isActive() const;  // false when the printer could not be started
    bool newPage();
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
