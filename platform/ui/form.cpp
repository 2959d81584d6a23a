/*
 * Runs a window from load to unload, keeps its registered controls in order, converts its geometry
 * between twips and pixels, and routes its keys. The show methods go through load(); unload() and
 * the close box both end in finishUnload(), whose hide() makes hideEvent() emit the signal that
 * releases showAndWait(). m_loaded and m_unloading keep these paths from running twice. Keys pass
 * eventFilter(), installed on the application, before the focused control gets them. Message
 * boxes, stacking, pointer and pop-up menus are handed to the services.
 */
#include "ui/form.h"

#include "ui/commandbutton.h"
#include "ui/fonts.h"
#include "ui/formevents.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/menu.h"
#include "ui/services.h"
#include "ui/windowhandles.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>

namespace ui {

namespace detail {
void registerControl(Form& form, QObject* control) { form.registerControl(control); }
void forgetControl(Form& form, QObject* control) { form.forgetControl(control); }
}  // namespace detail

namespace {
bool isFixed(Form::BorderStyle style) {
    return style != Form::BorderStyle::Sizable && style != Form::BorderStyle::SizableToolWindow;
}

Qt::WindowFlags flagsOf(Form::BorderStyle style) {
    using S = Form::BorderStyle;
    switch (style) {
    case S::None: return Qt::Dialog | Qt::FramelessWindowHint;
    case S::Sizable:
        return Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
               Qt::WindowCloseButtonHint;
    case S::FixedToolWindow:
    case S::SizableToolWindow: return Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case S::FixedSingle:
    case S::FixedDialog: break;
    }
    // Both fixed borders end here: title, system menu and close box, but no minimize or maximize
    // buttons.
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}
}  // namespace

Form::Form(const QString& name, QWidget* parent) : Form(name, Services::current(), parent) {}

Form::Form(const QString& name, Services& services, QWidget* parent) : QDialog(parent), m_services(services) {
    setObjectName(name);
    setWindowFlags(flagsOf(m_borderStyle));
    setFont(Fonts::formFont());
    setSizeGripEnabled(false);
    // Installed on the application because a key goes to the focused control first, where the form
    // itself would not see it.
    qApp->installEventFilter(this);
}

// QDialog's destructor hides the window too, but by then hideEvent() is no longer this class's and
// hidden would not be emitted.
Form::~Form() {
    // Ends a wait on this form while the form is still whole.
    if (isVisible())
        hide();
}

void Form::setDesignSize(double widthTwips, double heightTwips) {
    // The design gives the inner area while the kept values describe the whole window, so they no
    // longer apply.
    m_width.known = m_height.known = false;
    resizeInner(QSize(Twips::toPixelsX(widthTwips), Twips::toPixelsY(heightTwips)));
}

void Form::setBorderStyle(BorderStyle style) {
    m_borderStyle = style;
    // On a visible form only the size lock changes: setWindowFlags() hides a window, which would
    // emit hidden and end a wait.
    if (!isVisible()) {
        // setWindowFlags() replaces the flags as a whole, so the stay-on-top bit is carried over.
        const bool topMost = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        setWindowFlags(flagsOf(style) | (topMost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags()));
    }
    applyFixedSize();
}

void Form::resizeInner(const QSize& size) {
    // A fixed form has its size as both minimum and maximum, and resize() is clamped to them. The
    // limits are lifted first and locked again at the new size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
    applyFixedSize();
}

void Form::applyFixedSize() {
    if (isFixed(m_borderStyle)) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

QList<QObject*> Form::controls() const {
    QList<QObject*> result;
    for (const QPointer<QObject>& c : m_controls) {
        // A control destroyed without forgetControl() leaves a null QPointer here.
        if (!c)
            continue;
        result << c.data();
        // Entries are read from the menu on each call, so items added after the menu was
        // registered appear too. A separator counts only if it has a name.
        if (auto* menu = qobject_cast<Menu*>(c.data()))
            for (QAction* a : menu->actions())
                if (!a->isSeparator() || !a->objectName().isEmpty())
                    result << a;
    }
    return result;
}

QObject* Form::control(const QString& name, int index) const {
    // The first match in registration order wins. A negative index accepts any element, so for a
    // control array that is the one registered first.
    for (QObject* c : controls()) {
        if (c->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (index < 0 || Control::index(c) == index)
            return c;
    }
    return nullptr;
}

void Form::registerControl(QObject* control) { m_controls << control; }

void Form::forgetControl(QObject* control) { m_controls.removeAll(control); }

void Form::setDefaultButton(CommandButton* button) {
    if (button)
        button->setDefaultButton(true);
    else if (CommandButton* current = defaultButton())
        current->setDefaultButton(false);
}

CommandButton* Form::defaultButton() const {
    for (CommandButton* b : findChildren<CommandButton*>())
        if (b->isDefault() && b->window() == this)
            return b;
    return nullptr;
}

void Form::setCancelButton(CommandButton* button) {
    if (button)
        button->setCancelButton(true);
    else if (CommandButton* current = cancelButton())
        current->setCancelButton(false);
}

CommandButton* Form::cancelButton() const { return CommandButton::cancelButtonOf(this); }

void Form::setHelpButton(CommandButton* button, HelpKey key) {
    // Kept as a QPointer, so it reads as nullptr once the button is deleted.
    m_helpButton = button;
    m_helpKey = key;
}

CommandButton* Form::helpButton() const { return m_helpButton; }

void Form::load() {
    if (m_loaded)
        return;
    // Set before onLoad(), so that showing the form or calling load() from there does not load it
    // a second time.
    m_loaded = true;
    // Runs before onLoad(), so a label added there gets no buddy until the next load.
    assignLabelBuddies();
    onLoad();
    Q_EMIT loaded();
}

// Gives each label without a buddy the next registered control that takes focus and is not a
// label. In the order label, label, text box, both labels get the text box.
void Form::assignLabelBuddies() {
    const QList<QObject*> all = controls();
    for (qsizetype i = 0; i < all.size(); ++i) {
        auto* label = qobject_cast<Label*>(all[i]);
        if (!label || label->buddy())
            continue;
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            auto* w = qobject_cast<QWidget*>(all[j]);
            if (w && w->focusPolicy() != Qt::NoFocus && !qobject_cast<Label*>(w)) {
                label->setBuddyControl(w);
                break;
            }
        }
    }
}

bool Form::unload(UnloadMode mode) {
    // A form that is not loaded, or is already unloading, has nothing to ask; this also answers an
    // unload() called from within onUnload().
    if (!m_loaded || m_unloading)
        return true;
    if (!onQueryUnload(mode))
        return false;
    finishUnload();
    return true;
}

void Form::finishUnload() {
    // Stays set through onUnload(), the signal and hide(), so a close or unload() from a handler
    // does not start over.
    m_unloading = true;
    onUnload();
    // Falls after onUnload() but before the signal, so receivers of unloaded find the form not
    // loaded.
    m_loaded = false;
    Q_EMIT unloaded();
    hide();
    m_unloading = false;
}

void Form::announceWaiting() {
    // Posted rather than emitted, so that it fires once the caller's exec() or wait loop is
    // running. A form hidden by then is skipped, and with this as context a destroyed form drops
    // the call.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && isWaiting())
            Q_EMIT FormEvents::instance().waiting(this);
    });
}

