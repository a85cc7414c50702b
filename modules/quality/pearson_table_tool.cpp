// Writes the three Pearson-curve table files the non-normal capability indices read:
// orvan-pearson-tables <folder>. Each file is written beside its name and renamed into place,
// so that a reader never sees half a table.

#include <cstdio>
#include <string>

#include "modules/quality/pearson_curves.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvan-pearson-tables FOLDER\n");
        return 1;
    }
    for (int file = 1; file <= 3; ++file) {
        const std::string text = quental::PearsonTableText(file);
        const std::string target = std::string(argv[1]) + "/pearson" + std::to_string(file) + ".tab";
        const std::string temporary = target + ".tmp";
        std::FILE* out = std::fopen(temporary.c_str(), "wb");
        if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fclose(out) != 0 ||
            std::rename(temporary.c_str(), target.c_str()) != 0) {
            std::fprintf(stderr, "orvan-pearson-tables: cannot write %s\n", target.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    return 0;
}
