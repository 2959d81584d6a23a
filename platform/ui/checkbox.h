#pragma once

#include <QCheckBox>

namespace ui {

// A check box with the run time's values 0 unchecked, 1 checked, 2 grayed.
// A value given by code runs the same Click handling as the user's click.
class CheckBox : public QCheckBox {
    Q_OBJECT
    Q_CLASSINFO("VbType", "CheckBox")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit CheckBox(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    int value() const;
    void setValue(int value);

Q_SIGNALS:
    void click();
};

}  // namespace ui
