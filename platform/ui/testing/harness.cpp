/*
 * Plays the user for forms under test. Input methods resolve a control by name through reachable,
 * which brings the window to the front and rejects what a user could not use, and then send events
 * to the widget. Forms that wait arrive in onWaiting through FormEvents; it takes the first
 * matching entry of m_steps, runs it and decides whether the form may stay open. Problems are
 * recorded as non-fatal test failures, so the calling test goes on. The scripted services are
 * installed from construction to destruction, and what is still queued at the end is reported.
 */
#include "ui/testing/harness.h"

#include "ui/combobox.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/formevents.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/screenshot.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "ui/treeview.h"
#include "testing/offscreenapplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace ui::testing {
namespace {
std::string str(const QString& s) { return s.toStdString(); }

// Each character as a key press; one without a key of its own (beyond ASCII) as a key event
// carrying its text, as a keyboard layout or input method delivers it.
void typeText(QWidget& editor, const QString& text) {
    constexpr char16_t kLastAscii = 0x7F;
    for (const QChar c : text) {
        if (c.unicode() <= kLastAscii)
            QTest::keyClick(&editor, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The list controls that are driven by rows; for another widget the result is nullptr, which
// callers use to tell the kinds apart.
QAbstractItemView* itemView(QWidget* w) {
    if (auto* l = qobject_cast<ListBox*>(w)) return l;
    if (auto* v = qobject_cast<ListView*>(w)) return v;
    return nullptr;
}

// Compares the whole text of the first column, case included. The first match wins; -1 means none.
int rowOfText(QAbstractItemView* view, const QString& text) {
    QAbstractItemModel* m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == text)
            return r;
    return -1;
}
}  // namespace

Harness::Harness() {
    ensureApplication();
    // The services replaced here are put back by the destructor, so nested harnesses have to end
    // in reverse order of their construction.
    m_previous = Services::install(&m_services);
    connect(&FormEvents::instance(), &FormEvents::waiting, this, &Harness::onWaiting);
}

Harness::~Harness() {
    // With no signal or slot named, this also drops a handler that answerFormsByName connected for
    // this harness.
    disconnect(&FormEvents::instance(), nullptr, this, nullptr);
    Services::install(m_previous);
    if (m_services.messageBoxes().pendingAnswers() > 0)
        ADD_FAILURE() << m_services.messageBoxes().pendingAnswers() << " message box answer(s) queued but never used";
    if (m_services.popupMenus().pendingChoices() > 0)
        ADD_FAILURE() << m_services.popupMenus().pendingChoices() << " pop-up menu choice(s) queued but never used";
    for (const Scheduled& s : m_steps)
        ADD_FAILURE() << "A step for the form \"" << str(s.name) << "\" was scheduled but the form never waited";
}

void Harness::ensureApplication() {
    if (QCoreApplication::instance())
        return;
    // Qt picks its platform when the application is created, so the variable has to be set before
    // that. A value already in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing_env::sharedApplication("vl-ui");
}

void Harness::failWrongType(const QString& name) { ADD_FAILURE() << "The control \"" << str(name) << "\" is of another type"; }

// "cmdNavigationButton(3)" is split into the base name and index 3; "cmdOK" keeps index -1,
// meaning no index was asked for. A Form resolves the pair itself; in other windows the children
// of the base name are searched, and without an index the first one is taken.
QObject* Harness::find(QWidget& window, const QString& name) {
    static const QRegularExpression indexed(QStringLiteral("^(.*)\\((\\d+)\\)$"));
    QString base = name;
    int index = -1;
    if (const auto m = indexed.match(name); m.hasMatch()) {
        base = m.captured(1);
        index = m.captured(2).toInt();
    }
    QObject* found = nullptr;
    if (auto* form = qobject_cast<Form*>(&window)) {
        found = form->control(base, index);
    } else {
        for (QObject* o : window.findChildren<QObject*>(base))
            if (index < 0 || Control::index(o) == index) {
                found = o;
                break;
            }
    }
    if (!found)
        ADD_FAILURE() << "The window \"" << str(window.objectName()) << "\" has no control \"" << str(name) << "\"";
    return found;
}

void Harness::activate(QWidget& window) {
    // A user acting on a window brings it to the front first.
    QWidget* top = window.window();
    // A hidden window cannot become active, so waiting for it would only cost the timeout;
    // reachable reports its controls as not visible.
    if (QApplication::activeWindow() == top || !top->isVisible())
        return;
    top->activateWindow();
    // If the window has not become active within a second, it is made active directly, so that
    // focus and keys still go to it.
    if (!QTest::qWaitForWindowActive(top, 1000))
        QApplication::setActiveWindow(top);
}

QWidget* Harness::reachable(QWidget& window, const QString& name) {
    activate(window);
    QObject* o = find(window, name);
    auto* w = qobject_cast<QWidget*>(o);
    if (o && !w)
        ADD_FAILURE() << "The control \"" << str(name) << "\" is not a window control";
    // A missing control was already reported by find, and one that is no widget just above.
    if (!w)
        return nullptr;
    // Qt counts a widget as hidden or disabled when a parent is, so a control on a tab page that
    // is not in front fails here until the test chooses that tab.
    if (!w->isVisible()) {
        ADD_FAILURE() << "The control \"" << str(name) << "\" is not visible, so the user cannot reach it";
        return nullptr;
    }
    if (!w->isEnabled()) {
        ADD_FAILURE() << "The control \"" << str(name) << "\" is disabled, so the user cannot use it";
        return nullptr;
    }
    return w;
}

void Harness::type(QWidget& window, const QString& name, const QString& text) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    QWidget* editor = w;
    // A TextBox wraps the widget that takes the text, so focus and keys have to go to that inner
    // editor.
    if (auto* box = qobject_cast<TextBox*>(w))
        editor = box->editor();
    QWidget* target = editor;
    // A plain text edit is a scroll area whose mouse events belong to its viewport, while its keys
    // go to the edit itself.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        target = plain->viewport();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    editor->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // Typed characters replace the selection made by Ctrl+A; an empty text types nothing, so the
    // selection has to be deleted.
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        typeText(*editor, text);
}

void Harness::click(QWidget& window, const QString& name) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    // The middle of a check box stretched wider than its text can lie outside the part that reacts
    // to clicks. At 200 by 20 pixels the click goes to (8, 10), and at a width of 10 to x = 5.
    QPoint at = w->rect().center();
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        at = QPoint(std::min(8, w->width() / 2), w->height() / 2);  // on the indicator
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
}

