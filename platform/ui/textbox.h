#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace ui {

// A text box: one line (a line editor) or several lines (a plain text editor),
// chosen when it is made. MaxLength limits what the user types or pastes,
// never a text set by code; Locked makes it read-only while it keeps the
// focus and selection. A box of several lines gives its text with CR LF line
// breaks, and a text set by code back unchanged until the user edits it.
class TextBox : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("VbType", "TextBox")
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };
    // Alignment numbers of the run time.
    enum Alignment { LeftJustify = 0, RightJustify = 1, Center = 2 };

    explicit TextBox(QWidget* parent = nullptr);
    TextBox(QWidget* parent, bool multiLine, ScrollBars scrollBars = ScrollBars::None);

    // A new box like this one (for control arrays): same kind and settings.
    TextBox* clone(QWidget* parent) const;

    bool isMultiLine() const { return m_plain != nullptr; }

    QString text() const;
    void setText(const QString& text);
    // `line` on a line of its own at the end (a break before it unless the box is empty or its
    // text ends in a line break), the caret after it, kept in view. Only the new line is laid
    // out, so a growing log stays linear.
    void appendLine(const QString& line);

    // 0: no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    // A read-only box is locked and gets the button-face background, an
    // editable one the window background.
    void setReadOnlyLook(bool readOnly);

    // A null character: plain text.
    QChar passwordChar() const { return m_passwordChar; }
    void setPasswordChar(QChar c);

    void setBorder(bool border);
    void setTextAlignment(Alignment alignment);

    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    QString selText() const;

    // The editor inside.
    QWidget* editor() const;
    QLineEdit* lineEdit() const { return m_line; }
    QPlainTextEdit* plainTextEdit() const { return m_plain; }

Q_SIGNALS:
    // The text changed, by the user or by code.
    void changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void limitUserInput();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_plain = nullptr;
    ScrollBars m_scrollBars = ScrollBars::None;
    int m_maxLength = 0;
    bool m_locked = false;
    QChar m_passwordChar;
    bool m_settingText = false;
    bool m_appending = false;
    QString m_lastText;  // before the user's last change
    QString m_codeText;  // as code last set it (several lines)
};

}  // namespace ui
