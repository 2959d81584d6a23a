/*
 * Walks a form and its controls and replaces numeric tags, captions and tool tips with the texts
 * they refer to. localize picks a rule by the control's type name, and the rules share one path: a
 * string is turned into an identifier, looked up in the text source and written back. Each write
 * runs as a step of its own, so with failures ignored a bad text costs that one property and the
 * pass goes on.
 */
#include "ui/localizer.h"

#include "ui/control.h"
#include "ui/controlerror.h"
#include "ui/form.h"
#include "ui/listview.h"
#include "ui/numerictext.h"
#include "ui/tabcontrol.h"
#include "ui/textsource.h"

#include <functional>

namespace ui {
namespace {
constexpr int ObjectDoesNotSupportProperty = 438;

class Pass {
public:
    Pass(const TextSource& source, const LocalizeOptions& options) : m_source(source), m_options(options) {}

    // Runs one step; a failure is skipped or passed on as the options say.
    void step(const std::function<void()>& work) const {
        if (!m_options.ignoreFailures) {
            work();
            return;
        }
        try {
            work();
        } catch (...) {
        }
    }

    // The text of an identifier written in `text`, or nullopt when `text` is
    // not one.
    std::optional<QString> textOf(const QString& text) const {
        const auto id = Localizer::resourceId(text, m_options.sixteenBitIds);
        if (!id)
            return std::nullopt;
        return m_source.text(*id);
    }

    // Text that is no identifier ends the step quietly. A control that takes no caption raises an
    // error, which step then swallows or lets through.
    void caption(QObject* control, const QString& idText) const {
        step([&] {
            if (const auto text = textOf(idText))
                if (!Control::setCaption(control, *text))
                    throw ControlError(ObjectDoesNotSupportProperty, QStringLiteral("Object doesn't support this property or method"));
        });
    }

    void toolTip(QObject* control) const {
        if (!m_options.toolTips)
            return;
        step([&] {
            if (const auto text = textOf(Control::toolTipText(control)))
                Control::setToolTipText(control, *text);
        });
    }

    // The tool tip is a separate step, so it is still handled when the caption fails and failures
    // are ignored.
    void anyOther(QObject* control) const {
        const QString tag = Control::tag(control);
        if (m_options.textBoxText && Control::typeName(control) == QLatin1String("TextBox")) {
            step([&] {
                if (const auto text = textOf(tag))
                    Control::setText(control, *text);
            });
        } else {
            caption(control, tag);
        }
        toolTip(control);
    }

    void menu(QObject* control) const {
        // The caption is both source and target, so once replaced by a non-numeric text it is left
        // alone by a second pass. Controls without a caption are skipped without an error.
        const auto current = Control::caption(control);
        if (current)
            caption(control, *current);
    }

    void tabStrip(TabControl* tabs) const {
        for (int i = 0; i < tabs->tabCount(); ++i) {
            step([&] {
                if (const auto text = textOf(tabs->tabTag(i)))
                    tabs->setTabCaption(i, *text);
            });
            // Kept apart from the caption step, so a tab whose tag fails can still get its tool
            // tip.
            if (m_options.toolTips)
                step([&] {
                    if (const auto text = textOf(tabs->tabToolTipText(i)))
                        tabs->setTabToolTipText(i, *text);
                });
        }
    }

    void listView(ListView* list) const {
        for (int c = 0; c < list->columnCount(); ++c)
            step([&] {
                if (const auto text = textOf(list->columnTag(c)))
                    list->setColumnText(c, *text);
            });
    }

private:
    // Held by reference, so the source and options must outlive the pass; localize keeps it on its
    // own stack.
    const TextSource& m_source;
    const LocalizeOptions& m_options;
};
}  // namespace

std::optional<qint32> Localizer::resourceId(const QString& text, bool sixteenBit) {
    const auto value = NumericText::whole(text);
    if (!value)
        return std::nullopt;
    // The range is checked before the cast, so a large number is rejected and not cut down to
    // another identifier. "40000" is accepted by default but gives nullopt with sixteenBit, whose
    // upper limit is 32767.
    const qint64 low = sixteenBit ? -32768 : std::numeric_limits<qint32>::min();
    const qint64 high = sixteenBit ? 32767 : std::numeric_limits<qint32>::max();
    if (*value < low || *value > high)
        return std::nullopt;
    return qint32(*value);
}

void Localizer::localize(Form& form, const TextSource& source, const LocalizeOptions& options) {
    const Pass pass(source, options);
    pass.caption(&form, Control::tag(&form));
    for (QObject* control : form.controls()) {
        const QString type = Control::typeName(control);
        if (options.perItemRules && type == QLatin1String("Menu")) {
            pass.menu(control);
        } else if (options.perItemRules && type == QLatin1String("TabStrip")) {
            // A control with this type name but another class is skipped; it does not fall back to
            // the general rule.
            if (auto* tabs = qobject_cast<TabControl*>(control))
                pass.tabStrip(tabs);
        } else if (options.perItemRules && type == QLatin1String("ListView")) {
            if (auto* list = qobject_cast<ListView*>(control))
                pass.listView(list);
        } else {
            pass.anyOther(control);
        }
    }
}

}  // namespace ui
