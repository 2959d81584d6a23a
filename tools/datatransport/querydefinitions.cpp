/*
 * Carries the query texts of a project's saved views from the old database to the new one.
 * BuildQueryDefinations reads them while the old project is open and keeps them in memory in the
 * prefixed form, under their old ids. ConvertDestQueryStrings later opens the moved project from
 * temporary copies of its files, finds the old id of each destination query through QueryKeyMap,
 * and writes the text back in the stored form. The query engine does the translation both ways,
 * each time against an open project.
 */
#include "modprojectmove.h"

#include "repository/database/database.h"
#include "repository/dataservices/datarecordset.h"

#include "com/activation.h"
#include "com/latebound.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kReturnDefinition = 1;
// A query text has two forms: the stored one is what the QUERYSTRING column holds, the prefixed
// one is what clsQueryDefinations keeps between reading and writing back.
constexpr int32_t kPrefixedForm = 1;
constexpr int32_t kStoredForm = 2;

// The query definitions the saved views of project `key` use, one row per view and query.
QString viewQuery(int32_t key) {
    // A view with QUERYID 4 and SECONDARYQUERYID 9 gives the rows 4 and 9; a view with 4 in both
    // gives one row, because the OR matches the pair once. A definition that two views share comes
    // back twice, and one that no view of the project names is not found.
    const QString q = markedTable(QStringLiteral("VLQUERYDEFINITIONS"));
    const QString v = markedTable(QStringLiteral("VLVIEWS"));
    return QStringLiteral("Select ") + q + QStringLiteral(".ID, ") + q + QStringLiteral(".QUERYSTRING FROM ") + q + QStringLiteral(" , ") + v + QStringLiteral(" where ((") + q +
           QStringLiteral(".ID = ") + v + QStringLiteral(".QUERYID) OR (") + q + QStringLiteral(".ID = ") + v +
           QStringLiteral(".SECONDARYQUERYID)) AND ") + v + QStringLiteral(".PROJECTID = ") + QString::number(key);
}

// The engine's definition of `text` in `form` on `project`, or nothing.
com::LateBound buildDefinition(const com::LateBound& engine, const com::LateBound& project, int32_t form, const QString& text) {
    // The engine hands its result back through the by-reference arguments, so each needs a
    // variable of its own. The message is not looked at: callers judge success by whether a
    // definition comes back.
    com::Variant projectArgument = project.variant();
    com::Variant message{QString()};
    com::Variant definition;
    engine.call("Build", kReturnDefinition, form, com::Variant::byRef(projectArgument), text, com::Variant::byRef(message),
                com::Variant::byRef(definition));
    return com::LateBound::of(definition);
}

QString formOf(const com::LateBound& definition, int32_t form) {
    com::Variant argument(form);
    return definition.call("QueryString", com::Variant::byRef(argument)).toString();
}

com::LateBound createQueryEngine() {
    return com::LateBound(com::createObject(u"VlQueryEngine.QueryEngine"));
}

// A file beside `beside`, named uniquely, removed when the holder ends.
class TemporaryCopy {
public:
    // Only the name is made here; the file comes into being when a caller saves to path().
    TemporaryCopy(const QString& beside, const QString& suffix)
        : m_path(QFileInfo(beside).absolutePath() + QStringLiteral("/.move-") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix) {}
    ~TemporaryCopy() { QFile::remove(m_path); }
    // A second holder of the same path would remove the file while the first still needs it.
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    const QString& path() const { return m_path; }
    // To be called after the file has been written, since permissions can only be set on a file
    // that exists.
    void restrict() const { QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }

private:
    QString m_path;
};

}  // namespace

// The application object is created at the first call and kept in the context for later ones.
// Failure to create it is thrown rather than returned as an empty object, so callers make this
// call inside their try blocks.
com::LateBound Application(MoveContext& move) {
    if (!move.application)
        move.application = com::LateBound(com::createObject(u"Veltra40.Application"));
    if (!move.application)
        throw com::Error(kCannotCreateObject, QStringLiteral("Veltra40.Application"), QString());
    return move.application;
}

// The first entry with the id wins; an unknown id gives an empty text, not an error.
QString GetPrefixedQString(const clsQueryDefinations& definitions, int32_t id) {
    for (const clsQueryDefination& item : definitions.items())
        if (item.QueryDefinationID == id)
            return item.PrefixedQString;
    return {};
}

// An empty collection means that there was nothing to translate, nullopt that the reading broke
// off. The error kNoCurrentRecord also gives nullopt, but without a report.
std::optional<clsQueryDefinations> BuildQueryDefinations(MoveContext& move, const com::Ptr<repository::DataServices>& data,
                                                         int32_t projectKey, const com::LateBound& project) {
    try {
        const com::LateBound engine = createQueryEngine();
        if (!engine)
            throw com::Error(kCannotCreateObject, QStringLiteral("BuildQueryDefinations"), QStringLiteral("There is no query engine."));
        clsQueryDefinations definitions;
        const repository::ResultSet rows = data->database()->run(viewQuery(projectKey));
        constexpr int idColumn = 0;
        constexpr int textColumn = 1;
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            // Without an open project no text can be translated, so each row is passed over and
            // the result is an empty collection.
            if (!project)
                continue;
            const com::LateBound definition =
                buildDefinition(engine, project, kStoredForm, rows.at(r, textColumn).isNull() ? QString() : rows.at(r, textColumn).toString());
            if (definition)
                definitions.Add(formOf(definition, kPrefixedForm), rows.at(r, idColumn).toInt());
        }
        return definitions;
    } catch (const com::Error& e) {
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("BuildQueryDefinations"), e);
        return std::nullopt;
    }
}

