// plexorlinkstorage_peer: a second process that links requirements and change requests on both
// sides, for the tests of two processes linking at once. The tracker password is the first line
// of standard input.
//   plexorlinkstorage_peer <project file> <tracker set> <tracker database> <tracker user>
// Prints "ready" once logged on to both. Then each line "<attribute GUID> <requirement GUID>
// <record id> ..." (pairs after the attribute) links every pair on the requirement side and on
// the change-request side and prints "linked"; the next line commits both sides and prints
// "done <records left in edit>". A failure prints "error <number in hex> <description>".
#include "dvlinkstorageimpl.h"
#include "yllinkstorageimpl.h"

#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"
#include "repository/model/application.h"
#include "repository/model/project.h"

#include "com/error.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace plexorlinkstorage;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() != 4)
        return 2;
    QTextStream in(stdin);
    QTextStream out(stdout);
    const QString defect = QStringLiteral("Defect");
    try {
        auto logon = dovrel::DovrelApplication::tryLogon(args[1], {args[3], in.readLine(), args[2]});
        if (const auto* refusal = std::get_if<QString>(&logon)) {
            out << "refused " << *refusal << Qt::endl;
            return 2;
        }
        const auto session = std::get<com::Ptr<dovrel::DovrelSession>>(logon);
        const auto application = com::makeObject<repository::Application>();
        const com::Ptr<repository::Project> project =
            application->openProject(args[0], 1, QStringLiteral("admin"), QString(), 0, 2);
        out << "ready" << Qt::endl;
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            try {
                YLLinkStorageImpl requirements;
                requirements.setVeltraProject(project);
                DVLinkStorageImpl records;
                records.setSession(session);
                QStringList ids;
                for (qsizetype i = 1; i + 1 < words.size(); i += 2) {
                    const com::Ptr<com::Dispatchable> record =
                        com::callMethod(*session, u"GetEntity", defect, words[i + 1]).toObject();
                    QString keys;
                    if (!requirements.createLink(record, words[i], words[0], keys))
                        throw com::Error(1, QStringLiteral("peer"), QStringLiteral("no requirement link"));
                    com::Ptr<com::Dispatchable> value;
                    requirements.recordExist(value, words[0], words[i]);
                    if (!records.createLink(value, words[i + 1], defect, QStringLiteral("Requirements_List"),
                                            QStringLiteral("RepoProject"), QStringLiteral("Modify"),
                                            QStringLiteral("Sample Project"), QStringLiteral("/projects/sample"), keys))
                        throw com::Error(1, QStringLiteral("peer"), QStringLiteral("no record link"));
                    ids.append(words[i + 1]);
                }
                out << "linked" << Qt::endl;
                in.readLine();
                const bool saved = requirements.commit({});
                const bool committed = records.commit({});
                if (!saved || !committed)
                    throw com::Error(1, QStringLiteral("peer"), QStringLiteral("commit answered False"));
                int open = 0;
                for (const QString& id : ids)
                    open += com::callMethod(*com::callMethod(*session, u"GetEntity", defect, id).toObject(), u"IsEditable")
                                .toBool();
                out << "done " << open << Qt::endl;
            } catch (const com::Error& e) {
                out << "error " << QString::number(uint32_t(e.number()), 16) << ' ' << e.description() << Qt::endl;
            }
        }
    } catch (const com::Error& e) {
        out << "error " << QString::number(uint32_t(e.number()), 16) << ' ' << e.description() << Qt::endl;
    }
    return 0;
}
