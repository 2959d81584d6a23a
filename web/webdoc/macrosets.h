#pragma once

// The macro sets of offline and online copies, copied in from the macro
// templates under the install folder's "bin" and taken out again, the
// offline key variable, document variables, and the secured file form. The
// word processor never runs the macros it carries: they are data.

#include "applicationstate.h"

#include <QStringList>

namespace vlwebdoc {

class MacroSets {
public:
    static const QStringList& offlineItems();
    static const QStringList& onlineItems();
    static QString offlineTemplate() { return QStringLiteral("vloffline97.dot"); }
    static QString onlineTemplate() { return QStringLiteral("Dunmore.dot"); }
    static QString commandBar() { return QStringLiteral("Dunmore ToolBar"); }
    // install folder + "\" unless it ends with one + "bin\" + name, with "/" separators.
    static QString templatePath(const ApplicationState& state, const QString& fileName);

    static bool copyOfflineMacros(ApplicationState& state, const QString& path);
    static bool copyOnlineMacros(ApplicationState& state, const QString& path);
    static bool removeOfflineKey(const ApplicationState& state, const ObjectPtr& document);
    // Without a word processor held, the offline and automatic removals fail
    // (20231 wrapping 20000) rather than report success with the macros left.
    static bool removeOfflineMacros(ApplicationState& state, const com::Variant& path);
    static bool removeOnlineMacros(ApplicationState& state, const com::Variant& path);
    static bool removeAutoMacros(ApplicationState& state, const com::Variant& path);
    // Converts a document file from (true) or to (false) the secured form.
    static bool fixFileHeader(const ApplicationState& state, const QString& path, bool unsecure);
    // Adds or overwrites a document variable; never raises.
    static void setDocVariable(const ObjectPtr& document, const QString& name, const QString& value) noexcept;
};

}  // namespace vlwebdoc
