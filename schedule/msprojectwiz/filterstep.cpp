// The requirement-type step: the type list, the text search and the attribute filter, written
// into the query criteria.

#include "frmwizard.h"

#include "formparts.h"
#include "wizardtexts.h"

#include "collectionwalk.h"
#include "modreqmsprj.h"
#include "wizardstate.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/combobox.h"
#include "ui/controlarray.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

#include <algorithm>

namespace msprojectwiz {
namespace {

// Values compared with an attribute's DataType. They decide which value editor is shown and which
// comparisons are enabled; a type outside this set gets the text box and kOtherTypes.
constexpr int32_t kTypeList = 0;
constexpr int32_t kTypeText = 1;
constexpr int32_t kTypeNumber = 3;
constexpr int32_t kTypeDate = 4;
constexpr int32_t kTypeTime = 5;
constexpr int32_t kTypeMultiList = 10;
constexpr int kByKey = 1;
constexpr int kComparisons = 5;
constexpr double kOptionHeight = 210;
constexpr double kFilterOptionWidth = 4320;
constexpr double kComparisonWidth = 1545;
// Positions in optValueCmp, which also index the operator tables and ComparisonRule::cmp, so the
// order of all of these has to stay the same. Position 0 is the default choice.
constexpr int kNotEqual = 1;
constexpr int kLess = 2;
constexpr int kGreater = 3;
constexpr int kLike = 4;
// A refusal is put together around the typed value: text 8095, the value, then 8096 for a date or
// 8097 for a time.
constexpr int32_t kRejectedValue = 8095;
constexpr int32_t kNoDate = 8096;
constexpr int32_t kNoTime = 8097;
constexpr int32_t kValueNeeded = 10000;
constexpr auto kNoEntryValue = "<no entry>";
constexpr int kMaxValueLength = 255;
constexpr auto kUtilitiesClass = u"VlUtilities.GeneralUtilities";

// The comparison of each option: with the text editor, with a list editor.
constexpr const char* kTextOperators[kComparisons] = {"=", "=", "<", ">", "Like"};
// Position 1 has no operator of its own for "not equal": it sends "=" in both tables, and
// UpdateFilter sets NotPRESENT to carry the negation.
constexpr const char* kListOperators[kComparisons] = {"all in", "=", "<", ">", "in"};

// AsBefore leaves a button's enabled state as it is, so the result then depends on what ran
// earlier.
enum class Enable { Off, On, AsBefore };

struct ComparisonRule {
    int32_t dataType;
    Enable cmp[kComparisons];
};

constexpr Enable On = Enable::On;
constexpr Enable Off = Enable::Off;
constexpr Enable Keep = Enable::AsBefore;
constexpr ComparisonRule kComparisonRules[] = {
    {kTypeList, {On, Off, Off, Off, Off}},      {kTypeText, {On, On, On, On, On}},
    {kTypeNumber, {On, On, On, On, Off}},       {kTypeDate, {On, On, On, On, Off}},
    {kTypeTime, {On, On, On, On, Off}},         {kTypeMultiList, {On, Off, Off, Off, On}},
};
// Fallback for a data type without a row in the table. Its -1 is never compared, because
// setComparisons searches only kComparisonRules.
constexpr ComparisonRule kOtherTypes = {-1, {Keep, Keep, On, On, Off}};

// Creates the utilities object on the first call and keeps it for later ones. The emptiness test
// is repeated on each call, so a creation that threw is tried again next time.
com::LateBound generalUtilities() {
    static com::LateBound utilities;
    if (utilities.isNothing())
        utilities = com::LateBound(com::createObject(kUtilitiesClass));
    return utilities;
}

}  // namespace

// Builds the controls first and connects their signals last, so the values set during construction
// reach none of this step's handlers.
void frmWizard::buildFilterStep(ui::Frame* frame) {
    tagged(element(*m_steps, 3, frame, {360, 120, 7395, 495}), 2005)->setWordWrap(true);
    auto* filter = add<ui::Frame>(QStringLiteral("frameAttrFilter"), {120, 600, 7932, 2892}, frame);
    filter->setBorder(false);
    ui::Control::setTag(filter, QStringLiteral("AFILTER"));
    tagged(add<ui::Label>(QStringLiteral("lbl2"), {240, 0, 2655, 255}, filter), 9999);
    m_listReqtype = add<ui::ListBox>(QStringLiteral("listReqtype"), {240, 240, 2772, 1485}, filter);
    tagged(add<ui::Label>(QStringLiteral("lblReqSearch"), {240, 1800, 2655, 255}, filter), 9989);
    m_txtReqSearch = add<ui::TextBox>(QStringLiteral("txtReqSearch"), {240, 2040, 2775, 315}, filter);
    m_txtReqSearch->setMaxLength(kMaxValueLength);
    // Option buttons are one text line high, not the design's 195 twips, which cut their captions,
    // and wide enough for them at the resource font's 9 points.
    m_optAttrFilter = &addArray<ui::OptionButton>(QStringLiteral("optAttrFilter"), {3480, 240, kFilterOptionWidth, kOptionHeight}, filter);
    tagged(m_optAttrFilter->at(0), 9998)->setValue(true);
    tagged(element(*m_optAttrFilter, 1, filter, {3480, 480, kFilterOptionWidth, kOptionHeight}), 9997);
    m_lbl1 = tagged(add<ui::Label>(QStringLiteral("lbl1"), {4440, 750, 1095, 255}, filter), 9996);
    m_lbl1->setEnabled(false);
    m_cmbAttributes = add<ui::ComboBox>(QStringLiteral("cmbAttributes"), {5520, 720, 2052, 315}, filter, ui::ComboBox::Style::DropDownList);
    m_cmbAttributes->setEnabled(false);
    m_frameValue = tagged(add<ui::Frame>(QStringLiteral("frameValue"), {3360, 1080, 4212, 1695}, filter), 9995);
    m_optValueCmp = &addArray<ui::OptionButton>(QStringLiteral("optValueCmp"), {120, 300, kComparisonWidth, kOptionHeight}, m_frameValue);
    const int32_t tags[kComparisons] = {9994, 9993, 9992, 9991, 9990};
    const double tops[kComparisons] = {300, 520, 840, 1100, 1340};
    tagged(m_optValueCmp->at(0), tags[0]);
    // Starts at 1 because addArray has already made element 0, which was tagged just above.
    for (int i = 1; i < kComparisons; ++i)
        tagged(element(*m_optValueCmp, i, m_frameValue, {120, tops[i], kComparisonWidth, kOptionHeight}), tags[i]);
    // The three value editors share one place in the frame. DisableAttrFilter and
    // cmbAttributes_Click keep exactly one of them visible, and UpdateFilter reads the value from
    // the visible one.
    m_txtAttrValue = add<ui::TextBox>(QStringLiteral("txtAttrValue"), {1680, 360, 2295, 315}, m_frameValue);
    m_txtAttrValue->setMaxLength(kMaxValueLength);
    m_cmbListItems = add<ui::ListBox>(QStringLiteral("cmbListItems"), {1680, 360, 2295, 645}, m_frameValue);
    m_cmbListItems->setVisible(false);
    m_cmbMultiSelect = add<ui::ListBox>(QStringLiteral("cmbMultiSelect"), {1680, 360, 2295, 645}, m_frameValue, ui::ListBox::MultiSelect::Extended);
    m_cmbMultiSelect->setVisible(false);
    // Needs the attribute box, the comparisons and all three editors to exist, so it has to stay
    // below their creation.
    DisableAttrFilter();
    connect(m_listReqtype, &ui::ListBox::click, this, [this] { handler([this] { listReqtype_Click(); }); });
    connect(m_listReqtype, &ui::ListBox::dblClick, this, [this] { cmdNav_Click(kNext); });
    connect(ui::ControlEvents::of(m_listReqtype), &ui::ControlEvents::gotFocus, this,
            [this] { handler([this] { listReqtype_GotFocus(); }); });
    // A double-click on a value acts as Next, but only with a row selected, so a double-click in
    // an empty list does not leave the step.
    for (ui::ListBox* values : {m_cmbListItems, m_cmbMultiSelect})
        connect(values, &ui::ListBox::dblClick, this, [this, values] {
            if (values->selCount() > 0)
                cmdNav_Click(kNext);
        });
    // Selects the whole search text on focus, so that typing replaces the earlier search.
    connect(ui::ControlEvents::of(m_txtReqSearch), &ui::ControlEvents::gotFocus, this, [this] {
        m_txtReqSearch->setSelStart(0);
        m_txtReqSearch->setSelLength(m_txtReqSearch->text().size());
    });
    for (int i = 0; i < 2; ++i)
        connect(m_optAttrFilter->at(i), &ui::OptionButton::click, this, [this, i] { handler([this, i] { optAttrFilter_Click(i); }); });
    connect(m_cmbAttributes, &ui::ComboBox::click, this, [this] { handler([this] { cmbAttributes_Click(); }); });
}

// Takes the rows out, sorts them and fills the list again. Each key travels with its text, because
// listReqtype_Click reads the type from the row's item data.
void frmWizard::SortReqTypeList() {
    struct Entry {
        QString text;
        int32_t key;
    };
    std::vector<Entry> entries;
    for (int i = 0; i < m_listReqtype->listCount(); ++i)
        entries.push_back({m_listReqtype->list(i), m_listReqtype->itemData(i)});
    // A stable sort by character code: upper case before lower case, ties in list order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    });
    m_listReqtype->clear();
    for (const Entry& entry : entries) {
        const int row = m_listReqtype->addItem(entry.text);
        m_listReqtype->setItemData(row, entry.key);
    }
}

// Starts new criteria for the chosen type and puts the attribute filter back to its first option,
// so no comparison made for the previous type is carried over.
void frmWizard::listReqtype_Click() {
    try {
        const int current = m_listReqtype->listIndex();
        if (current >= 0) {
            // Clearing has to come before the key is stored, so that the new key is what remains
            // in the criteria.
            m_queryCriteria.ClearQueryCriteria();
            m_queryCriteria.ReqKey = m_listReqtype->itemData(current);
            if (m_optAttrFilter->at(1)->value())
                LoadAttrList(m_queryCriteria.ReqKey);
            else
                DisableAttrFilter();
            // Reached with the second option still set, after LoadAttrList has filled the box for
            // the new type. The filter is switched off again, but the box keeps those entries,
            // since DisableAttrFilter does not clear it.
            if (!m_optAttrFilter->at(0)->value()) {
                m_optAttrFilter->at(0)->setValue(true);
                DisableAttrFilter();
            }
        }
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("listReqType_Click"), e);
    }
    // Outside the try block, so the focus returns to the list after a reported error as well.
    m_listReqtype->setFocus();
}

