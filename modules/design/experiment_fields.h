#pragma once

// The design module's names for the words of the experiment record: the data sheet stores them
// as numbered design words by class (records/experiment_record.h), the module reads and writes
// them under these names only.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "records/experiment_record.h"

namespace dumarel {

using records::ExperimentRecord;

struct Experiment {
    ExperimentRecord& r;

    std::int32_t& catalogDesignId() { return r.designWordA; }
    std::int32_t& randomized() { return r.designWordB; }
    std::int32_t& replicates() { return r.designWordC; }
    std::int32_t& centerPlacement() { return r.designWordD; } // 0 random, 1 spaced, 2 first, 3 last
    std::int32_t& replicateCenterPoints() { return r.designWordE; }
    std::int32_t& randomSeed() { return r.designWordF; }
    std::int32_t& baseRuns() { return r.designWordsGHI[1]; }
    std::int32_t& userRuns() { return r.designWordsGHI[2]; }
    std::int32_t& blockCount() { return r.moduleWords[0]; }
    std::int32_t& designErrorDf() { return r.moduleWords[1]; }
    std::int32_t& screeningAliasCode() { return r.screeningWord1; }
    std::int32_t& alphaType() { return r.surfaceWord1; }
    std::int32_t& rsRunsPerBlock() { return r.surfaceWord2; }
    double& rsAxialValue() { return r.surfaceValue; }
    std::int32_t& rsBlocks() { return r.surfaceWord3; }
    std::int32_t& rsExtraRuns() { return r.surfaceWord4; }
    std::int32_t& mixtureModel() { return r.mixtureWord1; }
    std::int32_t& mixtureExtraBlends() { return r.mixtureWord2; }
    std::int32_t& mixtureAugmented() { return r.mixtureWord3; }
    std::int32_t& centerPointsPerBlock() { return r.designWordJ; }
    std::int32_t& designType() { return r.designWordK; }
    std::int32_t& sheetHasOtherData() { return r.designWordL; }
    std::int32_t& baseDesignRuns() { return r.designWordM; }
    std::int32_t& blocksPerReplicate() { return r.designWordN; }
    std::int32_t& baseErrorDf() { return r.designWordO; }
    std::int32_t& generatorSignMask() { return r.designWordP; }

    // Kept in the module's own area of the record (not saved with the file: both come back
    // from the catalogue when the design is opened).
    std::int32_t generatorCount() const
    {
        std::int32_t value = 0;
        std::memcpy(&value, r.moduleArea5.data(), sizeof value);
        return value;
    }
    void setGeneratorCount(std::int32_t value) { std::memcpy(r.moduleArea5.data(), &value, sizeof value); }
    static constexpr std::size_t kDesignNameLength = 40;
    std::string designName() const
    {
        const char* at = reinterpret_cast<const char*>(r.moduleArea5.data()) + sizeof(std::int32_t);
        return std::string(at, strnlen(at, kDesignNameLength));
    }
    void setDesignName(std::string_view name)
    {
        char* at = reinterpret_cast<char*>(r.moduleArea5.data()) + sizeof(std::int32_t);
        std::memset(at, 0, kDesignNameLength + 1);
        std::memcpy(at, name.data(), std::min(name.size(), kDesignNameLength));
    }
};

// A zero-terminated field's text.
template <std::size_t N> std::string FieldText(const std::array<char, N>& field)
{
    return std::string(field.data(), strnlen(field.data(), N));
}

// Sets a zero-terminated field of N - 1 characters: the text cut or padded with blanks to
// `width` (at most N - 1).
template <std::size_t N> void SetPaddedField(std::array<char, N>& field, std::string_view text, std::size_t width)
{
    field.fill('\0');
    width = std::min(width, N - 1);
    for (std::size_t i = 0; i < width; ++i)
        field[i] = i < text.size() ? text[i] : ' ';
}

// The text without its trailing blanks.
inline std::string TrimmedRight(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

} // namespace dumarel
