/*
 * Runs one file dialog for both opening and saving. The two public methods differ only in the mode
 * they give to run(), which sets up the dialog from the request and repeats it until a file is
 * acceptable or the user cancels. A cancelled dialog gives nullopt, and a chosen path comes back
 * with native separators.
 */
#include "ui/desktopfileopen.h"

#include "ui/windowhandles.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace ui {
namespace {

enum class Mode { Open, Save };

// A file that does not exist yet is not read-only, so a new name passes when saving.
bool readOnly(const QString& path) {
    const QFileInfo file(path);
    return file.exists() && !file.isWritable();
}

std::optional<QString> run(const FileOpenRequest& request, Mode mode) {
    QWidget* owner = request.ownerHwnd ? WindowHandles::widget(request.ownerHwnd) : nullptr;
    QFileDialog dialog(owner, request.title, request.initialFolder);
    const QStringList filters = qtNameFilters(request.filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    dialog.setNameFilters(filters);
    // The request counts filters from 1: index 2 selects filters.at(1). An index outside the list,
    // such as 0, leaves the dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    QString suffix = request.defaultExt.trimmed();
    // Both ".txt" and "txt" give the suffix "txt".
    dialog.setDefaultSuffix(suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1) : suffix);
    if (mode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting by default, so the option is the inverse of the request's
        // flag.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & filedialogflags::OverwritePrompt));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // A read-only file is refused where the flags ask for it, and the dialog stays open.
    while (dialog.exec() == QDialog::Accepted) {
        // value(0) gives an empty string for an empty list, where at(0) would fail.
        const QString chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty())
            return std::nullopt;
        if (!(request.flags & filedialogflags::NoReadOnlyReturn) || !readOnly(chosen))
            return QDir::toNativeSeparators(chosen);
        // The dialog is the parent, and the loop then runs the same dialog again with its settings
        // kept.
        QMessageBox::warning(&dialog, request.title,
                             QStringLiteral("%1\nThis file is read-only. Choose another file.")
                                 .arg(QDir::toNativeSeparators(chosen)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> DesktopFileOpen::open(const FileOpenRequest& request) {
    return run(request, Mode::Open);
}

std::optional<QString> DesktopFileOpen::save(const FileOpenRequest& request) {
    return run(request, Mode::Save);
}

}  // namespace ui
