// dovrel_peer: a second process on a tracker database, for the tests of sessions in two
// processes. The password is the first line of standard input.
//   dovrel_peer <set> <database> <user> read <type> <display> <field>      prints the value
//   dovrel_peer <set> <database> <user> edit <type> <display> <field> <value>
//       reads and opens the record, prints "ready", waits for a line, sets the field, commits
//       and prints "committed" or "error <number>"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelentity.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"

#include "com/error.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 7)
        return 1;
    QTextStream in(stdin);
    QTextStream out(stdout);
    try {
        auto result = dovrel::DovrelApplication::tryLogon(args[0], {args[2], in.readLine(), args[1]});
        if (const auto* refusal = std::get_if<QString>(&result)) {
            out << "refused " << *refusal << Qt::endl;
            return 2;
        }
        const auto session = std::get<com::Ptr<dovrel::DovrelSession>>(result);
        const auto record = session->getEntity(args[4], args[5]);
        if (args[3] == QLatin1String("read")) {
            out << record->values(args[6]).join(QLatin1Char('\n')) << Qt::endl;
            return 0;
        }
        if (args[3] != QLatin1String("edit") || args.size() < 8)
            return 1;
        session->editEntity(record, QStringLiteral("Modify"));
        out << "ready" << Qt::endl;
        in.readLine();
        record->setFieldValue(args[6], com::Variant(args[7]));
        record->commit();
        out << "committed" << Qt::endl;
    } catch (const com::Error& e) {
        out << "error " << e.number() << Qt::endl;
    }
    return 0;
}
