/*
 * Puts one interface over a line editor or a plain text editor; the constructor makes one of them
 * and the other pointer stays null. A user's edit reaches limitUserInput, which measures it
 * against m_lastText, the text before the edit; after that m_lastText is refreshed and changed()
 * goes out. m_settingText marks changes made by code, which the limit must leave alone. In a box
 * of several lines m_codeText keeps the text as code gave it, so that text() can return its
 * original line breaks.
 */
#include "ui/textbox.h"

#include "ui/colors.h"
#include "ui/control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace ui {
namespace {
// Keeps as much of what was inserted into `before` as the limit allows.
QString limited(const QString& before, const QString& after, int maxLength, int* cursor) {
    // The common start and end of both texts frame what was inserted, and just that part is cut.
    // With before "abcd", after "abXYZcd" and a limit of 5, prefix and suffix are 2, kept is 4 and
    // room is 1: the result is "abXcd" with the cursor at 3.
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    // The suffix may not reach into the prefix. From "aa" to "aaa" the prefix is 2, so the suffix
    // stays 0 and one "a" counts as inserted; without the bound the same characters would be
    // counted twice.
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    const qsizetype kept = after.size() - inserted.size();
    // Room is 0 when the kept text alone fills or exceeds the limit, as it can after code set a
    // long text; the insertion is then dropped whole and the kept text stays.
    const qsizetype room = std::max<qsizetype>(0, maxLength - kept);
    *cursor = int(prefix + std::min(room, inserted.size()));
    return after.left(prefix) + inserted.left(room) + after.right(suffix);
}
}  // namespace

TextBox::TextBox(QWidget* parent) : TextBox(parent, false) {}

TextBox::TextBox(QWidget* parent, bool multiLine, ScrollBars scrollBars) : QWidget(parent), m_scrollBars(scrollBars) {
    if (multiLine) {
        m_plain = new QPlainTextEdit(this);
        // Tab moves the focus on instead of typing a tab character.
        m_plain->setTabChangesFocus(true);
        const bool vertical = scrollBars == ScrollBars::Vertical || scrollBars == ScrollBars::Both;
        const bool horizontal = scrollBars == ScrollBars::Horizontal || scrollBars == ScrollBars::Both;
        m_plain->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_plain->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // Lines wrap at the box's width unless there is a horizontal bar, which would have nothing
        // to scroll if they did.
        m_plain->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        m_plain->document()->setDocumentMargin(2);
        // The limit has to run before m_lastText is refreshed, because it needs the text from
        // before the edit.
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                limitUserInput();
            if (!m_appending)  // appendLine extends it itself, without reading the whole text
                m_lastText = m_plain->toPlainText();
            Q_EMIT changed();
        });
        setFocusProxy(m_plain);
    } else {
        m_line = new QLineEdit(this);
        // The line editor's own default limit of 32767 would also cut texts set by code; MaxLength
        // is applied in limitUserInput instead.
        m_line->setMaxLength(std::numeric_limits<int>::max());
        // Qt emits textEdited for user edits but not for setText, and before textChanged, so
        // m_lastText still holds the old text here and no flag has to be tested.
        connect(m_line, &QLineEdit::textEdited, this, [this] { limitUserInput(); });
        connect(m_line, &QLineEdit::textChanged, this, [this] {
            m_lastText = m_line->text();
            Q_EMIT changed();
        });
        setFocusProxy(m_line);
    }
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

// The text is copied through setText, which the limit does not touch, so a text longer than
// MaxLength arrives whole. The parent owns the new box; without one the caller does.
TextBox* TextBox::clone(QWidget* parent) const {
    auto* box = new TextBox(parent, isMultiLine(), m_scrollBars);
    box->setMaxLength(m_maxLength);
    box->setLocked(m_locked);
    box->setPasswordChar(m_passwordChar);
    box->editor()->setPalette(editor()->palette());
    box->setText(text());
    return box;
}

QWidget* TextBox::editor() const { return m_line ? static_cast<QWidget*>(m_line) : m_plain; }

