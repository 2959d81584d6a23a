/*
 * Turns the argument vector into checked values in steps. parseOutputOption splits off the results
 * file and builds the Arguments, whose element 0 operationOf maps to an operation. bounds then
 * allows for a switch after the operation and yields the limits by which plexorCommandLine checks
 * the count and finds each value. Input that does not fit is raised as an error.
 */
#include "commandline.h"

#include "setupmodule.h"

#include "com/error.h"
#include "com/variant.h"
#include "vb/conversions.h"

namespace plexorsetup {

Arguments parseOutputOption(const QStringList& argv, QString& resultsFile) {
    resultsFile.clear();
    Arguments arguments;
    for (qsizetype i = 0; i < argv.size(); ++i) {
        if (argv.at(i).compare(QLatin1String("-o"), Qt::CaseInsensitive) == 0) {
            const QString name = argv.mid(i + 1).join(QLatin1Char(' ')).trimmed();
            if (!name.isEmpty()) {
                resultsFile = name;
                break;
            }
        }
        arguments.list.append(argv.at(i));
    }
    // Counted before the placeholder goes in, so an empty command line has count 0 while at(0) can
    // still be read.
    arguments.count = int32_t(arguments.list.size());
    if (arguments.list.isEmpty())
        arguments.list.append(QString());
    return arguments;
}

Operation operationOf(const Arguments& arguments) {
    const QString operation = arguments.at(0).toLower();
    if (operation == QLatin1String("-c"))
        return Operation::Create;
    if (operation == QLatin1String("-r"))
        return Operation::Remove;
    if (operation == QLatin1String("-l"))
        return Operation::List;
    if (operation == QLatin1String("/?") || operation == QLatin1String("help") || operation.isEmpty())
        return Operation::Help;
    // No return follows, so the function relies on raiseOwn not coming back.
    raiseOwn(QStringLiteral("GetCommandLineOperation_"), 1011);
}

bool switchSet(const Arguments& arguments, const QString& name) {
    // Runs to count, not to the list size, so the placeholder of an empty command line is not
    // compared.
    for (int32_t i = 0; i < arguments.count; ++i)
        if (arguments.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Bounds bounds(const Arguments& arguments, const QString& name, int32_t defaultLast, int32_t defaultFirst) {
    Bounds result;
    result.found = switchSet(arguments, name);
    if (result.found && arguments.at(1).compare(name, Qt::CaseInsensitive) != 0)
        raiseOwn(QStringLiteral("GetArrayBoundsandSwitchFlag_"), 1006);
    // With defaults 16 and 1 a switch gives 17 and 2: it takes index 1 itself and pushes value 1
    // to index 2.
    result.last = defaultLast + (result.found ? 1 : 0);
    result.first = defaultFirst + (result.found ? 1 : 0);
    return result;
}

int32_t numberValue(const QString& text) {
    const com::Variant value(text);
    if (!vb::isNumeric(value))
        throw com::Error(com::kErrTypeMismatch);
    return vb::cLng(value);
}

CommandLine plexorCommandLine(const Arguments& arguments, const Bounds& bounds,
                              const std::function<QString()>& readPassword) {
    return guarded(QStringLiteral("PlexorCommandLine_"), [&] {
        // With last 16 the counts 16 and 19 pass while 17 and 18 raise: the optional values come
        // all three or not at all.
        const bool optional = arguments.count == bounds.last + 3;
        if (arguments.count != bounds.last && !optional)
            raiseOwn(QStringLiteral("PlexorCommandLine_"), 1006);
        // Positions count from 1: value 15 is at index 15 when first is 1, and at index 16 when
        // first is 2.
        const auto value = [&](int32_t position) { return arguments.at(bounds.first + position - 1); };
        CommandLine line;
        line.dvUid = value(1);
        line.dvDatabase = value(2);
        line.dvEntityDefName = value(3);
        line.dvReqListAttName = value(4);
        line.dvBackReqListAttName = value(5);
        line.dvRepoProjectAttName = value(6);
        line.dvAction = value(7);
        line.dvDialogTitle = value(8);
        line.helpFileName = value(9);
        line.dvHelpContextId = numberValue(value(10));
        line.ylProjectName = value(11);
        line.ylProjectPath = value(12);
        line.ylReqTypeName = value(13);
        line.ylAttrLabel = value(14);
        line.ylHelpContextId = numberValue(value(15));
        if (optional) {
            line.dvDbSetName = value(16);
            if (!value(17).isEmpty())  // a password is never taken from the command line
                raiseOwn(QStringLiteral("PlexorCommandLine_"), 1006);
            // Reached only after the count, both numbers and the empty password place have passed,
            // so a bad command line fails before the password is read.
            line.dvPwd = readPassword();
            line.ylUid = value(18);
        }
        return line;
    });
}

}  // namespace plexorsetup