// Gives the step a type as soon as the list gets the focus: with rows present and none selected,
// the first one is taken and handled like a click.
void frmWizard::listReqtype_GotFocus() {
    if (m_listReqtype->selCount() > 0 || m_listReqtype->listCount() == 0)
        return;
    m_listReqtype->setSelected(0, true);
    m_listReqtype->setListIndex(0);
    listReqtype_Click();
}

// Ignored until a type is chosen, because LoadAttrList looks the type up by the key that
// listReqtype_Click stored in the criteria.
void frmWizard::optAttrFilter_Click(int index) {
    if (m_listReqtype->selCount() == 0 && m_listReqtype->listIndex() < 0)
        return;
    if (index == 1)
        LoadAttrList(m_queryCriteria.ReqKey);
    else
        DisableAttrFilter();
}

// Fills the attribute box with the labels and keys of one requirement type and selects the first.
// If the type is not found or has no attributes, the box stays empty and no control is enabled.
void frmWizard::LoadAttrList(int32_t typeKey) {
    m_cmbAttributes->clear();
    const com::LateBound type = wizardState().project.object("ReqTypes").object("Item", typeKey, kByKey);
    if (type.isNothing())
        return;
    const com::LateBound attrs = type.object("Attrs");
    if (attrs.isNothing())
        return;
    for (const com::Variant& member : membersOf(attrs)) {
        const com::LateBound attr = com::LateBound::of(member);
        m_cmbAttributes->addItem(attr.get("Label").toString(), attr.get("Key").toLong());
    }
    if (m_cmbAttributes->listCount() == 0)
        return;
    m_cmbAttributes->setEnabled(true);
    m_lbl1->setEnabled(true);
    m_cmbAttributes->setListIndex(0);
    // Sets up the editor and the comparisons for the attribute just selected; it reads the box's
    // current row, so the index has to be set first.
    cmbAttributes_Click();
}

