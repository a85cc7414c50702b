#pragma once

// Resource modules: strings, dialog templates, menus, accelerator tables and bitmaps looked up
// by numeric id (or, for a few dialogs and bitmaps, by name). A module is a folder
// share/orvan/resources/<NAME>/ (or under ORVAN_RESOURCE_DIR) whose main script "main.rc"
// includes the module's per-topic scripts. The script syntax is a small subset of the familiar
// resource-script language:
//
//   #include "messages.rc"                  (relative to the including script; may reach a
//                                            sibling folder of the resource root, never above)
//   STRINGTABLE
//   BEGIN
//       1009, "Specify a variable name."
//   END
//   312 DIALOGEX 0, 0, 200, 120 [, helpId]
//   STYLE DS_MODALFRAME | WS_CAPTION | WS_SYSMENU
//   CAPTION "Save Results Options"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//       LTEXT "Name:", -1, 7, 9, 40, 8
//       EDITTEXT 141, 50, 7, 80, 12, ES_AUTOHSCROLL
//       CONTROL "", 150, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 7, 30, 100, 15
//       DEFPUSHBUTTON "OK", IDOK, 140, 7, 50, 14
//   END
//   6 MENU BEGIN POPUP "&File" BEGIN MENUITEM "&Print...\tCtrl+P", 57607 END END
//   6 ACCELERATORS BEGIN "P", 57607, VIRTKEY, CONTROL END
//   RARROWU BITMAP "rarrowu.bmp"            (named like an included script, within the same bounds)
//
// BEGIN/END may be written { and }. Comments are // to the end of the line and /* ... */.
// Texts are UTF-8 in the script and Windows-1252 in memory. A module is parsed once, on first
// use, and kept for the rest of the run.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/export.h"

namespace platform {

// Typed ids for the named id constants of the modules' id headers. Each converts to int, so
// it can be passed wherever an id is taken.
struct StringId {
    int value;
    constexpr operator int() const { return value; }
};
struct DialogId {
    int value;
    constexpr operator int() const { return value; }
};
struct MenuId {
    int value;
    constexpr operator int() const { return value; }
};
struct AcceleratorId {
    int value;
    constexpr operator int() const { return value; }
};

// Where a resource was defined: script file (relative to the resource root) and line.
struct ScriptLocation {
    std::string file;
    int line = 0;
};

// The kinds of dialog control the templates use.
enum class ControlKind {
    Static,       // LTEXT, RTEXT, CTEXT, "Static"
    Edit,         // EDITTEXT, "Edit" (multi-line with ES_MULTILINE)
    ListBox,      // LISTBOX, "ListBox"
    ComboBox,     // COMBOBOX, "ComboBox"
    PushButton,   // PUSHBUTTON, "Button" with BS_PUSHBUTTON
    DefaultButton,  // DEFPUSHBUTTON, BS_DEFPUSHBUTTON
    CheckBox,     // CHECKBOX, AUTOCHECKBOX, STATE3, AUTO3STATE
    RadioButton,  // RADIOBUTTON, AUTORADIOBUTTON
    GroupBox,     // GROUPBOX
    BitmapButton, // "Button" with BS_OWNERDRAW: a four-state bitmap button named by its text
    Slider,       // "msctls_trackbar32"
    ScrollBar,    // SCROLLBAR
    Icon,         // ICON
};

struct DialogControl {
    ControlKind kind = ControlKind::Static;
    std::string keyword;    // as written: "LTEXT", "CONTROL", ...
    std::string className;  // the window class of a CONTROL line ("Button", ...), else empty
    std::string text;       // Windows-1252
    int id = -1;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    unsigned long style = 0;           // the full style, defaults of the keyword included
    unsigned long exStyle = 0;
    ScriptLocation where;
};

struct DialogTemplate {
    std::string name;  // "312" or "LINKS"
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int helpId = 0;
    unsigned long style = 0;
    unsigned long exStyle = 0;
    std::string caption;   // Windows-1252
    std::string fontFace;  // as written; the dialog font itself is fixed by the platform
    int fontSize = 0;
    std::vector<DialogControl> controls;  // in template order, which is the tab order
    ScriptLocation where;

