#pragma once

#include "namedecision.h"

#include "ui/form.h"

namespace ui {
class Label;
class TextBox;
}

namespace reqnameconv {

// The question before a set requirement name is replaced: the requirement's text, the
// attribute value and the current name side by side; Yes, No, Yes to all, No to all. Closing
// it any other way answers No.
class frmNameNotNull final : public ui::Form {
    Q_OBJECT
public:
    explicit frmNameNotNull(QWidget* parent = nullptr);

    QString RequirementName;
    QString RequirementText;
    QString AttributeValue;
    QString AttributeLabel;
    NameAnswer Answer = NameAnswer::No;

    void answer(NameAnswer given);

protected:
    void onLoad() override;

private:
    ui::Label* m_attributeLabel = nullptr;
    ui::TextBox* m_text = nullptr;
    ui::TextBox* m_value = nullptr;
    ui::TextBox* m_name = nullptr;
};

}  // namespace reqnameconv
