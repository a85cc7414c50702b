#pragma once

// A printer as a program that runs its own print job sees it: the job starts under a title,
// goes from page to page on one canvas and ends, or is abandoned. PrinterDevice is the system's
// printer (or a PDF file) behind it; tests put a recording device in its place.

#include <memory>
#include <string_view>

#include "platform/canvas.h"
#include "records/export.h"

class QPrinter;

namespace platform {

class ORVAN_EXPORT PrintDevice {
public:
    virtual ~PrintDevice();
    // The printable area and resolution of a page, known before the job starts.
    virtual DeviceCaps pageCaps() const = 0;
    // Starts the job with its first page; false when the printer cannot start.
    virtual bool startDoc(std::string_view title) = 0;
    // The canvas of the page being printed (only between startDoc and the job's end).
    virtual Canvas& canvas() = 0;
    virtual bool newPage() = 0;
    // Ends the job: what was printed goes to the printer, or (abandon) is dropped where it can be.
    virtual void endDoc(bool abandon) = 0;
};

class ORVAN_EXPORT PrinterDevice : public PrintDevice {
public:
    // The printer must be set up (destination, page) and stay alive with the device.
    explicit PrinterDevice(QPrinter& printer);
    ~PrinterDevice() override;
    DeviceCaps pageCaps() const override;
    bool startDoc(std::string_view title) override;
    Canvas& canvas() override;
    bool newPage() override;
    void endDoc(bool abandon) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
