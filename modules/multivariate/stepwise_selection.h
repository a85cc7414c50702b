#pragma once

// Stepwise choice of the discriminating variables by their partial F statistics, from the
// within-groups and total matrices of sums of squares and cross-products.

#include <vector>

namespace polmare {

enum VariableSelection : int { kAllVariables = 0, kForwardSelection = 1, kBackwardSelection = 2 };

struct StepwiseSettings {
    int direction = kForwardSelection;
    int maxSteps = 50;
    double fToEnter = 4.0;
    double fToRemove = 4.0;
};

// The model at the start of one step, as the previous step left it.
struct SelectionStep {
    int step = 0;
    int changedVariable = -1;  // the variable the previous step entered or removed; -1 at step 0
    bool entered = false;
    double changeF = 0;        // the F with which it entered or left
    int modelSize = 0;
    // Of the model, when it holds a variable: Wilks' lambda, Rao's F approximation and its
    // P-value (the missing value when the total matrix of the model is singular).
    double wilksLambda = 0;
    double approximateF = 0;
    double df1 = 0;
    double df2 = 0;
    double pValue = 0;
};

enum class SelectionEnd { Converged, StepLimit, Failed };

struct StepwiseSelection {
    std::vector<int> inModel;        // p flags
    std::vector<int> modelVariables; // ascending
    std::vector<SelectionStep> steps;
    SelectionEnd end = SelectionEnd::Converged;
    int failedVariable = -1;         // the variable whose sweep failed
    int errorId = 0;                 // kLinearlyDependent after a failed sweep
};

// w and t are the p x p within-groups and total matrices (row-major); n the rows used and g the
// groups (at least 2). A zero pivot, or a variable whose tolerance would fall below 0.001 when
// another enters, ends the selection with the variables then in the model.
StepwiseSelection SelectDiscriminatingVariables(const std::vector<double>& w, const std::vector<double>& t, int p,
                                                int n, int g, const StepwiseSettings& settings);

// Wilks' lambda of the variables flagged in the model: det(W) / det(T) over them; the missing
// value when T is singular there.
double WilksLambdaOfModel(const std::vector<double>& w, const std::vector<double>& t, int p,
                          const std::vector<int>& inModel);

// The determinant of the k x k matrix (destroyed) by LU decomposition; 0 for a singular one.
double DeterminantByLU(std::vector<double>& a, int k);

} // namespace polmare
