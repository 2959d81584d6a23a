/*
 * Carries what was entered in an attribute row into the requirement's late-bound attribute object,
 * which is looked up by key again at each call. Text is handled by the attribute's data type,
 * while list choices set the Selected flags of the attribute's entries. Exceptions thrown on the
 * way become a shown message, a false result or both. A date check leaves the order it found in
 * the DateChecks member and createFailedAttrMessage quotes it, so that message has to be worded
 * after the failed write and by the same writer.
 */
#include "requirements/attributewriter.h"

#include "requirements/attributepanel.h"
#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "com/variant.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "utilities/currenterror.h"
#include "vb/datefunctions.h"

namespace vlrequirementgui {

namespace {

constexpr int32_t kNoValueEntry = 16102;
constexpr int32_t kNotValidFor = 16630;
constexpr int32_t kTakesValuesOfType = 16631;
constexpr int32_t kDateOrderHint = 16634;
constexpr int32_t kForExample = 16635;
constexpr int32_t kDateHintEnd = 16636;
constexpr int32_t kIntegerHint = 16640;
constexpr int32_t kRealHint = 16641;
constexpr int32_t kTimeHint = 16642;
constexpr int32_t kTimeHintEnd = 16643;
constexpr int32_t kListWriteRefusedTitle = 16644;
constexpr int32_t kListWriteRefused = 16645;

// The value does not fit the attribute's data type: the caller's message says so.
bool isValueRefusal(int32_t number) {
    return number == com::kErrTypeMismatch || number == com::kErrOverflow ||
           number == com::objectError(13) || number == com::objectError(11530);
}

constexpr int32_t kWriteRefused = com::objectError(1000);

}  // namespace

dialogs::LateBound AttributeWriter::attrValue(int32_t attrKey) const {
    return m_window.owner().requirement().object("AttrValues").object("Item", attrKey, dialogs::lookup::kAttrValueByKey);
}

bool AttributeWriter::writeTextAttrValues(int32_t attrKey, const QString& value) {
    try {
        const dialogs::LateBound target = attrValue(attrKey);
        if (!target)
            return false;
        switch (target.get("DataType").toLong()) {
        case dialogs::attrtype::kInteger:
            // The conversion runs before the write, so text that cannot become a whole number
            // throws while the old value is still in place. Halves go to the even neighbour: 2.5
            // is written as 2 and 3.5 as 4.
            target.let("Text", QString::number(com::Variant(value).toLong()));
            return true;
        case dialogs::attrtype::kReal:
            // Nothing is checked before this write: the text goes on as typed, and a refusal
            // reaches this method only as an error.
            target.let("Text", value);
            return true;
        case dialogs::attrtype::kDate:
            // Besides its answer, isDateOnly refreshes the date order quoted in the refusal
            // message; isTimeOnly in the next case stores nothing.
            if (!m_dates.isDateOnly(value))
                return false;
            target.let("Text", value);
            return true;
        case dialogs::attrtype::kTime:
            if (!m_dates.isTimeOnly(value))
                return false;
            target.let("Text", value);
            return true;
        default:
            // A value the user may not change is refused, not reported as written.
            if (!target.call("IsPermitted", dialogs::rights::kChange).toBool())
                return false;
            target.let("Text", value);
            return true;
        }
    } catch (...) {
        const com::Error error = dialogs::currentError();
        if (!isValueRefusal(error.number()))
            component().showError(QStringLiteral("WriteTextAttrValues"), error, m_window.hwnd());
        return false;
    }
}

QString AttributeWriter::createFailedAttrMessage(int32_t attrKey, const QString& value) {
    const QString lineBreak = QStringLiteral("\r\n");
    // Declared outside the try so that a failure part way still returns the words gathered so far:
    // an error while DataType is read leaves the sentence with the label and type name intact.
    QString message;
    try {
        message = u'\'' + value + QStringLiteral("' ") + resourceText(kNotValidFor) + u' ';
        const dialogs::LateBound target = attrValue(attrKey);
        // With no attribute to name, the message ends after the quoted value and the first phrase.
        if (!target)
            return message;
        message += u'\'' + target.get("Label").toString() + QStringLiteral("', ") + resourceText(kTakesValuesOfType) +
                   u' ' + target.get("DataTypeName").toString() + u'.' + lineBreak + lineBreak;
        switch (target.get("DataType").toLong()) {
        case dialogs::attrtype::kInteger: message += resourceText(kIntegerHint); break;
        case dialogs::attrtype::kReal: message += resourceText(kRealHint); break;
        case dialogs::attrtype::kDate:
            // The order is the one kept from the last date check, not a new read, and is empty if
            // that check could not read the settings. Today's date is the example.
            message += resourceText(kDateOrderHint) + u' ' + m_dates.lastDateOrder() + u' ' + resourceText(kForExample) +
                       u' ' + formatDate(com::Variant(vb::date())) + u'.' + lineBreak + resourceText(kDateHintEnd);
            break;
        case dialogs::attrtype::kTime: {
            const QString format = timeFormat();
            message += resourceText(kTimeHint, {format, formatTime(com::Variant(vb::now()))}) + lineBreak +
                       resourceText(kTimeHintEnd);
            break;
        }
        default: break;
        }
    } catch (...) {
        component().showError(QStringLiteral("CreateFailedAttrMessage"), dialogs::currentError(), m_window.hwnd());
    }
    return message;
}

bool AttributeWriter::writeListAttrValue(int32_t attrKey, const QString& chosen) {
    // An empty choice counts as success and leaves the stored value alone; clearing it takes the
    // no-value entry.
    if (chosen.isEmpty())
        return true;
    try {
        const dialogs::LateBound target = attrValue(attrKey);
        // A missing attribute or one of another data type gives an empty object here, and the
        // method then returns true with nothing written.
        const dialogs::LateBound entries =
            target && target.get("DataType").toLong() == dialogs::attrtype::kSingleList ? target.object("ListItemValues")
                                                                                 : dialogs::LateBound();
        if (!entries)
            return true;
        // The no-value entry is recognised by its wording, so the row's list has to show this same
        // resource text; only upper and lower case may differ.
        if (chosen.compare(resourceText(kNoValueEntry), Qt::CaseInsensitive) == 0) {
            const int32_t n = entries.get("Count").toLong();
            // Positions run from 1 to Count inclusive. Selected is read first, so an attribute
            // that has no value yet gets no write at all.
            for (int32_t position = 1; position <= n; ++position) {
                const dialogs::LateBound entry = entries.object("Item", position, dialogs::lookup::kListItemByPosition);
                if (entry && entry.get("Selected").toBool())
                    entry.let("Selected", false);
            }
        } else if (const dialogs::LateBound entry = entries.object("Item", chosen, dialogs::lookup::kListItemByText)) {
            entry.let("Selected", true);
        }
        return true;
    } catch (...) {
        const com::Error error = dialogs::currentError();
        // Both branches end in false; the number only decides whether the user sees the prepared
        // refusal text or the general error report.
        if (error.number() == kWriteRefused)
            m_window.messageBoxKeepingRows(resourceText(kListWriteRefused), ui::msgbox::Exclamation | ui::msgbox::OKOnly,
                                           resourceText(kListWriteRefusedTitle));
        else
            component().showError(QStringLiteral("WriteListAttrValue"), error, m_window.hwnd());
        return false;
    }
}

void AttributeWriter::writeMultiListAttrValues(int32_t attrKey, const ui::ListBox& list) {
    try {
        const dialogs::LateBound target = attrValue(attrKey);
        const dialogs::LateBound entries =
            target && target.get("DataType").toLong() == dialogs::attrtype::kMultiList ? target.object("ListItemValues")
                                                                                : dialogs::LateBound();
        if (!entries)
            return;
        const int32_t n = entries.get("Count").toLong();
        // Clearing has to come before setting, or the new choice would be wiped. With entries 1
        // and 3 stored and only 2 chosen, this loop leaves none selected and the next one sets 2.
        // With no row chosen the value ends up empty.
        for (int32_t position = 1; position <= n; ++position)
            entries.object("Item", position, dialogs::lookup::kListItemByPosition).let("Selected", false);
        // Each row carries its entry's key as item data, so the match does not depend on the row's
        // place in the list; a key without an entry is skipped.
        for (const int row : list.selectedRows())
            if (const dialogs::LateBound entry = entries.object("Item", list.itemData(row), dialogs::lookup::kListItemByKey))
                entry.let("Selected", true);
    } catch (...) {
        component().showError(QStringLiteral("WriteMultiListAttrValues"), dialogs::currentError(), m_window.hwnd());
    }
}

}  // namespace vlrequirementgui
