#pragma once

// The components the wizard creates, checked before it starts: the resource texts (without them
// it cannot say anything in its own words), the repository, the general services, the general
// utilities and the scheduling tool (its version-independent class: a missing preferred version
// is the wizard's own notice).

#include <QString>

namespace msprojectwiz {

// The program's exit code when components it needs are not registered.
inline constexpr int kExitComponentsNotRegistered = 3;

// "" when every component is registered; else the lines that name each one that is not and how
// to register it (`regsvr <library>`, `vlmsproject -RegServer`), for a user at a terminal.
// `binFolder` is the folder of the programs; the libraries are in its sibling "lib".
QString unregisteredComponents(const QString& binFolder);

}  // namespace msprojectwiz
