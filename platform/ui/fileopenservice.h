#pragma once

#include <QString>

#include <optional>

namespace ui {

// One file-open dialog as a caller asks for it: the common dialog's title,
// filter ("Project files (*.vls)|*.vls|All files|*.*"), start folder and owner.
struct FileOpenRequest {
    QString title;
    QString filter;
    QString initialFolder;
    qint32 ownerHwnd = 0;
};

// Asks for an existing file; nothing when the person cancels.
class FileOpenService {
public:
    virtual ~FileOpenService() = default;
    virtual std::optional<QString> open(const FileOpenRequest& request) = 0;

    // The chosen file; a cancel gives "" or, with `cancelRaises`, the common
    // dialog's error 32755 (ControlError).
    QString choose(const FileOpenRequest& request, bool cancelRaises);
};

// The common dialog's filter as Qt's name filters ("Project files (*.vls);;All files (*.*)").
QString qtNameFilters(const QString& filter);

}  // namespace ui
