#include "offlinecopy.h"

#include "documentcopy.h"
#include "errorids.h"
#include "fileservices.h"
#include "macrosets.h"
#include "modmain.h"
#include "offlinekey.h"
#include "pathguard.h"
#include "privatecopy.h"
#include "publishingutilities.h"
#include "wordcontrol.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace vlwebdoc {

namespace {

ObjectPtr variableNamed(const ObjectPtr& wordDocument, const QString& name) {
    const ObjectPtr variables = object(wordDocument, "Variables");
    for (int32_t i = 1; i <= get(variables, "Count").toLong(); ++i) {
        ObjectPtr variable = call(variables, "Item", i).toObject();
        if (get(variable, "Name").toString().compare(name, Qt::CaseInsensitive) == 0)
            return variable;
    }
    return nullptr;
}

ObjectPtr offlineKeyVariable(const ObjectPtr& wordDocument) { return variableNamed(wordDocument, QStringLiteral("offLineKey")); }

}  // namespace

bool OfflineCopy::prepare(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const QString& dbDate,
                          const QString& dbTime) {
    CopyRecipe recipe;
    recipe.source = QStringLiteral("VlWebDoc.Application.prepareOfflineDoc");
    recipe.lockSource = true;
    recipe.stamp = [&](const ObjectPtr& wordDocument) {
        state.writeTrace(QStringLiteral("Writing the offline key"));
        if (!setOfflineKey(state, dbDate, dbTime, wordDocument))
            modMain::raiseResourceError(recipe.source, kErrOfflineKey, QString());
        MacroSets::setDocVariable(wordDocument, QStringLiteral("DOCEDITONLINE"), QStringLiteral("FALSE"));
    };
    return DocumentCopy::make(state, document, destDir, recipe);
}

void OfflineCopy::copyFileForOffline(const ApplicationState&, const QString& source, const QString& dest) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.CopyFileForOffline");
    DocumentCopy::copyFile(PathGuard::confineOrRaise(source, kSource, kErrCopyForOffline),
                           PathGuard::confineOrRaise(dest, kSource, kErrCopyForOffline), kSource, kErrCopyForOffline);
}

bool OfflineCopy::setOfflineKey(const ApplicationState& state, const QString& dbDate, const QString& dbTime, const ObjectPtr& wordDocument) {
    try {
        const ObjectPtr variable = offlineKeyVariable(wordDocument);
        const QString key = OfflineKey::build(dbDate, dbTime);
        state.writeTrace(QStringLiteral("Offline key ") + key);
        if (variable)
            let(variable, "Value", key);
        else
            call(object(wordDocument, "Variables"), "Add", QStringLiteral("offLineKey"), key);
        return true;
    } catch (...) {
        state.traceFailure(QStringLiteral("VlWebDoc.Application.setOfflineKey"), modMain::currentDescription());
        return false;
    }
}

QString OfflineCopy::offlineKeyOf(const ObjectPtr& wordDocument) { return variableOf(wordDocument, QStringLiteral("offLineKey")); }

QString OfflineCopy::variableOf(const ObjectPtr& wordDocument, const QString& name) {
    const ObjectPtr variable = variableNamed(wordDocument, name);
    return variable ? get(variable, "Value").toString() : QString();
}

bool OfflineCopy::verifyOfflineKey(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.verifyOfflineKey");
    ScopedWord word(state);
    try {
        const QString returned = PathGuard::confineOrRaise(offlineDocPath, kSource, kErrVerifyOfflineKey);
        if (!QFileInfo(returned).isFile())
            modMain::raiseResourceError(kSource, kErrDocumentNotLocated, returned);
        const std::optional<QString> repositoryKey = OfflineKey::ofVersionDateTime(get(document, "VersionDateTime").toString());
        if (!repositoryKey)
            modMain::raiseResourceError(kSource, kErrVerifyOfflineKey, get(document, "VersionDateTime").toString());
        if (!state.m_oWord && !WordControl::createWord(state))
            modMain::raiseResourceError(kSource, kErrNoWordObject, QString());
        // The returned file is read through a private copy: it stays as the user sent it.
        const PrivateCopy copy(returned, kSource, kErrVerifyOfflineKey);
        MacroSets::removeOfflineMacros(state, copy.path());
        word.document = call(object(state.m_oWord, "Documents"), "Open", copy.path()).toObject();
        const QString key = offlineKeyOf(word.document);
        state.writeTrace(QStringLiteral("Offline key of the file ") + key + QStringLiteral(", of the repository ") + *repositoryKey);
        return key.compare(*repositoryKey, Qt::CaseInsensitive) == 0;
    } catch (...) {
        const QString description = modMain::currentDescription();
        state.traceFailure(kSource, description);
        modMain::raiseResourceError(kSource, kErrVerifyOfflineKey, description);
    }
}

}  // namespace vlwebdoc
