#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace plexorsetup {

// The argument list: the process's argument vector without the program name and without
// "-o" and the results file name; element 0 is the operation (the empty text when there is
// no argument, count 0).
struct Arguments {
    QStringList list;
    int32_t count = 0;

    const QString& at(int32_t index) const { return list.at(index); }
};

// ParseOutputOption over the argument vector: a "-o" (any letter case) with a non-empty name
// after it selects results-file mode; the name is every later argument joined by one blank,
// trimmed. A trailing "-o", or one followed by nothing but blanks, stays an argument.
Arguments parseOutputOption(const QStringList& argv, QString& resultsFile);

enum class Operation { Create, Remove, List, Help };

// GetCommandLineOperation_: "-c", "-r", "-l", "/?", "help" or nothing, any letter case; else 1011.
Operation operationOf(const Arguments& arguments);

// SwitchSet_: whether any argument equals the switch, ignoring case.
bool switchSet(const Arguments& arguments, const QString& name);

// GetArrayBoundsandSwitchFlag_: the switch and, shifted by one when it is given, the count
// without the optional values and the index of value 1. A switch given anywhere but right
// after the operation would shift the values silently: it raises 1006.
struct Bounds {
    bool found = false;
    int32_t last = 0;
    int32_t first = 0;
};
Bounds bounds(const Arguments& arguments, const QString& name, int32_t defaultLast, int32_t defaultFirst);

// A decimal number value; a text that is not a number raises the type mismatch (13).
int32_t numberValue(const QString& text);

// The values of a create command line.
struct CommandLine {
    QString dvUid;
    QString dvPwd;
    QString ylUid;
    QString dvDatabase;
    QString dvDbSetName;
    QString dvEntityDefName;
    QString dvReqListAttName;
    QString dvBackReqListAttName;
    QString dvRepoProjectAttName;
    QString dvAction;
    QString dvDialogTitle;
    QString helpFileName;
    int32_t dvHelpContextId = 0;
    QString ylProjectName;
    QString ylProjectPath;
    QString ylReqTypeName;
    QString ylAttrLabel;
    QString ylReqTypeGuid;
    QString ylAttrGuid;
    int32_t ylHelpContextId = 0;
};

// PlexorCommandLine_: the create values from index `first`; the count must be `last` or
// `last` + 3 (1006). With the optional values the password is read with `readPassword`.
CommandLine plexorCommandLine(const Arguments& arguments, const Bounds& bounds,
                              const std::function<QString()>& readPassword);

}  // namespace plexorsetup
