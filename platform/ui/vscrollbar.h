#pragma once

#include <QScrollBar>

namespace ui {

// A vertical scroll bar with the run time's 16-bit range, or, when asked, the
// whole 32-bit range. Change follows a new value (set by code, or when the user
// lets the thumb go); Scroll follows the thumb while it is dragged.
class VScrollBar : public QScrollBar {
    Q_OBJECT
    Q_CLASSINFO("VbType", "VScrollBar")
public:
    explicit VScrollBar(QWidget* parent = nullptr);

    // Values beyond the 16-bit range are taken from then on.
    void setLongRange(bool longRange) { m_longRange = longRange; }
    bool hasLongRange() const { return m_longRange; }

    // Each raises "invalid property value" outside -32768..32767 (unless the
    // range is long); a value outside min..max too.
    void setMin(int min);
    void setMax(int max);
    void setScrollValue(int value);
    void setSmallChange(int change);
    void setLargeChange(int change);

Q_SIGNALS:
    void change();
    void scroll();

private:
    void checkRange(int value) const;

    bool m_longRange = false;
};

}  // namespace ui
