#pragma once

namespace ui {

// The run time's Screen: the primary screen's size in twips.
class Screen {
public:
    static double widthTwips();
    static double heightTwips();
};

}  // namespace ui
