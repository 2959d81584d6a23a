/*
 * Carries a folder's baseline identity from one export request to the next through a small XML
 * file. The reader returns the stored GUID, time stamp and type, and the writer takes that state
 * back by value, fills what is empty and writes the list anew. The state must therefore be read
 * before the write, since an empty one gives the folder a new GUID.
 */
#include "repository/exportengine/baselinelist.h"

#include "repository/exportengine/exportfiles.h"
#include "repository/exportengine/exportsettings.h"
#include "repository/exportengine/xmlbuilder.h"

#include "com/guid.h"
#include "xml/document.h"
#include "xml/parseerror.h"

#include <QDir>
#include <QFileInfo>

namespace repository {

namespace {

// Gives an empty string for any other value, which the writer takes as "leave the stored type
// alone".
QString typeOf(int32_t exportType) {
    switch (exportType) {
    case exporttype::kProjectPass: return QStringLiteral("Project");
    case exporttype::kPackage: return QStringLiteral("Package");
    case exporttype::kDocument: return QStringLiteral("Document");
    case exporttype::kView: return QStringLiteral("View");
    default: return {};
    }
}

// An absent element and an empty one both come back as an empty string, so callers test only
// isEmpty().
QString textOf(xml::Document& document, const QString& pattern) {
    const com::Ptr<xml::Node> node = document.selectSingleNode(pattern);
    return node ? node->text() : QString();
}

}  // namespace

BaselineListState readBaselineList(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromUtf16(kBaselineListFileName));
    BaselineListState state;
    // No list yet is the normal first request: the empty state makes the writer create a GUID and
    // time stamp.
    if (!QFileInfo(path).isFile())
        return state;
    const auto existing = com::makeObject<xml::Document>();
    if (!existing->load(com::Variant(path))) {
        const com::Ptr<xml::ParseError> error = existing->parseError();
        raiseExportError(QStringLiteral("ExportRequests"), QStringLiteral("The baseline list %1 is damaged: %2 (line %3).")
                                                               .arg(path, error->reason())
                                                               .arg(error->line()));
    }
    state.guid = textOf(*existing, QStringLiteral("//PROJECT/GUID"));
    state.timeStamp = textOf(*existing, QStringLiteral("//PROJECT/TimeStamp"));
    state.type = textOf(*existing, QStringLiteral("//PROJECT/BaselineType"));
    // The type is not checked here, because a list without one can still be continued: the next
    // write sets it from the export type.
    if (state.guid.isEmpty() || state.timeStamp.isEmpty())
        raiseExportError(QStringLiteral("ExportRequests"),
                         QStringLiteral("The baseline list %1 is damaged: it names no GUID or time stamp.").arg(path));
    return state;
}

void writeBaselineList(const QString& folder, BaselineListState state, const ExportSettings& settings,
                       const QString& projectGuid, const QString& projectName) {
    const QString path = QDir(folder).filePath(QString::fromUtf16(kBaselineListFileName));
    if (state.guid.isEmpty())
        state.guid = com::Guid::create().toString();
    if (state.timeStamp.isEmpty())
        state.timeStamp = xmltext::dateTime(QDateTime::currentDateTime());
    const QString written = typeOf(settings.exportType);
    // "Project" is sticky, whatever its case: stored "Project" plus a document export stays
    // "Project", while stored "Package" plus a view export becomes "View".
    if (!written.isEmpty() && state.type.compare(QLatin1String("Project"), Qt::CaseInsensitive) != 0)
        state.type = written;

    XmlBuilder out;
    xml::Node& root = out.root(QStringLiteral("PROJECT"));
    const auto text = [&](const char* name, const QString& value) { XmlBuilder::text(root, QString::fromLatin1(name), value); };
    // From here the stored identity mixes with this request's values: label, description and flags
    // replace those of the earlier list.
    text("BaselineType", state.type);
    text("Label", settings.label);
    text("TimeStamp", state.timeStamp);
    text("BaselineDesc", settings.description);
    text("GUID", state.guid);
    text("IncludeDiscs", xmltext::flag(settings.discussion));
    text("IncludeCPT", xmltext::flag(settings.crossProjectTraces));
    text("IncludeTraces", xmltext::flag(settings.traceability));
    text("IncludeHistory", xmltext::flag(settings.history));
    text("ProjectGUID", projectGuid);
    text("ProjectName", projectName);
    saveExportFile(*out.document(), path);
}

}  // namespace repository
