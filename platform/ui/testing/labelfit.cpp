/*
 * Finds captions that their control's box cuts and command buttons placed too close together, and
 * reports them as test failures or as lines on standard error. measure() sizes a caption's text by
 * the type of its control, cutLabels() compares that need with the control's real size, and
 * labelProblems() joins the result with that of crowdedButtons(). Both ways of reporting hang
 * labelProblems() on the inspection callback of Screenshot, so taking a picture triggers the
 * check. Each sets the application's font before it installs its callback.
 */
#include "ui/testing/labelfit.h"

#include "ui/screenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace ui::testing {
namespace {
constexpr qreal kDesktopPoints = 10;
constexpr int kButtonGap = 2;  // free pixels a button needs between itself and the next
const char kDesktopFamily[] = "DejaVu Sans";
const char kDesktopFontFile[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Worked out once and kept in a static, so the font file is loaded at most once in a process. The
// result is empty when the family is neither installed nor loadable; callers then keep the family
// they have and set only the size.
QString desktopFamily() {
    static const QString family = [] {
        const QString wanted = QString::fromLatin1(kDesktopFamily);
        if (QFontDatabase::hasFamily(wanted))
            return wanted;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kDesktopFontFile));
        // addApplicationFont() returns -1 on failure, and then there are no families to ask for.
        const QStringList loaded = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return loaded.isEmpty() ? QString() : loaded.front();
    }();
    return family;
}

// Windows without a font of their own are laid out in the desktop's font, as they are on a desktop.
void useDesktopFont() {
    QFont desktop = QApplication::font();
    const QString family = desktopFamily();
    if (!family.isEmpty())
        desktop.setFamily(family);
    desktop.setPointSizeF(kDesktopPoints);
    QApplication::setFont(desktop);
}

QString windowName(const QWidget& window) {
    return window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
}

// className() includes the namespace, so a name reads like "ui::Label lblCut".
QString controlName(const QWidget& control) {
    return QString::fromLatin1(control.metaObject()->className()) + QLatin1Char(' ') + control.objectName();
}

// The room a label's text needs: its size hint in the measuring font, or for a label that wraps
// the height its width gives.
QSize labelNeeds(const QLabel& label, const QFont& font) {
    // The probe copies the settings that take room or change how the text is laid out, so its hint
    // can be asked in another font without touching the label itself.
    QLabel probe;
    probe.setFont(font);
    probe.setTextFormat(label.textFormat());
    probe.setFrameStyle(label.frameStyle());
    probe.setLineWidth(label.lineWidth());
    probe.setMargin(label.margin());
    probe.setIndent(label.indent());
    probe.setContentsMargins(label.contentsMargins());
    probe.setAlignment(label.alignment());
    probe.setWordWrap(label.wordWrap());
    // With a buddy, QLabel takes '&' as a shortcut mark and does not draw it, so the buddy changes
    // how wide the text is.
    probe.setBuddy(label.buddy());
    probe.setText(label.text());
    if (label.wordWrap()) {
        // Lines break between words only: the widest word needs its room whatever the height.
        int widestWord = 0;
        const QFontMetrics metrics(font);
        for (const QString& word : QString(label.text()).remove(QLatin1Char('&')).split(QRegularExpression(QStringLiteral("\\s+"))))
            widestWord = std::max(widestWord, metrics.horizontalAdvance(word));
        // The margins outside the contents rectangle, the label's own margin on both sides, and
        // its indent. A negative indent is QLabel's way of saying none was set, so it counts as 0.
        const int around = label.width() - label.contentsRect().width() + 2 * label.margin() + std::max(label.indent(), 0);
        // The needed width is at least the present one, so a wrapping label is too narrow only
        // when its widest word is: with a width of 60, a word of 70 and 4 around it, the need is
        // 74. The height is the one the wrapped lines take at the present width.
        return {std::max(label.width(), widestWord + around), probe.heightForWidth(label.width())};
    }
    return probe.sizeHint();
}

// A check box's or option button's width from its size hint in the font; its height the taller of
// its text and its mark, since the style's margins above and below are a preference (a check box of
// a design's usual height is shorter than its hint but cuts nothing).
template <class Button>
QSize indicatorButtonNeeds(const Button& button, const QFont& font, QStyle::PixelMetric mark) {
    Button probe;
    probe.setFont(font);
    probe.setText(button.text());
    // TextShowMnemonic leaves the '&' marks out of the measure.
    const int textHeight = QFontMetrics(font).size(Qt::TextShowMnemonic, button.text()).height();
    return {probe.sizeHint().width(), std::max(textHeight, button.style()->pixelMetric(mark, nullptr, &button))};
}

// A command button's text and the style's margin and frame around it; the style's minimum
// width for a button is a preference, not room its text needs.
QSize commandButtonNeeds(const QPushButton& button, const QFont& font) {
    const QSize text = QFontMetrics(font).size(Qt::TextShowMnemonic, button.text());
    const QStyle* style = button.style();
    // The margin counts once for both sides together and the frame once for each side, so a margin
    // of 6 and a frame of 1 add 8 pixels. Only the width gets them; the height needed is the
    // text's alone.
    const int around = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    return {text.width() + around, text.height()};
}