namespace {
// Line breaks inside the editor are single line feeds.
QString editorText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

QString TextBox::text() const {
    if (m_line)
        return m_line->text();
    // Several lines read back with CR LF line breaks, or exactly as code set
    // them while the user has not changed them.
    const QString shown = m_plain->toPlainText();
    // A text set as "a\nb" reads back as "a\nb"; once the user adds a "c" the comparison fails and
    // the result is "a\r\nbc". If the edit is undone by hand, the code's text comes back.
    if (shown == editorText(m_codeText))
        return m_codeText;
    QString text = shown;
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void TextBox::setText(const QString& text) {
    m_settingText = true;
    if (m_line) {
        m_line->setText(text);
    } else {
        // m_codeText is stored first because textChanged fires inside setPlainText, and a handler
        // of changed() that calls text() must already be compared with the new text.
        m_codeText = text;
        m_plain->setPlainText(editorText(text));
    }
    m_settingText = false;
}

void TextBox::appendLine(const QString& line) {
    if (m_line) {
        // A single line has no line breaks, so the addition follows the old text directly.
        setText(m_line->text() + line);
        return;
    }
    QTextCursor end(m_plain->document());
    end.movePosition(QTextCursor::End);
    // A block's length includes its separator, so an empty last line has length 1. Appending "b"
    // to "a" inserts "\nb" and makes m_codeText "a\r\nb"; after "a\n" just "b" is inserted.
    const bool lastLineEmpty = end.block().length() <= 1;
    const QString shown = (lastLineEmpty ? QString() : QStringLiteral("\n")) + editorText(line);
    if (!lastLineEmpty)
        m_codeText += QStringLiteral("\r\n");
    m_codeText += line;
    // Both flags must be up before insertText, since the textChanged handler runs inside it.
    m_settingText = true;
    m_appending = true;
    end.insertText(shown);
    m_lastText += shown;
    m_appending = false;
    m_settingText = false;
    m_plain->setTextCursor(end);
    m_plain->ensureCursorVisible();
}

// A negative length becomes 0, no limit. Text already in the box is not shortened.
void TextBox::setMaxLength(int length) { m_maxLength = std::max(0, length); }

void TextBox::limitUserInput() {
    const QString now = m_line ? m_line->text() : m_plain->toPlainText();
    // An edit that does not lengthen the text passes even above the limit. With a limit of 5 and 8
    // characters set by code, deleting one leaves 7, while typing one is taken back to 8.
    if (m_maxLength <= 0 || now.size() <= m_maxLength || now.size() <= m_lastText.size())
        return;
    int cursor = 0;
    const QString allowed = limited(m_lastText, now, m_maxLength, &cursor);
    // setPlainText enters the textChanged handler again, and the flag keeps it from calling this
    // method a second time. Replacing the text also moves the caret, so the caret is placed
    // afterwards.
    m_settingText = true;
    if (m_line) {
        m_line->setText(allowed);
        m_line->setCursorPosition(cursor);
    } else {
        m_plain->setPlainText(allowed);
        QTextCursor c = m_plain->textCursor();
        c.setPosition(cursor);
        m_plain->setTextCursor(c);
    }
    m_settingText = false;
}

void TextBox::setLocked(bool locked) {
    m_locked = locked;
    if (m_line)
        m_line->setReadOnly(locked);
    else
        m_plain->setReadOnly(locked);
    // This comes after setReadOnly because that call sets the interaction flags itself.
    if (m_plain)  // a read-only plain text editor keeps a caret for keyboard selection
        m_plain->setTextInteractionFlags(locked ? Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse
                                                : Qt::TextEditorInteraction);
}

void TextBox::setReadOnlyLook(bool readOnly) {
    setLocked(readOnly);
    Colors::setBackColor(this, readOnly ? Colors::ButtonFace : Colors::WindowBackground);
}

void TextBox::setPasswordChar(QChar c) {
    m_passwordChar = c;
    // The character just switches masking on or off; the style chooses the symbol shown. A box of
    // several lines remembers the character but shows its text plainly.
    if (m_line)
        m_line->setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TextBox::setBorder(bool border) {
    if (m_line)
        m_line->setFrame(border);
    else
        m_plain->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextBox::setTextAlignment(Alignment alignment) {
    const Qt::Alignment a = alignment == RightJustify ? Qt::AlignRight
                            : alignment == Center     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    if (m_line) {
        m_line->setAlignment(a | Qt::AlignVCenter);
    } else {
        // The option is read, changed and written back so that its other settings, such as the
        // wrap mode, survive.
        QTextOption option = m_plain->document()->defaultTextOption();
        option.setAlignment(a);
        m_plain->document()->setDefaultTextOption(option);
    }
}

int TextBox::selStart() const {
    // Without a selection the line editor reports a start of -1, so the caret position stands in.
    if (m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return m_plain->textCursor().selectionStart();
}

void TextBox::setSelStart(int start) {
    start = std::clamp(start, 0, int(text().size()));
    if (m_line) {
        m_line->setCursorPosition(start);
    } else {
        QTextCursor c = m_plain->textCursor();
        c.setPosition(start);
        m_plain->setTextCursor(c);
        m_plain->ensureCursorVisible();
    }
}

int TextBox::selLength() const {
    if (m_line)
        return int(m_line->selectedText().size());
    const QTextCursor c = m_plain->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TextBox::setSelLength(int length) {
    const int start = selStart();
    length = std::clamp(length, 0, int(text().size()) - start);
    if (m_line) {
        m_line->setSelection(start, length);
    } else {
        // The anchor goes to the start and the caret to the end, so a later Shift+arrow moves the
        // end of the selection.
        QTextCursor c = m_plain->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        m_plain->setTextCursor(c);
    }
}

QString TextBox::selText() const {
    if (m_line)
        return m_line->selectedText();
    // Qt separates selected lines with U+2029. Replacing it one for one keeps the length equal to
    // selLength(); unlike in text(), a break here is a single line feed.
    return m_plain->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void TextBox::resizeEvent(QResizeEvent* event) {
    editor()->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

}  // namespace ui