// The view must be one that itemView accepts and the row must exist; the callers check both.
void Harness::clickRow(QWidget* view, int row, Qt::KeyboardModifiers modifiers) {
    auto* items = itemView(view);
    const QModelIndex index = items->model()->index(row, 0);
    items->scrollTo(index);
    const QRect r = items->visualRect(index);
    // Clicks 40 pixels into the row, or on its last pixel if it is narrower: a row 300 wide is hit
    // at offset 40, one 25 wide at offset 24.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers, QPoint(r.left() + std::min(r.width() - 1, 40), r.center().y()));
}

// Only turns the text into an index. Of several tabs with the same caption the last is taken,
// while lists take the first match.
void Harness::choose(QWidget& window, const QString& name, const QString& entry) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    int index = -1;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        index = combo->findText(entry, Qt::MatchExactly);
    else if (auto* view = itemView(w))
        index = rowOfText(view, entry);
    else if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == entry)
                index = i;
    if (index < 0) {
        ADD_FAILURE() << "The control \"" << str(name) << "\" has no entry \"" << str(entry) << "\"";
        return;
    }
    // The overload by index makes the remaining checks, so a locked combo box or a hidden tab
    // found by its text still fails.
    choose(window, name, index);
}

void Harness::choose(QWidget& window, const QString& name, int index) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (index < 0 || index >= combo->count()) {
            ADD_FAILURE() << "The combo box \"" << str(name) << "\" has no entry " << index;
            return;
        }
        // A plain QComboBox gives nullptr here and skips the lock test.
        if (auto* ours = qobject_cast<ComboBox*>(w); ours && ours->isLocked()) {
            ADD_FAILURE() << "The combo box \"" << str(name) << "\" is locked";
            return;
        }
        // What choosing in the drop-down list does.
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(index);
        // Emitted even if the entry was already current, as when a user picks the same entry
        // again; setCurrentIndex alone would then signal nothing.
        Q_EMIT combo->activated(index);
        return;
    }
    if (auto* view = itemView(w)) {
        if (index < 0 || index >= view->model()->rowCount()) {
            ADD_FAILURE() << "The list \"" << str(name) << "\" has no row " << index;
            return;
        }
        clickRow(w, index, Qt::NoModifier);
        return;
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        if (index < 0 || index >= tabs->count() || !tabs->isTabVisible(index) || !tabs->isTabEnabled(index)) {
            ADD_FAILURE() << "The tab " << index << " of \"" << str(name) << "\" cannot be chosen";
            return;
        }
        QTabBar* bar = tabs->tabBar();
        // The click goes through the tab bar, so a TabControl emits switched just as it does for a
        // user.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        return;
    }
    ADD_FAILURE() << "The control \"" << str(name) << "\" has no entries to choose";
}

