#pragma once

#include <exception>

namespace msprojectwiz {

// The program ends at once, without its closing steps (a gone schedule application, Cancel in
// the schedule prompt). Raised where the end is decided and caught at the top of the program.
class ProgramEnd : public std::exception {
public:
    const char* what() const noexcept override { return "the schedule wizard ends"; }
};

}  // namespace msprojectwiz
