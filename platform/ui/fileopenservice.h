#pragma once

#include <QString>

#include <optional>

namespace ui {

// One file dialog as a caller asks for it: the common dialog's title, filter
// ("Project files (*.vls)|*.vls|All files|*.*"), start folder and owner, and
// for the fuller common-dialog control the proposed file name, the default
// extension, the 1-based filter shown first and the dialog flags.
struct FileOpenRequest {
    QString title;
    QString filter;
    QString initialFolder;
    qint32 ownerHwnd = 0;
    QString fileName{};
    QString defaultExt{};
    int filterIndex = 1;
    qint32 flags = 0;
};

// The common dialog's flags that change what the dialog does here; the
// others (no read-only box, explorer look, long names) have nothing to change.
namespace filedialogflags {
constexpr qint32 OverwritePrompt = 0x2;
constexpr qint32 PathMustExist = 0x800;
constexpr qint32 FileMustExist = 0x1000;
constexpr qint32 NoReadOnlyReturn = 0x8000;
}  // namespace filedialogflags

// Asks for an existing file to open or a file to save; nothing when the
// person cancels.
class FileOpenService {
public:
    virtual ~FileOpenService() = default;
    virtual std::optional<QString> open(const FileOpenRequest& request) = 0;
    virtual std::optional<QString> save(const FileOpenRequest& request) = 0;

    // The chosen file; a cancel gives "" or, with `cancelRaises`, the common
    // dialog's error 32755 (ControlError).
    QString choose(const FileOpenRequest& request, bool cancelRaises);
    // The same for saving; a chosen name without extension gets the
    // request's default extension.
    QString chooseSave(const FileOpenRequest& request, bool cancelRaises);
};

// The common dialog's error for a cancel where the caller asked for one.
constexpr int CancelErrorNumber = 32755;

// The common dialog's filter as Qt's name filters ("Project files (*.vls);;All files (*.*)").
QString qtNameFilters(const QString& filter);
// A path with the default extension (".vls" or "vls") added when its file
// name has none.
QString withDefaultExtension(const QString& path, const QString& defaultExt);

}  // namespace ui
