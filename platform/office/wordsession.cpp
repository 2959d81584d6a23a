/*
 * Manages the list of open documents, whose last entry is the active one, and refuses member calls
 * once the application has quit.
 */
#include "office/wordsession.h"

#include "office/worddocument.h"
#include "office/wordenvironment.h"
#include "office/worderrors.h"

namespace office {

// Gives a null pointer when nothing is open, so callers must test it.
com::Ptr<WordDocument> WordSession::activeDocument() const {
    return documents.empty() ? com::Ptr<WordDocument>() : documents.back();
}

void WordSession::remove(const WordDocument* document) {
    // Compares by address; a document not in the list changes nothing.
    std::erase_if(documents, [document](const com::Ptr<WordDocument>& d) { return d.get() == document; });
}

void WordSession::enter(const QString& typeName, const QString& member) const {
    // Tested first, so a call after Quit never reaches the environment.
    if (quit)
        raiseWordError(kErrRemoteServerGone, QStringLiteral("The remote server machine does not exist or is unavailable"));
    wordEnvironment().enter(typeName, member);
}

}  // namespace office
