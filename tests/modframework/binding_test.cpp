// The framework inside a plug-in: what the test module needs of other libraries, what it
// exports, its three binding exports, and one module state per loaded file.

#include <gtest/gtest.h>

#include <elf.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/plugin_library.h"
#include "records/analysis_record.h"
#include "records/entry_points.h"
#include "records/host_interfaces.h"
#include "tests/support/help_context_application.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The names of a shared object's dynamic section entries of one kind, and of its defined
// dynamic symbols.
struct DynamicNames {
    std::vector<std::string> needed;
    std::vector<std::string> defined;
};

// Walks the section headers rather than the program headers, so the file must be a 64-bit ELF
// object that still has its section table. A file too short to hold an ELF header gives two empty
// lists, which the caller has to tell apart from a library that needs and exports nothing.
DynamicNames readDynamicNames(const fs::path& file)
{
    const std::string bytes = orvan::test::readFile(file);
    DynamicNames names;
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    // Names are stored as offsets into a string table and end in a zero byte, which is where the
    // std::string constructor stops.
    const auto text = [&](const Elf64_Shdr& strings, std::size_t offset) {
        return std::string(bytes.data() + strings.sh_offset + offset);
    };
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& section = sections[i];
        // For the dynamic section and the dynamic symbol table, sh_link is the index of their
        // string table. For other section types it can mean something else, so this reference is
        // read only inside the two branches below.
        const Elf64_Shdr& strings = sections[section.sh_link];
        if (section.sh_type == SHT_DYNAMIC) {
            const auto* entry = reinterpret_cast<const Elf64_Dyn*>(bytes.data() + section.sh_offset);
            for (std::size_t k = 0; k < section.sh_size / sizeof(Elf64_Dyn); ++k)
                if (entry[k].d_tag == DT_NEEDED)
                    names.needed.push_back(text(strings, entry[k].d_un.d_val));
        } else if (section.sh_type == SHT_DYNSYM) {
            const auto* symbol = reinterpret_cast<const Elf64_Sym*>(bytes.data() + section.sh_offset);
            // Imported symbols are SHN_UNDEF and drop out, as does the reserved null symbol at
            // index 0.
            for (std::size_t k = 0; k < section.sh_size / sizeof(Elf64_Sym); ++k)
                if (symbol[k].st_shndx != SHN_UNDEF && symbol[k].st_name != 0)
                    names.defined.push_back(text(strings, symbol[k].st_name));
        }
    }
    return names;
}

fs::path testModule()
{
    return orvan::test::testModuleDir() / "yarnel.so";
}

using Application = orvan::test::HelpContextApplication;

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

TEST(ModuleFramework, APlugInNeedsOnlyTheSheetAndEngineLibrariesAndExportsOnlyItsEntries)
{
    const DynamicNames names = readDynamicNames(testModule());
    // Without this, an unreadable file would pass the loop below with nothing to check.
    ASSERT_FALSE(names.needed.empty());
    // A substring search, so a prefix or version suffix around the program's name still matches.
    for (const std::string& library : names.needed)
        for (const char* program : {"orvancore", "notarin", "tobrin"})
            EXPECT_EQ(library.find(program), std::string::npos) << library;
    ASSERT_FALSE(names.defined.empty());
    // Mangled C++ names carry their namespace as plain text, so a substring search finds any
    // exported function of these namespaces.
    for (const std::string& symbol : names.defined) {
        EXPECT_EQ(symbol.find("modframework"), std::string::npos) << symbol;
        EXPECT_EQ(symbol.find("orvan7special"), std::string::npos) << symbol;
    }
    // Compared as whole names: an entry exported with C++ mangling would not be found.
    for (const char* entry : {"IsCustomLoaded", "CustomSetAddedText", "CallCustomInterpret"})
        EXPECT_NE(std::find(names.defined.begin(), names.defined.end(), entry), names.defined.end()) << entry;
}

TEST(ModuleFramework, EachLoadedFileKeepsItsOwnModuleState)
{
    const orvan::test::TempDir folder;
    // The dynamic loader recognises a file it has already loaded, so opening one file twice would
    // share one state. Two copies load as two modules.
    fs::copy_file(testModule(), folder.path() / "first.so");
    fs::copy_file(testModule(), folder.path() / "second.so");
    platform::PluginLibrary first = platform::PluginLibrary::open(folder.path() / "first.so");
    platform::PluginLibrary second = platform::PluginLibrary::open(folder.path() / "second.so");
    ASSERT_TRUE(first && second) << first.error() << second.error();

    Application application;
    // Starts from a nonzero value so that the 0 expected below can only come from the
    // announcement.
    application.setHelpContext(4711);
    std::string buffer;
    EXPECT_EQ(first.entry<records::AnnounceEntry>("IsCustomLoaded")(&application, &buffer, 1), 1);
    EXPECT_EQ(application.helpContext(), 0) << "the announcement clears the help context";
    EXPECT_EQ(first.entry<int()>("TestModuleAppendFlag")(), 1);
    // With shared state this would already be 1, the flag the first file was given.
    EXPECT_EQ(second.entry<int()>("TestModuleAppendFlag")(), -1) << "the second file was never announced";
    EXPECT_EQ(second.entry<records::AnnounceEntry>("IsCustomLoaded")(nullptr, &buffer, 0), 1);
    // The second file has now been given 0; the first must still hold its own 1. Likewise a shared
    // announcement count would be 2 below, not 1 for each.
    EXPECT_EQ(first.entry<int()>("TestModuleAppendFlag")(), 1);
    EXPECT_EQ(second.entry<int()>("TestModuleAppendFlag")(), 0);
    EXPECT_EQ(first.entry<int()>("TestModuleAnnounceCount")(), 1);
    EXPECT_EQ(second.entry<int()>("TestModuleAnnounceCount")(), 1);
}

TEST(ModuleFramework, InterpretationIsTheBuildersTextAndEmptyForOtherModulesCodes)
{
    platform::PluginLibrary module = platform::PluginLibrary::open(testModule());
    ASSERT_TRUE(module);
    auto* interpret = module.entry<records::CallInterpretEntry>("CallCustomInterpret");
    ASSERT_NE(interpret, nullptr);
    Record record;
    record.procCode = 2539;
    // Filled beforehand to show that the call replaces the text rather than appending to it.
    std::string out = "old text";
    EXPECT_EQ(interpret(&record, out, 3), 1);
    EXPECT_EQ(out, "Test interpretation of section 3 of procedure 2539.");
    record.procCode = 2714;
    EXPECT_EQ(interpret(&record, out, 3), 1);
    EXPECT_EQ(out, "") << "another module's procedure";
    // The previous call emptied the text, so it is filled again; otherwise a call that left it
    // untouched for a null record would pass.
    out = "old text";
    EXPECT_EQ(interpret(nullptr, out, 3), 1);
    EXPECT_EQ(out, "");
    ASSERT_NE(module.entry<records::SetAddedTextEntry>("CustomSetAddedText"), nullptr);
}

} // namespace
