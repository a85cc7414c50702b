// General Linear Models inside the regression module: what the input step hands to the set-up,
// and the computation. Where the analysis keeps its values in the record is its layout header.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/glm_layout.h"

namespace briskel {

// The record's places: records/glm_layout.h.
using namespace records::glm;

// What the input and model dialogs hand to the set-up: the input fields in the order the
// descriptor declares them, the model and the kinds of its effects.
struct GlmHandOver {
    std::vector<std::string> fields;
    std::string model;
    int categorical = 0;
    std::array<int, 256> kinds{};
};
GlmHandOver& handOver();

// The last linear-dependence message of the fit.
std::string& dependenceText();

// The model text of the record: the expression of B[26] and its continuation pieces.
std::string modelTextOf(const records::CProcDoc& record);

// Fits the model of the analysis in the slot for every dependent variable and fills the
// record's blocks; 1 when it reached the fit (its failures are in the record's error id), 0
// when it stopped before.
int GLMCompute(int slot, int rebuild);

} // namespace briskel
