#pragma once

#include <QRadioButton>

namespace ui {

// An option button; the option buttons of one container exclude each other.
// Becoming selected, by the user or by code, runs the Click handling.
class OptionButton : public QRadioButton {
    Q_OBJECT
    Q_CLASSINFO("VbType", "OptionButton")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit OptionButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool value() const { return isChecked(); }
    // False clears the chosen button too, leaving none of its container chosen.
    void setValue(bool value);

Q_SIGNALS:
    void click();
};

}  // namespace ui
