#include "platform/resource_module.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/text_encoding.h"

namespace platform {
namespace {

std::string upperCased(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

class ScriptReader {
public:
    ScriptReader(ResourceModule& module, std::filesystem::path folder) : module_(module), folder_(std::move(folder)) {}

    void readFile(const std::filesystem::path& file)
    {
        const auto canonical = std::filesystem::weakly_canonical(file);
        if (!open_.insert(canonical.string()).second)
            fail(file, 0, "the script includes itself");
        std::ifstream in(file, std::ios::binary);
        if (!in)
            fail(file, 0, "cannot be opened");
        std::string line;
        int lineNumber = 0;
        bool inStringTable = false;
        bool inBlock = false;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::string_view rest = trim(line);
            if (rest.empty() || rest.starts_with("//"))
                continue;
            if (!inStringTable) {
                if (rest.starts_with("#include")) {
                    const auto name = quoted(file, lineNumber, trim(rest.substr(8)));
                    readFile(folder_ / name);
                } else if (upperCased(rest) == "STRINGTABLE") {
                    inStringTable = true;
                } else {
                    fail(file, lineNumber, "unexpected text: " + std::string(rest));
                }
                continue;
            }
            const std::string word = upperCased(rest);
            if (!inBlock) {
                if (word != "BEGIN" && word != "{")
                    fail(file, lineNumber, "BEGIN expected after STRINGTABLE");
                inBlock = true;
                continue;
            }
            if (word == "END" || word == "}") {
                inStringTable = inBlock = false;
                continue;
            }
            readStringLine(file, lineNumber, rest);
        }
        if (inStringTable)
            fail(file, lineNumber, "STRINGTABLE without END");
        open_.erase(canonical.string());
    }

private:
    static std::string_view trim(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
            text.remove_suffix(1);
        return text;
    }

    [[noreturn]] static void fail(const std::filesystem::path& file, int line, const std::string& what)
    {
        throw ResourceError(file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what);
    }

    // A double-quoted text with "" and the C escapes \n \t \\ \"; UTF-8 in the script.
    std::string quoted(const std::filesystem::path& file, int line, std::string_view text) const
    {
        if (text.empty() || text.front() != '"')
            fail(file, line, "a quoted text is expected");
        std::string out;
        std::size_t i = 1;
        for (;; ++i) {
            if (i >= text.size())
                fail(file, line, "the quoted text does not end");
            const char c = text[i];
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    out += '"';
                    ++i;
                    continue;
                }
                break;
            }
            if (c == '\\' && i + 1 < text.size()) {
                const char e = text[++i];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                continue;
            }
            out += c;
        }
        if (!trim(text.substr(i + 1)).empty() && !trim(text.substr(i + 1)).starts_with("//"))
            fail(file, line, "unexpected text after the quoted text");
        auto converted = utf8ToCp1252(out);
        if (!converted)
            fail(file, line, "the text holds a character that cannot be shown");
        return *converted;
    }

    void readStringLine(const std::filesystem::path& file, int line, std::string_view rest)
    {
        std::size_t i = 0;
        while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9')
            ++i;
        if (i == 0 || i > 9)
            fail(file, line, "a string id is expected");
        const int id = std::stoi(std::string(rest.substr(0, i)));
        rest = trim(rest.substr(i));
        if (!rest.empty() && rest.front() == ',')
            rest = trim(rest.substr(1));
        if (module_.hasString(id))
            fail(file, line, "string " + std::to_string(id) + " is defined twice");
        module_.addString(id, quoted(file, line, rest));
    }

    ResourceModule& module_;
    std::filesystem::path folder_;
    std::set<std::string> open_;
};

std::map<std::string, std::unique_ptr<ResourceModule>>& loadedModules()
{
    static std::map<std::string, std::unique_ptr<ResourceModule>> modules;
    return modules;
}

}  // namespace

std::optional<std::string> ResourceModule::findString(int id) const
{
    const auto found = strings_.find(id);
    if (found == strings_.end())
        return std::nullopt;
    return found->second;
}

std::string ResourceModule::loadString(int id) const { return findString(id).value_or(std::string()); }

ResourceModule parseResourceModule(std::string name, const std::string& folder)
{
    ResourceModule module(std::move(name));
    ScriptReader reader(module, folder);
    reader.readFile(std::filesystem::path(folder) / "main.rc");
    return module;
}

const ResourceModule& loadResourceModule(std::string_view name)
{
    std::string key = upperCased(name);
    if (const auto dot = key.rfind('.'); dot != std::string::npos)
        key.erase(dot);
    auto& modules = loadedModules();
    if (const auto found = modules.find(key); found != modules.end())
        return *found->second;
    const auto folder = resourceDirectory() / key;
    if (!std::filesystem::is_directory(folder))
        throw ResourceError("resource module " + key + " not found in " + resourceDirectory().string());
    auto module = std::make_unique<ResourceModule>(parseResourceModule(key, folder.string()));
    return *modules.emplace(key, std::move(module)).first->second;
}

void unloadResourceModules() { loadedModules().clear(); }

}  // namespace platform
