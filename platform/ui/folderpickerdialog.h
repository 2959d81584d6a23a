#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QFileSystemModel;
class QLabel;
class QTreeView;

namespace ui {

// The folder picker's window: the title above a tree of the file system's
// folders, OK and Cancel. It opens on the initial folder (setSelection), and
// OK is enabled only while the selection is an existing folder of the file
// system (updated on every selection change).
class FolderPickerDialog : public QDialog {
    Q_OBJECT
public:
    FolderPickerDialog(const QString& title, const QString& initialFolder, QWidget* parent = nullptr);
    ~FolderPickerDialog() override;

    // Selects a folder and shows it; false when it is none of the file system.
    bool setSelection(const QString& folder);
    QString selectedFolder() const;
    bool isOkEnabled() const;
    QTreeView* folderTree() const { return m_tree; }

private:
    void enableOk();

    QFileSystemModel* m_model;
    QLabel* m_title;
    QTreeView* m_tree;
    QDialogButtonBox* m_buttons;
};

}  // namespace ui
