/*
 * Compile-time constants with no state: lengths are doubles, resource numbers are 32-bit integers.
 */
#pragma once

#include <cstdint>

// The wizard window's design: sizes in twips, the panels' and buttons' resource numbers.
namespace msprojectwiz::layout {

constexpr double kClientWidth = 8295;
constexpr double kClientHeight = 4050;
constexpr double kPanelWidth = 8300;
constexpr double kPanelHeight = 3465;
// A panel 8300 wide at this left ends at -1700, wholly outside the client area.
constexpr double kHiddenLeft = -10000;
// Panel and bar heights add up to 4035, 15 twips less than the client height.
constexpr double kBarHeight = 570;
constexpr double kButtonWidth = 1092;
constexpr double kButtonHeight = 315;
constexpr double kButtonTop = 120;

constexpr int32_t kPanelTags[10] = {1000, 2000, 2039, 2004, 9987, 2006, 9981, 2014, 9976, 3000};
constexpr int32_t kHelpText = 1004;
constexpr int32_t kBackText = 1005;
constexpr int32_t kNextText = 1006;
constexpr int32_t kCancelText = 1007;
constexpr int32_t kCloseText = 1008;
constexpr int32_t kFinishText = 9964;
constexpr int32_t kTitle = 8100;

}  // namespace msprojectwiz::layout
