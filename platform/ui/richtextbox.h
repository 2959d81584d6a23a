#pragma once

#include <QTextEdit>

namespace ui {

// A rich text box as the programs use it: a text of lines read back with
// CR LF breaks, LoadFile of a text file, the caret as SelStart (a position in
// that CR LF text, a line break counting two), Locked.
//
// LoadFile reads a plain text file (in the system's encoding) of at most
// MaxFileBytes; a rich-text file is refused with "invalid file format"
// (321), since its formatting is not read here, a missing file with 53 and a
// larger one with 7.
class RichTextBox : public QTextEdit {
    Q_OBJECT
    Q_CLASSINFO("VbType", "RichTextBox")
public:
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    explicit RichTextBox(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void loadFile(const QString& path);
    // `line` on a line of its own at the end (a break before it when the box holds text), the
    // caret after it, kept in view; only the new line is laid out, so a log grows in linear time.
    void appendLine(const QString& line);

    // Values beyond the end put the caret at the end; a negative one raises 380.
    int selStart() const;
    void setSelStart(int position);

    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
};

}  // namespace ui