// What measure() found out about one caption. Where there is nothing to measure, it returns
// nullopt instead.
struct Measured {
    QString text;
    QSize needed;
};

// Chooses the way of measuring by the control's type, and the casts accept derived classes too.
// Empty captions, labels that show a pixmap and other types of widget give nullopt, which makes
// cutLabels() pass over them.
std::optional<Measured> measure(const QWidget& control) {
    const QFont font = measuringFont(control);
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        return Measured{label->text(), labelNeeds(*label, font)};
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return box->text().isEmpty() ? std::nullopt : std::optional(Measured{box->text(), indicatorButtonNeeds(*box, font, QStyle::PM_IndicatorHeight)});
    if (const auto* option = qobject_cast<const QRadioButton*>(&control))
        return option->text().isEmpty() ? std::nullopt
                                        : std::optional(Measured{option->text(), indicatorButtonNeeds(*option, font, QStyle::PM_ExclusiveIndicatorHeight)});
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return button->text().isEmpty() ? std::nullopt
                                         : std::optional(Measured{button->text(), commandButtonNeeds(*button, font)});
    return std::nullopt;
}
}  // namespace

QString CutLabel::describe() const {
    return QStringLiteral("window \"%1\": %2 \"%3\" needs %4 x %5 pixels, has %6 x %7")
        .arg(window, control, text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(given.width())
        .arg(given.height());
}

// The resolve mask tells which attributes were set on the font rather than left at their defaults.
// A font with only bold set keeps its bold but takes the desktop's family and size, while a font
// with either a family or a size set is used exactly as it is.
QFont measuringFont(const QWidget& control) {
    const QFont own = control.font();
    if (own.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved | QFont::SizeResolved))
        return own;
    QFont desktop = own;
    const QString family = desktopFamily();
    if (!family.isEmpty())
        desktop.setFamily(family);
    desktop.setPointSizeF(kDesktopPoints);
    return desktop;
}

std::vector<CutLabel> cutLabels(const QWidget& window) {
    std::vector<CutLabel> cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Asks whether the control would show if the window did, so the window itself need not be
        // on screen. Controls inside a hidden container are left out as well.
        if (!control->isVisibleTo(&window))
            continue;
        const std::optional<Measured> measured = measure(*control);
        if (!measured)
            continue;
        const QSize given = control->size();
        // Either dimension is enough to count as cut, and an exact fit passes: a need of 80 x 16
        // fits in 80 x 16 but not in 90 x 15.
        if (measured->needed.width() > given.width() || measured->needed.height() > given.height())
            cut.push_back({windowName(window), controlName(*control), measured->text, measured->needed, given});
    }
    return cut;
}

std::vector<QString> crowdedButtons(const QWidget& window) {
    std::vector<const QPushButton*> shown;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisibleTo(&window))
            shown.push_back(button);
    std::vector<QString> crowded;
    // Each pair is compared once, the second always after the first. Geometry is relative to the
    // parent, so only buttons of one parent are comparable. Growing the first button by the gap
    // makes a near neighbour intersect it: a button 73 wide at 0 covers pixels 0 to 72 and grows
    // to 74, so a neighbour at 74 is crowded and one at 75 is not.
    for (auto first = shown.begin(); first != shown.end(); ++first)
        for (auto second = std::next(first); second != shown.end(); ++second)
            if ((*first)->parentWidget() == (*second)->parentWidget() &&
                (*first)->geometry().adjusted(-kButtonGap, -kButtonGap, kButtonGap, kButtonGap).intersects((*second)->geometry()))
                crowded.push_back(QStringLiteral("window \"%1\": buttons \"%2\" and \"%3\" overlap or touch")
                                      .arg(windowName(window), (*first)->text(), (*second)->text()));
    return crowded;
}

std::vector<QString> labelProblems(const QWidget& window) {
    std::vector<QString> problems;
    for (const CutLabel& label : cutLabels(window))
        problems.push_back(label.describe());
    for (QString& pair : crowdedButtons(window))
        problems.push_back(std::move(pair));
    return problems;
}

// ADD_FAILURE does not end the test, so one picture can report several problems.
void expectLabelsFit(const QWidget& window) {
    for (const QString& problem : labelProblems(window))
        ADD_FAILURE() << problem.toStdString();
}

// The callback found here is not kept, so this one stays until another setInspection() call
// replaces it.
void checkLabelsOfEveryPicture() {
    useDesktopFont();
    Screenshot::setInspection(expectLabelsFit);
}

// The callback holds this, so it must not outlive the object, and the destructor takes it out
// again. Checks that nest have to end in reverse order, since each puts back the callback it
// found.
PictureLabelCheck::PictureLabelCheck(QString program) : m_program(std::move(program)) {
    useDesktopFont();
    m_previous = Screenshot::setInspection([this](const QWidget& window) {
        // Problems add up over pictures, so a window pictured twice with one cut caption counts
        // two.
        for (const QString& problem : labelProblems(window)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(m_program), qPrintable(problem));
            m_found << problem;
        }
    });
}

// Puts back only the callback; the application keeps the desktop's font.
PictureLabelCheck::~PictureLabelCheck() { Screenshot::setInspection(std::move(m_previous)); }

}  // namespace ui::testing
