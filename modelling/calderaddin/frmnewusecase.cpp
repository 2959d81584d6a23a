/*
 * Creates one use case from a typed name and a chosen package, then associates it with a document
 * or a requirement. The caller sets m_oDocument or m_oRequirement, and m_sPackageId, before
 * calling FillPackagelist(); a set document takes precedence over the requirement throughout.
 * Changes to the name or the package go through checkName(), which alone decides from the name
 * whether OK is enabled, while the package is checked in confirm(). confirm() creates the use case
 * first, reports it, and then takes the document or the requirement path.
 */
#include "frmnewusecase.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace calderaddin {

namespace {

constexpr qint32 kTitle = 940;
constexpr qint32 kCreatedText = 966;
constexpr qint32 kLockedText = 491;
constexpr qint32 kLockedTitle = 460;
// The cast matters: with the top bit set, the value is negative as int32_t (-2147220354), the
// signed form in which confirm() compares it with the error number.
constexpr int32_t kRequirementLocked = int32_t(0x8004047E);

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

frmNewUseCase::frmNewUseCase(AddinContext& context)
    : Form(QStringLiteral("frmNewUseCase")), m_context(context),
      m_name(add<ui::TextBox>(QStringLiteral("txtUseCaseName"), {1800, 360, 4695, 315})),
      m_package(add<ui::ComboBox>(QStringLiteral("cboPackage"), {1800, 1080, 4695, 315})),
      m_create(add<ui::CheckBox>(QStringLiteral("chkReqCreate"), {1680, 1560, 4455, 375})),
      m_ok(add<ui::CommandButton>(QStringLiteral("cmdOk"), {1680, 2160, 975, 375})), m_packages(context, *m_package) {
    setDesignSize(6765, 2670);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    clearIcon();
    auto* nameLabel = add<ui::Label>(QStringLiteral("Label1"), {240, 360, 1455, 375});
    nameLabel->setCaption(QStringLiteral("&Use Case Name:"));
    tagged(nameLabel, 990);
    auto* packageLabel = add<ui::Label>(QStringLiteral("Label2"), {240, 1080, 1095, 375});
    packageLabel->setCaption(QStringLiteral("&Package:"));
    tagged(packageLabel, 561);
    m_create->setCaption(QStringLiteral("&Create a requirement for this use case."));
    tagged(m_create, 950);
    m_ok->setCaption(QStringLiteral("Ok"));
    tagged(m_ok, 150);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {3000, 2160, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {4320, 2160, 975, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(m_ok);
    setCancelButton(cancelButton);
    connect(m_name, &ui::TextBox::changed, this, [this] { checkName(); });
    // Choosing a package by mouse or keyboard, or leaving the box, checks the name again. The
    // lambda is copied into each of the three connections, so it may go out of scope here. An
    // empty package text leaves OK as it was.
    const auto packageTouched = [this] {
        if (!m_package->text().isEmpty())
            checkName();
    };
    connect(m_package, &ui::ComboBox::click, this, packageTouched);
    connect(ui::ControlEvents::of(m_package), &ui::ControlEvents::keyUp, this, packageTouched);
    connect(ui::ControlEvents::of(m_package), &ui::ControlEvents::lostFocus, this, packageTouched);
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(help, &ui::CommandButton::clicked, this,
            [this] { modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false); });
}

// OK starts disabled and is enabled once checkName() accepts a name. A value of 1 is the ticked
// state that confirm() tests for, so creating a requirement is the default.
void frmNewUseCase::onLoad() {
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    m_create->setValue(1);
    m_create->setVisible(true);
    m_ok->setEnabled(false);
}

bool frmNewUseCase::onKeyUp(int keyCode, int shift) {
    if (keyCode != ui::Keys::F1 || shift != 0)
        return false;
    modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false);
    return true;
}

// One of the two objects must be set before this is called. confirm() picks its path by the same
// test on m_oDocument, so both have to change together.
com::LateBound frmNewUseCase::project() const {
    return (m_oDocument ? m_oDocument : m_oRequirement).object("Project");
}

// Blanks at the ends do not count, matching the trimmed name that confirm() passes on. "  Login "
// counts as 5 and is accepted; 128 characters still pass, while 0 or 129 disable OK.
void frmNewUseCase::checkName() {
    const qsizetype length = m_name->text().trimmed().size();
    m_ok->setEnabled(length >= 1 && length <= kMaxNameLength);
}

// A failed read of the project leaves guid empty, and fill() still runs. Its callback uses the
// name rule, so a package choice cannot enable OK for an empty or overlong name.
void frmNewUseCase::FillPackagelist() {
    QString guid;
    try {
        guid = project().get("GUID").toString();
    } catch (const com::Error&) {
    }
    if (!m_packages.fill(guid, m_sPackageId, [this] { checkName(); }))
        m_ok->setEnabled(false);
}

void frmNewUseCase::confirm() {
    // checkName() does not look at the package, so OK can be pressed with none selected. The focus
    // then moves to the box and nothing is created.
    if (m_package->listIndex() < 0) {
        m_package->setFocus();
        return;
    }
    try {
        const QString packageId = m_packages.chosenId();
        const QString projectGuid = project().get("GUID").toString();
        if (!m_packages.mayUse(packageId, projectGuid, m_context.text(kTitle))) {
            m_package->setFocus();
            return;
        }
        const CalderObject useCase = m_context.calderMediator->CreateUseCase(m_name->text().trimmed(), packageId);
        if (!useCase)
            return;
        // The message comes before the association, so the user learns of the new use case even
        // when the next step raises an error.
        modAddinController::ShowMessage(
            m_context.texts().text(kCreatedText, {useCase.get(dispid::kElementName).toString()}),
            modAddinController::kInformation, m_context.text(kTitle));
        VeltraMediator& veltra = *m_context.veltraMediator;
        if (!m_oDocument) {
            com::LateBound requirement = m_oRequirement;
            veltra.AssociateReq(project().get("VLSFilepath").toString(), requirement, useCase, true);
        } else {
            // For a document, the check box decides whether a requirement is created too; the
            // empty LateBound means that no existing one is given.
            veltra.AssociateUseCaseToDoc(m_oDocument, useCase, m_create->value() == 1, com::LateBound());
        }
        m_context.useCaseList.m_bCloseMe = true;
        unload();
    } catch (const com::Error& error) {
        // The error skips unload(), so the form is still open after this message.
        if (error.number() == kRequirementLocked)
            modAddinController::ShowMessage(m_context.text(kLockedText), modAddinController::kExclamation,
                                            m_context.text(kLockedTitle));
    }
}

}  // namespace calderaddin
