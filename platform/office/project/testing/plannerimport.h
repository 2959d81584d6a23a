#pragma once

// A saved schedule as the planner reads it: the planner's import stylesheet (planner-data) run
// by xsltproc. The including test target defines VL_XSLTPROC (empty when xsltproc is missing)
// and VL_PLANNER_IMPORT, the stylesheet's path.

#include "xml/document.h"
#include "xml/node.h"

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing_env {

// The planner's tasks: "name:depth" in document order, and each task's predecessors by name.
struct PlannerTasks {
    QStringList outline;
    QMap<QString, QStringList> predecessors;
    QString error;  // why the schedule could not be read; empty when it was
};

inline bool plannerImportAvailable() {
    return !QString::fromLatin1(VL_XSLTPROC).isEmpty() && QFileInfo::exists(QString::fromLatin1(VL_PLANNER_IMPORT));
}

namespace plannerimport_detail {

inline void walk(const xml::Node& parent, int depth, QMap<QString, QString>& names,
                 QList<std::pair<QString, QString>>& links, PlannerTasks& out) {
    for (const com::Ptr<xml::Node>& child : parent.children()) {
        if (child->nodeType() != xml::NodeType::Element || child->name() != u"task")
            continue;
        const QString name = child->getAttribute(QStringLiteral("name")).toString();
        names[child->getAttribute(QStringLiteral("id")).toString()] = name;
        out.outline << QStringLiteral("%1:%2").arg(name).arg(depth);
        for (const com::Ptr<xml::Node>& part : child->children())
            if (part->name() == u"predecessors")
                for (const com::Ptr<xml::Node>& p : part->children())
                    links << std::pair(name, p->getAttribute(QStringLiteral("predecessor-id")).toString());
        walk(*child, depth + 1, names, links, out);
    }
}

}  // namespace plannerimport_detail

// The planner's reading of the schedule file at `path`.
inline PlannerTasks plannerImport(const QString& path) {
    constexpr int kWaitMs = 60000;
    PlannerTasks result;
    QProcess process;
    process.start(QString::fromLatin1(VL_XSLTPROC), {QString::fromLatin1(VL_PLANNER_IMPORT), path});
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        result.error = QStringLiteral("xsltproc failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }
    const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
    if (!document->loadXML(QString::fromUtf8(process.readAllStandardOutput()))) {
        result.error = QStringLiteral("the planner's file is no XML");
        return result;
    }
    const com::Ptr<xml::Node> list = document->documentElement()->selectSingleNode(QStringLiteral("tasks"));
    QMap<QString, QString> names;
    QList<std::pair<QString, QString>> links;
    if (list)
        plannerimport_detail::walk(*list, 1, names, links, result);
    for (const auto& [task, predecessorId] : links)
        result.predecessors[task] << names.value(predecessorId);
    return result;
}

}  // namespace testing_env
