/*
 * Holds the text in a Qt document, where a line break is one character, and converts at the
 * boundary to CR LF, where it is two. Texts are converted on the way in and out, and caret
 * positions are translated by counting the breaks before them.
 */
#include "ui/richtextbox.h"

#include "ui/controlerror.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>

namespace ui {
namespace {

constexpr int FileNotFound = 53;
constexpr int OutOfMemory = 7;
constexpr int InvalidFileFormat = 321;
const QLatin1StringView RichTextSignature("{\\rtf");
const QString CrLf = QStringLiteral("\r\n");
const QChar LineFeed = QLatin1Char('\n');

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(false);
}

QString RichTextBox::text() const {
    return toPlainText().replace(LineFeed, CrLf);
}

void RichTextBox::setText(const QString& text) {
    setPlainText(QString(text).replace(CrLf, QString(LineFeed)));
}

void RichTextBox::loadFile(const QString& path) {
    QFile file(path);
    // A directory, or a file that cannot be opened, is reported as not found too.
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        throw ControlError(FileNotFound, QStringLiteral("File not found: %1").arg(path));
    if (file.size() > MaxFileBytes)
        throw ControlError(OutOfMemory, QStringLiteral("Out of memory: %1 is too large").arg(path));
    // The read is capped as well, in case the file has grown since its size was checked.
    const QByteArray content = file.read(MaxFileBytes);
    if (content.startsWith(RichTextSignature.data()))
        throw ControlError(InvalidFileFormat, QStringLiteral("Invalid file format: %1").arg(path));
    setText(QString::fromLocal8Bit(content));
}

void RichTextBox::appendLine(const QString& line) {
    // A cursor of its own puts the line at the end wherever the user's caret or selection is.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block; another would leave a blank first line.
    if (!document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(QString(line).replace(CrLf, QString(LineFeed)));
    setTextCursor(cursor);
    ensureCursorVisible();
}

int RichTextBox::selStart() const {
    const int position = textCursor().position();
    const QString plain = toPlainText();
    // In "ab", break, "cd", the caret before "c" is at 3 in the document and is reported as 4.
    return position + int(plain.left(position).count(LineFeed));
}

void RichTextBox::setSelStart(int position) {
    if (position < 0)
        ControlError::raise(ControlError::InvalidPropertyValue);
    // Back from the CR LF text to the document: each break before the place counts one less.
    const QString plain = toPlainText();
    int documentPosition = 0;
    // With that same text, 4 leads back to 3. A position of 3, between CR and LF, stops before the
    // break at 2, and one past the end runs the loop out and gives the document's end.
    for (int crlfPosition = 0; documentPosition < plain.size(); ++documentPosition) {
        crlfPosition += plain.at(documentPosition) == LineFeed ? 2 : 1;
        if (crlfPosition > position)
            break;
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(documentPosition);
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace ui
