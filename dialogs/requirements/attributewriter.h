#pragma once

#include "requirements/datechecks.h"

#include "utilities/latebound.h"

#include <QString>

#include <cstdint>

namespace ui {
class ListBox;
}

namespace vlrequirementgui {

class FrmVozOvaperty;

// Writes what the user entered in an attribute row to the requirement's
// attribute value at once, after the checks of its data type, and words the
// message for a value that was refused.
class AttributeWriter {
public:
    explicit AttributeWriter(FrmVozOvaperty& window) : m_window(window) {}

    // A typed value: whole numbers are written rounded (halves to even),
    // dates must be short dates without a time, times times without a date.
    // False when the value was not accepted (the caller shows the message);
    // failures other than a value that does not fit are also reported.
    bool writeTextAttrValues(int32_t attrKey, const QString& value);
    // The chosen entry of a single-selection list (the no-value entry clears
    // the value). False when the repository refused the choice (reported).
    bool writeListAttrValue(int32_t attrKey, const QString& chosen);
    // Every selected row of a multiple-selection list becomes part of the value.
    void writeMultiListAttrValues(int32_t attrKey, const ui::ListBox& list);
    // Names the refused value, the attribute and its data type, with a hint
    // for numbers, dates and times.
    QString createFailedAttrMessage(int32_t attrKey, const QString& value);

    DateChecks& dateChecks() { return m_dates; }

private:
    dialogs::LateBound attrValue(int32_t attrKey) const;

    FrmVozOvaperty& m_window;
    DateChecks m_dates;
};

}  // namespace vlrequirementgui