int Form::showModal() {
    if (isVisible() && !isModal())
        ControlError::raise(ControlError::FormAlreadyDisplayed);
    load();
    // The form may be deleted while exec() runs; the count is then gone with it and must not be
    // touched.
    const QPointer<Form> self(this);
    ++m_waiting;
    announceWaiting();
    const int result = exec();
    if (self)
        --m_waiting;
    return result;
}

void Form::showModeless() {
    // Loads ahead of show(), so that onLoad() has finished before the window appears.
    load();
    const bool wasVisible = isVisible();
    show();
    if (wasVisible)  // a new window comes up in front anyway
        raise();
    activateWindow();
}

void Form::showAndWait() {
    showModeless();
    // A handler run while showing can hide the form again. hidden has then been emitted before the
    // loop below is connected, and the loop would wait for a signal that is past.
    if (!isVisible())
        return;
    const QPointer<Form> self(this);
    QEventLoop loop;
    // The destructor hides a visible form, so deleting the form ends the loop as well.
    connect(this, &Form::hidden, &loop, &QEventLoop::quit);
    ++m_waiting;
    announceWaiting();
    loop.exec(QEventLoop::DialogExec);
    if (self)
        --m_waiting;
}

void Form::clearIcon() {
    // A transparent picture rather than a null icon, because Qt shows the application's icon for a
    // null one.
    QPixmap empty(16, 16);
    empty.fill(Qt::transparent);
    setWindowIcon(QIcon(empty));
    m_iconCleared = true;
}

