#include "onlinecopy.h"

#include "documentcopy.h"
#include "macrosets.h"

namespace vlwebdoc {

namespace {

constexpr int32_t kReqTypeByPosition = 3;

QString attribute(const char* name, const QString& value) {
    return u' ' + QString::fromLatin1(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + u'"';
}

}  // namespace

QString OnlineCopy::requirementTypes(const ObjectPtr& project) {
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RequirementType>");
    const ObjectPtr types = object(project, "ReqTypes");
    for (int32_t i = 1; i <= get(types, "Count").toLong(); ++i) {
        const ObjectPtr type = object(types, "Item", i, kReqTypeByPosition);
        const int32_t key = get(type, "Key").toLong();
        text += QStringLiteral("<RequirementType") + attribute("Key", QString::number(key)) + attribute("Name", get(type, "Name").toString()) +
                attribute("Prefix", get(type, "ReqPrefix").toString()) + attribute("Color", QString::number(get(type, "ReqColor").toLong())) +
                attribute("Style", QString::number(get(type, "ReqStyle").toLong())) +
                attribute("Permissions", QString::number(call(project, "PermissionsForReqType", key).toLong())) + QStringLiteral("/>");
    }
    return text + QStringLiteral("</RequirementType>");
}

OnlineCopy::Variables OnlineCopy::variables(const ObjectPtr& document, const QString& sessionId, const QString& baseUrl,
                                            const QString& userId) {
    const ObjectPtr project = object(document, "Project");
    const QString& b = baseUrl;
    const QString k = QString::number(get(document, "Key").toLong());
    const QString n = get(document, "Filename").toString() + u'.' + get(document, "FileExtension").toString();
    const QString p = get(project, "VLSFilepath").toString();
    const QString online = QStringLiteral("OnlineDocRequest=true");
    const QString docKey = QStringLiteral("&DocKey=") + k;
    const QString frame = b + QStringLiteral("/Doc_Frame.jsp?DocKey=") + k + QStringLiteral("&DocAction=");
    return {
        {QStringLiteral("BINDTOSESSIONURL"), b + QStringLiteral("/DocEditOnline_BindToActiveSession.jsp?") + online + QStringLiteral("&SessionId=")},
        {QStringLiteral("LOGINURL"), b + QStringLiteral("/Login_Ctl.jsp?") + online + QStringLiteral("&cmdSubmit=Log In&cboCatalog=") + p +
                                         QStringLiteral("&txtUID=") + userId + QStringLiteral("&txtPWD=")},
        {QStringLiteral("LOGOUTURL"), b + QStringLiteral("/Logout_Ctl.jsp?") + online},
        {QStringLiteral("RELEASELOCKURL"), b + QStringLiteral("/DocEditOnlineUnlock_Ctl.jsp?") + online + docKey},
        {QStringLiteral("DOCUPLOADURL"),
         b + QStringLiteral("/DocEditOnline_Upload.jsp?") + online + docKey + QStringLiteral("&filename=") + n + QStringLiteral("&version=")},
        {QStringLiteral("DOCSYNCURL"), b + QStringLiteral("/DocSynchronize_Page.jsp?") + online + docKey + QStringLiteral("&Phase=PHASE1")},
        {QStringLiteral("CONFIRMSAVE"), b + QStringLiteral("/DocSynchronize_Page.jsp?") + online + docKey + QStringLiteral("&Phase=PHASE2")},
        {QStringLiteral("REFRESHREQUIREMENTS"), b + QStringLiteral("/DocEditOnline_Refresh.jsp?") + online + docKey},
        {QStringLiteral("MAINHELPURL"), b + QStringLiteral("/help/Help_Frame.jsp?Context=procgetstart")},
        {QStringLiteral("LOADINGURL"), b + QStringLiteral("/images/loading32.gif")},
        {QStringLiteral("DOCUMENTPROPERTIESURL"), frame + u'5'},
        {QStringLiteral("DOCUMENTREVISIONSURL"), frame + u'3'},
        {QStringLiteral("DOCUMENTVIEWURL"), frame + u'1'},
        {QStringLiteral("DOCEDITONLINE"), QStringLiteral("TRUE")},
        {QStringLiteral("PROJECTNAME"), get(project, "Name").toString()},
        {QStringLiteral("USERNAME"), userId},
        {QStringLiteral("DOCUMENTNAME"), get(document, "Name").toString()},
        {QStringLiteral("SESSIONID"), sessionId},
        {QStringLiteral("BASEURL"), b},
        {QStringLiteral("VLSPROJPATH"), p},
        {QStringLiteral("DOCVERSION"), get(document, "NextVersionNumber").toString()},
        {QStringLiteral("CREATEVIEWURL"), b + QStringLiteral("/ReqsViewCreate_Page.jsp?DocKey=") + k},
        {QStringLiteral("REQUIREMENTPROPERTIES"), b + QStringLiteral("/ReqTabbedProp_Page.jsp?") + online + docKey},
        {QStringLiteral("REQUIREMENTTYPES"), requirementTypes(project)},
        {QStringLiteral("LASTPENDTAG"), QStringLiteral("0")},
    };
}

bool OnlineCopy::prepare(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const QString& sessionId,
                         const QString& baseUrl, const QString& userId) {
    CopyRecipe recipe;
    recipe.source = QStringLiteral("VlWebDoc.Application.prepareOpenOnlineDoc");
    recipe.online = true;
    recipe.stamp = [&](const ObjectPtr& wordDocument) {
        state.writeTrace(QStringLiteral("Writing the online variables"));
        for (const auto& [name, value] : variables(document, sessionId, baseUrl, userId))
            MacroSets::setDocVariable(wordDocument, name, value);
    };
    return DocumentCopy::make(state, document, destDir, recipe);
}

}  // namespace vlwebdoc
