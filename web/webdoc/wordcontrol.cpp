/*
 * Starts, identifies and ends the Word instance held in ApplicationState::m_oWord. Starting one
 * first closes the one already held, and ScopedWord ends it when its scope is left. Failures are
 * traced or swallowed rather than passed on to the caller.
 */
#include "wordcontrol.h"

#include "modmain.h"

#include "com/activation.h"

namespace vlwebdoc {

// The code is the position in the list plus one: "12" is at index 4 and gives 5, while "13" is not
// found and gives 0.
int32_t WordControl::versionCode(const QString& version) {
    static const QStringList kMajors = {QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("14")};
    const qsizetype index = kMajors.indexOf(version);
    return index < 0 ? 0 : int32_t(index) + 1;
}

bool WordControl::createWord(ApplicationState& state) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.CreateWord");
    if (state.m_oWord)
        closeWord(state);
    state.m_oWord = nullptr;
    try {
        state.m_oWord = com::createObject(u"word.application");
    } catch (...) {
    }
    if (!state.m_oWord) {
        state.writeTrace(QStringLiteral("Did not get the Word Object"));
        state.traceFailure(kSource, QStringLiteral("Did not get the Word Object"));
        return false;
    }
    try {
        state.writeTrace(QStringLiteral("Got the Word Object"));
        // Reset only once an instance exists, so a failed creation keeps the earlier code.
        state.m_lWordVersion = 0;
        const QString version = get(state.m_oWord, "Version").toString();
        state.writeTrace(QStringLiteral("Actual Word ver =") + version);
        const qsizetype dot = version.indexOf(u'.');
        // Thrown for the handler below, which traces it, closes the new instance and returns
        // false.
        if (dot < 0)
            throw com::Error(com::kErrInvalidProcedureCall, kSource, QStringLiteral("The version %1 has no \".\".").arg(version));
        state.m_lWordVersion = versionCode(version.left(dot));
        return true;
    } catch (...) {
        state.traceFailure(kSource, modMain::currentDescription());
        closeWord(state);
        // closeWord keeps the reference when it fails, so it is dropped here as well.
        state.m_oWord = nullptr;
        return false;
    }
}

void WordControl::closeWord(ApplicationState& state) {
    if (!state.m_oWord)
        return;
    try {
        ObjectPtr documents;
        try {
            documents = object(state.m_oWord, "Documents");
        } catch (...) {
        }
        if (documents) {
            // Counts down because closing a document moves the later ones to lower indexes.
            for (int32_t n = get(documents, "Count").toLong(); n >= 1; --n)
                call(object(documents, "Item", n), "Close", false);
        }
        call(state.m_oWord, "Quit", false);
        state.m_oWord = nullptr;
    } catch (...) {
        // Closing a document may have failed before Quit was reached, so Quit is tried once more.
        try {
            call(state.m_oWord, "Quit", false);
        } catch (...) {
        }
        state.traceFailure(QStringLiteral("VlWebDoc.Application.CloseWord"), modMain::currentDescription());
    }
}

void WordControl::closeDocument(ObjectPtr& document) noexcept {
    if (!document)
        return;
    try {
        call(document, "Close", false);
    } catch (...) {
    }
    document = nullptr;
}

ScopedWord::~ScopedWord() {
    // The document goes first, while its word processor is still running.
    WordControl::closeDocument(document);
    WordControl::closeWord(m_state);
    m_state.m_oWord = nullptr;
}

}  // namespace vlwebdoc