// Width and height of the frame on both sides together; they can still be zero before the window
// is first shown.
QSize Form::frameExtra() const { return frameGeometry().size() - size(); }

namespace {
// Returns the twips as they were set while the pixels still match, else converts the pixels. At 15
// twips a pixel, 1300 gives 87 pixels and reads 1300, although 87 pixels alone would convert to
// 1305.
double read(const auto& kept, int pixels, double (*fromPixels)(int)) {
    return kept.known && kept.pixels == pixels ? kept.twips : fromPixels(pixels);
}
}  // namespace

double Form::leftTwips() const { return read(m_left, frameGeometry().x(), &Twips::fromPixelsX); }
double Form::topTwips() const { return read(m_top, frameGeometry().y(), &Twips::fromPixelsY); }
double Form::widthTwips() const { return read(m_width, frameGeometry().width(), &Twips::fromPixelsX); }
double Form::heightTwips() const { return read(m_height, frameGeometry().height(), &Twips::fromPixelsY); }

void Form::setLeftTwips(double left) {
    const int px = Twips::toPixelsX(left);
    move(px, frameGeometry().y());
    // Records the position the window really has after the move, which may differ from the one
    // asked for; read() compares against that.
    m_left = Kept{left, frameGeometry().x(), true};
}

void Form::setTopTwips(double top) {
    const int px = Twips::toPixelsY(top);
    move(frameGeometry().x(), px);
    m_top = Kept{top, frameGeometry().y(), true};
}

void Form::setWidthTwips(double width) {
    const int outer = Twips::toPixelsX(width);
    // The value covers the whole window, so the frame comes off first: 3000 twips are 200 pixels
    // outside, and 190 inside a frame that takes 10. A width smaller than the frame gives zero.
    resizeInner(QSize(std::max(0, outer - frameExtra().width()), size().height()));
    m_width = Kept{width, frameGeometry().width(), true};
}

void Form::setHeightTwips(double height) {
    const int outer = Twips::toPixelsY(height);
    resizeInner(QSize(size().width(), std::max(0, outer - frameExtra().height())));
    m_height = Kept{height, frameGeometry().height(), true};
}

double Form::scaleWidth() const { return Twips::fromPixelsX(width()); }
double Form::scaleHeight() const { return Twips::fromPixelsY(height()); }

Form::WindowState Form::formWindowState() const {
    // Tested first, since a window minimized while maximized carries both states.
    if (isMinimized())
        return WindowState::Minimized;
    if (isMaximized())
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setFormWindowState(WindowState state) {
    switch (state) {
    // Leaves the maximized bit alone, so such a window is restored maximized. The next case must
    // clear the minimized bit, or formWindowState() would go on reading Minimized.
    case WindowState::Minimized: setWindowState(windowState() | Qt::WindowMinimized); break;
    case WindowState::Maximized: setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized); break;
    case WindowState::Normal: setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)); break;
    }
}

qint32 Form::hwnd() { return WindowHandles::handleOf(this); }

void Form::setTopMost() { m_services.stacking().setTopMost(hwnd()); }
void Form::setNotTopMost() { m_services.stacking().setNotTopMost(hwnd()); }
void Form::placeBehind(qint32 insertAfter) { m_services.stacking().placeBehind(hwnd(), insertAfter); }

void Form::setMousePointer(MousePointer pointer) { m_services.cursor().setWindowPointer(*this, pointer); }
MousePointer Form::mousePointer() const { return m_services.cursor().windowPointer(*this); }