// Puts the value frame into its resting state: values emptied, text box shown but disabled, first
// comparison chosen. The attribute box is disabled but keeps its entries and its selected row, so
// a selected row alone does not mean that the filter is on.
void frmWizard::DisableAttrFilter() {
    m_txtAttrValue->setText(QString());
    m_cmbListItems->clear();
    m_cmbMultiSelect->clear();
    for (QWidget* control : std::initializer_list<QWidget*>{m_cmbAttributes, m_cmbListItems, m_txtAttrValue, m_lbl1})
        control->setEnabled(false);
    for (int i = 0; i < kComparisons; ++i)
        m_optValueCmp->at(i)->setEnabled(false);
    m_txtAttrValue->setVisible(true);
    m_cmbListItems->setVisible(false);
    m_cmbMultiSelect->setVisible(false);
    m_optValueCmp->at(0)->setValue(true);
    // Takes the access-key mark out of the caption while the frame has nothing to enter;
    // cmbAttributes_Click puts it back in front.
    m_frameValue->setCaption(m_frameValue->caption().remove(QLatin1Char('&')));
}

// Looks the attribute up in the project anew on each call, by the stored type key and the key of
// the selected row. The result is empty when the type, its attributes or a selected row is
// missing, so callers test isNothing() before reading from it.
com::LateBound frmWizard::currentAttribute() const {
    const com::LateBound type = wizardState().project.object("ReqTypes").object("Item", m_queryCriteria.ReqKey, kByKey);
    if (type.isNothing() || m_cmbAttributes->listIndex() < 0)
        return {};
    const com::LateBound attrs = type.object("Attrs");
    if (attrs.isNothing())
        return {};
    return attrs.object("Item", m_cmbAttributes->itemData(m_cmbAttributes->listIndex()), kByKey);
}

