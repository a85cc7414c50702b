/*
 * Writes small resource scripts into a temporary folder, parses them with parseResourceModule and
 * checks the strings, dialogs, menus, accelerator keys and pictures that come out. The parser is
 * given a module's folder, whose parent is the resource folder: scripts may include from sibling
 * folders and source names are relative to that parent, but paths leading out of it are refused.
 * Script errors are thrown as ResourceError with the script's name and line in the text, so the
 * failing scripts are checked for both.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/exceptions.h"
#include "platform/resource_module.h"
#include "tests/support/test_support.h"

namespace {

void write(const std::filesystem::path& file, const std::string& text)
{
    // Opening a file does not create its folders, so they are made first. The stream is a
    // temporary and closes with its statement, so the parser finds the whole text.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourceModule, ReadsStringTablesAcrossIncludedScripts)
{
    orvan::test::TempDir dir;
    // The two scripts vary what the parser has to accept: CR LF and LF line ends, a comma after
    // the id or none, and comments of both kinds, one running over a line end.
    write(dir.path() / "M" / "main.rc", "#include \"../shared/shared.rc\"\r\nSTRINGTABLE\r\nBEGIN\r\n"
                                        "  1009, \"Specify a variable name.\"\r\n"
                                        "  57344 \"Orvan\"  // title\r\n  3426 \"\"\r\nEND\r\n");
    write(dir.path() / "shared" / "shared.rc", "/* shared\n texts */ STRINGTABLE\nBEGIN\n"
                                               "  961 \"Enter a number for %1.\\nSay \"\"yes\"\".\"\n"
                                               "  962 \"Caf\u00e9\"\nEND\n");
    const auto module = platform::parseResourceModule("M", (dir.path() / "M").string());
    EXPECT_EQ(module.loadString(1009), "Specify a variable name.");
    EXPECT_EQ(module.loadString(57344), "Orvan");
    // In the script \n is an escape of two characters and a doubled quote stands for one quote;
    // both are resolved in the loaded string.
    EXPECT_EQ(module.loadString(961), "Enter a number for %1.\nSay \"yes\".");
    // The script holds the accented letter in UTF-8 as two bytes, the loaded string as the single
    // byte E9.
    EXPECT_EQ(module.loadString(962), "Caf\xE9");
    EXPECT_TRUE(module.hasString(3426));
    // Id 4 stands in neither script, yet asking for it does not throw; hasString tells whether an
    // id is defined.
    EXPECT_EQ(module.loadString(4), "");
    EXPECT_EQ(module.stringSource(962)->file, "shared/shared.rc");
    EXPECT_EQ(module.stringSource(962)->line, 5);
}

