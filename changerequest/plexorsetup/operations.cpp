/*
 * Carries out the create, remove and list operations against the link storage. Each one reads its
 * arguments, marks them as read, gets a tracker session, binds a storage object to it and ends
 * with the closing prompt. Create and remove may first show a setup and ask; a refusal is a normal
 * return, whereas failures are raised by number. The logon is a local declared before the storage
 * objects, so these are released while the session is still open.
 */
#include "operations.h"

#include "logonsetup.h"
#include "setupmodule.h"
#include "validation.h"

#include "setupstorage.h"
#include "ylsetup.h"

#include "ui/application.h"

namespace plexorsetup {
namespace {

namespace ls = plexorlinkstorage;

const QString kCrLf = QStringLiteral("\r\n");
// The labels of the fifteen values of a setup, in their order.
constexpr int32_t kFirstValueLabel = 5020;
constexpr int32_t kNotStored = 5035;
constexpr int32_t kNotRemoved = 5036;

// The outcome of a question answered no, and the closing line.
void endUnchanged(Output& output, int32_t outcome) {
    output.print(text(outcome) + kCrLf + kCrLf + closingPrompt());
    output.closingWait();
}

std::vector<com::Ptr<ls::YLSetup>> entriesOf(const ls::Setup& setup) {
    std::vector<com::Ptr<ls::YLSetup>> entries;
    for (const com::Variant& entry : *setup.ylSetups())
        entries.push_back(entry.toObject().query<ls::YLSetup>());
    return entries;
}

// The confirming text may stand anywhere in the answer, in either case, so "yes please" confirms
// and "no" does not. An empty answer, which Output::read leaves when no line can be read, counts
// as a refusal.
bool confirms(const QString& answer) { return answer.contains(text(5001), Qt::CaseInsensitive); }

com::Ptr<ls::SetupStorage> storageOf(const Setup& logon) {
    auto storage = com::makeObject<ls::SetupStorage>();
    storage->setDovrelOleServerSession(logon.dovrelOleSession());
    return storage;
}

com::Ptr<vb::Collection> storedSetups(ls::SetupStorage& storage, const QString& source) {
    com::Ptr<vb::Collection> setups;
    // A failed call and a null collection both raise 1012, so callers may dereference the result.
    // An empty collection passes.
    if (!storage.getList(setups) || !setups)
        raiseOwn(source, 1012);
    return setups;
}

}  // namespace

QString setupInformationString(const ls::Setup& setup, int32_t dbId) {
    QString result;
    for (const com::Ptr<ls::YLSetup>& entry : entriesOf(setup)) {
        // An entry that is not yet stored carries DbID 0, and 0 as the argument switches the
        // filter off, so a setup just built from the command line can be shown too.
        if (dbId != 0 && entry->dbId() != dbId)
            continue;
        // The order is tied to the label ids: value i gets text 5020 + i, so the first has 5020
        // and the fifteenth 5034. Since 5035 is already kNotStored, a sixteenth value would need
        // the ids after it moved.
        const QStringList values{QString::number(entry->dbId()),
                                 setup.dvDatabase(),
                                 setup.dvDatabasePath(),
                                 setup.dvEntityDefName(),
                                 setup.dvReqListAttName(),
                                 setup.dvBackReqListAttName(),
                                 setup.dvRepoProjectAttName(),
                                 setup.dvModifyAction(),
                                 setup.helpFileName(),
                                 QString::number(setup.dvHelpContextId()),
                                 entry->ylProjectName(),
                                 entry->ylProjectPath(),
                                 entry->ylReqTypeGuid(),
                                 entry->ylAttrGuid(),
                                 QString::number(setup.ylHelpContextId())};
        QStringList lines;
        for (qsizetype i = 0; i < values.size(); ++i)
            lines << text(kFirstValueLabel + int32_t(i)) + QStringLiteral(": ") + values[i];
        result += lines.join(kCrLf) + QLatin1Char(';') + kCrLf + kCrLf;
    }
    return result;
}

bool validateRemoveSetupParams(int32_t dbId, const vb::Collection& setups, com::Ptr<ls::Setup>& found) {
    for (const com::Variant& each : setups) {
        const com::Ptr<ls::Setup> setup = each.toObject().query<ls::Setup>();
        // The first match wins, and `found` is left untouched when nothing matches. A setup can
        // hold several entries, so the caller gets the whole setup and must go on using dbId to
        // pick the entry.
        for (const com::Ptr<ls::YLSetup>& entry : entriesOf(*setup))
            if (entry->dbId() == dbId) {
                found = setup;
                return true;
            }
    }
    return false;
}

com::Ptr<ls::Setup> dvLinkSetupObject(Setup& logon, CommandLine& line) {
    return guarded(QStringLiteral("DVLinkSetupObject_"), [&] {
        // Must come first: it takes both objects by non-const reference, and createSetup makes no
        // logon of its own, so the session its storage uses comes from here. The values of `line`
        // are read only afterwards; the tests pass the prefix FEAT and find the type's GUID
        // stored.
        validateCreateSetupParams(logon, line);
        auto setup = com::makeObject<ls::Setup>();
        setup->setDVBackReqListAttName(line.dvBackReqListAttName);
        setup->setDVDatabase(line.dvDatabase);
        setup->setDVDialogTitle(line.dvDialogTitle);
        setup->setDVEntityDefName(line.dvEntityDefName);
        setup->setDVModifyAction(line.dvAction);
        setup->setDVRepoProjectAttName(line.dvRepoProjectAttName);
        setup->setDVReqListAttName(line.dvReqListAttName);
        setup->setHelpFileName(line.helpFileName);
        setup->setDVHelpContextId(line.dvHelpContextId);
        auto entry = com::makeObject<ls::YLSetup>();
        entry->setYLAttrGuid(line.ylAttrGuid);
        entry->setYLProjectName(line.ylProjectName);
        entry->setYLProjectPath(line.ylProjectPath);
        entry->setYLReqTypeGuid(line.ylReqTypeGuid);
        setup->setYLHelpContextId(line.ylHelpContextId);
        // Added as a plain dispatch object; entriesOf queries the YLSetup interface back from it.
        setup->ylSetups()->add(com::Variant(com::Ptr<com::Dispatchable>(entry)));
        return setup;
    });
}

void createSetup(const Arguments& arguments, Output& output, OperationState& state) {
    const QString name = QStringLiteral("CreateSetup_");
    guarded(name, [&] {
        // Starts as the confirming text, so that the paths which ask nothing pass the confirms()
        // test below.
        QString answer = text(5001);
        const Bounds found = bounds(arguments, QStringLiteral("-f"), 16, 1);
        // The password is handed over as a callback, so the parser decides whether and when it is
        // read.
        CommandLine line = plexorCommandLine(arguments, found, [&] { return output.readPassword(); });
        state.argumentsRead = true;
        Setup logon;
        const com::Ptr<ls::Setup> setup = dvLinkSetupObject(logon, line);
        if (!setup)
            raiseOwn(name, 1009);
        const com::Ptr<ls::SetupStorage> storage = storageOf(logon);
        // Set before the search and the save, because both work on this setup object.
        setup->setDVDatabasePath(logon.dbPath());
        com::Ptr<ls::Setup> stored;
        const bool matching =
            storage->searchSetupComplete(setup, entriesOf(*setup).front(), stored) == ls::SearchRecord::GotIt;
        // A question is asked just when a match exists and "-f" is absent. What is shown is the
        // stored setup, not the new one.
        if (matching && !found.found) {
            output.print(text(5011) + kCrLf);
            output.print(setupInformationString(*stored, 0) + QLatin1Char(';') + kCrLf + kCrLf);
            output.print(text(5003));
            output.read(answer);
            // Raised after the question was printed, so the results file shows the match and the
            // question before error 1072. In this mode read() gives an empty line without waiting.
            if (output.resultsFileMode())
                raiseOwn(name, 1072);
        }
        if (!confirms(answer))
            return endUnchanged(output, kNotStored);
        QString error;
        if (!storage->save(setup, error))
            raiseOwn(name, 1014);
        output.print(text(5007) + kCrLf);
        output.print(setupInformationString(*setup, 0) + QLatin1Char(';') + kCrLf + kCrLf + closingPrompt());
        output.closingWait();
    });
}

void removeSetup(const Arguments& arguments, Output& output, OperationState& state) {
    const QString name = QStringLiteral("RemoveSetup_");
    guarded(name, [&] {
        const Bounds found = bounds(arguments, QStringLiteral("-f"), 4, 1);
        // The optional tail is taken whole or not at all: database set, password placeholder and
        // repository user. With it the count is found.last + 3; a count of found.last + 1 or + 2
        // raises 1006. Without the tail no password is read, and the logon runs with an empty set
        // and password. The repository user is accepted but not used here, since removal needs no
        // repository logon.
        const bool optional = arguments.count == found.last + 3;
        if (arguments.count != found.last && !optional)
            raiseOwn(name, 1006);
        const QString user = arguments.at(found.first);
        const QString database = arguments.at(found.first + 1);
        const int32_t dbId = numberValue(arguments.at(found.first + 2));
        QString databaseSet, password;
        if (optional) {
            databaseSet = arguments.at(found.first + 3);
            if (!arguments.at(found.first + 4).isEmpty())  // a password is never taken from the command line
                raiseOwn(name, 1006);
            password = output.readPassword();
        }
        state.argumentsRead = true;
        Setup logon;
        if (!logon.dovrelLogon(database, databaseSet, user, password))
            raiseOwn(name, 1008, logon.logonFailure());
        const com::Ptr<ls::SetupStorage> storage = storageOf(logon);
        const com::Ptr<vb::Collection> setups = storedSetups(*storage, name);
        com::Ptr<ls::Setup> setup;
        // The entry is looked up before anything is asked, so an unknown DbID raises 1015 without
        // a question. The setup found here also supplies the text printed after the removal.
        if (!validateRemoveSetupParams(dbId, *setups, setup))
            raiseOwn(name, 1015);
        QString answer = text(5001);
        if (!found.found) {
            output.print(setupInformationString(*setup, dbId) + kCrLf + kCrLf);
            output.print(text(5004));
            output.read(answer);
            if (output.resultsFileMode())
                raiseOwn(name, 1073);
        }
        if (!confirms(answer))
            return endUnchanged(output, kNotRemoved);
        // Removes by the entry's DbID, not by the setup, which is why the texts around it are
        // limited to that entry as well.
        if (!storage->remove(dbId))
            raiseOwn(name, 1013);
        output.print(text(5012) + kCrLf);
        output.print(setupInformationString(*setup, dbId) + kCrLf + kCrLf + closingPrompt());
        output.closingWait();
    });
}

void listSetups(const Arguments& arguments, Output& output, OperationState& state) {
    const QString name = QStringLiteral("ListSetups_");
    guarded(name, [&] {
        const Bounds found = bounds(arguments, QStringLiteral("-all"), 2, 1);
        if (arguments.count != found.last)
            raiseOwn(name, 1006);
        const QString database = arguments.at(found.first);
        state.argumentsRead = true;
        // Checked before the logon, which here always goes through the tracker's window.
        if (!ui::canShowWindows())
            raiseOwn(name, 1074);  // the tracker asks for the logon in a window
        Setup logon;
        if (!logon.dovrelLogon(database, QString(), QString(), QString(), true))
            raiseOwn(name, 1008, logon.logonFailure());
        const com::Ptr<vb::Collection> setups = storedSetups(*storageOf(logon), name);
        QString list;
        for (const com::Variant& each : *setups)
            list += setupInformationString(*each.toObject().query<ls::Setup>(), 0);
        // The list is gathered into one string and printed at once, so that in results-file mode
        // it forms a single record together with its heading and the closing prompt.
        output.print((setups->count() == 0 ? text(5006) + kCrLf + kCrLf : text(5005) + kCrLf + list) + closingPrompt());
        output.closingWait();
    });
}

}  // namespace plexorsetup
