#pragma once

#include <QString>

namespace ui {
class Form;
class PictureBox;
}

namespace tools {

// A wizard window of the administration tools: a fixed dialog of the given inner size in twips
// without control box or minimise and maximise buttons, keys seen by the form first, Tahoma
// 8.25, caption from resource `captionId`.
void setUpWizardDialog(ui::Form& form, double widthTwips, double heightTwips, int captionId);

// The strip along the bottom that holds the navigation buttons, under a grey and a white line.
ui::PictureBox* addNavigationStrip(ui::Form& form, double widthTwips, double heightTwips, double stripHeightTwips);

}  // namespace tools
