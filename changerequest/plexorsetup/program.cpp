#include "program.h"

#include "helptext.h"
#include "operations.h"
#include "setupmodule.h"

#include "errornumber.h"

#include "com/error.h"
#include "vb/errobject.h"

#include <optional>

namespace plexorsetup {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

void help(const Arguments& arguments, Output& output, OperationState& state) {
    const QString usage = helpText(arguments);
    state.argumentsRead = true;
    output.print(usage + kCrLf + closingPrompt());
    output.closingWait();
}

// ProcessCommandLine_: the operation, or the report of its error (with the operation's usage
// when its arguments did not fit); False after an error.
bool processCommandLine(const Arguments& arguments, Output& output) {
    std::optional<Operation> operation;
    OperationState state;
    try {
        operation = operationOf(arguments);
        switch (*operation) {
        case Operation::Create: createSetup(arguments, output, state); break;
        case Operation::Remove: removeSetup(arguments, output, state); break;
        case Operation::List: listSetups(arguments, output, state); break;
        case Operation::Help: help(arguments, output, state); break;
        }
        return true;
    } catch (const com::Error& error) {
        vb::err().clear();
        output.print(text(5009) + common::errorNumberText(error.number()) + text(5010) + error.description() + kCrLf + kCrLf
                     + closingPrompt());
        if (!state.argumentsRead)
            output.print(usageText(operation.value_or(Operation::Help)));
        output.closingWait();
        return false;
    }
}

}  // namespace

int run(const QStringList& argv, Output::PasswordSource password) {
    QString resultsFile;
    const Arguments arguments = parseOutputOption(argv, resultsFile);
    try {
        (void)text(5013);  // the resource library must be there before anything is done
    } catch (const com::Error&) {
        return 2;
    }
    Output output(resultsFile, std::move(password));
    const bool done = processCommandLine(arguments, output);
    return done && !output.failed() ? 0 : 1;
}

}  // namespace plexorsetup
