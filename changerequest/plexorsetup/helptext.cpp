/*
 * Builds the help and usage texts from numbered text resources, with the program name and switches
 * set in between. helpText picks by argument count and second argument, handing a named operation
 * to usageText and a lone help form to operationList. The texts carry no closing prompt; the
 * caller adds it.
 */
#include "helptext.h"

#include "setupmodule.h"

namespace plexorsetup {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kProgram = QStringLiteral("PlexorSetup");

// Both ends are included and each text gets a line break, the last one too: 1048 to 1062 gives
// fifteen lines, and whatever is appended next starts on a new line.
QString lines(int32_t from, int32_t to) {
    QString result;
    for (int32_t id = from; id <= to; ++id)
        result += text(id) + kCrLf;
    return result;
}

QString operationList() {
    return text(1037) + kCrLf + QStringLiteral("-c") + text(1038) + kCrLf + QStringLiteral("-r") + text(1039) + kCrLf
           + QStringLiteral("-l") + text(1040) + kCrLf + kCrLf + text(1041) + kProgram + QStringLiteral(" /?") + text(1042);
}

QString forceSwitch() { return text(1044) + QStringLiteral("-f") + text(1045); }

}  // namespace

QString usageText(Operation operation) {
    switch (operation) {
    case Operation::Create:
        return text(1043) + kProgram + QStringLiteral(" -c") + forceSwitch() + text(1046) + kCrLf + kCrLf + text(1047)
               + kCrLf + kCrLf + lines(1048, 1062) + text(1063) + kCrLf + kCrLf + text(1064);
    case Operation::Remove:
        return QStringLiteral("-r") + forceSwitch() + text(1065) + kCrLf + kCrLf + text(1066) + kCrLf + kCrLf
               + lines(1048, 1049) + text(1067) + kCrLf + text(1068) + kCrLf + kCrLf + text(1064);
    case Operation::List:
        return QStringLiteral("-l") + text(1069) + kCrLf + kCrLf + text(1070) + kCrLf + kCrLf + text(1048) + kCrLf
               + text(1071);
    case Operation::Help:
        break;
    }
    // Help has no usage of its own and falls back to the list of operations.
    return operationList();
}

QString helpText(const Arguments& arguments) {
    if (arguments.count > 2)
        raiseOwn(QStringLiteral("HelpSetups_"), 1006);
    if (arguments.count == 0)
        return text(1036) + kProgram + QStringLiteral(" /?'") + kCrLf;
    if (arguments.count == 1)
        return operationList();
    // Exactly two arguments remain here, so index 1 exists.
    const QString& operation = arguments.at(1);
    if (operation == QLatin1String("-c"))
        return usageText(Operation::Create);
    if (operation == QLatin1String("-r"))
        return usageText(Operation::Remove);
    if (operation == QLatin1String("-l"))
        return usageText(Operation::List);
    // An unknown second argument is no error: the empty text leaves just the closing lines, with
    // exit code 0.
    return QString();
}

}  // namespace plexorsetup
