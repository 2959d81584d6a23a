#pragma once

#include <QString>

#include <cstdint>

class QObject;

namespace ui {
class CommandButton;
class Form;
}  // namespace ui

namespace morvaneaddin {
struct AddinContext;
}

namespace morvaneaddin::formparts {

// The resource id whose text replaces the control's caption when the window loads.
void tagged(QObject* control, int32_t id);

// The captions of the resource ids in the controls' tags and the resource font.
void loadTexts(AddinContext& context, ui::Form& form);

// A fixed window without minimise and maximise boxes that sees the keys first.
void setFixedWindow(ui::Form& form, bool dialogBorder);

struct DialogButtons {
    ui::CommandButton* ok;
    ui::CommandButton* cancel;
    ui::CommandButton* help;
};
// "Ok" (default), "Cancel" (Esc) and "&Help" (F1) side by side from `left`, 975 x 375 twips each,
// 1080 twips apart, with their resource ids 150, 160 and 170.
DialogButtons addDialogButtons(ui::Form& form, double left, double top);

// The path in UNC form (VlGeneralServices.Files).
QString uncOf(const QString& path);

}  // namespace morvaneaddin::formparts
