#pragma once

#include <QProgressBar>

namespace ui {

// A progress bar (Min, Max, Value); a value outside the range is refused with
// "invalid property value".
class ProgressBar : public QProgressBar {
    Q_OBJECT
    Q_CLASSINFO("VbType", "ProgressBar")
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setMin(int min) { setMinimum(min); }
    void setMax(int max) { setMaximum(max); }
    void setProgress(int value);
};

}  // namespace ui
