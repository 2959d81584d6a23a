/*
 * Creates a use case for each requirement selected in a list and places it in the package chosen
 * in the combo box. The caller sets m_oDocument and m_sPackageId before FillPackagelist(), which
 * hands the combo box to m_packages; that helper later tells confirm() which package is chosen and
 * whether it may be used. confirm() then goes through the list row by row, with one mediator
 * creating the use case and the other tying it to the document. m_bCloseMe on the shared use case
 * list records that selected rows were handled.
 */
#include "frmnewucbyreq.h"

#include "addincontext.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "veltramediator.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listbox.h"

namespace calderaddin {

namespace {

constexpr qint32 kTitle = 955;
constexpr int32_t kByKey = 1;
constexpr int32_t kLookupWeight = 2;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

}  // namespace

// m_packages is built from *m_package, and members are initialised in the order of the class
// declaration, so m_package must stay declared ahead of it.
frmNewUCByReq::frmNewUCByReq(AddinContext& context)
    : Form(QStringLiteral("frmNewUCByReq")), m_context(context),
      m_requirements(add<ui::ListBox>(QStringLiteral("lstReqs"), {240, 600, 4455, 1620}, nullptr,
                                      ui::ListBox::MultiSelect::Simple)),
      m_package(add<ui::ComboBox>(QStringLiteral("cboPackage"), {240, 2880, 4455, 315})),
      m_ok(add<ui::CommandButton>(QStringLiteral("cmdOk"), {840, 3600, 975, 375})), m_packages(context, *m_package) {
    setDesignSize(4995, 4170);
    setBorderStyle(BorderStyle::FixedDialog);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    clearIcon();
    auto* listLabel = add<ui::Label>(QStringLiteral("Label1"), {240, 240, 3855, 255});
    listLabel->setCaption(QStringLiteral("Select requirement(s)"));
    tagged(listLabel, 960);
    auto* packageLabel = add<ui::Label>(QStringLiteral("Label2"), {240, 2640, 735, 255});
    packageLabel->setCaption(QStringLiteral("Package"));
    tagged(packageLabel, 561);
    m_ok->setCaption(QStringLiteral("Ok"));
    tagged(m_ok, 150);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2040, 3600, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3240, 3600, 975, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(m_ok);
    setCancelButton(cancelButton);
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(help, &ui::CommandButton::clicked, this,
            [this] { modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false); });
}

// Entries put into lstReqs before this runs are lost, so the list has to be filled after loading.
// The same goes for FillPackagelist(), whose disabling of OK would be undone here.
void frmNewUCByReq::onLoad() {
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    m_requirements->clear();
    m_ok->setEnabled(true);
}

bool frmNewUCByReq::onKeyUp(int keyCode, int shift) {
    if (keyCode != ui::Keys::F1 || shift != 0)
        return false;
    modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false);
    return true;
}

// A project that cannot be read leaves guid empty, and fill() is still called with it. OK is
// disabled when fill() returns false; the callback is what enables it again.
void frmNewUCByReq::FillPackagelist() {
    QString guid;
    try {
        guid = m_oDocument.object("Project").get("GUID").toString();
    } catch (const com::Error&) {
    }
    if (!m_packages.fill(guid, m_sPackageId, [this] { m_ok->setEnabled(true); }))
        m_ok->setEnabled(false);
}

void frmNewUCByReq::confirm() {
    try {
        const com::LateBound project = m_oDocument.object("Project");
        const QString projectGuid = project.get("GUID").toString();
        for (int row = 0; row < m_requirements->listCount(); ++row) {
            if (!m_requirements->isSelected(row))
                continue;
            if (m_package->listIndex() >= 0) {
                const QString packageId = m_packages.chosenId();
                // A refused package keeps the form open with the focus on the combo box, so
                // another one can be chosen.
                if (!m_packages.mayUse(packageId, projectGuid, m_context.text(kTitle))) {
                    m_package->setFocus();
                    return;
                }
                const QString entry = m_requirements->list(row);
                // The name is what follows the first colon: "12: Log in: admin" gives "Log in:
                // admin". An entry without a colon is used whole, and both forms are trimmed.
                const qsizetype colon = entry.indexOf(u':');
                const QString name = (colon < 0 ? entry : entry.mid(colon + 1)).trimmed();
                const CalderObject useCase = m_context.calderMediator->CreateUseCase(name, packageId);
                if (!useCase)
                    return;
                // The row's item data is the requirement's key, so whoever fills lstReqs must
                // store it with each entry.
                const com::LateBound requirement =
                    project.object("GetRequirement", m_requirements->itemData(row), kByKey, kLookupWeight, 0);
                m_context.veltraMediator->AssociateUseCaseToDoc(m_oDocument, useCase, false, requirement);
            }
            m_context.useCaseList.m_bCloseMe = true;
        }
        unload();
    } catch (const com::Error&) {
    }
}

}  // namespace calderaddin