// Writes a single definition back. The same id finds the kept text and the row to update, so no
// key map takes part, unlike in ConvertDestQueryStrings.
void ModifyQueryDefination(MoveContext& move, int32_t id, const com::LateBound& project, const com::Ptr<repository::DataServices>& data,
                           const clsQueryDefinations& entries) {
    try {
        const com::LateBound engine = createQueryEngine();
        for (const clsQueryDefination& item : entries.items()) {
            if (item.QueryDefinationID != id)
                continue;
            if (engine && project) {
                const com::LateBound definition = buildDefinition(engine, project, kPrefixedForm, item.PrefixedQString);
                const QString stored = definition ? formOf(definition, kStoredForm) : QString();
                // When the engine builds nothing, the row keeps the text it has.
                if (!stored.isEmpty())
                    data->database()->run(QStringLiteral("UPDATE ") + markedTable(QStringLiteral("VLQUERYDEFINITIONS")) +
                                              QStringLiteral(" SET QUERYSTRING = ? WHERE ID = ?"),
                                          {stored, id});
            }
            return;
        }
    } catch (const com::Error& e) {
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("ModifyQueryDefination"), e);
    }
}

// Works in stages with separate error handling. A failure to get the key, the engine or the opened
// project ends the work; once the project is open, an error while rewriting is reported and the
// project is still closed.
void ConvertDestQueryStrings(MoveContext& move, const clsQueryDefinations& definitions, const com::Ptr<repository::DataServices>& destData) {
    int32_t destKey = 0;
    com::LateBound engine;
    try {
        // This must already be the project's key in the destination, because it selects the views
        // there.
        destKey = move.destProjectFile->keyValue(QStringLiteral("Project"), QStringLiteral("Key")).toInt();
        engine = createQueryEngine();
        if (!engine)
            throw com::Error(kCannotCreateObject, QStringLiteral("ConvertDestQueryStrings"), QStringLiteral("There is no query engine."));
    } catch (const com::Error& e) {
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("ConvertDestQueryStrings"), e);
        return;
    }
    // The moved project opens from copies of its new files, owner-only: the project file's beside
    // the old one, the link file's beside the destination link file, so that the paths it holds
    // resolve in the destination's folder; the copies go however the conversion ends.
    const TemporaryCopy projectCopy(move.sourceProjectFile->location(), QStringLiteral(".vls"));
    const TemporaryCopy linkCopy(move.destLinkFile->location(), QStringLiteral(".vll"));
    // Declared after the two copies, so this reference is let go before their files are removed:
    // locals end in reverse order.
    com::LateBound project;
    try {
        move.destLinkFile->save(linkCopy.path());
        linkCopy.restrict();
        move.destProjectFile->save(projectCopy.path());
        projectCopy.restrict();
        // The copy is opened as an object of its own, so the link to the temporary file does not
        // get into move.destProjectFile. The link is a full path because the two copies may lie in
        // different folders.
        const com::Ptr<repository::ProjectFile> copy = repository::ProjectFile::open(projectCopy.path());
        copy->setValue(QStringLiteral("Project"), QStringLiteral("Database Link"), linkCopy.path(), com::Variant(), com::Variant());
        copy->save(com::Optional<QString>());
        project = Application(move).object("OpenProject", projectCopy.path(), int32_t(1), move.window->VeltraUID, move.window->VeltraPW,
                                           int32_t(1), int32_t(2));
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ConvertDestQueryStrings"), e);
        return;
    }
    if (!project) {
        ReportError(move, QStringLiteral("ConvertDestQueryStrings"),
                    com::Error(kCannotCreateObject, QStringLiteral("ConvertDestQueryStrings"), QStringLiteral("The moved project does not open.")));
        return;
    }
    try {
        const repository::ResultSet rows = destData->database()->run(viewQuery(destKey));
        constexpr int idColumn = 0;
        for (qsizetype r = 0; r < rows.rowCount(); ++r) {
            const int32_t newId = rows.at(r, idColumn).toInt();
            // If query 7 was moved as 31, the row holds 31, the map gives 7, and the text kept
            // under 7 is rebuilt and written to row 31. An id without an old key is looked up as
            // 0.
            const int32_t oldId = move.keyMaps.QueryKeyMap.firstOldKeyFor(newId).value_or(0);
            const com::LateBound definition = buildDefinition(engine, project, kPrefixedForm, GetPrefixedQString(definitions, oldId));
            const QString stored = definition ? formOf(definition, kStoredForm) : QString();
            if (!stored.isEmpty())
                destData->database()->run(QStringLiteral("Update ") + markedTable(QStringLiteral("VLQUERYDEFINITIONS")) +
                                              QStringLiteral(" Set QUERYSTRING = ? where Id  = ?"),
                                          {stored, newId});
        }
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ConvertDestQueryStrings"), e);
    }
    // The rows are already written by now, so a project that fails to close does not count as a
    // failed conversion.
    try {
        project.call("CloseProject");
    } catch (const com::Error&) {
    }
}

}  // namespace datatransport::modProjectMove
