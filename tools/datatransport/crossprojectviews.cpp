/*
 * Repoints the saved views of an external project after the pointer key to a moved project has
 * changed. ModifyCPSavedViews reads the view rows and treats two axes in turn, first the plain
 * settings and then the horizontal ones. For each it tests the property text for the old pointer
 * key, rewrites the text, maps the row's requirement type and passes the axis's query to
 * ModifyQueryDefination. The text from the first axis is the input of the second, so one UPDATE
 * stores both. The key maps in the MoveContext must be filled beforehand.
 */
#include "clssc.h"
#include "modprojectmove.h"
#include "viewproperties.h"

#include "repository/database/database.h"

#include "vb/collection.h"
#include "vb/conversions.h"

namespace datatransport::modProjectMove {
namespace {

const QString kExternalProject = QStringLiteral("externalProjectID");
const QString kExternalProjectHoriz = QStringLiteral("externalProjectIDHoriz");
const QString kReqTypeKey = QStringLiteral("ReqTypeKey");
const QString kHorizReqTypeKey = QStringLiteral("horizReqTypeKey");
const QString kAttributeKeys = QStringLiteral("attributeKeys");

// A missing or non-numeric pointer counts as no match. The two axes have separate entries, so a
// view can point at the project on one axis and not on the other.
bool pointsAt(scripting::Dictionary& settings, bool horizontal, int32_t pointerKey) {
    const auto pointer = viewSetting(settings, horizontal ? kExternalProjectHoriz : kExternalProject);
    return pointer && vb::isNumeric(pointer->value()) && vb::cLng(pointer->value()) == pointerKey;
}

}  // namespace

// Unlike the clsSC method of the same name, this one needs the pointer to equal pointerKey, so a
// view of some other external project gives false.
bool IsExternalProjectInString(MoveContext& move, const QString& properties, int32_t pointerKey, bool horizontal) {
    try {
        const ParsedProperties parsed = parseViewProperties(properties);
        return parsed.settings && pointsAt(*parsed.settings, horizontal, pointerKey);
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("IsExternalProjectInString"), e);
        return false;
    }
}

// Text that does not point at oldPointerKey on this axis is written back without changed entries.
// An empty result means that the text could not be read or an error was reported, and the caller
// then keeps what it had.
QString ChangeExternalProjectInfoInPropertyString(MoveContext& move, const QString& properties, int32_t oldPointerKey,
                                                  int32_t newPointerKey, bool horizontal) {
    try {
        const ParsedProperties parsed = parseViewProperties(properties);
        if (!parsed.result)
            return {};
        if (parsed.settings && pointsAt(*parsed.settings, horizontal, oldPointerKey)) {
            scripting::Dictionary& settings = *parsed.settings;
            // Needed only for its key lookup; it works on the same MoveContext.
            const clsSC copier(move);
            const auto newKeyOf = [&](const clsKeys& map, const com::Variant& value) {
                return com::Variant(copier.GetNewKey(map, vb::cStr(value)));
            };
            // The entry is used without a null check because pointsAt has just found it.
            viewSetting(settings, horizontal ? kExternalProjectHoriz : kExternalProject)->setValue(com::Variant(newPointerKey));
            if (const auto type = viewSetting(settings, horizontal ? kHorizReqTypeKey : kReqTypeKey))
                type->setValue(newKeyOf(move.keyMaps.ReqTypeKeyMap, type->value()));
            // The attribute keys are shared by both axes and are converted in the plain pass only.
            // Converting them again in the horizontal pass would look up new keys as if they were
            // old: 3 becomes 17, and then 17 would be searched for.
            if (!horizontal)
                if (const auto keys = viewSetting(settings, kAttributeKeys))
                    if (const auto items = com::objectAs<vb::Collection>(keys->value()))
                        for (int32_t i = 1; i <= items->count(); ++i)
                            if (const auto item = com::objectAs<repository::TypedValue>(items->item(com::Variant(i)));
                                item && vb::isNumeric(item->value()))
                                item->setValue(newKeyOf(move.keyMaps.FieldKeyMap, com::Variant(QString::number(vb::cLng(item->value())))));
        }
        return parsed.result->settingsText();
    } catch (const com::Error& e) {
        ReportError(move, QStringLiteral("ChangeExternalProjectInfoInPropertyString"), e);
        return {};
    }
}

void ModifyCPSavedViews(MoveContext& move, const com::Ptr<repository::DataServices>& data, const clsExternalProject& project) {
    try {
        repository::Database& db = *data->database();
        // Built once for the whole project. Without entries the queries are left alone, but the
        // views are still updated.
        const std::optional<clsQueryDefinations> entries = BuildQueryDefinations(move, data, project.ProjectKey, project.oProject);
        // The loop reads columns by position: 2 and 3 are the type and query of the plain axis, 4
        // and 5 those of the horizontal one. A change in this list has to be followed there.
        const repository::ResultSet views = db.run(
            QStringLiteral("SELECT ID, PROPERTIES, REQUIREMENTTYPEID, QUERYID, SECONDARYREQTYPEID, SECONDARYQUERYID FROM ") +
                markedTable(QStringLiteral("VLVIEWS")) + QStringLiteral(" WHERE PROJECTID = ?"),
            {project.ProjectKey});
        const clsSC copier(move);
        // No further view is touched once the move is marked as failed.
        for (qsizetype r = 0; r < views.rowCount() && !move.moveFailed; ++r) {
            QString properties = views.at(r, 1).isNull() ? QString() : views.at(r, 1).toString();
            QVariant type = views.at(r, 2);
            QVariant secondaryType = views.at(r, 4);
            QString newText;
            if (IsExternalProjectInString(move, properties, project.OriginalPointerKey, false)) {
                newText = ChangeExternalProjectInfoInPropertyString(move, properties, project.OriginalPointerKey, project.NewPointerKey, false);
                type = copier.GetNewKey(move.keyMaps.ReqTypeKeyMap, type.toString());
                if (entries)
                    ModifyQueryDefination(move, views.at(r, 3).toInt(), project.oProject, data, *entries);
            }
            // An empty text stands for a failed rewrite, and the stored properties must not be
            // overwritten with it.
            if (!newText.isEmpty())
                properties = newText;
            // Tests the text as the first axis left it; starting from the stored text would lose
            // that change.
            if (IsExternalProjectInString(move, properties, project.OriginalPointerKey, true)) {
                newText = ChangeExternalProjectInfoInPropertyString(move, properties, project.OriginalPointerKey, project.NewPointerKey, true);
                secondaryType = copier.GetNewKey(move.keyMaps.ReqTypeKeyMap, secondaryType.toString());
                if (entries)
                    ModifyQueryDefination(move, views.at(r, 5).toInt(), project.oProject, data, *entries);
            }
            // If the horizontal pass did not run, newText is still empty or equal to properties,
            // so this changes nothing.
            if (!newText.isEmpty())
                properties = newText;
            db.run(QStringLiteral("UPDATE ") + markedTable(QStringLiteral("VLVIEWS")) +
                       QStringLiteral(" SET PROPERTIES = ?, REQUIREMENTTYPEID = ?, SECONDARYREQTYPEID = ? WHERE ID = ?"),
                   {properties, type, secondaryType, views.at(r, 0)});
        }
    } catch (const com::Error& e) {
        // Running out of records is not treated as a failure and ends the work without a report.
        if (e.number() != kNoCurrentRecord)
            ReportError(move, QStringLiteral("ModifyCPSavedViews"), e);
    }
}

}  // namespace datatransport::modProjectMove
