/*
 * Builds the picker window, connects its tree to the loader and turns the user's selection into a
 * package key. A node's tag holds its package key as text, and its checked state says that its
 * children have been read; the expand handler relies on both. The caller sets the starting key
 * before loading the window and reads the result after the modal call returns, while the window
 * object still exists.
 */
#include "frmpackagepicker.h"

#include "packagecomponent.h"

#include "utilities/currenterror.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/imagelist.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/services.h"
#include "ui/treeview.h"

#include <QApplication>
#include <QStyle>

namespace vlpackagesgui {

namespace {
constexpr int32_t kChosenPackageFailure = 16806;
}  // namespace

FrmPackagePicker::FrmPackagePicker(PackageComponent& component)
    : Form(QStringLiteral("frmPackagePicker")), m_component(component) {
    setDesignSize(4635, 4185);
    setCaption(QStringLiteral("package browser"));
    ui::Control::setTag(this, QStringLiteral("16041"));
    setKeyPreview(true);

    lblSelectPackage = add<ui::Label>(QStringLiteral("lblSelectPackage"), {120, 120, 4455, 255});
    lblSelectPackage->setCaption(QStringLiteral("select a package:"));
    ui::Control::setTag(lblSelectPackage, QStringLiteral("16040"));
    tvPack = add<ui::TreeView>(QStringLiteral("tvPack"), {120, 480, 4455, 3255});
    imgPackages = addComponent<ui::ImageList>(QStringLiteral("imgPackages"));
    // The names open and closed are the ones the handlers below and the root node in Application
    // pass as images, so they must change together.
    imgPackages->add(QStringLiteral("open"), QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon));
    imgPackages->add(QStringLiteral("closed"), QApplication::style()->standardIcon(QStyle::SP_DirClosedIcon));
    tvPack->setImageList(imgPackages);
    cmdOK = add<ui::CommandButton>(QStringLiteral("cmdOK"), {475, 3840, 1045, 315});
    cmdOK->setCaption(QStringLiteral("ok"));
    ui::Control::setTag(cmdOK, QStringLiteral("16005"));
    cmdCancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {1795, 3840, 1045, 315});
    cmdCancel->setCaption(QStringLiteral("cancel"));
    ui::Control::setTag(cmdCancel, QStringLiteral("16006"));
    cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3115, 3840, 1045, 315});
    cmdHelp->setCaption(QStringLiteral("help"));
    ui::Control::setTag(cmdHelp, QStringLiteral("16007"));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);

    // Needs the finished tree, and comes before the connections because the expand handler uses
    // the loader without checking it.
    m_loader = std::make_unique<PackageTreeLoader>(*tvPack, component);

    connect(tvPack, &ui::TreeView::nodeExpand, this, [this](const ui::TreeNode& node) {
        if (!node)
            return;
        // The signal hands the node over as const, so the image is set through a copy, which still
        // refers to the same node in the tree.
        ui::TreeNode(node).setImage(QStringLiteral("open"));
        // A node whose query failed stays unchecked, so its next expansion tries again; a checked
        // one costs no further query.
        if (!node.checked())
            m_loader->loadChildPackages(node, node.tag().toInt());
    });
    connect(tvPack, &ui::TreeView::nodeCollapse, this, [](const ui::TreeNode& node) {
        if (node)
            ui::TreeNode(node).setImage(QStringLiteral("closed"));
    });
    connect(cmdOK, &ui::CommandButton::clicked, this, &FrmPackagePicker::onOk);
    connect(cmdCancel, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(cmdHelp, &ui::CommandButton::clicked, this, &FrmPackagePicker::onHelp);
}

FrmPackagePicker::~FrmPackagePicker() = default;

void FrmPackagePicker::onLoad() {
    clearIcon();
    m_component.utilities().localizeForm(*this);
    m_component.utilities().setFormFont(*this);
    dialogs::DialogUtilities::setFormPlacement(*this);
}

void FrmPackagePicker::onActivate() {
    services().cursor().setScreenPointer(ui::MousePointer::Default);
    tvPack->setFocus();
}

// Esc and F1 press the buttons instead of repeating their work, so keyboard and mouse take the
// same path. Other keys are answered with false.
bool FrmPackagePicker::onKeyDown(int keyCode, int) {
    if (keyCode == ui::Keys::Escape) {
        cmdCancel->press();
        return true;
    }
    if (keyCode == ui::Keys::F1) {
        cmdHelp->press();
        return true;
    }
    return false;
}

void FrmPackagePicker::onOk() {
    // Errors are reported here because an exception must not leave a slot and pass through Qt's
    // event handling.
    try {
        // Without a selection the starting key stays, and the caller sees no change. The key is
        // stored before the window unloads.
        if (const ui::TreeNode selected = tvPack->selectedItem())
            m_chosenPackageKey = selected.tag().toInt();
        unload();
    } catch (...) {
        m_component.utilities().showError(dialogs::currentError(), 0, kChosenPackageFailure);
    }
}

void FrmPackagePicker::onHelp() {
    m_component.utilities().callHelp(hwnd(), *this, QString::fromLatin1(kHelpTopic));
}

}  // namespace vlpackagesgui
