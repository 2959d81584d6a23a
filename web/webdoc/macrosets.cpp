#include "macrosets.h"

#include "errorids.h"
#include "fileservices.h"
#include "modmain.h"
#include "pathguard.h"
#include "registryvalues.h"
#include "wordcontrol.h"

#include "com/activation.h"

namespace vlwebdoc {

namespace {

constexpr int32_t kProjectItems = 3;
constexpr int32_t kCommandBars = 2;

// Deletes the items from the file; each deletion's failure is ignored (an
// item the file does not hold). Word: the held one, or started when asked.
bool removeItems(ApplicationState& state, const com::Variant& pathArgument, const QStringList& items, const QString& source,
                 const QString& traceText, bool startWord) {
    try {
        const QString path = PathGuard::confineOrRaise(pathArgument.toString(), source, kErrRemoveMacros);
        if (!state.m_oWord && startWord && !WordControl::createWord(state)) {
            state.writeTrace(modMain::getResourceString(kErrNoWordObject) + QStringLiteral("Error creating the word"));
            modMain::raiseResourceError(source, kErrNoWordObject, QString());
        }
        if (!state.m_oWord)
            modMain::raiseResourceError(source, kErrNoWordObject, QString());
        for (const QString& item : items) {
            state.writeTrace(traceText + item);
            try {
                call(state.m_oWord, "OrganizerDelete", path, item, kProjectItems);
            } catch (...) {
            }
        }
        return true;
    } catch (...) {
        modMain::raiseResourceError(source, kErrRemoveMacros, modMain::currentDescription());
    }
}

bool copyItems(ApplicationState& state, const QString& pathArgument, bool online) {
    const QString source = online ? QStringLiteral("VlWebDoc.Application.copyOnlineMacros") : QStringLiteral("VlWebDoc.Application.copyOfflineMacros");
    try {
        const QString path = PathGuard::confineOrRaise(pathArgument, source, kErrCopyMacros);
        const QString templ = MacroSets::templatePath(state, online ? MacroSets::onlineTemplate() : MacroSets::offlineTemplate());
        // The online removal would start the word processor; start it before either removal.
        if (!state.m_oWord && !WordControl::createWord(state))
            modMain::raiseResourceError(source, kErrNoWordObject, QString());
        if (online) {
            MacroSets::removeOnlineMacros(state, path);
            MacroSets::removeOfflineMacros(state, path);
        } else {
            MacroSets::removeOfflineMacros(state, path);
            MacroSets::removeOnlineMacros(state, path);
        }
        for (const QString& item : online ? MacroSets::onlineItems() : MacroSets::offlineItems())
            call(state.m_oWord, "OrganizerCopy", templ, path, item, kProjectItems);
        if (online)
            call(state.m_oWord, "OrganizerCopy", templ, path, MacroSets::commandBar(), kCommandBars);
        return true;
    } catch (...) {
        modMain::raiseResourceError(source, kErrCopyMacros, modMain::currentDescription());
    }
}

}  // namespace

const QStringList& MacroSets::offlineItems() {
    static const QStringList items = {QStringLiteral("Globals"), QStringLiteral("RequirementCreate"), QStringLiteral("RequirementDeleteUnmark"),
                                      QStringLiteral("AutoOpen"), QStringLiteral("AutoClose"), QStringLiteral("frmRequirementsWizard"),
                                      QStringLiteral("frmRequirementFound"), QStringLiteral("RequirementCreateWizard")};
    return items;
}

const QStringList& MacroSets::onlineItems() {
    static const QStringList items = {QStringLiteral("frmBrowser"), QStringLiteral("frmLogin"), QStringLiteral("frmMessageBox"),
                                      QStringLiteral("frmRequirementsWizard"), QStringLiteral("frmPopup"), QStringLiteral("frmRequirementType"),
                                      QStringLiteral("frmRequirementFound"), QStringLiteral("AutoOpen"), QStringLiteral("DunmoreApplication"),
                                      QStringLiteral("clsWordEventHandler")};
    return items;
}

QString MacroSets::templatePath(const ApplicationState& state, const QString& fileName) {
    QString install = RegistryValues::getVeltraInstallDirectory(state);
    if (!install.endsWith(u'\\'))
        install += u'\\';
    return PathGuard::separators(install + QStringLiteral("bin\\") + fileName);
}

bool MacroSets::copyOfflineMacros(ApplicationState& state, const QString& path) { return copyItems(state, path, false); }
bool MacroSets::copyOnlineMacros(ApplicationState& state, const QString& path) { return copyItems(state, path, true); }

bool MacroSets::removeOfflineMacros(ApplicationState& state, const com::Variant& path) {
    return removeItems(state, path, offlineItems(), QStringLiteral("VlWebDoc.Application.removeOfflineMacros"),
                       QStringLiteral("Deleting the macro "), false);
}

bool MacroSets::removeOnlineMacros(ApplicationState& state, const com::Variant& path) {
    return removeItems(state, path, onlineItems(), QStringLiteral("VlWebDoc.Application.removeOnlineMacros"),
                       QStringLiteral("Deleting the macro "), true);
}

bool MacroSets::removeAutoMacros(ApplicationState& state, const com::Variant& path) {
    return removeItems(state, path, {QStringLiteral("AutoOpen")}, QStringLiteral("VlWebDoc.Application.removeAutoMacros"),
                       QStringLiteral("Deleting AUTO the macro "), false);
}

bool MacroSets::removeOfflineKey(const ApplicationState& state, const ObjectPtr& document) {
    try {
        ObjectPtr variables;
        try {
            variables = object(document, "Variables");
        } catch (...) {
        }
        if (!variables)
            return true;
        for (int32_t i = 1; i <= get(variables, "Count").toLong(); ++i) {
            const ObjectPtr variable = call(variables, "Item", i).toObject();
            if (get(variable, "Name").toString().compare(QStringLiteral("offLineKey"), Qt::CaseInsensitive) == 0) {
                state.writeTrace(get(variable, "Value").toString());
                let(variable, "Value", QString());
                break;
            }
        }
        return true;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.removeOfflineKey"), kErrRemoveOfflineKey, modMain::currentDescription());
    }
}

bool MacroSets::fixFileHeader(const ApplicationState& state, const QString& path, bool unsecure) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.fixFileHeader");
    try {
        const ObjectPtr restricted = com::createObject(u"VlGeneralServices.Restricted");
        if (!FileServices::isFileValid(state, path)) {
            state.writeTrace(QStringLiteral("Could not locate the document ") + path);
            modMain::raiseResourceError(kSource, kErrDocumentNotLocated, QString());
        }
        com::Variant errorText{QString()};
        const bool done = call(restricted, unsecure ? "UnSecureFile" : "SecureFile", PathGuard::separators(path), 1,
                               com::Variant::byRef(errorText))
                              .toBool();
        if (!done)
            state.writeTrace(errorText.toString());
        return done;
    } catch (...) {
        modMain::raiseResourceError(kSource, kErrFileHeader, modMain::currentDescription());
    }
}

void MacroSets::setDocVariable(const ObjectPtr& document, const QString& name, const QString& value) noexcept {
    try {
        const ObjectPtr variables = object(document, "Variables");
        ObjectPtr variable;
        try {
            variable = call(variables, "Add", name).toObject();
        } catch (const com::Error& e) {
            if (e.number() != 5903)
                return;
            variable = call(variables, "Item", name).toObject();
        }
        let(variable, "Value", value);
    } catch (...) {
    }
}

}  // namespace vlwebdoc
