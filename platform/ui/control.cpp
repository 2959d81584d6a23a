#include "ui/control.h"

#include "ui/combobox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMetaClassInfo>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {
constexpr const char* TagProperty = "vlTag";
constexpr const char* IndexProperty = "vlIndex";
constexpr const char* TwipsProperty = "vlTwips";

bool hasProperty(const QObject* o, const char* name) { return o->metaObject()->indexOfProperty(name) >= 0; }
}  // namespace

QString Control::tag(const QObject* control) { return control->property(TagProperty).toString(); }

void Control::setTag(QObject* control, const QString& tag) { control->setProperty(TagProperty, tag); }

QString Control::typeName(const QObject* control) {
    const QMetaObject* meta = control->metaObject();
    const int info = meta->indexOfClassInfo("VbType");
    if (info >= 0)
        return QString::fromLatin1(meta->classInfo(info).value());
    if (control->isWidgetType() && static_cast<const QWidget*>(control)->isWindow())
        return QStringLiteral("Form");
    if (qobject_cast<const QPushButton*>(control)) return QStringLiteral("CommandButton");
    if (qobject_cast<const QCheckBox*>(control)) return QStringLiteral("CheckBox");
    if (qobject_cast<const QRadioButton*>(control)) return QStringLiteral("OptionButton");
    if (qobject_cast<const QLabel*>(control)) return QStringLiteral("Label");
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control))
        return QStringLiteral("TextBox");
    if (qobject_cast<const QComboBox*>(control)) return QStringLiteral("ComboBox");
    if (qobject_cast<const QGroupBox*>(control)) return QStringLiteral("Frame");
    if (qobject_cast<const QTreeView*>(control)) return QStringLiteral("TreeView");
    if (qobject_cast<const QListView*>(control)) return QStringLiteral("ListBox");
    if (qobject_cast<const QScrollBar*>(control)) return QStringLiteral("VScrollBar");
    if (qobject_cast<const QProgressBar*>(control)) return QStringLiteral("ProgressBar");
    if (qobject_cast<const QDateTimeEdit*>(control)) return QStringLiteral("DTPicker");
    if (qobject_cast<const QTabWidget*>(control)) return QStringLiteral("TabStrip");
    if (qobject_cast<const QMenu*>(control) || qobject_cast<const QAction*>(control)) return QStringLiteral("Menu");
    if (qobject_cast<const QTimer*>(control)) return QStringLiteral("Timer");
    return QString::fromLatin1(meta->className());
}

int Control::index(const QObject* control) {
    const QVariant v = control->property(IndexProperty);
    return v.isValid() ? v.toInt() : -1;
}

void Control::setIndex(QObject* control, int index) { control->setProperty(IndexProperty, index); }

std::optional<QString> Control::caption(const QObject* control) {
    if (hasProperty(control, "caption"))
        return control->property("caption").toString();
    if (auto* a = qobject_cast<const QAction*>(control)) return a->text();
    if (auto* m = qobject_cast<const QMenu*>(control)) return m->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(control)) return g->title();
    if (control->isWidgetType() && static_cast<const QWidget*>(control)->isWindow())
        return static_cast<const QWidget*>(control)->windowTitle();
    return std::nullopt;
}

bool Control::setCaption(QObject* control, const QString& caption) {
    if (hasProperty(control, "caption"))
        return control->setProperty("caption", caption);
    if (auto* a = qobject_cast<QAction*>(control)) { a->setText(caption); return true; }
    if (auto* m = qobject_cast<QMenu*>(control)) { m->setTitle(caption); return true; }
    if (auto* b = qobject_cast<QAbstractButton*>(control)) { b->setText(caption); return true; }
    if (auto* l = qobject_cast<QLabel*>(control)) { l->setText(caption); return true; }
    if (auto* g = qobject_cast<QGroupBox*>(control)) { g->setTitle(caption); return true; }
    if (control->isWidgetType() && static_cast<QWidget*>(control)->isWindow()) {
        static_cast<QWidget*>(control)->setWindowTitle(caption);
        return true;
    }
    return false;
}

std::optional<QString> Control::text(const QObject* control) {
    if (hasProperty(control, "text") && !qobject_cast<const QAbstractButton*>(control) &&
        !qobject_cast<const QLabel*>(control) && !qobject_cast<const QAction*>(control))
        return control->property("text").toString();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    return std::nullopt;
}

bool Control::setText(QObject* control, const QString& text) {
    if (hasProperty(control, "text") && !qobject_cast<const QAbstractButton*>(control) &&
        !qobject_cast<const QLabel*>(control) && !qobject_cast<const QAction*>(control))
        return control->setProperty("text", text);
    if (auto* p = qobject_cast<QPlainTextEdit*>(control)) { p->setPlainText(text); return true; }
    return false;
}

QString Control::toolTipText(const QObject* control) {
    if (auto* a = qobject_cast<const QAction*>(control)) return a->toolTip() == a->text() ? QString() : a->toolTip();
    if (control->isWidgetType()) return static_cast<const QWidget*>(control)->toolTip();
    return QString();
}

bool Control::setToolTipText(QObject* control, const QString& text) {
    if (auto* a = qobject_cast<QAction*>(control)) { a->setToolTip(text); return true; }
    if (control->isWidgetType()) { static_cast<QWidget*>(control)->setToolTip(text); return true; }
    return false;
}

TwipsRect Control::geometry(const QWidget* control) {
    const QVariant v = control->property(TwipsProperty);
    if (v.isValid()) {
        const QRectF r = v.toRectF();
        const TwipsRect stored{r.x(), r.y(), r.width(), r.height()};
        if (Twips::toPixels(stored) == control->geometry())
            return stored;
    }
    return Twips::fromPixels(control->geometry());
}

void Control::setGeometry(QWidget* control, const TwipsRect& rect) {
    control->setProperty(TwipsProperty, QRectF(rect.left, rect.top, rect.width, rect.height));
    control->setGeometry(Twips::toPixels(rect));
}

void Control::setLeft(QWidget* control, double twips) {
    TwipsRect r = geometry(control);
    r.left = twips;
    setGeometry(control, r);
}

void Control::setTop(QWidget* control, double twips) {
    TwipsRect r = geometry(control);
    r.top = twips;
    setGeometry(control, r);
}

void Control::setWidth(QWidget* control, double twips) {
    TwipsRect r = geometry(control);
    r.width = twips;
    setGeometry(control, r);
}

void Control::setHeight(QWidget* control, double twips) {
    TwipsRect r = geometry(control);
    r.height = twips;
    setGeometry(control, r);
}

void Control::move(QWidget* control, double left, double top) {
    TwipsRect r = geometry(control);
    r.left = left;
    r.top = top;
    setGeometry(control, r);
}

void Control::copyDesign(const QWidget* from, QWidget* to) {
    to->setFont(from->font());
    to->setPalette(from->palette());
    to->setAutoFillBackground(from->autoFillBackground());
    to->setEnabled(from->isEnabled());
    to->setToolTip(from->toolTip());
    to->setCursor(from->cursor());
    for (const char* name : {TagProperty, "vlBackColor", "vlForeColor"}) {
        const QVariant v = from->property(name);
        if (v.isValid())
            to->setProperty(name, v);
    }
    // A drop-down list's text is one of its entries, which a copy does not take.
    const auto* list = qobject_cast<const ComboBox*>(from);
    if (const auto c = caption(from))
        setCaption(to, *c);
    else if (const auto t = text(from); t && !(list && list->style() == ComboBox::Style::DropDownList))
        setText(to, *t);
    setGeometry(to, geometry(from));
}

}  // namespace ui
