#pragma once

#include "valuechoice.h"

#include "com/dispatch.h"

#include <QDateTime>

#include <QObject>

#include <functional>

namespace ui {
class ComboBox;
class CommandButton;
class DateTimePicker;
class Form;
class Frame;
class Label;
class ListBox;
class TextBox;
}  // namespace ui

namespace metrics {

struct MetricsState;

// The four value panes of a filter dialog on one spot (list, text, number, date), the one the
// chosen attribute's data type selects shown. `suffix` names the controls ("" or "After").
class ValuePanes final : public QObject {
    Q_OBJECT
public:
    struct Captions {
        const char* list = nullptr;
        const char* text = nullptr;
        const char* number = nullptr;
        const char* date = nullptr;
        const char* listLabel = nullptr;
        const char* textOp = nullptr;
        const char* textValue = nullptr;
        const char* directions = nullptr;
        const char* numberOp = nullptr;
        const char* numberValue = nullptr;
        const char* numberAnd = nullptr;
        const char* dateOp = nullptr;
        const char* dateValue = nullptr;
        const char* dateAnd = nullptr;
        const char* all = "4002";
        const char* none = "4003";
    };
    using RangeTest = std::function<bool(const QString& op)>;

    ValuePanes(const MetricsState& s, ui::Form& form, QWidget* container, const QString& suffix, const QPoint& topLeft,
               const Captions& captions, RangeTest isRange);

    // Fills the operator lists (each on its first entry) and puts today and tomorrow in the pickers.
    void reset();
    // Shows the pane of the attribute's data type and fills the list with `firstEntry` and its
    // list items; any other data type changes nothing.
    void showFor(const com::Ptr<com::Dispatchable>& attr, const QString& firstEntry, int32_t firstEntryData);
    ValuePane visiblePane() const;
    // The pane's entries; dates in their default text form, or short date (4) or short time (5)
    // by `dateType`.
    PaneChoice choice(int32_t dateType) const;
    void focus(int box) const;
    void setEnabled(bool enabled);
    // A second date before the first: message 6005 and the day after the first.
    void checkDates();

    ui::Frame* fraList = nullptr;
    ui::ListBox* lstValues = nullptr;
    ui::Frame* fraText = nullptr;
    ui::ComboBox* cboOpText = nullptr;
    ui::TextBox* txtString = nullptr;
    ui::Label* lblDirections = nullptr;
    ui::Frame* fraNumber = nullptr;
    ui::ComboBox* cboOpNum = nullptr;
    ui::TextBox* txtNum1 = nullptr;
    ui::Label* lblAndNum = nullptr;
    ui::TextBox* txtNum2 = nullptr;
    ui::Frame* fraDate = nullptr;
    ui::ComboBox* cboOpDate = nullptr;
    ui::DateTimePicker* dtpDate1 = nullptr;
    ui::Label* lblAndDate = nullptr;
    ui::DateTimePicker* dtpDate2 = nullptr;

private:
    void show(ui::Frame* pane);
    void numberOperatorChanged();
    void dateOperatorChanged();

    const MetricsState& m_state;
    RangeTest m_isRange;
};

// The item data of the combo's chosen attribute, 0 when none is chosen.
int32_t chosenAttributeKey(const ui::ComboBox& combo);
// The chosen attribute among the base attributes; null when none.
com::Ptr<com::Dispatchable> chosenAttribute(const MetricsState& s, const ui::ComboBox& combo);

// The data type of the base type's attribute as the project holds it now; 0 when not found.
int32_t baseAttributeDataType(const MetricsState& s, int32_t attrKey);

// The text of a picker's value: the default text form, or the named short date or short time.
std::optional<QString> pickerText(const std::optional<QDateTime>& value, int32_t dateType);

}  // namespace metrics