    const DialogControl* findControl(int id) const
    {
        for (const auto& control : controls)
            if (control.id == id)
                return &control;
        return nullptr;
    }
};

// Menu item flags.
enum MenuFlag : unsigned {
    kMenuGrayed = 0x1,
    kMenuChecked = 0x8,
    kMenuInactive = 0x2,
    kMenuBreak = 0x40,
    kMenuBarBreak = 0x20,
    kMenuHelp = 0x4000,
};

struct MenuItem {
    std::string text;  // Windows-1252; "&" marks the mnemonic, "\t" separates the shortcut
    int id = 0;        // 0 for a popup or a separator
    unsigned flags = 0;
    bool separator = false;
    std::vector<MenuItem> items;  // the popup's items; empty for a command
    bool isPopup() const { return !separator && id == 0 && !text.empty(); }
};

struct Menu {
    std::string name;
    std::vector<MenuItem> items;  // the menu bar's items (usually popups)
    ScriptLocation where;
};

// Accelerator flags.
enum AcceleratorFlag : unsigned {
    kAccelVirtualKey = 0x1,
    kAccelNoInvert = 0x2,
    kAccelShift = 0x4,
    kAccelControl = 0x8,
    kAccelAlt = 0x10,
};

struct Accelerator {
    int key = 0;  // a virtual-key code (with kAccelVirtualKey) or a character
    int command = 0;
    unsigned flags = 0;
};

struct AcceleratorTable {
    std::string name;
    std::vector<Accelerator> entries;
    ScriptLocation where;
};

// BITMAP, ICON and CURSOR lines: a name and the picture file the script names.
struct PictureResource {
    std::string kind;  // "BITMAP", "ICON" or "CURSOR"
    std::filesystem::path file;
    ScriptLocation where;
};

class ORVAN_EXPORT ResourceModule {
public:
    explicit ResourceModule(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::optional<std::string> findString(int id) const;
    // The string, or an empty text when the module has no string of that id.
    std::string loadString(int id) const;
    bool hasString(int id) const { return strings_.count(id) != 0; }
    const std::map<int, std::string>& strings() const { return strings_; }
    // Where a string was defined; nullopt for a string the module does not have.
    std::optional<ScriptLocation> stringSource(int id) const;

    const DialogTemplate* findDialog(int id) const { return find(dialogs_, std::to_string(id)); }
    const DialogTemplate* findDialog(std::string_view name) const { return find(dialogs_, foldName(name)); }
    // Throws ResourceError ("Resource cannot be loaded.", message 1088) when it is missing.
    const DialogTemplate& loadDialog(int id) const;
    const DialogTemplate& loadDialog(std::string_view name) const;

    const Menu* findMenu(int id) const { return find(menus_, std::to_string(id)); }
    const Menu& loadMenu(int id) const;
    const AcceleratorTable* findAccelerators(int id) const { return find(accelerators_, std::to_string(id)); }
    const AcceleratorTable& loadAccelerators(int id) const;
    const PictureResource* findPicture(int id) const { return find(pictures_, std::to_string(id)); }
    const PictureResource* findPicture(std::string_view name) const { return find(pictures_, foldName(name)); }

    const std::map<std::string, DialogTemplate>& dialogs() const { return dialogs_; }
    const std::map<std::string, Menu>& menus() const { return menus_; }
    const std::map<std::string, AcceleratorTable>& acceleratorTables() const { return accelerators_; }
    const std::map<std::string, PictureResource>& pictures() const { return pictures_; }

    // Used by the script reader. Names are "312" for a numeric id or the upper-cased name.
    void addString(int id, std::string text, ScriptLocation where = {});
    void addDialog(DialogTemplate dialog) { dialogs_[dialog.name] = std::move(dialog); }
    void addMenu(Menu menu) { menus_[menu.name] = std::move(menu); }
    void addAccelerators(AcceleratorTable table) { accelerators_[table.name] = std::move(table); }
    void addPicture(std::string name, PictureResource picture) { pictures_[std::move(name)] = std::move(picture); }

    static std::string foldName(std::string_view name);

private:
    template <typename T>
    static const T* find(const std::map<std::string, T>& map, const std::string& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    std::string name_;
    std::map<int, std::string> strings_;
    std::map<int, ScriptLocation> stringSources_;
    std::map<std::string, DialogTemplate> dialogs_;
    std::map<std::string, Menu> menus_;
    std::map<std::string, AcceleratorTable> accelerators_;
    std::map<std::string, PictureResource> pictures_;
};

// The module of that name (case-insensitive: "ADELMO", "adelmo.dll"), parsed on first use.
// Throws ResourceError (message 1088) when the folder or its main script is missing or a
// script does not parse; the error names the file and line.
ORVAN_EXPORT const ResourceModule& loadResourceModule(std::string_view name);

// Parses one module from a folder (tests, and the loader above). Includes may reach sibling
// folders of `folder`'s parent (the resource root), never outside it.
ORVAN_EXPORT ResourceModule parseResourceModule(std::string name, const std::string& folder);

// Forgets every parsed module (tests that point ORVAN_RESOURCE_DIR elsewhere).
ORVAN_EXPORT void unloadResourceModules();

}  // namespace platform