// Enables the comparison buttons that fit a data type. For kTypeNumber the first four are enabled
// and Like is disabled; for kTypeList only the first stays enabled.
void frmWizard::setComparisons(int32_t dataType) {
    const ComparisonRule* rule = &kOtherTypes;
    for (const ComparisonRule& r : kComparisonRules)
        if (r.dataType == dataType)
            rule = &r;
    for (int i = 0; i < kComparisons; ++i)
        if (rule->cmp[i] != Enable::AsBefore)
            m_optValueCmp->at(i)->setEnabled(rule->cmp[i] == Enable::On);
}

// Loads the attribute's list items into the given editor, with each item's key as item data;
// UpdateFilter later sends the keys, not the texts.
void frmWizard::fillListEditor(ui::ListBox* editor, const com::LateBound& attr) {
    editor->clear();
    for (const com::Variant& member : membersOf(attr.object("ListItems"))) {
        const com::LateBound item = com::LateBound::of(member);
        const int row = editor->addItem(item.get("Text").toString());
        editor->setItemData(row, item.get("Key").toLong());
    }
    if (editor->listCount() > 0)
        editor->setListIndex(0);
    // Only a starting state: setComparisons has to run afterwards, since it enables position 4
    // again for kTypeMultiList, where that position means "in".
    for (const int i : {kLess, kGreater, kLike})
        m_optValueCmp->at(i)->setEnabled(false);
}

