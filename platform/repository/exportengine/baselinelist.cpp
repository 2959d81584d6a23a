#include "repository/exportengine/baselinelist.h"

#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/exportsettings.h"
#include "repository/exportengine/xmlbuilder.h"

#include "com/guid.h"

#include <QDir>
#include <QFileInfo>

namespace repository {

namespace {

QString typeOf(int32_t exportType) {
    switch (exportType) {
    case exporttype::kProjectPass: return QStringLiteral("Project");
    case exporttype::kPackage: return QStringLiteral("Package");
    case exporttype::kDocument: return QStringLiteral("Document");
    case exporttype::kView: return QStringLiteral("View");
    default: return {};
    }
}

QString textOf(xml::Document& document, const QString& pattern) {
    const com::Ptr<xml::Node> node = document.selectSingleNode(pattern);
    return node ? node->text() : QString();
}

}  // namespace

void updateBaselineList(const QString& folder, const ExportSettings& settings, const QString& projectGuid,
                        const QString& projectName) {
    const QString path = QDir(folder).filePath(QString::fromUtf16(kBaselineListFileName));
    QString guid, timeStamp, type;
    if (QFileInfo(path).isFile()) {
        const auto existing = com::makeObject<xml::Document>();
        if (existing->load(com::Variant(path))) {
            guid = textOf(*existing, QStringLiteral("//PROJECT/GUID"));
            timeStamp = textOf(*existing, QStringLiteral("//PROJECT/TimeStamp"));
            type = textOf(*existing, QStringLiteral("//PROJECT/BaselineType"));
        }
    }
    if (guid.isEmpty())
        guid = com::Guid::create().toString();
    if (timeStamp.isEmpty())
        timeStamp = xmltext::dateTime(QDateTime::currentDateTime());
    const QString written = typeOf(settings.exportType);
    if (!written.isEmpty() && type.compare(QLatin1String("Project"), Qt::CaseInsensitive) != 0)
        type = written;

    XmlBuilder out;
    xml::Node& root = out.root(QStringLiteral("PROJECT"));
    const auto text = [&](const char* name, const QString& value) { XmlBuilder::text(root, QString::fromLatin1(name), value); };
    text("BaselineType", type);
    text("Label", settings.label);
    text("TimeStamp", timeStamp);
    text("BaselineDesc", settings.description);
    text("GUID", guid);
    text("IncludeDiscs", xmltext::flag(settings.discussion));
    text("IncludeCPT", xmltext::flag(settings.crossProjectTraces));
    text("IncludeTraces", xmltext::flag(settings.traceability));
    text("IncludeHistory", xmltext::flag(settings.history));
    text("ProjectGUID", projectGuid);
    text("ProjectName", projectName);
    saveExportFile(*out.document(), path);
}

}  // namespace repository