int Form::messageBox(const QString& prompt, int style, const QString& title) {
    setNotTopMost();
    return m_services.messageBoxes().show(MessageBoxRequest{prompt, style, title, QString(), 0, hwnd()});
}

QAction* Form::popupMenu(Menu& menu) { return popupMenu(menu, QCursor::pos()); }

QAction* Form::popupMenu(Menu& menu, const QPoint& globalPosition) {
    return m_services.popupMenus().popup(menu, globalPosition);
}

void Form::localize(const TextSource& source, const LocalizeOptions& options) {
    Localizer::localize(*this, source, options);
}

bool Form::onKeyDown(int, int) { return false; }
bool Form::onKeyUp(int, int) { return false; }

// The result tells eventFilter() whether to consume F1; with the button missing, disabled or
// hidden the key goes on to the control.
bool Form::pressHelp() {
    if (!m_helpButton || !m_helpButton->isEnabled() || !m_helpButton->isVisible())
        return false;
    m_helpButton->press();
    return true;
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        onActivate();
        Q_EMIT activated();
    } else if (event->type() == QEvent::WindowDeactivate) {
        onDeactivate();
        Q_EMIT deactivated();
    }
    return QDialog::event(event);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    // The application's events all come by here. The widget test drops what Qt delivers to its
    // native window objects and makes the cast below valid.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this)
        return false;
    // A key ignored by a control travels on to its parents: see it once.
    if (event == m_lastKey && m_lastKeyReceiver && widget != m_lastKeyReceiver && widget->isAncestorOf(m_lastKeyReceiver))
        return false;
    // The stored event is only compared by address and never read, as it does not outlive its
    // delivery.
    m_lastKey = event;
    m_lastKeyReceiver = widget;

    auto* key = static_cast<QKeyEvent*>(event);
    const int code = Keys::keyCode(*key);
    const int shift = Keys::shiftState(key->modifiers());
    if (code == 0)
        return false;
    if (event->type() == QEvent::KeyPress) {
        if (m_keyPreview) {
            // The handler may delete the form. No member can be used after that, and the key is
            // consumed because its window is gone.
            const QPointer<Form> self(this);
            const bool consumed = onKeyDown(code, shift);
            if (!self)
                return true;
            // Receivers get the signal even when the hook has consumed the key.
            Q_EMIT keyDown(code, shift);
            if (consumed)
                return true;
        }
        // Comes after the preview, so a hook that consumes F1 also keeps the help button from
        // being pressed.
        if (code == Keys::F1 && m_helpKey == HelpKey::KeyDown && pressHelp())
            return true;
    } else if (!key->isAutoRepeat()) {
        // Only the real release gets here; the releases that a held key repeats go straight on to
        // the control.
        if (m_keyPreview) {
            const QPointer<Form> self(this);
            const bool consumed = onKeyUp(code, shift);
            if (!self)
                return true;
            Q_EMIT keyUp(code, shift);
            if (consumed)
                return true;
        }
        if (code == Keys::F1 && m_helpKey == HelpKey::KeyUp && pressHelp())
            return true;
    }
    return false;
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Taken before QDialog sees it, whose own Esc handling rejects the dialog and would pass by
    // onQueryUnload().
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc presses the cancel button; without one it does nothing.
        CommandButton* cancel = cancelButton();
        if (cancel && cancel->isEnabled() && cancel->isVisible())
            cancel->press();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    // Either the unload is already under way or nothing is loaded, so the window may close without
    // a query.
    if (m_unloading || !m_loaded) {
        event->accept();
        return;
    }
    if (!onQueryUnload(UnloadMode::ControlMenu)) {
        event->ignore();
        return;
    }
    finishUnload();
    event->accept();
}

void Form::showEvent(QShowEvent* event) {
    // Covers a plain show() or exec(), which does not call load() itself.
    if (!m_loaded)
        load();
    QDialog::showEvent(event);
}

void Form::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance on minimizing. Emitting hidden
    // for it would end showAndWait() with the form still open.
    if (!event->spontaneous())
        Q_EMIT hidden();
}

void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    onResize();
    Q_EMIT resized();
}

}  // namespace ui
