#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace ui {
class Form;
class ListBox;
namespace testing {
class Harness;
}
}  // namespace ui

namespace vldiscussiongui::testing {

// A person using the requirement picker window ("frmReqBrowser") that the discussion windows
// open. Each answer runs on the next picker shown: it notes the window's caption and the list's
// multiple selection, then selects rows and presses OK, or presses Cancel. Rows are found by
// their text ("<tag>: ..."), the tag given by `tagOf`; when some are not listed it chooses all
// types first.
class PickerUser {
public:
    using TagOf = std::function<QString(int32_t requirementKey)>;

    PickerUser(ui::testing::Harness& harness, TagOf tagOf);

    // Selects the rows of these requirements (each once) and presses OK.
    void answerNext(std::vector<int32_t> keys);
    void cancelNext();

    // What the last picker shown offered, and how many were shown.
    QString lastCaption() const { return m_caption; }
    int32_t lastMultiselect() const { return m_multiselect; }
    int showCount() const { return m_shown; }
    // The keys of the rows selected at the last OK, in the list's order.
    const std::vector<int32_t>& lastPicked() const { return m_picked; }

private:
    void noteShown(ui::Form& window);
    bool pick(ui::Form& window, const std::vector<int32_t>& keys);
    std::vector<int> rowsOf(const ui::ListBox& list, const std::vector<int32_t>& keys) const;

    ui::testing::Harness& m_harness;
    TagOf m_tagOf;
    QString m_caption;
    int32_t m_multiselect = 0;
    int m_shown = 0;
    std::vector<int32_t> m_picked;
};

}  // namespace vldiscussiongui::testing
