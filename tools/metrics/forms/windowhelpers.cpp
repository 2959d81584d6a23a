/*
 * Helpers shared by the metrics windows: texts, fonts, focus behaviour, attribute combos, view
 * refresh and help. They take their texts and COM objects from MetricsState. LoadBaseAttributes
 * stores the attribute collection there and FillAttributeCombo reads it, so loading has to come
 * first or the combo stays empty. A help request runs from helpOnF1 through CallHelp to
 * HelpFilePath, which builds a path from the program folder and then matches it to the spelling on
 * disk.
 */
#include "windowhelpers.h"

#include "com/activation.h"

#include "ui/textbox.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>

#include <algorithm>

#include "metricsstate.h"

#include "ui/combobox.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/helpservice.h"
#include "ui/keys.h"
#include "ui/services.h"
#include "win/path.h"
#include "win/process.h"

namespace metrics {

namespace {
constexpr int32_t kHelpFolderMark = 60009;
constexpr int32_t kHelpFolderReplacement = 60010;
constexpr int32_t kHelpFolderOtherMark = 60011;
constexpr int32_t kHelpFileName = 11058;
constexpr int32_t kTypeByKey = 1;
constexpr int32_t kAttrByPosition = 3;
constexpr int32_t kVersionSeparator = 60015;
constexpr int32_t kPadOne = 60012;
constexpr int32_t kPadTwo = 60013;
constexpr int32_t kPadThree = 60014;
constexpr int32_t kViewsCache = 16;
constexpr int32_t kViewDefinitionsCache = 14;
}  // namespace

QString MetricsTextSource::text(qint32 id) const {
    return m_state.text(id);
}

// True tells the caller that the key has been used up.
bool helpOnF1(const MetricsState& s, int keyCode, int32_t context, int32_t windowHandle) {
    if (keyCode != ui::Keys::F1)
        return false;
    CallHelp(s, context, windowHandle);
    return true;
}

namespace {
// Selects the whole text when the watched editor gains focus, so that typing replaces the old
// entry.
class SelectAllFilter final : public QObject {
public:
    // The box is the parent, so the filter is deleted with it and the reference stays valid for
    // the filter's lifetime.
    explicit SelectAllFilter(ui::TextBox& box) : QObject(&box), m_box(box) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            m_box.setSelStart(0);
            m_box.setSelLength(int(m_box.text().size()));
        }
        // False lets the editor go on to handle the focus event itself.
        return false;
    }

private:
    ui::TextBox& m_box;
};
}  // namespace

void SelectAllOnFocus(ui::TextBox& box) {
    box.editor()->installEventFilter(new SelectAllFilter(box));
}

// Adds a percent sign only at an end that lacks one: abc and %abc both become %abc%, and a lone %
// stays as it is. Empty text stays empty instead of turning into a pattern that matches
// everything.
QString AddWildcards(const QString& text) {
    if (text.isEmpty())
        return text;
    const QString wildcard = QStringLiteral("%");
    return (text.startsWith(wildcard) ? QString() : wildcard) + text + (text.endsWith(wildcard) ? QString() : wildcard);
}

// The padding comes from text resources and depends on the number of digits. Version 7.3.45 gets
// kPadOne before the 3 and kPadTwo before the 45; a minor number from 10 or a revision from 1000
// gets none.
QString GetVersionText(const MetricsState& s, const ProgramVersion& version) {
    const QString minor = (version.minor <= 9 ? s.text(kPadOne) : QString()) + QString::number(version.minor);
    QString revisionPad;
    if (version.revision < 10)
        revisionPad = s.text(kPadThree);
    else if (version.revision < 100)
        revisionPad = s.text(kPadTwo);
    else if (version.revision < 1000)
        revisionPad = s.text(kPadOne);
    return QString::number(version.major) + s.text(kVersionSeparator) + minor + s.text(kVersionSeparator) + revisionPad +
           QString::number(version.revision);
}

void FillAttributeCombo(const MetricsState& s, ui::ComboBox& combo) {
    // Cleared before the test, so without loaded attributes no entries of an earlier type remain.
    combo.clear();
    if (!s.baseAttrs)
        return;
    const int32_t count = com::getProperty(*s.baseAttrs, "Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        com::Ptr<com::Dispatchable> attr = com::getProperty(*s.baseAttrs, "Item", i, kAttrByPosition).toObject();
        // The key becomes the item data, which chosenAttributeKey reads back for the lookup by
        // key.
        combo.addItem(com::getProperty(*attr, "Label").toString(), com::getProperty(*attr, "Key").toLong());
    }
    if (combo.listCount() > 0)
        combo.setListIndex(0);
}

