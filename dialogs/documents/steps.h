#pragma once

#include <QPointer>

#include <vector>

namespace ui {
class Form;
}

namespace vldocumentgui {

class IWizardStep;

// The wizard's ordered pages, positions from 1, with the current position
// (0 until the first move). The collection owns its pages: Release unloads
// them, last first, and deletes them once control is back in the event loop;
// a page whose window is gone reads as nullptr.
class Steps {
public:
    Steps() = default;
    ~Steps() { release(); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;

    // Appends a page and takes it over; nullptr is ignored.
    void add(IWizardStep* step);
    bool atEnd() const { return m_current == count(); }
    // At position 1 and not also at the end (a one-page collection never is).
    bool atStart() const { return m_current == 1 && m_current != count(); }
    int count() const { return int(m_steps.size()); }
    IWizardStep* currentStep() const;
    int currentStepNumber() const { return m_current; }
    // Moves to index when it lies within 1..count and returns that page;
    // otherwise nullptr, and the position stays.
    IWizardStep* gotoStep(int index);
    bool isLast() const { return atEnd(); }
    // Raises subscript out of range (9) outside 1..count.
    IWizardStep* item(int index) const;
    IWizardStep* nextStep() { return gotoStep(m_current + 1); }
    IWizardStep* previousStep() { return m_current - 1 >= 1 ? gotoStep(m_current - 1) : nullptr; }
    // Unloads and destroys every page, last first; failures are ignored.
    void release() noexcept;

private:
    struct Entry {
        IWizardStep* step;
        QPointer<ui::Form> window;
    };
    IWizardStep* at(int index) const;

    std::vector<Entry> m_steps;
    int m_current = 0;
};

}  // namespace vldocumentgui
