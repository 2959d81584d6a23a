#pragma once

// What the objects of one Word.Application share: its open documents, its
// view settings and whether it has quit (every call after Quit raises 462).

#include "com/object.h"

#include <QString>

#include <vector>

namespace office {

class WordApplication;
class WordDocument;

struct WordSession {
    bool quit = false;
    bool visible = false;
    bool showHiddenText = false;
    com::Observer<WordApplication> application = nullptr;
    std::vector<com::Ptr<WordDocument>> documents;  // open, the active one last
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;

    com::Ptr<WordDocument> activeDocument() const;
    void remove(const WordDocument* document);
    // Every member call passes here first.
    void enter(const QString& typeName, const QString& member) const;
};

}  // namespace office
