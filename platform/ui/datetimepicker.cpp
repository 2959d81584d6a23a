/*
 * Wraps a Qt date-time editor and an optional check box so that they act as one picker. The format
 * setters meet in applyFormat, which turns the chosen picture into a Qt display format and decides
 * whether the calendar drops down. Edits and check box toggles are both reported as change(),
 * while closeUp() comes from an event filter on the calendar's popup window. A cleared check box
 * hides the editor's date from value() but does not erase it.
 */
#include "ui/datetimepicker.h"

#include "win/localesettings.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QResizeEvent>

namespace ui {

DateTimePicker::DateTimePicker(QWidget* parent) : QWidget(parent), m_edit(new QDateTimeEdit(this)) {
    // Set before the signal is connected, so the starting value raises no change().
    m_edit->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this, [this] { Q_EMIT change(); });
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    applyFormat();
}

// Walks the picture run by run: "h:mm tt" becomes "h:mm AP", and "d/M/y" becomes "d/M/yy".
QString DateTimePicker::qtFormat(const QString& picture) {
    QString out;
    bool hasAmPm = picture.contains(QLatin1Char('t'));
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        if (c == QLatin1Char('\'')) {  // a quoted literal, kept as it is
            const qsizetype end = picture.indexOf(QLatin1Char('\''), i + 1);
            // A quote that is never closed takes the rest of the picture as its literal.
            const qsizetype stop = end < 0 ? picture.size() : end + 1;
            out += picture.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        if (c == QLatin1Char('t')) {
            out += QStringLiteral("AP");
        } else if (c == QLatin1Char('y')) {
            // Qt knows only two- and four-digit years, so runs of one or two letters give "yy" and
            // longer ones "yyyy".
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
        } else if (c == QLatin1Char('h') && !hasAmPm) {
            out += QString(run, QLatin1Char('h')) + QStringLiteral("AP");  // 12-hour needs its marker in Qt
            hasAmPm = true;
        } else {
            out += picture.mid(i, run);
        }
        i += run;
    }
    return out;
}

void DateTimePicker::setFormat(Format format) {
    m_format = format;
    applyFormat();
}

void DateTimePicker::setCustomFormat(const QString& pictureFormat) {
    m_customFormat = pictureFormat;
    applyFormat();
}

void DateTimePicker::applyFormat() {
    const win::LocaleSettings& locale = win::currentLocale();
    QString picture;
    switch (m_format) {
    case Format::LongDate: picture = locale.longDatePattern; break;
    case Format::ShortDate: picture = locale.shortDatePattern; break;
    case Format::Time: picture = locale.longTimePattern; break;
    case Format::Custom: picture = m_customFormat.isEmpty() ? locale.shortDatePattern : m_customFormat; break;
    }
    m_edit->setDisplayFormat(qtFormat(picture));
    // Judged by the sections really shown, so a custom format with time parts only gets no
    // calendar.
    const bool withDate = m_edit->displayedSections() & QDateTimeEdit::DateSections_Mask;
    m_edit->setCalendarPopup(withDate);
    // The calendar widget exists only once the popup is enabled, hence the order. The flag keeps
    // later format changes from installing the filter again.
    if (withDate && !m_watchingCalendar && m_edit->calendarWidget()) {
        m_edit->calendarWidget()->window()->installEventFilter(this);
        m_watchingCalendar = true;
    }
}

void DateTimePicker::setCheckBox(bool checkBox) {
    if (checkBox && !m_check) {
        m_check = new QCheckBox(this);
        m_check->setChecked(true);
        // Connected after the box is checked, so adding it raises no change().
        connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
            m_edit->setEnabled(on);
            Q_EMIT change();
        });
        m_check->show();
    } else if (!checkBox && m_check) {
        delete m_check;
        m_check = nullptr;
        // A cleared box may have left the editor disabled, and without the box nothing else would
        // enable it.
        m_edit->setEnabled(true);
    }
    layoutParts();
}

std::optional<QDateTime> DateTimePicker::value() const {
    if (m_check && !m_check->isChecked())
        return std::nullopt;
    return m_edit->dateTime();
}

void DateTimePicker::setValue(const std::optional<QDateTime>& value) {
    // With a check box, nullopt only clears the box and the editor keeps its date; without one,
    // nullopt changes nothing.
    if (m_check)
        m_check->setChecked(value.has_value());
    if (value)
        m_edit->setDateTime(*value);
}

void DateTimePicker::layoutParts() {
    const int h = height();
    int x = 0;
    if (m_check) {
        const int w = m_check->sizeHint().width();
        m_check->setGeometry(2, 0, w, h);
        x = w + 2;
    }
    // A check box 18 wide puts the editor at x 20; in a picker 120 wide it gets 100. A picker
    // narrower than x gives width 0, not a negative one.
    m_edit->setGeometry(x, 0, std::max(0, width() - x), h);
}

void DateTimePicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

bool DateTimePicker::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Hide)
        Q_EMIT closeUp();
    // The event is only observed, so the popup still handles its own hiding.
    return false;
}

}  // namespace ui