void LocalizeForm(const MetricsState& s, ui::Form& form) {
    form.localize(MetricsTextSource(s));
}

// The font is a nicety: a missing resource object, an empty name or a COM error leaves the form's
// font as it was.
void SetFormFont(const MetricsState& s, ui::Form& form) {
    constexpr qreal kFormFontPoints = 9;
    constexpr int kSystemInfoTexts = 8;
    QString name;
    try {
        if (!s.resource)
            return;
        name = com::callMethod(*s.resource, "GetFontName").toString();
        com::Ptr<com::Dispatchable> utilities = com::createObject(u"VlUtilities.SystemUtilities");
        if (!utilities)
            return;
        com::Variant info[kSystemInfoTexts];
        std::vector<com::Variant> args;
        // The arguments refer to the elements of info, so that array has to stay in place until
        // invoke returns.
        for (com::Variant& text : info)
            args.push_back(com::Variant::byRef(text));
        utilities->invoke(com::MemberName("GetSystemInfo"), com::InvokeKind::Method, args);
    } catch (const com::Error&) {
        return;
    }
    if (!name.isEmpty())
        ui::Fonts::setControlsFont(form, name, kFormFontPoints);
}

// Without a positive key or a project, the collection loaded earlier is kept.
void LoadBaseAttributes(MetricsState& s) {
    if (s.baseReqTypeKey <= 0 || !s.project)
        return;
    com::Ptr<com::Dispatchable> types = com::getProperty(*s.project, "ReqTypes").toObject();
    com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", s.baseReqTypeKey, kTypeByKey).toObject();
    s.baseAttrs = com::getProperty(*type, "Attrs").toObject();
}

// Needs s.project to be set. Both caches are dropped before Views is requested, so the order
// matters; Count is read for its effect and the value is discarded.
void RefreshViews(MetricsState& s) {
    com::callMethod(*s.project, "DropObjects", kViewsCache);
    com::callMethod(*s.project, "DropObjects", kViewDefinitionsCache);
    com::Ptr<com::Dispatchable> views = com::getProperty(*s.project, "Views").toObject();
    com::getProperty(*views, "Count");
}

// The folder is upper-cased before the search, so the mark texts must be in capitals to match. The
// second mark is tried only when the first is absent. For /OPT/APP/BIN with a mark at index 8, the
// result is /OPT/APP plus the replacement text.
QString GetHelpPath(const MetricsState& s) {
    const QString folder = win::applicationFolder().toUpper();
    int at = folder.indexOf(s.text(kHelpFolderMark));
    if (at < 0)
        at = folder.indexOf(s.text(kHelpFolderOtherMark));
    return at < 0 ? folder : folder.left(at) + s.text(kHelpFolderReplacement);
}

// Rebuilds the path name by name from the top. If a name has no match in its folder, the path
// comes back exactly as given.
QString PathInAnyCase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString normal = win::Path::normalize(path);
    // A relative path starts out empty, and its first name is looked up in the current folder.
    QString found = normal.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& name : normal.split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = win::Path::join(found, name);
        // The exact spelling goes first, so on a case-sensitive disk a neighbour that differs only
        // in case is not taken by mistake.
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QStringList entries = QDir(found.isEmpty() ? QStringLiteral(".") : found)
                                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const auto match = std::find_if(entries.begin(), entries.end(),
                                        [&](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) == 0; });
        if (match == entries.end())
            return path;
        found = win::Path::join(found, *match);
    }
    return found;
}

// GetHelpPath returns capitals, which a case-sensitive disk would not find without the lookup. No
// separator is inserted between the folder and the file name.
QString HelpFilePath(const MetricsState& s) {
    return PathInAnyCase(GetHelpPath(s) + s.text(kHelpFileName));
}

void CallHelp(const MetricsState& s, int32_t context, int32_t windowHandle) {
    ui::Services::current().help().winHelp(windowHandle, HelpFilePath(s), ui::HelpService::HelpContext, context);
}

}  // namespace metrics
