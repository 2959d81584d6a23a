/*
 * Creates a use case in the chosen package for each selected requirement and associates it with
 * the requirement document. m_oDocument and m_sPackageId must be set before FillPackagelist, which
 * lists the packages and enables OK only if the wanted one can be selected. On OK, confirm reads
 * each requirement from the project, has the Morvane mediator create the use case and passes both
 * to the association object.
 */
#include "frmnewucbyreq.h"

#include "addincontext.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "usecaseassociation.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/listbox.h"

namespace morvaneaddin {

namespace {

using formparts::tagged;

constexpr int kByKey = 1;
constexpr int kAllAttributes = 2;
constexpr int kNoLock = 0;
constexpr char kHelpTopic[] = "tembu_dialog_create_use_cases_dialog_box.htm";

}  // namespace

frmNewUCByReq::frmNewUCByReq(AddinContext& context, UseCaseAssociation& association)
    : Form(QStringLiteral("frmNewUCByReq")), m_context(context), m_association(association) {
    setDesignSize(5535, 4215);
    formparts::setFixedWindow(*this, true);
    auto* listLabel = add<ui::Label>(QStringLiteral("Label1"), {120, 120, 5295, 255});
    listLabel->setCaption(QStringLiteral("Select requirement(s)"));
    tagged(listLabel, 960);
    m_requirements = add<ui::ListBox>(QStringLiteral("lstReqs"), {120, 390, 5295, 2175}, nullptr, ui::ListBox::MultiSelect::Simple);
    auto* packageLabel = add<ui::Label>(QStringLiteral("Label2"), {120, 2730, 1095, 255});
    packageLabel->setCaption(QStringLiteral("Package"));
    tagged(packageLabel, 561);
    m_packages = add<ui::ComboBox>(QStringLiteral("cboPackage"), {1320, 2700, 4095, 315}, nullptr, ui::ComboBox::Style::DropDownList);
    const formparts::DialogButtons buttons = formparts::addDialogButtons(*this, 1320, 3600);
    // Kept as a member because FillPackagelist switches the button on and off.
    m_ok = buttons.ok;
    connect(m_ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(buttons.cancel, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(buttons.help, &ui::CommandButton::clicked, this, [this] { help(); });
}

// Defined here because destroying m_packageList needs the complete NewUseCasePackages type.
frmNewUCByReq::~frmNewUCByReq() = default;

void frmNewUCByReq::onLoad() {
    formparts::loadTexts(m_context, *this);
}

void frmNewUCByReq::FillPackagelist() {
    // Created before the try block, so that the final select() has a list to work on even after a
    // COM error.
    m_packageList = std::make_unique<NewUseCasePackages>(*m_context.g_oMorvaneMediator, *m_packages, m_oDocument);
    try {
        MorvaneMediator::Model model;
        if (m_context.g_oMorvaneMediator->getMorvaneModel(model) != MorvaneMediator::kDelivered || !model)
            return;
        const auto packages = model->GetAllPackages();
        m_packageList->reset(packages->count());
        int index = 0;
        if (packages->count() > 0) {
            // The collection counts from 1. Only this first package is taken from it; the others
            // are reached through its Packages().
            const auto first = packages->GetAt(1);
            if (m_packageList->add(index, first, m_sPackageId))
                m_ok->setEnabled(true);
            // The running index goes on at 1 only when the first package was listed.
            index = m_packages->listCount();
            if (m_packageList->addAll(index, first->Packages(), m_sPackageId))
                m_ok->setEnabled(true);
        }
    } catch (const com::Error&) {
        // The packages listed so far stay.
    }
    // Has the last word over the enabling above: packages may be listed, but OK stays disabled
    // unless m_sPackageId can be selected.
    m_ok->setEnabled(m_packageList->select(m_sPackageId));
}

// Handles the selected rows one after the other, without undoing anything: if the third use case
// fails, the first two stay in the model.
void frmNewUCByReq::confirm() {
    try {
        const com::LateBound project = m_oDocument.object("Project");
        for (int row = 0; row < m_requirements->listCount(); ++row) {
            if (!m_requirements->isSelected(row))
                continue;
            const QString packageId = m_packageList ? m_packageList->selectedId() : QString();
            if (!packageId.isEmpty()) {
                const QString shown = m_requirements->list(row);
                // "SR12: Print report" gives "Print report". Without a colon indexOf returns -1,
                // so mid starts at 0 and the whole row is used.
                const QString fallback = shown.mid(shown.indexOf(u':') + 1).trimmed();
                com::LateBound requirement = project.object("GetRequirement", m_requirements->itemData(row), kByKey,
                                                            kAllAttributes, kNoLock);
                const QString name = requirement.get("Name").toString();
                const QString text = requirement.get("Text").toString();
                // A blank name or a blank text is enough: a requirement named "Login" without text
                // gets its use case name from the list row, and no documentation is set.
                const bool plain = name.trimmed().isEmpty() || text.trimmed().isEmpty();
                const MorvaneMediator::Item useCase =
                    m_context.g_oMorvaneMediator->CreateUseCase(plain ? fallback : name, packageId);
                // Leaves the whole method, not just this row, so the window stays open and the
                // remaining rows are not handled.
                if (!useCase)
                    return;
                if (!plain)
                    useCase->setDocumentation(text);
                m_association.AssociateUseCaseToDoc(m_oDocument, useCase, false, requirement);
            }
            m_bCloseUCList = true;
        }
        // Reached also when no row was selected; the window then closes with m_bCloseUCList
        // untouched.
        unload();
    } catch (const com::Error&) {
        // The window stays open; what was made stays in the model.
    }
}

void frmNewUCByReq::help() {
    modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context),
                                 QLatin1String(kHelpTopic));
}

}  // namespace morvaneaddin