// An empty list of rows leaves the selection as it is. A row out of range stops the call, with the
// rows before it already clicked.
void Harness::chooseRows(QWidget& window, const QString& name, const std::vector<int>& rows) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    auto* view = itemView(w);
    if (!view) {
        ADD_FAILURE() << "The control \"" << str(name) << "\" is not a list";
        return;
    }
    bool first = true;
    for (int row : rows) {
        if (row < 0 || row >= view->model()->rowCount()) {
            ADD_FAILURE() << "The list \"" << str(name) << "\" has no row " << row;
            return;
        }
        // In Qt's extended selection a plain click replaces the selection and a Ctrl click toggles
        // a row, so rows 2, 5, 2 would end with only row 5 selected.
        clickRow(w, row, first ? Qt::NoModifier : Qt::ControlModifier);
        first = false;
    }
}

void Harness::doubleClick(QWidget& window, const QString& name, int row) {
    QWidget* w = reachable(window, name);
    if (!w)
        return;
    auto* view = itemView(w);
    if (!view || row < 0 || row >= view->model()->rowCount()) {
        ADD_FAILURE() << "The list \"" << str(name) << "\" has no row " << row;
        return;
    }
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    const QPoint at(r.left() + std::min(r.width() - 1, 40), r.center().y());
    // A user's double click begins with a single one, so the handlers for a click run before those
    // for the double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void Harness::pressKey(QWidget& window, int qtKey, Qt::KeyboardModifiers modifiers) {
    activate(window);
    QWidget* target = QApplication::focusWidget();
    // Focus in another window is ignored; the key then goes to the widget that last had focus in
    // this window, or to the window itself.
    if (!target || target->window() != window.window())
        target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(qtKey), modifiers);
}

// Each part of the path is looked up among the children of the node found before it. Empty parts
// are kept, so an empty path searches for a node without text, unlike in children.
void Harness::expand(QWidget& window, const QString& treeName, const QString& path) {
    QWidget* w = reachable(window, treeName);
    auto* tree = qobject_cast<TreeView*>(w);
    if (!tree) {
        if (w)
            ADD_FAILURE() << "The control \"" << str(treeName) << "\" is not a tree view";
        return;
    }
    QList<TreeNode> level = tree->topLevelNodes();
    for (const QString& text : path.split(QLatin1Char('/'))) {
        TreeNode found;
        for (const TreeNode& n : level)
            if (n.text() == text)
                found = n;
        if (!found) {
            ADD_FAILURE() << "The tree \"" << str(treeName) << "\" has no node \"" << str(text) << "\" on the path \""
                          << str(path) << "\"";
            return;
        }
        // Expanding comes before children() is read, so that nodes added in response to the
        // expansion are found at the next level.
        if (!found.expanded())
            found.setExpanded(true);
        level = found.children();
    }
}

