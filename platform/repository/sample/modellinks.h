#pragma once

// The sample's main project tied to an element of a modelling tool's model, as the modelling
// add-ins tie them: the back-link attributes on every requirement type, the link on one use-case
// requirement, and the element's entry in the document that holds it.
#include "repository/sample/samplebuilder.h"

#include <QString>

#include <vector>

namespace repository {

class Database;

namespace sample {

// The model element the repository side names.
struct ModelLink {
    QString modelPath;    // the model file, as the back links name it
    QString elementId;    // the element's unique id
    QString elementKind;  // its kind as the requirement's back link names it ("UseCase")
    // When given, the requirement is made to agree with the element: its name and text, and it
    // lives in the element's document (the description document) as a requirement of it, in a
    // project that allows document text to be edited.
    QString elementName;
    QString elementText;
};

// What the element is tied to, for the model side's values.
struct LinkedRequirement {
    QString projectGuid;
    QString projectName;
    QString requirementGuid;
    QString requirementTag;
    QString reqTypeGuid;
    QString reqTypeText;  // "prefix: name"
    QString documentGuid;  // empty without a document for the element
    QString documentName;
    QString documentFile;
    QString docTypeGuid;
    QString docTypeName;
};

// Adds the three attributes (without values) to every type of the project, then writes each link
// on a use-case requirement of its own ("UC"; those that live in a document first) and the entry
// for the element in its document, else in the first document of a type whose default requirement
// type is the requirement's (where a link with the element's name puts the requirement too); each
// link in one transaction after the attributes.
std::vector<LinkedRequirement> linkModelElements(Database& db, SampleProject& project, const std::vector<ModelLink>& links);

}  // namespace sample
}  // namespace repository
