#pragma once

#include <QString>

#include <cstdint>

namespace msprojectwiz::modReqMSPrj {

// Relative outline levels of new tasks.
constexpr int32_t kSameLevel = 0;
constexpr int32_t kBelow = 1;
constexpr int32_t kAbove = -1;

// Fills the requirement-type list with every type but the task proxy type.
void UpdateReqTypeList();
void PrepForSelectReqTypeStep();
// Arranges the task step's controls for the chosen action; action 2 on an empty schedule
// becomes action 1.
void PrepForSelectTaskStep();
// The relative outline level a text of the outline-level box stands for (texts compared
// upper-cased; none matching gives the same level).
int32_t OutlineLevelOf(const QString& choice);

}  // namespace msprojectwiz::modReqMSPrj
