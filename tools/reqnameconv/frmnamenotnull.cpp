/*
 * Builds the modal question asked before a requirement name is replaced and keeps the answer for
 * the caller. The constructor creates locked text boxes and four buttons. The caller then sets the
 * public strings, which onLoad copies into the boxes, so they must be set before the window is
 * loaded. Each button stores its answer and unloads the window, and the caller reads Answer
 * afterwards.
 */
#include "frmnamenotnull.h"

#include "modmain.h"

#include "repository/forms/formhelper.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/textbox.h"

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

constexpr double kDesignWidth = 7200;
constexpr double kDesignHeight = 4080;
constexpr int32_t kCaption = 6000;

}  // namespace

frmNameNotNull::frmNameNotNull(QWidget* parent) : Form(u"frmNameNotNull"_s, parent) {
    setDesignSize(kDesignWidth, kDesignHeight);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QFont font(u"Tahoma"_s);
    font.setPointSizeF(8.25);
    setFont(font);
    ui::Control::setTag(this, QString::number(kCaption));
    auto* question = modMain::Tagged(add<ui::Label>(u"lblQuestion"_s, {120, 120, 6960, 435}), 6001);
    question->setWordWrap(true);
    modMain::Tagged(add<ui::Label>(u"lblText"_s, {120, 600, 6960, 255}), 6006);
    m_text = add<ui::TextBox>(u"txtReqText"_s, {120, 870, 6960, 1215}, nullptr, true, ui::TextBox::ScrollBars::Vertical);
    m_text->setLocked(true);
    m_attributeLabel = modMain::Tagged(add<ui::Label>(u"lblAttrib"_s, {120, 2220, 3180, 255}), 6008);
    m_value = add<ui::TextBox>(u"txtAttribValue"_s, {120, 2490, 3180, 795}, nullptr, true, ui::TextBox::ScrollBars::Vertical);
    m_value->setLocked(true);
    auto* arrows = add<ui::Label>(u"lblArrows"_s, {3360, 2730, 480, 255});
    arrows->setCaption(u">>"_s);
    arrows->setAlignment(Qt::AlignCenter);
    modMain::Tagged(add<ui::Label>(u"lblName"_s, {3900, 2220, 3180, 255}), 6007);
    m_name = add<ui::TextBox>(u"txtReqName"_s, {3900, 2490, 3180, 795}, nullptr, true, ui::TextBox::ScrollBars::Vertical);
    m_name->setLocked(true);
    const struct {
        const char16_t* name;
        int32_t tag;
        double left;
        NameAnswer answer;
    } buttons[] = {
        {u"cmdYes", 6002, 1320, NameAnswer::Yes},
        {u"cmdNo", 6003, 2760, NameAnswer::No},
        {u"cmdYesToAll", 6004, 4200, NameAnswer::YesToAll},
        {u"cmdNoToAll", 6005, 5640, NameAnswer::NoToAll},
    };
    for (const auto& b : buttons) {
        auto* button = modMain::Tagged(add<ui::CommandButton>(QString::fromUtf16(b.name), {b.left, 3510, 1335, 375}), b.tag);
        // The answer is copied into the handler because the table is local to the constructor and
        // is gone by the time a button is clicked.
        connect(button, &ui::CommandButton::clicked, this, [this, given = b.answer] { answer(given); });
        // No is both the default and the cancel button, so Enter and Escape both keep the current
        // name.
        if (b.answer == NameAnswer::No) {
            setDefaultButton(button);
            setCancelButton(button);
        }
    }
}

void frmNameNotNull::onLoad() {
    // Set before anything is shown, so closing the window without a button counts as No, even if
    // an earlier showing ended with another answer.
    Answer = NameAnswer::No;
    modMain::LocalizeForm(*this);
    repository::FormHelper().PrepareForm(*this);
    m_text->setText(RequirementText);
    m_name->setText(RequirementName);
    m_value->setText(AttributeValue);
    // Must follow LocalizeForm, since it extends the caption as it stands: "Value of" with the
    // label "Title" becomes "Value of Title".
    m_attributeLabel->setCaption(m_attributeLabel->caption() + u' ' + AttributeLabel);
    modMain::CenterForm(*this);
}

void frmNameNotNull::answer(NameAnswer given) {
    Answer = given;
    unload();
}

}  // namespace reqnameconv
