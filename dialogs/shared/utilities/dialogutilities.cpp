/*
 * Gives dialog forms their localized texts, fonts, placement, stacking order, help and error
 * boxes. One UtilitySettings value, fixed at construction, picks the variant of each behaviour,
 * and m_texts supplies the resource texts. Steps the form can do without run through
 * skippingFailures, one control or window at a time, so a failure costs only that step. Font
 * lookup and help calls instead catch the exception, convert it with currentError and pass it to
 * one of the two showError forms.
 */
#include "utilities/dialogutilities.h"

#include "utilities/currenterror.h"

#include "com/activation.h"
#include "com/module.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/localizer.h"
#include "ui/msgboxstyle.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "utilities/resumedfailure.h"

#include <QFileInfo>
#include <QWidget>

#include <limits>

namespace dialogs {

namespace {

// The character set is kept as a property on the control itself, apart from its QFont, so
// replacing the font leaves it alone.
constexpr char kCharSetProperty[] = "FontCharSet";
// What the run time answers for a number it has no text of its own for.
constexpr char kNoStandardText[] = "Application-defined or object-defined error";
constexpr int kCharSetDefault = 0;
constexpr int kCharSetShiftJis = 128;

Q_LOGGING_CATEGORY(lcDialogUtilities, "vl.dialogs")

// Runs one step of a routine whose failing steps are skipped; the log says why.
template <class F>
void skippingFailures(const char* routine, F&& step) {
    passingOver(lcDialogUtilities(), QLatin1String(routine), std::forward<F>(step));
}

// Picks the controls for the second pass of localizeForm; the three types named here keep what
// form.localize gave them.
bool isPlainControl(const QObject* control) {
    const QString type = ui::Control::typeName(control);
    return type != QLatin1String("Menu") && type != QLatin1String("TabStrip") && type != QLatin1String("ListView");
}

// The part of `path` before its first folder named `name` (any case), or
// nullopt when it has none.
std::optional<QString> partBeforeFolder(const QString& path, QLatin1String name) {
    // Compares whole path parts, with either slash as separator. For "C:/App/Bin" and "bin" the
    // parts start at 0, 3 and 7; the third matches and left(7) gives "C:/App/", separator
    // included. A part such as "binary" does not match.
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype end = start;
        while (end < path.size() && path[end] != u'/' && path[end] != u'\\')
            ++end;
        if (QStringView(path).mid(start, end - start).compare(name, Qt::CaseInsensitive) == 0)
            return path.left(start);
        start = end + 1;
    }
    return std::nullopt;
}

// The folder of the library this code is compiled into.
QString libraryFolder() {
    // The address of this static lies inside the library itself, which lets the lookup find the
    // library and not the program that loaded it.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

}  // namespace

DialogUtilities::DialogUtilities(UtilitySettings settings) : m_settings(std::move(settings)) {}

void DialogUtilities::localizeForm(ui::Form& form) const {
    using L = UtilitySettings::Localization;
    ui::LocalizeOptions options;
    options.perItemRules = m_settings.localization != L::PlainOnly;
    options.sixteenBitIds = m_settings.localization == L::JoinedTexts;
    // Has to come before the loop below, which replaces captions set here with the joined texts.
    form.localize(m_texts, options);
    if (m_settings.localization != L::JoinedTexts)
        return;
    // The document component's captions may run on over the following ids.
    for (QObject* control : form.controls()) {
        if (!isPlainControl(control))
            continue;
        skippingFailures("DialogUtilities.localizeForm", [&] {
            // A control without a resource id leaves only the lambda; the loop goes on with the
            // next control.
            const auto id = ui::Localizer::resourceId(ui::Control::tag(control), true);
            if (!id)
                return;
            int16_t next = int16_t(*id);
            const QString text = m_texts.joinedText(next);
            if (ui::Control::caption(control))
                ui::Control::setCaption(control, text);
        });
    }
}

int DialogUtilities::fontCharSet(const QObject* control) {
    const QVariant value = control->property(kCharSetProperty);
    // A control that never had the property set counts as having the default character set, 0.
    return value.isValid() ? value.toInt() : kCharSetDefault;
}

void DialogUtilities::setFontCharSet(QObject* control, int charSet) {
    control->setProperty(kCharSetProperty, charSet);
}

// Failures are not caught here; setFormFont relies on that to report them. The version is compared
// as text, so "5" matches while "5.0" and "10" do not.
bool DialogUtilities::isWindowsNt5() const {
    LateBound system(com::createObject(u"VlUtilities.SystemUtilities"));
    const auto infoText = [&](int wanted) {
        com::Variant texts[7];
        // GetSystemInfo takes eight arguments by reference. The eighth has to be passed too,
        // though its value is not read.
        com::Variant extra;
        system.call("GetSystemInfo", com::Variant::byRef(texts[0]), com::Variant::byRef(texts[1]),
                    com::Variant::byRef(texts[2]), com::Variant::byRef(texts[3]), com::Variant::byRef(texts[4]),
                    com::Variant::byRef(texts[5]), com::Variant::byRef(texts[6]), com::Variant::byRef(extra));
        return texts[wanted].toString();
    };
    const QString platform = infoText(5);
    const QString major = infoText(2);
    return platform.compare(u"NT", Qt::CaseInsensitive) == 0 && major.compare(u"5", Qt::CaseInsensitive) == 0;
}

void DialogUtilities::setFormFont(ui::Form& form) {
    QString fontName;
    bool nt5 = false;
    // Both lookups come before the first control is touched, so a failure leaves the form's fonts
    // as they were. It is shown only when the settings name a resource id above 0.
    try {
        fontName = m_texts.fontName();
        nt5 = isWindowsNt5();
    } catch (...) {
        const com::Error error = currentError();
        if (m_settings.fontFailureResourceId > 0)
            showError(error, form.hwnd(), m_settings.fontFailureResourceId);
        return;
    }
    if (fontName.isEmpty())
        return;
    for (QObject* control : form.controls()) {
        auto* widget = qobject_cast<QWidget*>(control);
        if (!widget)
            continue;  // a control without a font
        skippingFailures("DialogUtilities.setFormFont", [&] {
            // Only a control still at the default is switched; a character set chosen for it
            // earlier stays.
            if (nt5 && fontCharSet(widget) == kCharSetDefault)
                setFontCharSet(widget, kCharSetShiftJis);
            // Starts from the control's present font, so bold, italic and, without ninePointFonts,
            // the size are kept.
            QFont font = widget->font();
            font.setFamily(fontName);
            if (m_settings.ninePointFonts)
                font.setPointSize(9);
            widget->setFont(font);
        });
        // Runs after the general step and overrides its family and size for this one control. If
        // the view font cannot be read, the general font stays in place.
        if (!m_settings.viewFontControl.isEmpty() && widget->objectName() == m_settings.viewFontControl) {
            skippingFailures("DialogUtilities.setFormFont", [&] {
                const ViewFont view = m_texts.viewFont();
                QFont font = widget->font();
                font.setFamily(view.name);
                font.setBold(view.bold);
                font.setItalic(view.italic);
                // QFont accepts only point sizes above 0, so any other value keeps the size
                // already set.
                if (view.size > 0)
                    font.setPointSize(view.size);
                widget->setFont(font);
            });
        }
    }
}

// Centres the form on its owner, or on the screen without one. With an owner at left 1000 and 6000
// wide, a form 4000 wide goes to 1000 + 3000 - 2000 = 2000. The result is not limited to the
// screen, so a form larger than its owner extends beyond it on both sides.
void DialogUtilities::setFormPlacement(ui::Form& form, const ui::Form* owner) {
    if (!owner) {
        form.setLeftTwips(ui::Screen::widthTwips() / 2 - form.widthTwips() / 2);
        form.setTopTwips(ui::Screen::heightTwips() / 2 - form.heightTwips() / 2);
        return;
    }
    form.setLeftTwips(owner->leftTwips() + owner->widthTwips() / 2 - form.widthTwips() / 2);
    form.setTopTwips(owner->topTwips() + owner->heightTwips() / 2 - form.heightTwips() / 2);
}

void DialogUtilities::setTopMost(qint32 hwnd) const {
    if (hwnd > 0)
        skippingFailures("DialogUtilities.setTopMost", [&] { ui::Services::current().stacking().setTopMost(hwnd); });
}

void DialogUtilities::setZOrder(qint32 hwnd, qint32 insertAfter) const {
    if (hwnd <= 0)
        return;
    skippingFailures("DialogUtilities.setZOrder", [&] {
        // Without a window to go behind, this setting makes the window topmost; under other
        // settings placeBehind receives the zero or negative value as it is.
        if (insertAfter <= 0 && m_settings.zOrder == UtilitySettings::ZOrder::TopMostWithoutOwner)
            ui::Services::current().stacking().setTopMost(hwnd);
        else
            ui::Services::current().stacking().placeBehind(hwnd, insertAfter);
    });
}

// Called before help or an error box opens, since a topmost window would stay in front of it. A
// handle of 0 or less is ignored, so callers may pass 0 for no window.
void DialogUtilities::leaveTopMost(qint32 hwnd) const {
    if (hwnd > 0)
        skippingFailures("DialogUtilities.leaveTopMost", [&] { ui::Services::current().stacking().setNotTopMost(hwnd); });
}

// The viewer is created at the first help call and kept for later ones. If creation throws, the
// member stays unset and the next call tries again.
LateBound DialogUtilities::helpObject() {
    if (!m_helpViewer)
        m_helpViewer = LateBound(com::createObject(u"VlUtilities.HelpViewer"));
    return m_helpViewer;
}

// The two windows have separate roles: hwnd gives up its topmost place, while window owns the
// error box if help fails.
void DialogUtilities::callHelp(qint32 hwnd, ui::Form& window, const QString& topic, const QString& failureSource) {
    if (topic.isEmpty())
        return;
    try {
        leaveTopMost(hwnd);
        helpObject().call("ShowHelpTopic", topic);
    } catch (...) {
        const com::Error error = currentError();
        if (m_settings.errorBox == UtilitySettings::ErrorBox::Package)
            showError(error, window.hwnd(), m_settings.helpFailureResourceId);
        else
            showError(failureSource, error, window.hwnd());
    }
}

void DialogUtilities::callHelp(qint32 hwnd, ui::Form& window, int32_t contextId, const QString& helpFile) {
    if (contextId <= 0)
        return;
    try {
        leaveTopMost(hwnd);
        ui::Services::current().help().winHelp(hwnd, helpFile, ui::HelpService::HelpContext, contextId);
    } catch (...) {
        showError(QStringLiteral("modDiscuss - CallHelp"), currentError(), window.hwnd());
    }
}

// "C:/App/bin/x" gives "C:/App/help", as everything from the matched folder on is dropped. "bin"
// is tried first and wins wherever it stands: "C:/working/bin" gives "C:/working/help". A path
// with neither folder comes back unchanged.
QString DialogUtilities::helpFolderOf(const QString& folder) {
    if (const auto before = partBeforeFolder(folder, QLatin1String("bin")))
        return *before + QStringLiteral("help");
    if (const auto before = partBeforeFolder(folder, QLatin1String("working")))
        return *before + QStringLiteral("help");
    return folder;
}

QString DialogUtilities::helpDir() {
    try {
        return helpFolderOf(libraryFolder());
    } catch (...) {
        const com::Error error = currentError();
        if (m_settings.errorBox == UtilitySettings::ErrorBox::Package)
            showError(error, 0, m_settings.helpDirFailureResourceId);
        else
            showError(QStringLiteral("modDiscuss - HelpDir"), error);
        // Callers get an empty string once the failure has been reported.
        return QString();
    }
}

void DialogUtilities::showError(const QString& source, const com::Error& error, qint32 window) {
    using B = UtilitySettings::ErrorBox;
    ui::MessageBoxService& boxes = ui::Services::current().messageBoxes();
    // This variant returns early: it neither changes the stacking order nor passes a window to the
    // box, and a failure to show the box reaches the caller.
    if (m_settings.errorBox == B::Document) {
        // Numbers without a standard text (those of outside components) show
        // the error's own description.
        QString description = com::standardErrorText(error.number());
        if (description == QLatin1String(kNoStandardText) && !error.description().isEmpty())
            description = error.description();
        boxes.show(QStringLiteral("An Error Has Occured in the Method ") + source + QStringLiteral("\r\n ") +
                       QString::number(error.number()) + QStringLiteral(": ") + description,
                   ui::msgbox::OKOnly, m_settings.componentName);
        return;
    }
    bool boxShown = false;
    skippingFailures("DialogUtilities.showError", [&] {
        leaveTopMost(window);
        // The component's own number: the distance from the object-error base;
        // the full number where that distance does not fit 32 bits.
        const int64_t distance = int64_t(error.number()) - int64_t(com::kObjectErrorBase);
        const int64_t shown = distance <= std::numeric_limits<int32_t>::max() ? distance : error.number();
        // The label is a title elsewhere too: it stands apart from the number.
        boxes.show(source + QStringLiteral("\r\n") + m_texts.text(16621).trimmed() + QStringLiteral(": ") +
                       QString::number(shown),
                   ui::msgbox::Exclamation | ui::msgbox::OKOnly | ui::msgbox::SystemModal, m_settings.componentName,
                   window);
        // Reached only when the text lookup and the box both succeeded; otherwise the original
        // error goes to the log below.
        boxShown = true;
    });
    if (!boxShown)
        logResumedFailure(lcDialogUtilities(), source, QStringLiteral("shows no error box for its failure"), error);
}

void DialogUtilities::showError(const com::Error& error, qint32 window, int32_t resourceId) {
    const QString description = error.description();
    bool shown = false;
    skippingFailures("DialogUtilities.showError", [&] {
        leaveTopMost(window);
        QString prompt = description;
        // A resource id of 0 or less leaves the description alone as the prompt; otherwise the
        // resource text follows it after a space.
        if (resourceId > 0)
            prompt += u' ' + m_texts.text(resourceId);
        ui::Services::current().messageBoxes().show(prompt,
                                                     ui::msgbox::Exclamation | ui::msgbox::OKOnly | ui::msgbox::SystemModal,
                                                     m_texts.text(m_settings.errorTitleResourceId), window);
        shown = true;
    });
    if (!shown)
        logResumedFailure(lcDialogUtilities(), QStringLiteral("DialogUtilities.showError"),
                          QStringLiteral("shows no error box for a failure"), error);
}

// Also drops tabs and the bullet character U+2022. Nothing is put in their place, so "one\r\ntwo"
// becomes "onetwo".
QString DialogUtilities::removeLineBreaks(const QString& text) {
    QString result = text;
    for (const QChar c : {QChar(10), QChar(13), QChar(9), QChar(0x2022)})
        result.remove(c);
    return result;
}

}  // namespace dialogs
