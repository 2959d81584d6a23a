/*
 * Plays the user of the requirement picker by queuing handlers on the test harness, which run when
 * the window is shown. A handler first notes the caption and selection mode, then picks rows and
 * presses OK, or presses Cancel. Keys are translated to rows through the tag text, and the keys
 * picked are kept in list order for the test to compare.
 */
#include "pickeruser.h"

#include "ui/combobox.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace vldiscussiongui::testing {

namespace {

const QString kWindow = QStringLiteral("frmReqBrowser");
const QString kList = QStringLiteral("lReqs");
const QString kTypes = QStringLiteral("cmbReqsOfType");
constexpr int kAllTypesEntry = 0;

}  // namespace

PickerUser::PickerUser(ui::testing::Harness& harness, TagOf tagOf) : m_harness(harness), m_tagOf(std::move(tagOf)) {}

void PickerUser::answerNext(std::vector<int32_t> keys) {
    // The keys move into the handler, which runs after this method has returned. It also captures
    // this object, so the object must still exist when the picker appears.
    m_harness.whenShown(kWindow, [this, keys = std::move(keys)](ui::Form& window) {
        noteShown(window);
        // A failed pick still presses Cancel, so the picker is answered either way.
        m_harness.click(window, pick(window, keys) ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
    });
}

void PickerUser::cancelNext() {
    m_harness.whenShown(kWindow, [this](ui::Form& window) {
        noteShown(window);
        m_harness.click(window, QStringLiteral("cmdCancel"));
    });
}

void PickerUser::noteShown(ui::Form& window) {
    ++m_shown;
    m_caption = window.caption();
    const auto* list = m_harness.find<ui::ListBox>(window, kList);
    // -1 stands for a window in which the list was not found.
    m_multiselect = list ? int32_t(list->multiSelect()) : -1;
}

bool PickerUser::pick(ui::Form& window, const std::vector<int32_t>& keys) {
    auto* list = m_harness.find<ui::ListBox>(window, kList);
    auto* types = m_harness.find<ui::ComboBox>(window, kTypes);
    if (!list || !types)
        return false;
    // Sorted as a copy, because the order of keys is needed later to pair them with their rows.
    std::vector<int32_t> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    if (std::adjacent_find(distinct.begin(), distinct.end()) != distinct.end()) {
        ADD_FAILURE() << "A row can be picked only once";
        return false;
    }
    std::vector<int> rows = rowsOf(*list, keys);
    // rowsOf leaves out unlisted keys, so a shorter result means some are missing. The type filter
    // may hide them: all types are chosen and the list is read once more.
    if (rows.size() != keys.size() && types->listIndex() != kAllTypesEntry) {
        m_harness.choose(window, kTypes, kAllTypesEntry);
        rows = rowsOf(*list, keys);
    }
    if (rows.size() != keys.size()) {
        ADD_FAILURE() << "The picker lists " << rows.size() << " of the " << keys.size() << " requirements to pick";
        return false;
    }
    m_harness.chooseRows(window, kList, rows);

    // The sizes match here, so rows[i] belongs to keys[i]. The map sorts by row: keys {7, 3} found
    // at rows {4, 1} give expected {1, 4} and m_picked {3, 7}.
    std::map<int, int32_t> keyOfRow;
    for (size_t i = 0; i < rows.size(); ++i)
        keyOfRow[rows[i]] = keys[i];
    std::vector<int> expected;
    m_picked.clear();
    for (const auto& [row, key] : keyOfRow) {
        expected.push_back(row);
        m_picked.push_back(key);
    }
    EXPECT_EQ(list->selectedRows(), expected) << "the rows chosen are the ones selected";
    return true;
}

// The row of each requirement, in the order of `keys`; a requirement not listed has none.
std::vector<int> PickerUser::rowsOf(const ui::ListBox& list, const std::vector<int32_t>& keys) const {
    std::vector<int> rows;
    for (const int32_t key : keys) {
        // The colon and blank belong to the match, so the tag "R1" does not find the row "R10:
        // ...".
        const QString head = m_tagOf(key) + QStringLiteral(": ");
        for (int row = 0; row < list.listCount(); ++row) {
            if (list.list(row).startsWith(head)) {
                rows.push_back(row);
                break;
            }
        }
    }
    return rows;
}

}  // namespace vldiscussiongui::testing
