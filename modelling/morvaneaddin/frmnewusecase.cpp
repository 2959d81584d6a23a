/*
 * Creates one use case in a package the user picks and ties it to a requirement or, when none is
 * set, to a document. The caller has to set the public members before FillPackagelist, because
 * that call takes the project owner from them and preselects m_sPackageId. From then on the name
 * box and the package box drive the OK button, and confirm creates the use case first and
 * associates it second. The outcome goes back through m_bCloseUCList, which turns true only once
 * confirm has got past the association.
 */
#include "frmnewusecase.h"

#include "addincontext.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "usecaseassociation.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace morvaneaddin {

namespace {

using formparts::tagged;

constexpr int kChecked = 1;
constexpr qint32 kCreatedText = 966;
constexpr qint32 kCreatedTitle = 940;
constexpr qint32 kLockedText = 491;
constexpr qint32 kLockedTitle = 460;
constexpr int32_t kLockedError = static_cast<int32_t>(0x8004047Eu);
constexpr char kHelpTopic[] = "tembu_dialog_create_a_new_use_case_dialog_box.htm";

}  // namespace

frmNewUseCase::frmNewUseCase(AddinContext& context, UseCaseAssociation& association)
    : Form(QStringLiteral("frmNewUseCase")), m_context(context), m_association(association) {
    setDesignSize(5055, 2295);
    formparts::setFixedWindow(*this, true);
    auto* nameLabel = add<ui::Label>(QStringLiteral("Label1"), {120, 120, 1575, 255});
    nameLabel->setCaption(QStringLiteral("&Use Case Name:"));
    tagged(nameLabel, 990);
    m_name = add<ui::TextBox>(QStringLiteral("txtUseCaseName"), {1800, 90, 3135, 315});
    auto* packageLabel = add<ui::Label>(QStringLiteral("Label2"), {120, 600, 1575, 255});
    packageLabel->setCaption(QStringLiteral("&Package:"));
    tagged(packageLabel, 561);
    m_packages = add<ui::ComboBox>(QStringLiteral("cboPackage"), {1800, 570, 3135, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    m_createRequirement = add<ui::CheckBox>(QStringLiteral("chkReqCreate"), {120, 1080, 4815, 255});
    m_createRequirement->setCaption(QStringLiteral("&Create a requirement for this use case."));
    // Ticked by default, so document mode asks for a requirement as well unless the user clears
    // the box. Requirement mode never reads it.
    m_createRequirement->setValue(kChecked);
    tagged(m_createRequirement, 950);
    const formparts::DialogButtons buttons = formparts::addDialogButtons(*this, 1080, 1680);
    m_ok = buttons.ok;
    m_ok->setEnabled(false);
    connect(m_name, &ui::TextBox::changed, this, [this] { enableOk(); });
    connect(m_packages, &ui::ComboBox::click, this, [this] { enableOkFromList(); });
    // The selection can also move by keyboard, without a click, so a released key and the loss of
    // focus run the same check.
    connect(ui::ControlEvents::of(m_packages), &ui::ControlEvents::keyUp, this, [this] { enableOkFromList(); });
    connect(ui::ControlEvents::of(m_packages), &ui::ControlEvents::lostFocus, this, [this] { enableOkFromList(); });
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(buttons.cancel, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(buttons.help, &ui::CommandButton::clicked, this, [this] { help(); });
}

frmNewUseCase::~frmNewUseCase() = default;

void frmNewUseCase::onLoad() {
    formparts::loadTexts(m_context, *this);
}

// Counts the trimmed name, the same form that confirm passes on: three blanks count as 0 and keep
// OK off, 128 characters pass, 129 do not.
void frmNewUseCase::enableOk() {
    const qsizetype length = m_name->text().trimmed().size();
    m_ok->setEnabled(length >= 1 && length <= kNameLimit);
}

// With no package shown the button keeps the state it had. enableOk looks at the name alone, which
// is why confirm checks the package again.
void frmNewUseCase::enableOkFromList() {
    if (!m_packages->text().isEmpty())
        enableOk();
}

void frmNewUseCase::FillPackagelist() {
    // projectOwner prefers the requirement to the document, so whichever applies must be set
    // before this call.
    m_owner = projectOwner();
    m_packageList = std::make_unique<NewUseCasePackages>(*m_context.g_oMorvaneMediator, *m_packages, m_owner);
    try {
        MorvaneMediator::Model model;
        // Without a delivered model the fill ends here, before the preselection below, and OK
        // stays as it was.
        if (m_context.g_oMorvaneMediator->getMorvaneModel(model) != MorvaneMediator::kDelivered || !model)
            return;
        const auto packages = model->GetAllPackages();
        m_packageList->reset(packages->count());
        int index = 0;
        m_packageList->addAll(index, packages, m_sPackageId);
    } catch (const com::Error&) {
        // The packages listed so far stay.
    }
    // A package id that is not in the list turns OK off even if the name is valid; a later change
    // of the name or the package can turn it on again.
    if (!m_packageList->select(m_sPackageId))
        m_ok->setEnabled(false);
    else
        enableOkFromList();
}

void frmNewUseCase::confirm() {
    try {
        // A list that was never built and a list without a selection both give an empty id. The
        // focus then goes to the package box and nothing is created.
        const QString packageId = m_packageList ? m_packageList->selectedId() : QString();
        if (packageId.isEmpty()) {
            m_packages->setFocus();
            return;
        }
        const MorvaneMediator::Item useCase =
            m_context.g_oMorvaneMediator->CreateUseCase(m_name->text().trimmed(), packageId);
        // No use case came back: the window stays open and m_bCloseUCList stays false.
        if (!useCase)
            return;
        // The requirement's text becomes the documentation of the use case. Blank text is left
        // out, so it never replaces what the new item holds.
        if (m_oRequirement) {
            const QString text = m_oRequirement.get("Text").toString();
            if (!text.trimmed().isEmpty())
                useCase->setDocumentation(text);
        }
        modAddinController::ShowMessage(m_context.text(kCreatedText, useCase->Name()), modAddinController::kInformation,
                                        m_context.text(kCreatedTitle));
        if (m_oRequirement) {
            const QString projectPath =
                formparts::uncOf(m_oRequirement.object("Project").get("VLSFilepath").toString());
            m_association.AssociateReq(projectPath, m_oRequirement, useCase, true);
        } else {
            m_association.AssociateUseCaseToDoc(m_oDocument, useCase, m_createRequirement->value() == kChecked, {});
        }
        // Set before unload, because the caller reads it as soon as the modal call returns and
        // then closes its own window too.
        m_bCloseUCList = true;
        unload();
    } catch (const com::Error& error) {
        // A COM error raised before the flag is set keeps the window open with the flag false.
        // Only the locked case is explained to the user.
        if (error.number() == kLockedError)
            modAddinController::ShowMessage(m_context.text(kLockedText), modAddinController::kExclamation,
                                            m_context.text(kLockedTitle));
    }
}

void frmNewUseCase::help() {
    modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context),
                                 QLatin1String(kHelpTopic));
}

}  // namespace morvaneaddin
