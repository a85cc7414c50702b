#pragma once

// The designed experiment of an experiment data file. The data sheet owns the one record: it
// fills it when it reads such a file and writes it back when it saves one; the design module
// fills it when it creates or augments a design and reads it through GetExperiment. The field
// order is shared by the libraries that read it. The design words are the design module's
// parameters; the data sheet only stores and converts them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace records {

inline constexpr int kMaxDesignFactors = 16;
inline constexpr int kMaxDesignResponses = 16;
inline constexpr int kExperimentPathLength = 164;
inline constexpr int kExperimentCommentLength = 152;
// What the design options dialogs allow: centre points per block, and the extra blends of a
// mixture. The data sheet's reader refuses a file whose words pass them.
inline constexpr int kMostDesignCenterPoints = 100;
inline constexpr int kMostMixtureExtraBlends = 31;

// Design classes.
enum DesignClass : std::int32_t { kScreeningDesign = 0, kResponseSurfaceDesign = 1, kMixtureDesign = 2 };

struct ExperimentRecord {
    std::vector<double> runMatrix;       // runs x factors, row after row
    std::vector<std::int32_t> runOrder;  // one entry per run
    std::array<char, kExperimentPathLength> path{};
    std::int32_t designClass = kScreeningDesign;
    std::array<char, 11> saveDate{};  // date and layout mark
    std::array<char, 8> saveTime{};   // time and two blanks
    std::array<char, 54> description{};
    std::array<char, 11> secondName{};
    std::array<std::byte, 22> moduleArea1{};
    std::array<char, 11> shortName{};
    std::array<std::byte, 23> moduleArea2{};
    std::int32_t responseCount = 0;
    std::int32_t factorCount = 0;
    std::int32_t designWordA = 0;
    std::int32_t designWordB = 0;
    std::int32_t designWordC = 0;
    std::int32_t designWordD = 2;
    std::int32_t designWordE = 0;
    std::int32_t designWordF = 0;
    std::array<std::int32_t, 3> designWordsGHI{};
    std::array<double, kMaxDesignFactors> lowLevel{};
    std::array<double, kMaxDesignFactors> highLevel{};
    std::array<std::array<char, 33>, kMaxDesignFactors> factorNames{};
    std::array<std::array<char, 33>, kMaxDesignResponses> responseNames{};
    std::array<std::array<char, 11>, kMaxDesignFactors> factorUnits{};
    std::array<std::array<char, 11>, kMaxDesignResponses> responseUnits{};
    std::int32_t runCount = 0;
    std::array<std::int32_t, 2> moduleWords{};
    std::int32_t screeningWord1 = 0;
    std::int32_t screeningWord2 = 0;
    std::int32_t surfaceWord1 = 0;
    std::int32_t surfaceWord2 = 0;
    std::array<std::byte, 4> moduleArea3{};
    double surfaceValue = 0.0;
    std::int32_t surfaceWord3 = 0;
    std::int32_t surfaceWord4 = 0;
    std::int32_t surfaceWord5 = 0;
    std::int32_t mixtureWord1 = 0;
    std::int32_t mixtureWord2 = 0;
    std::int32_t mixtureWord3 = 0;
    std::int32_t mixtureWord4 = 0;
    std::array<std::byte, 4> moduleArea4{};
    double mixtureTotal = 0.0;
    std::int32_t designWordJ = 0;
    std::int32_t designWordK = 0;
    std::int32_t designWordL = 0;
    std::array<std::int32_t, kMaxDesignFactors> textLevels{};  // 1: the factor's levels are texts
    std::array<std::array<char, 13>, kMaxDesignFactors> lowLevelTexts{};
    std::array<std::array<char, 13>, kMaxDesignFactors> highLevelTexts{};
    std::array<char, kExperimentCommentLength> comment{};
    std::int32_t designWordM = 0;
    std::int32_t designWordN = 0;
    std::int32_t designWordO = 0;
    std::array<std::byte, 52> moduleArea5{};
    std::int32_t designWordP = 0;
};

}  // namespace records