TEST(ResourceModule, ReadsDialogsMenusAcceleratorsAndPictures)
{
    orvan::test::TempDir dir;
    // Two bytes are enough for a picture here, as parsing finds the file and does not need an
    // image in it.
    write(dir.path() / "M" / "arrowu.bmp", "BM");
    write(dir.path() / "M" / "style" / "fill.bmp", "BM");
    std::filesystem::create_symlink("style/fill.bmp", dir.path() / "M" / "alias.bmp");
    write(dir.path() / "M" / "main.rc", R"(
312 DIALOGEX 10, 20, 200, 120, 5516
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Save Results Options"
FONT 8, "MS Sans Serif", 0, 0, 0x1
BEGIN
    LTEXT           "Name:", IDC_STATIC, 7, 9, 40, 8
    EDITTEXT        141, 50, 7, 80, 12, ES_AUTOHSCROLL | NOT WS_BORDER
    LISTBOX         150, 7, 30, 60, 50, LBS_SORT | LBS_MULTIPLESEL | WS_TABSTOP
    CONTROL         "RARROW", 160, "Button", BS_OWNERDRAW | WS_TABSTOP,
                    70, 30, 16, 14
    CONTROL         "", 170, "msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP, 7, 90, 100, 15
    AUTORADIOBUTTON "&Vertical", 176, 110, 40, 60, 10, WS_GROUP
    DEFPUSHBUTTON   "OK", IDOK, 140, 7, 50, 14
END
Links DIALOG 0, 0, 100, 50
CAPTION "Links"
{
    PUSHBUTTON "Cancel", 2, 10, 10, 40, 14
}
6 MENU
BEGIN
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Undo\tCtrl+Z", 57643, GRAYED
        MENUITEM SEPARATOR
        MENUITEM "&Copy", 57634
    END
END
6 ACCELERATORS
BEGIN
    "P", 57607, VIRTKEY, CONTROL
    VK_F2, 32856, VIRTKEY
    "^C", 57634
END
"RARROWU" BITMAP "arrowu.bmp"
FILL BITMAP "style/fill.bmp"
ALIAS BITMAP "alias.bmp"
)");
    const auto module = platform::parseResourceModule("M", (dir.path() / "M").string());
    const auto& dialog = module.loadDialog(312);
    EXPECT_EQ(dialog.caption, "Save Results Options");
    EXPECT_EQ(dialog.helpId, 5516);
    EXPECT_EQ((std::array{dialog.x, dialog.y, dialog.cx, dialog.cy}), (std::array{10, 20, 200, 120}));
    ASSERT_EQ(dialog.controls.size(), 7u);
    using K = platform::ControlKind;
    const K kinds[] = {K::Static, K::Edit, K::ListBox, K::BitmapButton, K::Slider, K::RadioButton, K::DefaultButton};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.controls[i].kind, kinds[i]) << i;
    EXPECT_EQ(dialog.controls[0].id, -1);
    // 0x00800000 is WS_BORDER and 0x80 is ES_AUTOHSCROLL. Below, 0xA joins LBS_SORT, 2, and
    // LBS_MULTIPLESEL, 8.
    EXPECT_EQ(dialog.controls[1].style & 0x00800000ul, 0u) << "NOT WS_BORDER clears the default border";
    EXPECT_EQ(dialog.controls[1].style & 0x80ul, 0x80ul);
    EXPECT_EQ(dialog.controls[2].style & 0xAul, 0xAul);
    EXPECT_EQ(dialog.findControl(160)->text, "RARROW");
    // The height stands on the statement's second line, so 14 shows that a statement may run on
    // after a comma.
    EXPECT_EQ(dialog.findControl(160)->cy, 14);
    EXPECT_EQ(dialog.findControl(1)->text, "OK");
    // A named dialog is found whatever the case of its letters, and braces do for BEGIN and END.
    EXPECT_EQ(module.loadDialog("links").controls.at(0).id, 2);

    const auto& menu = module.loadMenu(6);
    ASSERT_EQ(menu.items.size(), 1u);
    ASSERT_EQ(menu.items[0].items.size(), 3u);
    EXPECT_TRUE(menu.items[0].isPopup());
    EXPECT_EQ(menu.items[0].items[0].text, "&Undo\tCtrl+Z");
    EXPECT_EQ(menu.items[0].items[0].flags, platform::kMenuGrayed);
    EXPECT_TRUE(menu.items[0].items[1].separator);

    const auto& keys = module.loadAccelerators(6).entries;
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].key, 'P');
    EXPECT_EQ(keys[0].flags, platform::kAccelVirtualKey | platform::kAccelControl);
    // 0x71 is the virtual key code of F2, and ^C in the script becomes the control character 3.
    EXPECT_EQ(keys[1].key, 0x71);
    EXPECT_EQ(keys[2].key, 3);

    ASSERT_NE(module.findPicture("rarrowu"), nullptr);
    EXPECT_EQ(module.findPicture("RARROWU")->file.filename(), "arrowu.bmp");
    const auto fill = std::filesystem::canonical(dir.path() / "M" / "style" / "fill.bmp");
    EXPECT_EQ(module.findPicture("fill")->file, fill);
    EXPECT_EQ(module.findPicture("alias")->file, fill) << "a link inside the folder is followed";

    try {
        module.loadDialog(999);
        FAIL() << "no error";
    } catch (const platform::ResourceError& error) {
        EXPECT_EQ(error.messageId(), 1088);
    }
}