// Uses find and not reachable, so a hidden or disabled tree can be read too. Nothing is expanded,
// so nodes that a form adds only on expansion need expand first. An empty path lists the top
// level.
QStringList Harness::children(QWidget& window, const QString& treeName, const QString& path) {
    QStringList result;
    auto* tree = find<TreeView>(window, treeName);
    if (!tree)
        return result;
    QList<TreeNode> level = tree->topLevelNodes();
    for (const QString& text : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        TreeNode found;
        for (const TreeNode& n : level)
            if (n.text() == text)
                found = n;
        if (!found) {
            ADD_FAILURE() << "The tree \"" << str(treeName) << "\" has no node \"" << str(text) << "\"";
            return result;
        }
        level = found.children();
    }
    for (const TreeNode& n : level)
        result << n.text();
    return result;
}

int Harness::runModal(Form& form, Step step) {
    // Queued before showModal, which returns only once the form is hidden. The stored pointer ties
    // the step to this form and not to others of the same name.
    m_steps.push_back(Scheduled{&form, form.objectName(), std::move(step)});
    return form.showModal();
}

void Harness::whenShown(const QString& formName, Step step) {
    m_steps.push_back(Scheduled{nullptr, formName, std::move(step)});
}

void Harness::answerNextMessageBox(int answer, const QString& expectedPromptPart) {
    m_services.messageBoxes().queueAnswer(answer, expectedPromptPart);
}

void Harness::chooseNextPopupEntry(const QString& entryName) { m_services.popupMenus().queueChoice(entryName); }

// Must match by the same rule as takeStep; otherwise onWaiting would call itself again for a step
// that takeStep does not find, and fail.
bool Harness::hasStepFor(const Form* form) const {
    for (const Scheduled& s : m_steps)
        if (s.form ? s.form == form : s.name.compare(form->objectName(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Searches from the front, so steps for one form run in the order they were queued.
bool Harness::takeStep(Form* form, Step* step) {
    for (auto it = m_steps.begin(); it != m_steps.end(); ++it) {
        const bool matches = it->form ? it->form == form : it->name.compare(form->objectName(), Qt::CaseInsensitive) == 0;
        if (matches) {
            *step = std::move(it->step);
            // The entry is gone before its step runs, so the step may queue more steps or open
            // another form that waits. The erase invalidates the iterator, hence the return right
            // after it.
            m_steps.erase(it);
            return true;
        }
    }
    return false;
}

// Runs one step per call. With two steps queued for a form, the first may leave it open and the
// second follows from the event loop; if the form is still waiting after that, the test fails and
// the form is hidden.
void Harness::onWaiting(Form* form) {
    Step step;
    if (!takeStep(form, &step)) {
        ADD_FAILURE() << "The form \"" << str(form->objectName())
                      << "\" waits for the user but the test scheduled nothing for it; it was closed";
        // Hiding the form ends its wait, so showModal returns and the test is not blocked.
        form->hide();
        return;
    }
    // The step may delete the form, so from here on it is used only through the guard.
    const QPointer<Form> guard(form);
    step(*form);
    if (!guard || !guard->isVisible() || !guard->isWaiting())
        return;
    if (hasStepFor(guard)) {
        // The next step runs from the event loop, so events posted by the previous one are handled
        // first. The form may close in between, hence the second test; the step then stays queued
        // for the next wait. With this object as context, the call is dropped if the harness ends
        // first.
        QTimer::singleShot(0, this, [this, guard] {
            if (guard && guard->isVisible() && guard->isWaiting())
                onWaiting(guard);
        });
        return;
    }
    ADD_FAILURE() << "The form \"" << str(guard->objectName()) << "\" is still open after the test's steps; it was closed";
    guard->hide();
}

bool Harness::waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0, and it is tested once more after the last round of events.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

bool Harness::screenshot(QWidget& window, const QString& path) { return Screenshot::save(window, path); }

}  // namespace ui::testing
