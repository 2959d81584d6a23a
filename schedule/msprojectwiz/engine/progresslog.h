#pragma once

#include <QString>

#include <cstdint>

namespace msprojectwiz {

class WizardWindow;

// The progress window of the wizard (clsLog).
class ProgressLog {
public:
    virtual ~ProgressLog() = default;
    virtual void status(const QString& text) = 0;
    virtual void maxProgress(int32_t maximum) = 0;   // ignored unless above 0
    virtual void minProgress(int32_t& minimum) = 0;  // a negative minimum becomes 0, for the caller too
    virtual void position(int32_t position) = 0;     // ignored unless in 1..maximum; runs pending events
    virtual void showStatusWindow(bool show, WizardWindow& parent) = 0;
    virtual void complete() = 0;
};

}  // namespace msprojectwiz
