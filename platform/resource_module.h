#pragma once

// Resource modules: strings (and, in time, dialog templates, menus, accelerators and bitmaps)
// looked up by numeric id. A module is a folder share/orvan/resources/<NAME>/ (or under
// ORVAN_RESOURCE_DIR) whose main script "main.rc" may include further scripts of the folder.
// The script syntax is a small subset of the familiar resource-script language:
//
//   #include "messages.rc"
//   STRINGTABLE
//   BEGIN
//       1009, "Specify a variable name."
//       1061  "Five analysis windows are already open."
//   END
//
// Texts are UTF-8 in the script and Windows-1252 in memory. A module is parsed once, on first
// use, and kept for the rest of the run.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "records/export.h"

namespace platform {

class ORVAN_EXPORT ResourceModule {
public:
    explicit ResourceModule(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::optional<std::string> findString(int id) const;
    // The string, or an empty text when the module has no string of that id.
    std::string loadString(int id) const;
    bool hasString(int id) const { return strings_.count(id) != 0; }
    const std::map<int, std::string>& strings() const { return strings_; }

    void addString(int id, std::string text) { strings_[id] = std::move(text); }

private:
    std::string name_;
    std::map<int, std::string> strings_;
};

// The module of that name (case-insensitive: "ADELMO", "adelmo.dll"), parsed on first use.
// Throws ResourceError (message 1088) when the folder or its main script is missing or a
// script does not parse; the error names the file and line.
ORVAN_EXPORT const ResourceModule& loadResourceModule(std::string_view name);

// Parses one module from a folder (tests, and the loader above).
ORVAN_EXPORT ResourceModule parseResourceModule(std::string name, const std::string& folder);

// Forgets every parsed module (tests that point ORVAN_RESOURCE_DIR elsewhere).
ORVAN_EXPORT void unloadResourceModules();

}  // namespace platform
