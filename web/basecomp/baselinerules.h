#pragma once

#include <QString>

namespace basecomp {

// Where a baseline may be written. Label and Location come from the web tier, so a label is
// one folder name and the location lies inside the configured baseline root; a document copy
// is named after the last component of its file name only.
//
// The root is the value "BaselineRoot" of HKEY_LOCAL_MACHINE
// "Software\Sefton Software\Veltra\4.0\BaseComp"; without it, the home folder of the account
// the component runs under.
QString baselineRoot();

// An empty text when the request may be written, else the reason it may not (the message
// of the rule with the value refused).
QString refusedLabel(const QString& label);
QString refusedLocation(const QString& location);

// The last component of a document's file name.
QString lastComponent(const QString& fileName);

}  // namespace basecomp
