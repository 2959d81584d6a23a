/*
 * Holds one association as objects looked up in the requirement project and the tracker, plus the
 * names of the tracker fields, and judges it on demand. The reset methods replace an object and
 * drop the values that depended on the old one, so a type is set before its attribute and a record
 * type before its fields. resetStatus turns the present state into problem marks, and the status,
 * problem code and messages run it first. The conflict tests compare two associations, while
 * resetStatus just reads the conflict marks already set.
 */
#include "dviaction.h"

#include "seftonadminterface.h"
#include "wizardmodule.h"

#include "com/error.h"

#include <functional>

namespace setupwizard {
namespace {

constexpr int32_t kLookupPosition = 3;
constexpr int32_t kLookupPrefixOrLabel = 4;
constexpr int32_t kLookupGuid = 5;

// A problem test: its result, true when evaluating it fails.
bool failing(const std::function<bool()>& test) {
    try {
        return test();
    } catch (const com::Error&) {
        return true;
    }
}

// Gives an empty text when there is no object or the property cannot be read, so the getters below
// need no checks of their own.
QString textOf(const com::Ptr<com::Dispatchable>& object, const char16_t* property) {
    QString value;
    if (object)
        ignoringErrors([&] { value = com::getProperty(*object, property).toString(); });
    return value;
}

bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

DVIAction::DVIAction(const SeftonAdmInterface& admin) : m_admin(admin), m_projectName(admin.vlProjName()) {}

// Modify, Create and Remove stay as they are, so a new association remains a create row however
// often it is edited.
void DVIAction::resetActionAfterDataChange() {
    if (m_actionType == Unchanged)
        m_actionType = Modify;
    else if (m_actionType == Ignore)
        m_actionType = Create;
}

QString DVIAction::ylReqTypeName() const { return textOf(m_reqType, u"Name"); }
QString DVIAction::ylReqTypePrefix() const { return textOf(m_reqType, u"ReqPrefix"); }
QString DVIAction::ylAttrLabel() const { return textOf(m_attr, u"Label"); }
QString DVIAction::reqTypeGuid() const { return textOf(m_reqType, u"GUID"); }
QString DVIAction::attrGuid() const { return textOf(m_attr, u"GUID"); }

void DVIAction::resetReqTypeToPrefix(const QString& prefix) {
    ignoringErrors([&] { m_reqType = objectOf(com::getProperty(*m_admin.veltraProject(), u"ReqType", prefix, kLookupPrefixOrLabel)); });
    // The attribute belongs to the former type, so it is dropped whether or not the lookup
    // succeeds.
    m_attr = {};
}

void DVIAction::resetReqTypeToGuid(const QString& guid) {
    ignoringErrors([&] { m_reqType = objectOf(com::getProperty(*m_admin.veltraProject(), u"ReqType", guid, kLookupGuid)); });
    m_attr = {};
}

void DVIAction::resetAttrToLabel(const QString& label) {
    if (!m_reqType)
        return;
    ignoringErrors([&] { m_attr = objectOf(com::getProperty(*m_reqType, u"Attr", label, kLookupPrefixOrLabel)); });
}

void DVIAction::resetAttrToGuid(const QString& guid) {
    if (!m_reqType)
        return;
    // Cleared before the search, so an unknown GUID or an error on the way leaves no attribute
    // instead of the former one.
    m_attr = {};
    ignoringErrors([&] {
        const com::Ptr<com::Dispatchable> attrs = com::getProperty(*m_reqType, u"Attrs").toObject();
        const int32_t count = com::getProperty(*attrs, u"Count").toLong();
        // Positions count from 1, so the last attribute is at position count.
        for (int32_t position = 1; position <= count; ++position) {
            const com::Ptr<com::Dispatchable> attr = objectOf(com::getProperty(*attrs, u"Item", position, kLookupPosition));
            if (sameText(textOf(attr, u"GUID"), guid)) {
                m_attr = attr;
                return;
            }
        }
    });
}

QString DVIAction::dvEntityDefName() const { return textOf(m_entityDef, u"Name"); }

void DVIAction::resetEDToName(const QString& name) {
    ignoringErrors([&] { m_entityDef = objectOf(com::callMethod(*m_admin.dovrelOleSession(), u"EntityDefByName", name)); });
    // These three name parts of the former record type and would be wrong for another one.
    m_reqListField.clear();
    m_backRefField.clear();
    m_dvAction.clear();
}

void DVIAction::resetStatus() {
    m_problems = 0;
    if (failing([&] { return !sameText(m_projectName, m_admin.vlProjName()); }))
        m_problems |= OtherProject;
    if (!m_reqType)
        m_problems |= NoReqType;
    if (!m_attr)
        m_problems |= NoAttr;
    else if (failing([&] { return !SeftonAdmInterface::isAttrDVCustom(m_attr); }))
        m_problems |= NotLinkAttr;
    if (!m_entityDef) {
        // Without a record type none of its fields can be checked, so all four marks are set at
        // once.
        m_problems |= NoEntityDef | BadReqListField | BadBackRefField | NoModifyAction;
    } else {
        if (failing([&] { return !SeftonAdmInterface::isEDModifyActionPresent(m_entityDef, &m_dvAction); }))
            m_problems |= NoModifyAction;
        if (failing([&] {
                return !SeftonAdmInterface::isDVRefListValid(m_entityDef)
                       || !sameText(m_reqListField, SeftonAdmInterface::reqRefFieldName());
            }))
            m_problems |= BadReqListField;
        if (failing([&] {
                return m_backRefField.trimmed().isEmpty() || !namedIn(m_backRefField, m_admin.findBackRefEDToEDName(dvEntityDefName()));
            }))
            m_problems |= BadBackRefField;
    }
    // Either kind of conflict makes the row unsound, even when its own data has no fault.
    if (m_conflicts & (RepositoryConflict | TrackerConflict))
        m_problems |= Conflict;
}

int32_t DVIAction::actionProblem() {
    resetStatus();
    return m_problems;
}

int32_t DVIAction::actionStatus() {
    resetStatus();
    if (m_problems != 0)
        return WithProblems;
    return !isExisting() && m_actionType == Create ? NewWithoutProblems : WithoutProblems;
}

QStringList DVIAction::getActionProblemCollection() {
    resetStatus();
    // The first line describes the link and is there with or without problems; missing parts are
    // left blank in it.
    QStringList messages{text(11050) + ylReqTypeName() + u'.' + ylAttrLabel() + QStringLiteral("<->") + dvEntityDefName() + u'.'
                         + m_reqListField};
    if (m_problems == 0) {
        messages << text(11051);
        return messages;
    }
    const struct {
        int32_t mark;
        int32_t id;
        QString detail;
    } problems[] = {
        {OtherProject, 11061, {}},           {NoReqType, 11052, {}},
        {NoAttr, 11053, {}},                 {NotLinkAttr, 11062, {}},
        {NoEntityDef, 11054, {}},            {BadReqListField, 11055, m_reqListField},
        {BadBackRefField, 11056, m_backRefField}, {NoModifyAction, 11058, m_dvAction},
    };
    for (const auto& problem : problems)
        if (m_problems & problem.mark)
            messages << text(problem.id) + problem.detail;
    // The Conflict mark does not tell the two kinds apart, so the messages look at m_conflicts
    // itself.
    if (m_conflicts & RepositoryConflict)
        messages << text(11059);
    if (m_conflicts & TrackerConflict)
        messages << text(11060);
    return messages;
}

QString DVIAction::getActionProblemString() {
    QString joined;
    for (const QString& message : getActionProblemCollection())
        joined = appendLine(joined, message);
    return joined;
}

// Reads the marks left by the last resetStatus without renewing them, so after a change
// actionStatus or actionProblem has to run first.
bool DVIAction::isExpertProblem() const { return (m_problems & (BadBackRefField | NoModifyAction | OtherProject)) != 0; }

bool DVIAction::isDVConflict(const DVIAction* other) const {
    if (!other || !m_entityDef || !other->m_entityDef)
        return false;
    return sameText(dvEntityDefName(), other->dvEntityDefName()) && sameText(m_reqListField, other->m_reqListField);
}

// An association without a type or attribute conflicts with nothing, so unfinished rows do not
// mark each other. GUIDs are compared, not labels.
bool DVIAction::isYLConflict(const DVIAction* other) const {
    if (!other || !m_reqType || !other->m_reqType || !m_attr || !other->m_attr)
        return false;
    return sameText(reqTypeGuid(), other->reqTypeGuid()) && sameText(attrGuid(), other->attrGuid());
}

}  // namespace setupwizard
