#pragma once

#include <QString>

#include <optional>

namespace ui {

// One folder picker as a caller asks for it: its title, the folder it opens
// on, and its owner.
struct FolderPickerRequest {
    QString title;
    QString initialFolder;
    qint32 ownerHwnd = 0;
};

// Asks for a folder of the file system; nothing when the person cancels.
class FolderPickerService {
public:
    virtual ~FolderPickerService() = default;
    virtual std::optional<QString> pick(const FolderPickerRequest& request) = 0;

    // The chosen folder's path, or "" on a cancel.
    QString choose(const FolderPickerRequest& request) { return pick(request).value_or(QString()); }
};

}  // namespace ui
