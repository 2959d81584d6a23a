#pragma once

// The back link on a requirement: three hidden text attributes of its type, matched by label
// exactly; empty values mean no link.
namespace calderaddin {

inline constexpr char kCalderItemId[] = "CalderItemID";
inline constexpr char kCalderModelPath[] = "CalderModelPath";
inline constexpr char kCalderType[] = "CalderType";
// The kind written for a use case.
inline constexpr char kUseCaseType[] = "UseCase";

}  // namespace calderaddin