// Shows the editor that suits the selected attribute's data type and enables the matching
// comparisons. The visibility set here matters beyond the display, because UpdateFilter chooses
// the operator table and the value's form by it.
void frmWizard::cmbAttributes_Click() {
    if (m_listReqtype->listIndex() < 0)
        return;
    try {
        const com::LateBound attr = currentAttribute();
        if (attr.isNothing())
            return;
        // Old marks are removed before one is added, so choosing several attributes in turn does
        // not pile them up.
        m_frameValue->setCaption(QLatin1Char('&') + m_frameValue->caption().remove(QLatin1Char('&')));
        m_optValueCmp->at(0)->setValue(true);
        const int32_t dataType = attr.get("DataType").toLong();
        if (dataType == kTypeList) {
            m_txtAttrValue->setVisible(false);
            m_txtAttrValue->setEnabled(false);
            m_cmbListItems->setVisible(true);
            m_cmbMultiSelect->setVisible(false);
            fillListEditor(m_cmbListItems, attr);
            setComparisons(dataType);
            m_cmbListItems->setEnabled(true);
        } else if (dataType == kTypeMultiList) {
            m_txtAttrValue->setVisible(false);
            m_txtAttrValue->setEnabled(false);
            m_cmbListItems->setVisible(false);
            m_cmbListItems->setEnabled(true);
            m_cmbMultiSelect->setVisible(true);
            m_cmbMultiSelect->setEnabled(true);
            fillListEditor(m_cmbMultiSelect, attr);
            setComparisons(dataType);
        } else {
            m_txtAttrValue->setVisible(true);
            m_txtAttrValue->setEnabled(true);
            m_cmbListItems->setVisible(false);
            m_cmbMultiSelect->setVisible(false);
            setComparisons(dataType);
        }
    } catch (const com::Error& e) {
        modReqMSPrj::ReportError(QStringLiteral("cmbAttributes_click"), e);
    }
}

// Tells whether the entered filter value can be used. Only dates and times are checked; without an
// attribute filter, or with another data type, the answer is true.
bool frmWizard::ValidateEntry() {
    if (!m_optAttrFilter->at(1)->value())
        return true;
    // Declared outside the try block because the handler needs it to recognise a time; it stays -1
    // if the attribute could not be read.
    int32_t dataType = -1;
    const QString value = m_txtAttrValue->text();
    try {
        // A type without attributes leaves nothing to compare with: a failure, not a silent refusal.
        const com::LateBound attr = currentAttribute();
        if (attr.isNothing())
            throw com::Error(com::kErrInvalidPropertyArrayIndex);
        dataType = attr.get("DataType").toLong();
        if (dataType != kTypeDate && dataType != kTypeTime)
            return true;
        QString message;
        if (value.isEmpty()) {
            // An empty date or time is accepted unless < or > is chosen, as those need a value to
            // compare with. For the accepted case UpdateFilter fills in kNoEntryValue.
            if (!m_optValueCmp->at(kLess)->value() && !m_optValueCmp->at(kGreater)->value())
                return true;
            message = resourceText(kValueNeeded);
        } else {
            com::Variant text{QString()};
            const char* check = dataType == kTypeDate ? "IsValidDate" : "IsValidTime";
            if (generalUtilities().call(check, value, int32_t(0), text).toBool())
                return true;
            if (dataType == kTypeDate)
                message = resourceText(kRejectedValue) + value + resourceText(kNoDate);
        }
        if (!message.isEmpty())
            messageBox(message, ui::msgbox::Information, wizardState().title);
        return false;
    } catch (const com::Error& e) {
        // A type mismatch raised while a time is being checked counts as wrong input and gets the
        // message for a rejected value; other errors are reported as failures.
        if (e.number() == com::kErrTypeMismatch && dataType == kTypeTime) {
            messageBox(resourceText(kRejectedValue) + value + resourceText(kNoTime), ui::msgbox::Information,
                       wizardState().title);
            return false;
        }
        modReqMSPrj::ReportError(QStringLiteral("ValidateEntry"), e);
        return false;
    }
}

