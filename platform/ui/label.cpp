/*
 * Holds the caption as given apart from the text displayed, because that text depends on the
 * buddy. QLabel interprets "&" only when it has a buddy; without one the marks are stripped first.
 * A change of caption or of buddy therefore has to pass through refresh.
 */
#include "ui/label.h"

namespace ui {

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this, QLabel could take a caption that looks like markup for rich text.
    setTextFormat(Qt::PlainText);
}

void Label::setCaption(const QString& caption) {
    m_caption = caption;
    refresh();
}

void Label::setBuddyControl(QWidget* buddy) {
    setBuddy(buddy);
    refresh();
}

void Label::setTextAlignment(Alignment alignment) {
    const Qt::Alignment h = alignment == RightJustify ? Qt::AlignRight
                            : alignment == Center     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
    setAlignment(h | Qt::AlignTop);
}

QString Label::withoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A pair gives one "&" and a single one is dropped, even at the end: "&Save && E&xit"
        // becomes "Save & Exit".
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

void Label::refresh() { setText(buddy() ? m_caption : withoutMnemonic(m_caption)); }

}  // namespace ui
