/*
 * Shows a row for each ticked use case of a tree, with a list for choosing its requirement, and
 * associates the pairs with the document on OK. The caller sets m_oDocument and then calls
 * LoadUseCases(), which builds the labels, has LoadRequirementLists() fill the combo boxes and
 * sets up scrolling. Labels and lists are control arrays sharing one index, the row number, and
 * m_rows says how many rows are live. The focus handlers keep a requirement chosen in one row out
 * of the other rows' lists. confirm() works through the rows and notes the finished ones in
 * m_associated.
 */
#include "frmusecaseasso.h"

#include "addincontext.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "usecaselist.h"
#include "veltramediator.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/picturebox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/vscrollbar.h"

#include <QFont>

namespace calderaddin {

namespace {

constexpr qint32 kNoneText = 1096;
constexpr qint32 kNewText = 1097;
constexpr int32_t kByKey = 1;
constexpr int32_t kLookupWeight = 2;
constexpr double kRowGap = 150;
constexpr double kLabelHeight = 375;
// Heights and positions here are in twips, 1440 to the inch, so 2010 is 134 pixels at 96 dpi.
constexpr double kViewHeight = 2010;
constexpr double kSurfaceWidth = 5800;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

ui::Label* heading(ui::Form& form, const QString& name, const ui::TwipsRect& rect, QWidget* frame) {
    auto* label = form.add<ui::Label>(name, rect, frame);
    // The font is changed on a copy and set back, since a widget hands out its font as read only.
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

}  // namespace

frmUseCaseAsso::frmUseCaseAsso(AddinContext& context) : Form(QStringLiteral("frmUseCaseAsso")), m_context(context) {
    setDesignSize(7335, 3840);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Associate Calder Use Cases to Requirements"));
    tagged(this, 956);
    auto* frame = add<ui::Frame>(QStringLiteral("Frame1"), {240, 120, 6855, 2775});
    ui::Label* name = heading(*this, QStringLiteral("Label1"), {480, 240, 1815, 375}, frame);
    name->setCaption(QStringLiteral("Use Case Name"));
    tagged(name, 231);
    ui::Label* requirement = heading(*this, QStringLiteral("Label2"), {3480, 240, 1575, 255}, frame);
    requirement->setCaption(QStringLiteral("Requirement"));
    tagged(requirement, 230);
    auto* attributes = add<ui::Frame>(QStringLiteral("fraAttribs"), {120, 480, 6645, 2175}, frame);
    attributes->setBorder(false);
    m_scroll = add<ui::VScrollBar>(QStringLiteral("VScroll1"), {6240, 0, 255, 2055}, attributes);
    m_scroll->setLongRange(true);
    m_view = add<ui::PictureBox>(QStringLiteral("picViewableArea"), {240, 75, 5865, kViewHeight}, attributes);
    m_view->setBorder(false);
    m_surface = add<ui::PictureBox>(QStringLiteral("picAttrValues"), {0, 0, kSurfaceWidth, kViewHeight}, m_view);
    m_surface->setBorder(false);
    m_labels = &addArray<ui::Label>(QStringLiteral("lblUseCaseLabel"), {120, 0, 2895, kLabelHeight}, m_surface);
    m_labels->at(0)->setCaption(QStringLiteral("Use Case 1"));
    m_lists = &addArray<ui::ComboBox>(QStringLiteral("cboReq"), {3120, 0, 2535, 315}, m_surface,
                                      ui::ComboBox::Style::DropDownList);
    m_lists->at(0)->setSorted(true);
    // The index is captured by value, so each handler knows which row it serves.
    m_lists->connectAll([this](ui::ComboBox* list, int index) {
        connect(ui::ControlEvents::of(list), &ui::ControlEvents::gotFocus, this, [this, index] { gotFocus(index); });
        connect(ui::ControlEvents::of(list), &ui::ControlEvents::lostFocus, this, [this, index] { lostFocus(index); });
    });
    auto* ok = add<ui::CommandButton>(QStringLiteral("cmdOk"), {1800, 3240, 975, 375});
    ok->setCaption(QStringLiteral("Ok"));
    tagged(ok, 150);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {3120, 3240, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {4440, 3240, 975, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    setDefaultButton(ok);
    setCancelButton(cancelButton);
    // The surface holding the rows slides up under the fixed view: a scroll value of 300 puts its
    // top at -300.
    connect(m_scroll, &ui::VScrollBar::change, this, [this] { ui::Control::setTop(m_surface, -m_scroll->value()); });
    connect(ok, &ui::CommandButton::clicked, this, [this] { confirm(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(help, &ui::CommandButton::clicked, this,
            [this] { modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false); });
}

ui::Label& frmUseCaseAsso::lblUseCaseLabel(int row) const { return *m_labels->at(row); }

ui::ComboBox& frmUseCaseAsso::cboReq(int row) const { return *m_lists->at(row); }

void frmUseCaseAsso::onLoad() {
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
}

bool frmUseCaseAsso::onKeyUp(int keyCode, int shift) {
    if (keyCode != ui::Keys::F1 || shift != 0)
        return false;
    modAddinController::CallHelp(m_context.texts(), hwnd(), kHelpContext, false);
    return true;
}

// The text is looked up once and kept, because entries are recognised later by comparing them with
// this exact string. "@None" stands in when the lookup gives an empty text.
QString frmUseCaseAsso::NoneItemText() {
    if (m_noneText.isEmpty())
        m_noneText = m_context.text(kNoneText).isEmpty() ? QStringLiteral("@None") : m_context.text(kNoneText);
    return m_noneText;
}

QString frmUseCaseAsso::NewItemText() {
    if (m_newText.isEmpty())
        m_newText = m_context.text(kNewText).isEmpty() ? QStringLiteral("@New") : m_context.text(kNewText);
    return m_newText;
}

// Special entries stand for no requirement or a new one. They carry item data 0, which is not a
// key, so code must test for them before using an entry's item data.
bool frmUseCaseAsso::isSpecial(const QString& entry) { return entry == NoneItemText() || entry == NewItemText(); }

void frmUseCaseAsso::LoadUseCases(const ui::TreeView& oTreeUseCases) {
    setMousePointer(ui::MousePointer::Hourglass);
    // No row is live while the rows of the last showing go (their focus events find none).
    m_rows = 0;
    // Index 0 is the design row: it serves as the model for the others and is kept, with its list
    // emptied below. Labels and lists are unloaded together so that their indexes go on matching.
    for (const int index : m_labels->indexes()) {
        if (index > 0) {
            m_labels->unload(index);
            m_lists->unload(index);
        }
    }
    m_lists->at(0)->clear();
    m_associated.clear();
    for (const ui::TreeNode& node : oTreeUseCases.nodes()) {
        // A node counts only if it is tagged as a use case and also shows the checked image; other
        // nodes of the tree are passed over.
        if (node.tag() != QLatin1String(usecasetree::kUseCaseTag) ||
            node.image().toString() != QLatin1String(usecasetree::kCheckedImage))
            continue;
        ui::Label* label = m_rows == 0 ? m_labels->at(0) : m_labels->load(m_rows);
        ui::Control::setTop(label, m_rows * kRowPitch);
        label->setCaption(node.text());
        // The node's key travels in the label's tag, from which confirm() reads it back to find
        // the use case. Anything else written to this tag would break that lookup.
        ui::Control::setTag(label, node.key());
        ++m_rows;
    }
    // The surface holds every row; with none the design row is not offered.
    ui::Control::setHeight(m_surface, std::max(kViewHeight, m_rows * kRowPitch));
    ui::Control::setTop(m_surface, 0);
    m_labels->at(0)->setVisible(m_rows > 0);
    m_lists->at(0)->setVisible(m_rows > 0);
    for (int row = 1; row < m_rows; ++row)
        m_labels->at(row)->setVisible(true);
    if (m_rows > 0)
        LoadRequirementLists();
    SetupScrollBar();
    setMousePointer(ui::MousePointer::Default);
}

void frmUseCaseAsso::LoadRequirementLists() {
    ui::ComboBox& first = *m_lists->at(0);
    // The rows' lists are made while the first is empty: a copy takes its design, not its entries.
    for (int row = 1; row < m_rows; ++row)
        m_lists->load(row);
    first.addItem(NoneItemText(), 0);
    first.addItem(NewItemText(), 0);
    m_context.veltraMediator->LoadUnMappedReqsInList(m_oDocument, first);
    // The mediator fills only the first list; the other rows copy its entries along with their
    // keys. The first list must therefore be complete before this loop starts.
    for (int row = 0; row < m_rows; ++row) {
        ui::ComboBox& list = *m_lists->at(row);
        if (row > 0) {
            list.clear();
            for (int i = 0; i < first.listCount(); ++i)
                list.addItem(first.list(i), first.itemData(i));
        }
        list.setVisible(true);
        ui::Control::setTop(&list, ui::Control::top(m_labels->at(row)));
        // Each row starts on the entry for a new requirement, so pressing OK without touching a
        // row asks for a new requirement for its use case.
        list.setListIndex(list.findString(NewItemText(), -1));
    }
}

// The range covers just the rows that do not fit. With kVisibleRows + 2 rows the maximum is two
// row pitches, at which the last row sits at the bottom of the view. An arrow step moves one row,
// a page step kVisibleRows rows.
void frmUseCaseAsso::SetupScrollBar() {
    if (m_rows <= kVisibleRows) {
        m_scroll->setVisible(false);
        return;
    }
    m_scroll->setVisible(true);
    m_scroll->setMin(0);
    m_scroll->setSmallChange(int(kRowPitch));
    m_scroll->setLargeChange(int(kRowPitch) * kVisibleRows);
    m_scroll->setMax((m_rows - kVisibleRows) * int(kRowPitch));
    m_scroll->setScrollValue(0);
}

// Remembers the row's entry and key before the user can change them; lostFocus() needs both to
// give the old requirement back to the other rows. A list with no selection leaves the earlier
// values in place.
void frmUseCaseAsso::gotFocus(int row) {
    if (row >= m_rows)
        return;
    const ui::ComboBox& list = *m_lists->at(row);
    if (list.listIndex() < 0)
        return;
    m_sSavedReqText = list.text();
    m_lSavedReqKey = list.itemData(list.listIndex());
}

// Keeps a requirement from being offered in two rows. If row 0 goes from "R1" to "R2", the other
// lists get "R1" back with its saved key and lose "R2". The comparison relies on gotFocus() having
// saved this row's entry first.
void frmUseCaseAsso::lostFocus(int row) {
    if (row >= m_rows)
        return;
    const QString chosen = m_lists->at(row)->text();
    if (chosen != m_sSavedReqText) {
        for (int other = 0; other < m_rows; ++other) {
            if (other == row)
                continue;
            ui::ComboBox& list = *m_lists->at(other);
            // The special entries are neither added nor removed, so they stay in each list once
            // and several rows may use them at the same time.
            if (!isSpecial(m_sSavedReqText) && !m_sSavedReqText.isEmpty())
                list.addItem(m_sSavedReqText, m_lSavedReqKey);
            if (!isSpecial(chosen)) {
                const int found = list.findString(chosen, -1);
                if (found >= 0)
                    list.removeItem(found);
            }
        }
    }
    update();
}

// Handles the rows in order and stops at the first one that fails, leaving the form open. Without
// rows there is nothing to associate, and the form just closes.
void frmUseCaseAsso::confirm() {
    if (m_rows == 0) {
        unload();
        return;
    }
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        const com::LateBound project = m_oDocument.object("Project");
        for (int row = 0; row < m_rows; ++row) {
            // Rows finished in an earlier attempt are skipped, so pressing OK again after a
            // failure does not associate them twice. LoadUseCases() empties the set for a new
            // showing.
            if (m_associated.count(row) != 0)
                continue;
            CalderObject model;
            mediator.getCalderModel(model);
            const CalderObject useCase = mediator.getCalderUseCaseByID(ui::Control::tag(m_labels->at(row)), model);
            const ui::ComboBox& list = *m_lists->at(row);
            const QString entry = list.text();
            // This stays empty for both special entries; the flag passed below tells them apart,
            // being true only for the new requirement entry. For other entries the list's item
            // data is the key of an existing requirement.
            com::LateBound requirement;
            if (!isSpecial(entry))
                requirement = project.object("GetRequirement", list.itemData(list.listIndex()), kByKey, kLookupWeight, 0);
            if (!m_context.veltraMediator->AssociateUseCaseToDoc(m_oDocument, useCase, entry == NewItemText(),
                                                                 requirement))
                return;
            m_associated.insert(row);
        }
        // Reached only when no row has failed, so the use case list gets its flag after the whole
        // set is done.
        m_context.useCaseList.m_bCloseMe = true;
        unload();
    } catch (const com::Error&) {
    }
}

}  // namespace calderaddin
