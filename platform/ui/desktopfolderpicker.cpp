/*
 * Shows the folder dialog over the requested owner and returns the chosen folder, or nullopt when
 * the user cancels or the selection is empty.
 */
#include "ui/desktopfolderpicker.h"

#include "ui/folderpickerdialog.h"
#include "ui/windowhandles.h"

namespace ui {

std::optional<QString> DesktopFolderPicker::pick(const FolderPickerRequest& request) {
    QWidget* owner = request.ownerHwnd ? WindowHandles::widget(request.ownerHwnd) : nullptr;
    FolderPickerDialog dialog(request.title, request.initialFolder, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFolder().isEmpty())
        return std::nullopt;
    return dialog.selectedFolder();
}

}  // namespace ui
