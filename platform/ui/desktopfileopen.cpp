#include "ui/desktopfileopen.h"

#include "ui/windowhandles.h"

#include <QFileDialog>

namespace ui {

std::optional<QString> DesktopFileOpen::open(const FileOpenRequest& request) {
    QWidget* owner = request.ownerHwnd ? WindowHandles::widget(request.ownerHwnd) : nullptr;
    const QString chosen = QFileDialog::getOpenFileName(owner, request.title, request.initialFolder,
                                                        qtNameFilters(request.filter));
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

}  // namespace ui