QString frmWizard::constructQueryString(bool rootOnly) const {
    // Works on a copy, so that asking for a query text does not replace the QueryString that
    // UpdateFilter built in the step's own criteria.
    clsQueryCriteria criteria = m_queryCriteria;
    return criteria.ConstructQueryString(rootOnly);
}

// Rewrites the criteria from the controls. All parts except the type key are reset first, so a
// filter or search text the user has removed does not survive from an earlier run.
void frmWizard::UpdateFilter() {
    if (m_queryCriteria.ReqKey != 0) {
        m_queryCriteria.AttrKey = 0;
        m_queryCriteria.AttrOperator.clear();
        m_queryCriteria.AttrValue = com::Variant(QString());
        m_queryCriteria.QueryString.clear();
        m_queryCriteria.Text.clear();
        m_queryCriteria.NotPRESENT = false;
        // Both tests are needed: the attribute box can still have a selected row while the filter
        // is switched off.
        if (!m_optAttrFilter->at(0)->value() && m_cmbAttributes->listIndex() >= 0) {
            m_queryCriteria.AttrKey = m_cmbAttributes->itemData(m_cmbAttributes->listIndex());
            int chosen = 0;
            for (int i = 0; i < kComparisons; ++i)
                if (m_optValueCmp->at(i)->value())
                    chosen = i;
            // isVisibleTo asks whether the editor would show if the frame did, so the answer also
            // holds while the frame or the whole step is hidden. isVisible() would then be false
            // for each editor.
            const bool listEditor = m_cmbListItems->isVisibleTo(m_frameValue) || m_cmbMultiSelect->isVisibleTo(m_frameValue);
            // "Not equal" is written only if the attribute is found; otherwise the operator stays
            // empty and NotPRESENT false. With the text editor, position 1 gives "=" with
            // NotPRESENT true, and position 2 gives "<" with it false.
            if (chosen != kNotEqual || !currentAttribute().isNothing()) {
                m_queryCriteria.AttrOperator = QLatin1String(listEditor ? kListOperators[chosen] : kTextOperators[chosen]);
                m_queryCriteria.NotPRESENT = chosen == kNotEqual;
            }
            if (m_cmbMultiSelect->isVisibleTo(m_frameValue)) {
                // The selected keys become one comma-separated text: rows with the keys 3 and 7
                // give "3,7", and no selection gives an empty text.
                QStringList keys;
                for (int i = 0; i < m_cmbMultiSelect->listCount(); ++i)
                    if (m_cmbMultiSelect->isSelected(i))
                        keys.append(QString::number(m_cmbMultiSelect->itemData(i)));
                m_queryCriteria.AttrValue = com::Variant(keys.join(QLatin1Char(',')));
            } else if (m_cmbListItems->isVisibleTo(m_frameValue)) {
                // The single-choice list sends its item key as a number, unlike the text form used
                // for several keys.
                m_queryCriteria.AttrValue = com::Variant(int32_t(m_cmbListItems->itemData(m_cmbListItems->listIndex())));
            } else if (chosen == kLike) {
                // Wildcards on both sides find the text anywhere in the value: "pump" becomes
                // "%pump%". This branch comes before the test for an empty box, so kNoEntryValue
                // is not filled in for Like.
                m_queryCriteria.AttrValue = com::Variant(QLatin1Char('%') + m_txtAttrValue->text() + QLatin1Char('%'));
            } else {
                // An empty box stands for attributes without a value. The marker is written into
                // the box as well, so the user sees what is being compared.
                if (m_txtAttrValue->text().isEmpty())
                    m_txtAttrValue->setText(QLatin1String(kNoEntryValue));
                m_queryCriteria.AttrValue = com::Variant(m_txtAttrValue->text());
            }
        }
        // The text search does not depend on the attribute filter; both can be set in the same
        // criteria.
        if (!m_txtReqSearch->text().isEmpty())
            m_queryCriteria.Text = m_txtReqSearch->text();
    }
    // Runs even when no type is chosen, and after all fields are written, so that the text is
    // built from their final values.
    m_queryCriteria.ConstructQueryString(true);
}

}  // namespace msprojectwiz
