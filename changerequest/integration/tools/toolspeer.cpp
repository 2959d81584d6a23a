// plexorintegration_peer: a second process that links requirements and change requests through
// the public tools, for the tests of two processes associating at once. The tracker password is
// the first line of standard input.
//   plexorintegration_peer <project file> <tracker set> <tracker database> <tracker user>
// Prints "ready" once logged on. Then each line "<requirement GUID> <record id> ..." links every
// pair with DovrelTool (the record refers to the requirement's proxy) and VeltraTool (the
// requirement lists the record) and prints "linked"; the next line commits both tools and
// prints "done". A failure prints "error <description>".
#include "connector.h"
#include "integration.h"
#include "requirementlookup.h"
#include "typelib.h"

#include "com/error.h"
#include "com/latebound.h"
#include "dovrel/dovrelapplication.h"
#include "dovrel/dovrelsession.h"
#include "dovrel/logonwindow.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <QTextStream>

using namespace plexorintegration;

namespace {

void check(const com::Variant& answer, const com::Variant& error, const char* what) {
    if (Returns(answer.toLong()) != Returns::OK)
        throw com::Error(1, QString::fromLatin1(what), error.toString());
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 5)
        return 2;
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    ui::testing::Harness::ensureApplication();
    QTextStream in(stdin);
    QTextStream out(stdout);
    ui::testing::Harness harness;
    // The tracker's logon window as filled in, and the repository logon of the record's project,
    // once each for the process.
    harness.whenShown(QStringLiteral("frmDovrelLogon"), [&](ui::Form& form) { harness.click(form, QStringLiteral("cmdOK")); });
    harness.whenShown(QStringLiteral("YLLogon"), [&](ui::Form& form) {
        harness.type(form, QStringLiteral("txtUserName"), QStringLiteral("admin"));
        harness.click(form, QStringLiteral("cmdOK"));
    });
    try {
        const QString password = in.readLine();
        auto logon = dovrel::DovrelApplication::tryLogon(args[1], {args[3], password, args[2]});
        if (const auto* refusal = std::get_if<QString>(&logon)) {
            out << "refused " << *refusal << Qt::endl;
            return 2;
        }
        const auto session = std::get<com::Ptr<dovrel::DovrelSession>>(logon);
        const com::Ptr<repository::Project> project = com::makeObject<repository::Application>()->openProject(
            args[0], 1, QStringLiteral("admin"), QString(), 0, 2);
        const com::Ptr<Integration> integration = com::makeObject<Connector>()->getUniqueInstance();
        const com::Ptr<com::Dispatchable> dovrelTool = integration->getDovrelTool();
        const com::Ptr<com::Dispatchable> veltraTool = integration->getVeltraTool();
        com::Variant error{QString()};
        if (!com::callMethod(*dovrelTool, u"DVLogon", args[1], args[2], args[3], password, com::Variant::byRef(error)).toBool())
            throw com::Error(1, QStringLiteral("DVLogon"), error.toString());
        out << "ready" << Qt::endl;
        for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            try {
                QList<com::Variant> values;
                QList<com::Variant> records;
                for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
                    const com::Variant value(
                        requirementByGuid(com::LateBound(project), words[i]).object(u"AttrValue", QStringLiteral("Defect"), 4).ptr());
                    com::Variant key{QString()};
                    check(com::callMethod(*dovrelTool, u"CreateFromVeltra", value, com::Variant::byRef(key),
                                          com::Variant::byRef(error), true),
                          error, "CreateFromVeltra");
                    com::Variant recordList(words[i + 1]);
                    check(com::callMethod(*dovrelTool, u"Validate", value, 0, 0, 0, QString(), QString(), QString(),
                                          QString(), com::Variant::byRef(recordList), com::Variant::byRef(error)),
                          error, "DovrelTool.Validate");
                    const com::Variant record(com::callMethod(*session, u"GetEntity", QStringLiteral("Defect"), words[i + 1]));
                    com::Variant proxyList(key);
                    check(com::callMethod(*veltraTool, u"Validate", record, QStringLiteral("Requirements_List"),
                                          com::Variant::byRef(proxyList), com::Variant::byRef(error)),
                          error, "VeltraTool.Validate");
                    values.append(value);
                    records.append(record);
                }
                out << "linked" << Qt::endl;
                in.readLine();
                for (com::Variant& value : values)
                    com::callMethod(*dovrelTool, u"Commit", value);
                for (const com::Variant& record : records)
                    if (!com::callMethod(*veltraTool, u"Commit", record, com::Variant::byRef(error)).toBool())
                        throw com::Error(1, QStringLiteral("VeltraTool.Commit"), error.toString());
                out << "done" << Qt::endl;
            } catch (const com::Error& e) {
                out << "error " << e.source() << ": " << e.description() << Qt::endl;
            }
        }
    } catch (const com::Error& e) {
        out << "error " << e.source() << ": " << e.description() << Qt::endl;
    }
    return 0;
}
