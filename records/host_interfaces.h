#pragma once

// What an analysis module and the other libraries see of the main program. The program owns
// every object behind these interfaces; a module only keeps the pointers it is handed and
// never deletes them. A module keeps the application object, the shared text buffer and the
// Commentator-append flag from its announce entry until it is unloaded.

#include <string>
#include <string_view>

#include "records/export.h"

namespace records {

// The application object: the current help-context number that dialogs set, and the profile
// through which settings are read and written.
class ORVAN_EXPORT HostApplication {
public:
    virtual ~HostApplication();

    virtual void setHelpContext(int context) = 0;
    virtual int helpContext() const = 0;

    virtual int getProfileInt(std::string_view section, std::string_view key, int defaultValue) const = 0;
    virtual std::string getProfileString(std::string_view section, std::string_view key,
                                         std::string_view defaultValue) const = 0;
    virtual void writeProfileInt(std::string_view section, std::string_view key, int value) = 0;
    virtual void writeProfileString(std::string_view section, std::string_view key, std::string_view value) = 0;
};

inline HostApplication::~HostApplication() = default;

// The program's one data-sheet window: its document and view, handed to the modules' input
// and begin-again entries, which pass them back to the program's data-sheet services.
class ORVAN_EXPORT DataSheetDocument {
public:
    virtual ~DataSheetDocument();
};

class ORVAN_EXPORT DataSheetView {
public:
    virtual ~DataSheetView();
};

inline DataSheetDocument::~DataSheetDocument() = default;
inline DataSheetView::~DataSheetView() = default;

}  // namespace records
