#pragma once

#include <QPushButton>

namespace ui {

// A command button. Default (Enter presses it) and Cancel (Esc presses it)
// are each held by at most one button of a window.
class CommandButton : public QPushButton {
    Q_OBJECT
    Q_CLASSINFO("VbType", "CommandButton")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit CommandButton(QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }

    bool isDefaultButton() const { return isDefault(); }
    void setDefaultButton(bool isDefault);
    bool isCancelButton() const { return m_cancel; }
    void setCancelButton(bool isCancel);

    // The run time's Value = True: runs the Click handling at once.
    void press();

    // The picture of a graphical button.
    void setPicture(const QIcon& picture);

    // The button of a window that Esc presses, if any.
    static CommandButton* cancelButtonOf(const QWidget* window);

private:
    bool m_cancel = false;
};

}  // namespace ui
