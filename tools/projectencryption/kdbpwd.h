#pragma once

#include "keystash.h"

#include "ui/form.h"

namespace ui {
class TextBox;
}

namespace projectencryption {

// The key-database password dialog: tests the password and stashes it (KeyStash).
class kdbPWD final : public ui::Form {
    Q_OBJECT
public:
    explicit kdbPWD(QWidget* parent = nullptr);

    ui::TextBox* kdb = nullptr;
    ui::TextBox* pwd = nullptr;

    void OKButton_Click();
    void CancelButton_Click();

protected:
    void onLoad() override;

private:
    KeyStash m_stash;
};

}  // namespace projectencryption
