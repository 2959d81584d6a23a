#pragma once

#include "commandline.h"
#include "output.h"

#include "setup.h"

#include "com/dispatch.h"
#include "vb/collection.h"

namespace plexorsetup {

class Setup;

// What an operation tells the run: whether its command line was read whole (an error before
// that is reported with the operation's usage).
struct OperationState {
    bool argumentsRead = false;
};

// CreateSetup_, RemoveSetup_, ListSetups_: failures are raised. A matching setup that is not
// confirmed (always so in results-file mode, where nothing can be answered) and a removal
// not confirmed in results-file mode raise 1072 and 1073: nothing was stored or removed.
void createSetup(const Arguments& arguments, Output& output, OperationState& state);
void removeSetup(const Arguments& arguments, Output& output, OperationState& state);
void listSetups(const Arguments& arguments, Output& output, OperationState& state);

// SetupInformationString_: 15 values per entry whose DbID is `dbId` (every entry for 0).
QString setupInformationString(const plexorlinkstorage::Setup& setup, int32_t dbId);
// ValidateRemoveSetupParams_: the first stored setup holding an entry of that DbID.
bool validateRemoveSetupParams(int32_t dbId, const vb::Collection& setups, com::Ptr<plexorlinkstorage::Setup>& found);
// DVLinkSetupObject_: the validation, then the link storage's setup of the command line with
// one entry.
com::Ptr<plexorlinkstorage::Setup> dvLinkSetupObject(Setup& logon, CommandLine& line);

}  // namespace plexorsetup
