/*
 * Positions forms and looks up folders and windows for the component. The functions are static and
 * share no state: folders come from the environment, top-level windows from the window service,
 * and widgets of this process from WindowHandles. A search without a match returns 0 or an empty
 * text, which callers have to test for.
 */
#include "guitools.h"

#include "ui/form.h"
#include "ui/screen.h"
#include "ui/services.h"
#include "ui/windowhandles.h"

#include <QMetaObject>
#include <QWidget>

namespace vldiscussiongui {

namespace {

// A folder longer than 255 characters is cut to that length.
QString folderOrBlanks(const QString& folder) {
    return folder.isEmpty() ? QString(255, u' ') : folder.left(255);
}

QString windowsFolder() {
    return QString::fromLocal8Bit(qgetenv("WINDIR"));
}

QString classNameOf(const QWidget* widget) {
    return QString::fromLatin1(widget->metaObject()->className());
}

}  // namespace

void GUITools::centerForm(ui::Form& window, const ui::Form* parent) {
    const double width = window.widthTwips();
    const double height = window.heightTwips();
    if (!parent) {
        window.setLeftTwips(ui::Screen::widthTwips() / 2 - width / 2);
        window.setTopTwips(ui::Screen::heightTwips() / 2 - height / 2);
        return;
    }
    // For example, a parent at 1000 with width 6000 and a window of width 3300 give 1000 + (3000 -
    // 1650) = 2350. A window wider than its parent gets a negative offset and sticks out equally
    // on both sides.
    window.setLeftTwips(parent->leftTwips() + (parent->widthTwips() / 2 - width / 2));
    window.setTopTwips(parent->topTwips() + (parent->heightTwips() / 2 - height / 2));
}

QString GUITools::getWinDirectory() {
    return folderOrBlanks(windowsFolder());
}

QString GUITools::getWinSysDirectory() {
    const QString folder = windowsFolder();
    // An empty folder is passed on as it is; with the suffix added it would no longer be empty and
    // would not turn into blanks.
    return folderOrBlanks(folder.isEmpty() ? folder : folder + QStringLiteral("\\System32"));
}

qint32 GUITools::findWindowByCaption(const QString& caption) {
    for (const ui::WindowInfo& w : ui::Services::current().windows().topLevelWindows())
        if (w.title.compare(caption, Qt::CaseInsensitive) == 0)
            return w.hwnd;
    return 0;
}

qint32 GUITools::findWindowByClass(const QString& className) {
    for (const ui::WindowInfo& w : ui::Services::current().windows().topLevelWindows())
        if (w.className.compare(className, Qt::CaseInsensitive) == 0)
            return w.hwnd;
    return 0;
}

QString GUITools::getWindowCaption(const com::Variant& hwnd) {
    return ui::Services::current().windows().windowTitle(hwnd.toLong()).left(255);
}

QString GUITools::getWindowClassName(qint32 hwnd) {
    // A widget of this process answers with its Qt class name; only other handles are searched
    // among the top-level windows.
    if (const QWidget* widget = ui::WindowHandles::widget(hwnd))
        return classNameOf(widget).left(255);
    for (const ui::WindowInfo& w : ui::Services::current().windows().topLevelWindows())
        if (w.hwnd == hwnd)
            return w.className.left(255);
    return QString();
}

com::Variant GUITools::findChildWindowByClass(qint32 parentHwnd, const QString& classPrefix) {
    QWidget* parent = ui::WindowHandles::widget(parentHwnd);
    // A handle that belongs to no widget here gives the same 0 as a parent without a matching
    // child.
    if (!parent)
        return com::Variant(int32_t(0));
    for (QWidget* child : parent->findChildren<QWidget*>())
        if (classNameOf(child).startsWith(classPrefix, Qt::CaseInsensitive))
            return com::Variant(int32_t(ui::WindowHandles::handleOf(child)));
    return com::Variant(int32_t(0));
}

}  // namespace vldiscussiongui
