#pragma once

#include <QString>

namespace repository {

class NewProjectSettings;

// The product's database configuration dialog for a new project: the engine pages over a
// NewProjectSettings' DatabaseType and DatabaseSettings. OK writes the type's name, its driver
// and the server settings back (a SQLite file left empty goes beside the project file); nothing
// else is written.
class DatabaseConfigDialog {
public:
    // Shows the dialog over the window `ownerHandle` (0: none); true when the user pressed OK.
    bool Show(qint32 ownerHandle, NewProjectSettings& settings) const;
};

}  // namespace repository
