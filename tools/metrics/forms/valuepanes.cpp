/*
 * Builds four value frames on the same spot of a form and turns what the user enters there into a
 * PaneChoice. showFor picks the frame from the attribute's data type, and choice and focus later
 * find it again through visiblePane, so the hidden flags of the frames are the record of which
 * kind of value is being edited. The operator combos drive the second number and date boxes
 * through the caller's range test. Call reset before showFor, because the date branch there reads
 * the chosen date operator at once. The free functions look up the attribute chosen in a combo,
 * through the attributes stored in MetricsState or afresh through the project.
 */
#include "valuepanes.h"

#include "metricsstate.h"
#include "operatorlists.h"
#include "windowhelpers.h"

#include "com/dispatch.h"
#include "com/oledate.h"
#include "com/variant.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/datetimepicker.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/textbox.h"
#include "vb/format.h"

#include <QRegularExpression>

namespace metrics {

namespace {
constexpr int32_t kSecondDateEarlier = 6005;
constexpr int32_t kDateType = 4;
constexpr int32_t kTimeType = 5;
constexpr int32_t kTextType = 1;
// Third argument of Item: the index counts from 1 to Count; the functions that pass 1 instead look
// the entry up by its key.
constexpr int32_t kByPosition = 3;
constexpr int kMaxNumberLength = 255;
// The list starts at 560 inside its frame, so it ends at 560 + 816 = 1376, within the frame height
// of 1452.
constexpr int kListHeight = 816;

// Puts the suffix before the first capital, after the lower-case prefix: fraList with After
// becomes fraAfterList. Two sets of panes on one form thus get different control names. The base
// needs a capital letter for this to work.
QString name(const char* base, const QString& suffix) {
    QString n = QString::fromLatin1(base);
    if (!suffix.isEmpty())
        n.insert(n.indexOf(QRegularExpression(QStringLiteral("[A-Z]"))), suffix);
    return n;
}

void selectAll(ui::ListBox& list, bool selected) {
    for (int i = 0; i < list.listCount(); ++i)
        list.setSelected(i, selected);
}
}  // namespace

// Relies on the combo's item data holding attribute keys, as FillAttributeCombo stores them.
int32_t chosenAttributeKey(const ui::ComboBox& combo) {
    return combo.listIndex() < 0 ? 0 : combo.itemData(combo.listIndex());
}

// Looks in the attributes that LoadBaseAttributes stored, so the result is null until that has
// run. The selection is tested here too, so the 0 that stands for no choice is not used as a key.
com::Ptr<com::Dispatchable> chosenAttribute(const MetricsState& s, const ui::ComboBox& combo) {
    constexpr int32_t kByKey = 1;
    if (combo.listIndex() < 0 || !s.baseAttrs)
        return {};
    const com::Variant attr = com::getProperty(*s.baseAttrs, "Item", chosenAttributeKey(combo), kByKey);
    return attr.isObject() ? attr.toObject() : com::Ptr<com::Dispatchable>();
}

// Goes from the project to the type and its attributes instead of using s.baseAttrs, so the answer
// does not depend on when that collection was loaded. Note that showFor treats a data type of 0 as
// a list, so 0 does not by itself mean the attribute is missing.
int32_t baseAttributeDataType(const MetricsState& s, int32_t attrKey) {
    constexpr int32_t kByKey = 1;
    if (!s.project)
        return 0;
    const com::Variant type = com::getProperty(*s.project, "ReqType", s.baseReqTypeKey, kByKey);
    if (!type.isObject())
        return 0;
    const com::Variant attrs = com::getProperty(*type.toObject(), "Attrs");
    const com::Variant attr = com::getProperty(*attrs.toObject(), "Item", attrKey, kByKey);
    return attr.isObject() ? com::getProperty(*attr.toObject(), "DataType").toLong() : 0;
}

// A picker without a value gives nullopt, which callers can tell apart from a text.
std::optional<QString> pickerText(const std::optional<QDateTime>& value, int32_t dateType) {
    if (!value)
        return std::nullopt;
    const com::Variant date{com::Date::fromDateTime(*value)};
    if (dateType == kDateType)
        return vb::format(date, QStringLiteral("Short Date"));
    if (dateType == kTimeType)
        return vb::format(date, QStringLiteral("Short Time"));
    return vb::format(date);
}

// The form is the QObject parent and deletes this object. The state is kept by reference and has
// to outlive it. isRange receives the operator's text and decides whether a second value is asked
// for.
ValuePanes::ValuePanes(const MetricsState& s, ui::Form& form, QWidget* container, const QString& suffix, const QPoint& at,
                       const Captions& c, RangeTest isRange)
    : QObject(&form), m_state(s), m_isRange(std::move(isRange)) {
    // A null caption leaves the control without a tag.
    const auto tagged = [&](QWidget* w, const char* tag) {
        if (tag)
            ui::Control::setTag(w, QString::fromLatin1(tag));
    };
    // The four frames share this rectangle, so two of them unhidden together would cover each
    // other; show keeps it to one.
    const ui::TwipsRect pane{double(at.x()), double(at.y()), 5892, 1452};
    fraList = form.add<ui::Frame>(name("fraList", suffix), pane, container);
    tagged(fraList, c.list);
    tagged(form.add<ui::Label>(name("lblListVal", suffix), {120, 300, 3195, 255}, fraList), c.listLabel);
    lstValues = form.add<ui::ListBox>(name("lstValues", suffix), {120, 560, 3195, kListHeight}, fraList, ui::ListBox::MultiSelect::Simple);
    auto* cmdAll = form.add<ui::CommandButton>(name("cmdAll", suffix), {3600, 560, 1215, 315}, fraList);
    tagged(cmdAll, c.all);
    auto* cmdNone = form.add<ui::CommandButton>(name("cmdNone", suffix), {3600, 1040, 1215, 315}, fraList);
    tagged(cmdNone, c.none);

    fraText = form.add<ui::Frame>(name("fraText", suffix), pane, container);
    tagged(fraText, c.text);
    tagged(form.add<ui::Label>(name("lblOpText", suffix), {120, 360, 1095, 255}, fraText), c.textOp);
    cboOpText = form.add<ui::ComboBox>(name("cboOpText", suffix), {120, 600, 1095, 315}, fraText, ui::ComboBox::Style::DropDownList);
    tagged(form.add<ui::Label>(name("lblString", suffix), {1320, 360, 3132, 252}, fraText), c.textValue);
    txtString = form.add<ui::TextBox>(name("txtString", suffix), {1320, 600, 3135, 315}, fraText);
    lblDirections = form.add<ui::Label>(name("lblDirections", suffix), {120, 960, 5652, 252}, fraText);
    tagged(lblDirections, c.directions);

    fraNumber = form.add<ui::Frame>(name("fraNumber", suffix), pane, container);
    tagged(fraNumber, c.number);
    tagged(form.add<ui::Label>(name("lblOpNum", suffix), {120, 360, 1095, 255}, fraNumber), c.numberOp);
    cboOpNum = form.add<ui::ComboBox>(name("cboOpNum", suffix), {120, 600, 1095, 315}, fraNumber, ui::ComboBox::Style::DropDownList);
    tagged(form.add<ui::Label>(name("lblNum1", suffix), {1320, 360, 1335, 255}, fraNumber), c.numberValue);
    txtNum1 = form.add<ui::TextBox>(name("txtNum1", suffix), {1320, 600, 1335, 315}, fraNumber);
    lblAndNum = form.add<ui::Label>(name("lblAndNum", suffix), {2700, 630, 495, 255}, fraNumber);
    tagged(lblAndNum, c.numberAnd);
    lblAndNum->setAlignment(Qt::AlignCenter);
    txtNum2 = form.add<ui::TextBox>(name("txtNum2", suffix), {3240, 600, 1335, 315}, fraNumber);
    txtNum1->setMaxLength(kMaxNumberLength);
    txtNum2->setMaxLength(kMaxNumberLength);
    for (ui::TextBox* box : {txtString, txtNum1, txtNum2})
        SelectAllOnFocus(*box);

    fraDate = form.add<ui::Frame>(name("fraDate", suffix), pane, container);
    tagged(fraDate, c.date);
    tagged(form.add<ui::Label>(name("lblOpDate", suffix), {120, 360, 1095, 255}, fraDate), c.dateOp);
    cboOpDate = form.add<ui::ComboBox>(name("cboOpDate", suffix), {120, 600, 1095, 315}, fraDate, ui::ComboBox::Style::DropDownList);
    tagged(form.add<ui::Label>(name("lblDate1", suffix), {1320, 360, 1335, 255}, fraDate), c.dateValue);
    dtpDate1 = form.add<ui::DateTimePicker>(name("dtpDate1", suffix), {1320, 600, 1620, 315}, fraDate);
    lblAndDate = form.add<ui::Label>(name("lblAndDate", suffix), {3000, 630, 495, 255}, fraDate);
    tagged(lblAndDate, c.dateAnd);
    lblAndDate->setAlignment(Qt::AlignCenter);
    dtpDate2 = form.add<ui::DateTimePicker>(name("dtpDate2", suffix), {3720, 600, 1620, 315}, fraDate);

    // The second boxes and their labels stay hidden until a range operator is chosen, whichever
    // frame is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{fraText, fraNumber, fraDate, lblAndNum, txtNum2, lblAndDate, dtpDate2})
        w->setVisible(false);

    connect(cmdAll, &QPushButton::clicked, this, [this] { selectAll(*lstValues, true); });
    connect(cmdNone, &QPushButton::clicked, this, [this] { selectAll(*lstValues, false); });
    // The directions belong to LIKE alone; the comparison is exact, so the operator list has to
    // spell it in capitals.
    connect(cboOpText, &ui::ComboBox::click, this,
            [this] { lblDirections->setVisible(cboOpText->text() == QStringLiteral("LIKE")); });
    connect(cboOpNum, &ui::ComboBox::click, this, &ValuePanes::numberOperatorChanged);
    connect(cboOpDate, &ui::ComboBox::click, this, &ValuePanes::dateOperatorChanged);
    // Runs when the second picker's drop-down closes; choosing a range operator runs the same
    // check.
    connect(dtpDate2, &ui::DateTimePicker::closeUp, this, &ValuePanes::checkDates);
}

// Dates share the operators of numbers. The pickers start one day apart at midnight, which
// satisfies checkDates and is the same gap it restores.
void ValuePanes::reset() {
    FillNumberOperators(m_state, *cboOpNum);
    FillNumberOperators(m_state, *cboOpDate);
    FillTextOperators(m_state, *cboOpText);
    for (ui::ComboBox* op : {cboOpNum, cboOpDate, cboOpText})
        op->setListIndex(0);
    const QDate today = QDate::currentDate();
    dtpDate1->setValue(QDateTime(today, QTime(0, 0)));
    dtpDate2->setValue(QDateTime(today.addDays(1), QTime(0, 0)));
}

void ValuePanes::show(ui::Frame* pane) {
    for (ui::Frame* f : {fraList, fraText, fraNumber, fraDate})
        f->setVisible(f == pane);
}

// The attribute must not be null. Types 0 and 10 use the list, 1 the text, 2 and 3 the number, 4
// and 5 the date frame.
void ValuePanes::showFor(const com::Ptr<com::Dispatchable>& attr, const QString& firstEntry, int32_t firstEntryData) {
    const int32_t type = com::getProperty(*attr, "DataType").toLong();
    if (type == 0 || type == 10) {
        show(fraList);
        lstValues->clear();
        // The list is cleared first, so repeated calls do not pile up entries. With three list
        // items it ends up with four rows, the extra one carrying firstEntryData in place of an
        // item key.
        lstValues->setItemData(lstValues->addItem(firstEntry), firstEntryData);
        com::Ptr<com::Dispatchable> items = com::getProperty(*attr, "ListItems").toObject();
        const int32_t count = com::getProperty(*items, "Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            com::Ptr<com::Dispatchable> item = com::getProperty(*items, "Item", i, kByPosition).toObject();
            const int row = lstValues->addItem(com::getProperty(*item, "Text").toString());
            // The key goes to the row addItem returned, which keeps it with its text; choice hands
            // these keys back as selectedKeys.
            lstValues->setItemData(row, com::getProperty(*item, "Key").toLong());
        }
    } else if (type == kTextType) {
        show(fraText);
    } else if (type == 2 || type == 3) {
        show(fraNumber);
    } else if (type == kDateType || type == kTimeType) {
        const auto format = type == kDateType ? ui::DateTimePicker::Format::ShortDate : ui::DateTimePicker::Format::Time;
        dtpDate1->setFormat(format);
        dtpDate2->setFormat(format);
        show(fraDate);
        // The operator may have been chosen while another frame was shown, so the second picker's
        // visibility and the order of the dates are brought up to date here.
        dateOperatorChanged();
    }
}

// isHidden looks at the widget's own flag, whereas isVisible would also be false while the dialog
// itself is off screen. Date is the answer when the other three are hidden.
ValuePane ValuePanes::visiblePane() const {
    if (!fraList->isHidden())
        return ValuePane::List;
    if (!fraText->isHidden())
        return ValuePane::Text;
    if (!fraNumber->isHidden())
        return ValuePane::Number;
    return ValuePane::Date;
}

// Fills just the members of the pane on view and leaves the rest of PaneChoice as constructed. In
// the list, selected and selectedKeys run in step, so index n in both means the same row.
PaneChoice ValuePanes::choice(int32_t dateType) const {
    PaneChoice p;
    switch (visiblePane()) {
    case ValuePane::List:
        for (int i = 0; i < lstValues->listCount(); ++i) {
            if (lstValues->isSelected(i)) {
                p.selected << lstValues->list(i);
                p.selectedKeys << lstValues->itemData(i);
            }
        }
        break;
    case ValuePane::Text:
        p.op = cboOpText->text();
        p.text = txtString->text();
        break;
    case ValuePane::Number:
        p.op = cboOpNum->text();
        p.first = txtNum1->text();
        // Taken even when the second box is hidden, so the caller has to judge by op whether it
        // counts; the same holds for date2. Numbers are passed on as typed, without a check.
        p.second = txtNum2->text();
        break;
    case ValuePane::Date:
        p.op = cboOpDate->text();
        p.date1 = pickerText(dtpDate1->value(), dateType);
        p.date2 = pickerText(dtpDate2->value(), dateType);
        break;
    }
    return p;
}

// Any box other than kSecondBox means the first one. The text pane has a single box and ignores
// the argument, and the list pane leaves the focus where it is.
void ValuePanes::focus(int box) const {
    const bool second = box == kSecondBox;
    switch (visiblePane()) {
    case ValuePane::List:
        break;
    case ValuePane::Text:
        txtString->setFocus();
        break;
    case ValuePane::Number:
        (second ? txtNum2 : txtNum1)->setFocus();
        break;
    case ValuePane::Date:
        (second ? dtpDate2 : dtpDate1)->setFocus();
        break;
    }
}

// Disabling a frame disables the controls inside it as well, so the four frames are enough.
void ValuePanes::setEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{fraList, fraText, fraNumber, fraDate})
        w->setEnabled(enabled);
}

void ValuePanes::numberOperatorChanged() {
    const bool range = m_isRange(cboOpNum->text());
    lblAndNum->setVisible(range);
    txtNum2->setVisible(range);
}

// Hiding the second picker keeps its value, so going back to a range operator can bring up a date
// that is now too early; hence the check.
void ValuePanes::dateOperatorChanged() {
    const bool range = m_isRange(cboOpDate->text());
    lblAndDate->setVisible(range);
    dtpDate2->setVisible(range);
    if (range)
        checkDates();
}

// Equal values pass, and so does a picker without a value. The comparison includes the time of
// day: with 10 May 09:00 first and 10 May 08:00 second, the message appears and the second is set
// to 11 May 09:00.
void ValuePanes::checkDates() {
    const auto first = dtpDate1->value();
    const auto second = dtpDate2->value();
    if (!first || !second || *second >= *first)
        return;
    m_state.showMessage(m_state.text(kSecondDateEarlier), ui::msgbox::Exclamation);
    dtpDate2->setValue(first->addDays(1));
    dtpDate2->setFocus();
}

}  // namespace metrics
