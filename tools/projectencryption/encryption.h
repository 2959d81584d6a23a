#pragma once

#include "ui/form.h"

namespace ui {
class OptionButton;
class TextBox;
}

namespace projectencryption {

// The main window: the project's encryption method, its AES-128 key label and the
// key-database password dialog.
class encryption final : public ui::Form {
    Q_OBJECT
public:
    explicit encryption(QWidget* parent = nullptr);

    ui::TextBox* ProjectPath = nullptr;
    ui::TextBox* username = nullptr;
    ui::TextBox* password = nullptr;
    ui::OptionButton* aesEncrypt = nullptr;
    ui::OptionButton* rpEcrypt = nullptr;
    ui::TextBox* CurrentKeyLabel = nullptr;
    ui::TextBox* NewKeyLabel = nullptr;

    void Convert_Click();
    void UpdateEncryption_Click();
    void Command2_Click();

protected:
    void onLoad() override;
};

}  // namespace projectencryption
