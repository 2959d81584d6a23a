/*
 * Lets the user pick one directory from a tree of the file system. The tree's current index is the
 * only record of the choice: setSelection and the user's clicks move it, selectedFolder reads it,
 * and each change runs enableOk, which decides whether the dialog can be accepted.
 */
#include "ui/folderpickerdialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int NameColumn = 0;

}  // namespace

FolderPickerDialog::FolderPickerDialog(const QString& title, const QString& initialFolder, QWidget* parent)
    : QDialog(parent),
      m_model(new QFileSystemModel(this)),
      m_title(new QLabel(title, this)),
      m_tree(new QTreeView(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(QStringLiteral("Browse for Folder"));
    m_title->setWordWrap(true);
    // Files are filtered out, so the tree lists directories and drives only.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setReadOnly(true);
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->setRootPath(QDir::rootPath()));
    for (int column = NameColumn + 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_tree);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The tree gets a new selection model in setModel, so this connection has to come after that
    // call.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &FolderPickerDialog::enableOk);
    // An initial folder that is refused changes no index and sends no signal, so OK must be
    // disabled here first.
    enableOk();
    setSelection(initialFolder);
}

FolderPickerDialog::~FolderPickerDialog() = default;

bool FolderPickerDialog::setSelection(const QString& folder) {
    const QFileInfo info(folder);
    // A refused folder leaves the current selection untouched. The empty text and plain files are
    // turned away before the model is asked.
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QModelIndex index = m_model->index(info.absoluteFilePath());
    if (!index.isValid())
        return false;
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_tree->expand(index);
    return true;
}

QString FolderPickerDialog::selectedFolder() const {
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? QDir::toNativeSeparators(m_model->filePath(current)) : QString();
}

bool FolderPickerDialog::isOkEnabled() const {
    return m_buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

void FolderPickerDialog::enableOk() {
    const QString folder = selectedFolder();
    // The disk is asked again because the tree may still list a folder that has since been
    // removed.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!folder.isEmpty() && QFileInfo(folder).isDir());
}

}  // namespace ui
