/*
 * Prepares, localizes and centres the configuration windows, shows messages, failures and help for
 * them, and derives texts from the current locale. The routines for a whole window walk
 * window.controls() and use qobject_cast to pick what applies. Tags link the rest: setTag stores a
 * resource id as decimal text, and localizeWindow has the form turn that text into a caption, so
 * tags must be set before it runs. The help viewer is the one object kept between calls.
 */
#include "notification/config/windowroutines.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/guid.h"
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/screen.h"
#include "win/localesettings.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>

namespace notification::window {

namespace {

constexpr com::Guid kClsidHelpViewer = com::Guid::literal("{7749D6A7-7F2A-4363-8BFD-789B6A8EDD03}");
constexpr int kMsgBoxOkOnly = 0;

// Controls of other classes, such as text boxes, stay out so that localizeWindow does not wipe
// what they hold.
bool hasCaptionOfItsOwn(const QObject* control) {
    return qobject_cast<const ui::Label*>(control) || qobject_cast<const ui::CommandButton*>(control) ||
           qobject_cast<const ui::CheckBox*>(control) || qobject_cast<const ui::Frame*>(control);
}

}  // namespace

void setTag(QObject* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
}

void enableAll(ui::Form& window, bool enabled) {
    for (QObject* control : window.controls())
        if (auto* widget = qobject_cast<QWidget*>(control))
            widget->setEnabled(enabled);
}

void prepareWindow(ui::Form& window, const QString& fontName) {
    window.setKeyPreview(true);
    window.clearIcon();
    centerWindow(window);
    for (QObject* control : window.controls()) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (!widget)
            continue;
        // Starts from the control's own font, so bold or italic stays and just the family and size
        // change.
        QFont font = widget->font();
        if (!fontName.isEmpty())
            font.setFamily(fontName);
        font.setPointSize(9);
        widget->setFont(font);
    }
}

void localizeWindow(ui::Form& window, const ui::TextSource& texts) {
    // Blanking comes before localize(): a control whose tag is missing or not a number then ends
    // without a caption instead of showing its design text. In the reverse order the loop would
    // erase the texts just set.
    for (QObject* control : window.controls())
        if (hasCaptionOfItsOwn(control))
            ui::Control::setCaption(control, QString());
    window.localize(texts, ui::LocalizeOptions{.toolTips = false, .ignoreFailures = false});
}

void centerWindow(ui::Form& window, const ui::Form* parent) {
    if (parent) {
        // Half the parent's width minus half the window's, from the parent's left edge: left 1000,
        // width 6000 and a window 4000 wide give 1000 + 3000 - 2000 = 2000. A window wider than
        // its parent starts to the left of it.
        window.setLeftTwips(std::nearbyint(parent->leftTwips() + parent->widthTwips() / 2 - window.widthTwips() / 2));
        window.setTopTwips(std::nearbyint(parent->topTwips() + parent->heightTwips() / 2 - window.heightTwips() / 2));
        return;
    }
    window.setLeftTwips(std::nearbyint(ui::Screen::widthTwips() / 2 - window.widthTwips() / 2));
    window.setTopTwips(std::nearbyint(ui::Screen::heightTwips() / 2 - window.heightTwips() / 2));
}

void showMessage(ui::Form& window, const QString& text, const QString& title) {
    window.messageBox(text, kMsgBoxOkOnly, title);
}

bool showingErrors(ui::Form& window, const QString& title, const std::function<void()>& step) {
    try {
        // Exceptions other than the two types below pass through to the caller, and whatever the
        // step changed before it failed is not undone here.
        step();
        return true;
    } catch (const com::Error& e) {
        showMessage(window, e.description(), title);
    } catch (const ui::ControlError& e) {
        showMessage(window, e.description(), title);
    }
    return false;
}

com::Ptr<com::Dispatchable> helpViewer() {
    static com::Ptr<com::Dispatchable> viewer;
    // If createObject raises, the pointer stays null and the next call tries again.
    if (!viewer)
        viewer = com::createObject(kClsidHelpViewer);
    return viewer;
}

void showHelp(ui::Form& window, const QString& topic) {
    // A top-most window could otherwise stay in front of the help it asked for.
    window.setNotTopMost();
    com::callMethod(*helpViewer(), u"ShowHelp", topic, true);
}

QPixmap banner(const QSize& size, const QString& title, const QColor& left, const QColor& right) {
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, left);
    gradient.setColorAt(1, right);
    // A new QPixmap has undefined pixels, so the fill has to cover the whole picture before the
    // title is drawn.
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setPointSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    return picture;
}

QString localeText(int32_t code) {
    const win::LocaleSettings& locale = win::currentLocale();
    QString value;
    switch (code) {
    case kLocaleTimeFormat: value = locale.longTimePattern; break;
    case 0x1D: value = locale.dateSeparator; break;       // LOCALE_SDATE
    case 0x1E: value = locale.timeSeparator; break;       // LOCALE_STIME
    case 0x1F: value = locale.shortDatePattern; break;    // LOCALE_SSHORTDATE
    case 0x0C: value = locale.listSeparator; break;       // LOCALE_SLIST
    default: break;
    }
    return cutAtNull(value.trimmed());
}

QString cutAtNull(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString withoutSeconds(const QString& timeFormat) {
    QString format = timeFormat;
    // The character before the first "s" is taken as the separator and goes too: in "HH:mm:ss" p
    // is 6, the cut gives "HH:mmss", and removing every "s" leaves "HH:mm". With p at 0 there is
    // no separator to drop.
    const qsizetype p = format.indexOf(QLatin1Char('s'), 0, Qt::CaseInsensitive);
    if (p >= 0)
        format = format.left(std::max<qsizetype>(p - 1, 0)) + format.mid(p);
    format.remove(QLatin1Char('s'), Qt::CaseInsensitive);
    return format.trimmed();
}

QString pickerTimeFormat() {
    return withoutSeconds(localeText(kLocaleTimeFormat));
}

}  // namespace notification::window
