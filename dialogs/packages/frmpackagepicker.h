#pragma once

#include "packagetreeloader.h"

#include "ui/form.h"

#include <cstdint>
#include <memory>

namespace ui {
class CommandButton;
class ImageList;
class Label;
class TreeView;
}  // namespace ui

namespace vlpackagesgui {

class PackageComponent;

// The package picker's window: the package tree, OK, Cancel and Help. OK
// takes the selected node's package as ChosenPackageKey and unloads the
// window; Cancel, Esc and the close box unload it without a choice. Children
// of a package are read when its node first expands.
class FrmPackagePicker final : public ui::Form {
    Q_OBJECT
public:
    explicit FrmPackagePicker(PackageComponent& component);
    ~FrmPackagePicker() override;

    int32_t chosenPackageKey() const { return m_chosenPackageKey; }
    void setChosenPackageKey(int32_t key) { m_chosenPackageKey = key; }

    ui::TreeView& tree() const { return *tvPack; }
    PackageTreeLoader& loader() { return *m_loader; }

    static constexpr const char* kHelpTopic = "com.kordan.veltra.help/reference/r_package_browser_dialog_box.html";

protected:
    void onLoad() override;
    void onActivate() override;
    bool onKeyDown(int keyCode, int shift) override;

private:
    void onOk();
    void onHelp();

    PackageComponent& m_component;
    ui::Label* lblSelectPackage;
    ui::TreeView* tvPack;
    ui::ImageList* imgPackages;
    ui::CommandButton* cmdOK;
    ui::CommandButton* cmdCancel;
    ui::CommandButton* cmdHelp;
    std::unique_ptr<PackageTreeLoader> m_loader;
    int32_t m_chosenPackageKey = 0;
};

}  // namespace vlpackagesgui
