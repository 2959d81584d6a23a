#pragma once

// The HTML text of a requirement whose text holds tables, fields or pictures:
// its part of a working copy saved as a filtered-HTML fragment (with two
// fallbacks to plain text), its pictures stored as resources of the
// requirement and pointed to by the web tier's resource address, and the
// fragment stored as its RichText. New pictures are stored before the old
// ones go, so a failure never loses a requirement's pictures.

#include "applicationstate.h"

#include <QStringList>

namespace vlwebdoc {

class RequirementHtml {
public:
    // What one publication shares between its requirements.
    struct Run {
        const ApplicationState& state;
        ObjectPtr word;
        QString workingFolder;  // W
        QString documentCopy;   // the unprotected copy being published
        ObjectPtr temporaryCopy;  // "HTML.TMP", open from the first requirement that needs it
        QStringList repositoryWrites;  // what was stored, for the report of a later failure
        // The published document's project: each requirement is looked up by its bookmark in
        // that document, so its document's project is this one (not read again per requirement).
        ObjectPtr project;
        // Whether the copy's list numbers are text already: the fragments' cuts are undone, and
        // the numbers are made text once per opened copy rather than at every requirement.
        bool numbersAsText = false;
    };

    // False when the requirement's bookmark could not be found in the copy
    // (the bookmark then gets no link). Other failures raise.
    static bool apply(Run& run, const ObjectPtr& requirement, const QString& bookmark);

    // The quoted resource address that replaces a picture's reference.
    static QString resourceAddress(const QString& file, int32_t projectKey, const QString& guid);
};

}  // namespace vlwebdoc
