#pragma once

#include "ui/control.h"
#include "ui/form.h"
#include "ui/textsource.h"

#include <QString>

#include <cstdint>

namespace ui {
class TextBox;
class ComboBox;
}

namespace metrics {

struct MetricsState;

// The windows' texts: resource identifiers read through the program's resource service.
class MetricsTextSource final : public ui::TextSource {
public:
    explicit MetricsTextSource(const MetricsState& s) : m_state(s) {}
    QString text(qint32 id) const override;

private:
    const MetricsState& m_state;
};

// Help contexts of the windows.
inline constexpr int32_t kMainWindowHelp = 1000;
// A control of the form with the identifier of its caption in its tag.
template <class T>
T* addTagged(ui::Form& form, const char* name, const char* tag, const ui::TwipsRect& rect, QWidget* container = nullptr) {
    T* control = form.template add<T>(QString::fromLatin1(name), rect, container);
    ui::Control::setTag(control, QString::fromLatin1(tag));
    return control;
}

// F1 opens the window's help context; true when the key was F1.
bool helpOnF1(const MetricsState& s, int keyCode, int32_t context, int32_t windowHandle);
// The box selects its whole text whenever it gets the focus.
void SelectAllOnFocus(ui::TextBox& box);

// The program's version.
struct ProgramVersion {
    int major = 4;
    int minor = 0;
    int revision = 0;
};

// The text with "%" in front and behind unless it has them; "" stays "".
QString AddWildcards(const QString& text);
// major, text 60015, minor (text 60012 first below 10), text 60015, revision (60014 / 60013 /
// 60012 first below 10 / 100 / 1000).
QString GetVersionText(const MetricsState& s, const ProgramVersion& version = {});
// The labels of the base type's attributes into `combo`, each with its key; the first chosen.
// Empty without base attributes.
void FillAttributeCombo(const MetricsState& s, ui::ComboBox& combo);

// modGeneral: captions from the identifiers kept on the form and its controls.
void LocalizeForm(const MetricsState& s, ui::Form& form);
// The resource library's font at 9 points on every control. Nothing changes when the font name
// is empty, or when the resource object or the system information cannot be read. (The
// character set that Windows NT 5 switches has no counterpart here.)
void SetFormFont(const MetricsState& s, ui::Form& form);
// The attributes of the base requirement type into `baseAttrs` (nothing for all types).
void LoadBaseAttributes(MetricsState& s);
// Drops the project's cached views so that they are read afresh.
void RefreshViews(MetricsState& s);
// The folder of the help file: the program folder, upper-cased, with its tool folder replaced.
QString GetHelpPath(const MetricsState& s);
// The existing file or folder whose path differs from `path` only in the case of its names;
// `path` itself when there is none.
QString PathInAnyCase(const QString& path);
// The help file: its folder and name, found on the disk whatever their case.
QString HelpFilePath(const MetricsState& s);
// The help file at `context`, owned by `windowHandle`.
void CallHelp(const MetricsState& s, int32_t context, int32_t windowHandle);

}  // namespace metrics