TEST(ResourceModule, AScriptErrorNamesFileAndLine)
{
    struct Case {
        const char* script;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"STRINGTABLE\nBEGIN\n  100 \"fine\"\n  101 \"no end\nEND\n", 4, "does not end"},
        {"STRINGTABLE\nBEGIN\n  100 \"a\"\n  100 \"b\"\nEND\n", 4, "defined twice"},
        {"STRINGTABLE\n  100 \"a\"\nEND\n", 2, "BEGIN expected"},
        {"STRINGTABLE\nBEGIN\n  100 \"a\"\n", 4, "the end of the script"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 5, 1, 1, 5, 5\n  WIDGET \"b\", 6, 1, 1, 5, 5\nEND\n", 4,
         "unknown control statement WIDGET"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 1, 5, 5, ES_SHINY\nEND\n", 3, "unknown name ES_SHINY"},
        {"1 DIALOGEX 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 1, 5, 5\n  EDITTEXT 5, 1, 9, 5, 5\nEND\n", 4, "used twice"},
        {"\n#include \"../../outside.rc\"\n", 2, "outside the resource folder"},
        {"#include \"missing.rc\"\n", 1, "does not exist"},
        {"\n\n/* open comment\n", 3, "comment does not end"},
        {"1 PICTURE \"x.bmp\"\n", 1, "unknown resource type"},
        {"1 BITMAP \"x.bmp\"\n", 1, "does not exist"},
        {"A BITMAP \"../../secret.bmp\"\n", 1, "outside the resource folder"},
        {"\nB ICON \"/etc/passwd\"\n", 2, "must be named relative"},
        {"A BITMAP \"link.bmp\"\n", 1, "outside the resource folder"},
        {"A BITMAP \"pics/secret.bmp\"\n", 1, "outside the resource folder"},
        {"A BITMAP \"pics/../../secret.bmp\"\n", 1, "outside the resource folder"},
        {"A BITMAP \"folder.bmp\"\n", 1, "does not exist"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\"\nEND\n", 4, "',' expected"},
    };
    for (const auto& c : cases) {
        // The resource folder is root/; the files beside it exist but lie outside.
        orvan::test::TempDir dir;
        write(dir.path() / "outside.rc", "STRINGTABLE\nBEGIN\n  1 \"a\"\nEND\n");
        write(dir.path() / "secret.bmp", "BM");
        write(dir.path() / "root" / "M" / "main.rc", c.script);
        // Links inside the folder that lead out of it, and a folder named as a picture.
        std::filesystem::create_symlink(dir.path() / "secret.bmp", dir.path() / "root" / "M" / "link.bmp");
        // pics leads to the temporary folder itself, so pics/secret.bmp names a file that exists
        // beside root.
        std::filesystem::create_directory_symlink(dir.path(), dir.path() / "root" / "M" / "pics");
        std::filesystem::create_directory(dir.path() / "root" / "M" / "folder.bmp");
        try {
            platform::parseResourceModule("M", (dir.path() / "root" / "M").string());
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.script;
        } catch (const platform::ResourceError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("main.rc:" + std::to_string(c.line) + ":"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            EXPECT_EQ(error.messageId(), 1088);
        }
    }
    EXPECT_THROW(platform::loadResourceModule("NOSUCHMODULE"), platform::ResourceError);
    EXPECT_THROW(platform::loadResourceModule("../WEXLAR"), platform::ResourceError);
}

TEST(ResourceModule, AnErrorInAnIncludedScriptNamesThatScript)
{
    orvan::test::TempDir dir;
    write(dir.path() / "M" / "main.rc", "#include \"topic.rc\"\n");
    write(dir.path() / "M" / "topic.rc", "STRINGTABLE\nBEGIN\n  7 8\nEND\n");
    try {
        platform::parseResourceModule("M", (dir.path() / "M").string());
        FAIL() << "no error";
    } catch (const platform::ResourceError& error) {
        EXPECT_NE(std::string(error.what()).find("topic.rc:3:"), std::string::npos) << error.what();
    }
}

}  // namespace
