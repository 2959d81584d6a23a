#pragma once

#include "ui/control.h"
#include "ui/controlarray.h"
#include "ui/localizer.h"
#include "ui/mousepointer.h"
#include "ui/twips.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QEventLoop;

namespace ui {

class CommandButton;
class Menu;
class Services;
class TextSource;

// The base of every window of the system: a Qt dialog window whose child
// controls carry the control names the designs give, with geometry in twips.
//
// Life cycle: load() runs onLoad() once (showing loads too); unload() asks
// onQueryUnload(), runs onUnload(), hides the window and raises `unloaded`;
// the window's close box unloads with mode ControlMenu. showModal() returns
// when the window is hidden; showAndWait() shows it modeless and returns when
// it is hidden, the thread dispatching messages meanwhile. Forms that wait
// announce it through FormEvents, so that a test harness can act on them.
//
// Keys: Esc presses the cancel button, Enter the default button; F1 presses
// the help button; with key preview on, onKeyDown/onKeyUp and the keyDown and
// keyUp signals see every key of the window first. Message boxes, the mouse
// pointer, z-order and pop-up menus go through the form's services.
class Form : public QDialog {
    Q_OBJECT
    Q_CLASSINFO("VbType", "Form")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4, SizableToolWindow = 5 };
    enum class UnloadMode { ControlMenu = 0, Code = 1, AppWindows = 2, TaskManager = 3, MdiForm = 4, Owner = 5 };
    enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
    enum class HelpKey { KeyDown, KeyUp };

    // The services in force (Services::current()).
    explicit Form(const QString& name, QWidget* parent = nullptr);
    Form(const QString& name, Services& services, QWidget* parent = nullptr);
    ~Form() override;

    Services& services() const { return m_services; }

    // Design.
    void setDesignSize(double widthTwips, double heightTwips);  // the inner area
    BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(BorderStyle style);

    // A control of class T made with (container or this, args...), named and
    // placed in twips relative to its container.
    template <class T, class... Args>
    T* add(const QString& name, const TwipsRect& rect, QWidget* container = nullptr, Args&&... args);
    // A control without a place of its own (timer, image list, menu).
    template <class T, class... Args>
    T* addComponent(const QString& name, Args&&... args);
    // A control array whose element 0 is made like add() makes a control.
    template <class T, class... Args>
    ControlArray<T>& addArray(const QString& name, const TwipsRect& rect, QWidget* container = nullptr, Args&&... args);
    template <class T>
    ControlArray<T>& array(const QString& name) const;

    // The controls in the order they were added; menu entries follow their menu.
    QList<QObject*> controls() const;
    // By name, and index for control array elements; nullptr when missing.
    QObject* control(const QString& name, int index = -1) const;
    template <class T>
    T* control(const QString& name, int index = -1) const { return qobject_cast<T*>(control(name, index)); }

    void setDefaultButton(CommandButton* button);
    CommandButton* defaultButton() const;
    void setCancelButton(CommandButton* button);
    CommandButton* cancelButton() const;
    void setHelpButton(CommandButton* button, HelpKey key = HelpKey::KeyUp);
    CommandButton* helpButton() const;
    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool preview) { m_keyPreview = preview; }

    // Life cycle.
    void load();
    bool isLoaded() const { return m_loaded; }
    // False when onQueryUnload kept the form.
    bool unload(UnloadMode mode = UnloadMode::Code);
    int showModal();
    void showModeless();
    void showAndWait();
    bool isWaiting() const { return m_waiting > 0; }

    // Caption and icon.
    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    // No icon in the title bar (instead of the program's).
    void clearIcon();
    bool hasIcon() const { return !m_iconCleared; }

    // Position and size of the window (frame included) in twips; a value set
    // is read back unchanged while the window keeps its pixel geometry.
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    void setLeftTwips(double left);
    void setTopTwips(double top);
    void setWidthTwips(double width);
    void setHeightTwips(double height);
    // The inner area in twips.
    double scaleWidth() const;
    double scaleHeight() const;
    WindowState formWindowState() const;
    void setFormWindowState(WindowState state);

    // Handle, z-order, pointer.
    qint32 hwnd();
    void setTopMost();
    void setNotTopMost();
    void placeBehind(qint32 insertAfter);
    void setMousePointer(MousePointer pointer);
    MousePointer mousePointer() const;

    // A message box owned by this window; the window leaves the top-most band first.
    int messageBox(const QString& prompt, int style = 0, const QString& title = QString());
    // Shows one of the form's menus as a pop-up menu at the mouse position
    // (or the given one); returns the chosen entry, nullptr when dismissed.
    QAction* popupMenu(Menu& menu);
    QAction* popupMenu(Menu& menu, const QPoint& globalPosition);

    void localize(const TextSource& source, const LocalizeOptions& options = {});

    void registerControl(QObject* control);
    void forgetControl(QObject* control);

Q_SIGNALS:
    void loaded();
    void activated();
    void deactivated();
    void resized();
    void unloaded();
    void hidden();
    void keyDown(int keyCode, int shift);
    void keyUp(int keyCode, int shift);

protected:
    virtual void onLoad() {}
    // False keeps the form loaded.
    virtual bool onQueryUnload(UnloadMode) { return true; }
    virtual void onUnload() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onResize() {}
    // Key preview; true consumes the key.
    virtual bool onKeyDown(int keyCode, int shift);
    virtual bool onKeyUp(int keyCode, int shift);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void finishUnload();
    void assignLabelBuddies();
    void applyFixedSize();
    void resizeInner(const QSize& size);
    bool pressHelp();
    void announceWaiting();
    QSize frameExtra() const;

    Services& m_services;
    BorderStyle m_borderStyle = BorderStyle::FixedDialog;
    QList<QPointer<QObject>> m_controls;
    std::map<QString, std::unique_ptr<ControlArrayBase>> m_arrays;
    QPointer<CommandButton> m_helpButton;
    HelpKey m_helpKey = HelpKey::KeyUp;
    bool m_keyPreview = false;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_iconCleared = false;
    int m_waiting = 0;
    // Twips values as set, kept while the pixel geometry they gave holds.
    struct Kept {
        double twips = 0;
        int pixels = 0;
        bool known = false;
    };
    Kept m_left, m_top, m_width, m_height;
    const QEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
};

template <class T, class... Args>
T* Form::add(const QString& name, const TwipsRect& rect, QWidget* container, Args&&... args) {
    T* c = new T(container ? container : this, std::forward<Args>(args)...);
    c->setObjectName(name);
    Control::setGeometry(c, rect);
    registerControl(c);
    return c;
}

template <class T, class... Args>
T* Form::addComponent(const QString& name, Args&&... args) {
    T* c = new T(this, std::forward<Args>(args)...);
    c->setObjectName(name);
    registerControl(c);
    return c;
}

template <class T, class... Args>
ControlArray<T>& Form::addArray(const QString& name, const TwipsRect& rect, QWidget* container, Args&&... args) {
    T* first = add<T>(name, rect, container, std::forward<Args>(args)...);
    auto array = std::make_unique<ControlArray<T>>(*this, first);
    ControlArray<T>& ref = *array;
    m_arrays[name] = std::move(array);
    return ref;
}

template <class T>
ControlArray<T>& Form::array(const QString& name) const {
    const auto it = m_arrays.find(name);
    auto* a = it == m_arrays.end() ? nullptr : dynamic_cast<ControlArray<T>*>(it->second.get());
    if (!a)
        ControlError::raise(ControlError::ElementDoesNotExist);
    return *a;
}

}  // namespace ui
