// Writes the multivariate t critical-value table "multt.tab" that the multiple comparisons read:
// orvan-multt-table <output file>. The file is written beside the output and renamed into place,
// so a reader never sees half a table.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "kit/critical_value_table.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvan-multt-table <output file>\n");
        return 2;
    }
    const std::filesystem::path target(argv[1]);
    const std::string text = orvan::CriticalValueTableText();
    if (text.size() != static_cast<std::size_t>(orvan::kCriticalTableLines * orvan::kCriticalTableLineBytes)) {
        std::fprintf(stderr, "orvan-multt-table: the table came out %zu bytes long\n", text.size());
        return 1;
    }
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "orvan-multt-table: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "orvan-multt-table: cannot rename to %s: %s\n", target.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return 1;
    }
    return 0;
}
