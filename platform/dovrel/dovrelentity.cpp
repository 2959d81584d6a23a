/*
 * Holds one record of a session as two copies: the working m_record, which field writes change,
 * and m_read, the state last read or stored. Writes need an open edit; a new record starts in one,
 * a read record gets it through openForChanges. commit validates the working copy, runs the hooks,
 * stores it against m_read and closes the edit. revert goes back to m_read and reload to a fresh
 * read of a stored record, and both close the edit as well.
 */
#include "dovrel/dovrelentity.h"

#include "dovrel/dovrelerrors.h"
#include "dovrel/dovrelfaults.h"
#include "dovrel/dovrelfieldinfo.h"
#include "dovrel/dovrelhooks.h"
#include "dovrel/dovrelsession.h"

#include "win/codepage.h"

namespace dovrel {

// Members are initialised in the order they are declared, m_record before m_read, so the copy is
// taken before record is moved from.
DovrelEntity::DovrelEntity(com::Ptr<DovrelSession> session, StoredRecord record, bool isNew)
    : m_session(std::move(session)), m_record(record), m_read(std::move(record)), m_isNew(isNew), m_editable(isNew) {}

const RecordType& DovrelEntity::type() const { return m_session->requireType(m_record.type); }

com::Ptr<DovrelSession> DovrelEntity::getSession() const {
    m_session->enter("GetSession");
    return m_session;
}

// The dbid and the id are kept in the record itself, not in its values map, so they are answered
// apart. A new record has neither yet and gives an empty list, as does a field without an entry.
QStringList DovrelEntity::values(const QString& field) const {
    if (field == kDbIdField)
        return m_isNew ? QStringList() : QStringList{QString::number(m_record.dbid)};
    if (field == kIdField)
        return m_isNew ? QStringList() : QStringList{m_record.displayName};
    return m_record.values.value(field);
}

com::Ptr<com::Dispatchable> DovrelEntity::getFieldValue(const QString& field) const {
    m_session->enter("GetFieldValue");
    if (!type().hasField(field))
        raise(dverr::Failure, QStringLiteral("The record type %1 has no field %2.").arg(m_record.type, field));
    return com::makeObject<DovrelFieldInfo>(field, values(field));
}

// Gives the text a value is stored as: True becomes "1" in a Boolean field, 7 becomes "7" in an
// Integer one. Empty and Null become "", which setFieldValue drops, so either one clears the
// field.
QString DovrelEntity::textOf(const FieldDef& field, const com::Variant& value) const {
    const com::Variant& v = value.value();
    if (v.isEmpty() || v.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Integer: return QString::number(v.toLong());
    default: return v.toString();
    }
}

// The order of the tests matters: the tracker's own fields come before the null test, so they get
// their own message even when field is null, and after the null test field can be used.
QString DovrelEntity::refusal(const FieldDef* field, const QString& name, const QString& value) const {
    if (!m_editable)
        return QStringLiteral("The record %1 is not open for changes.").arg(m_record.displayName);
    if (name == kDbIdField || name == kIdField)
        return QStringLiteral("The field %1 is set by the tracker.").arg(name);
    if (!field)
        return QStringLiteral("The record type %1 has no field %2.").arg(m_record.type, name);
    // The limit counts bytes in the database's code page, not characters: with maxBytes 10, a
    // value of 10 bytes passes and one of 11 is refused. A maxBytes of 0 sets no limit.
    const int32_t codePage = m_session->store().dataCodePage();
    if (field->maxBytes > 0 && win::ansiByteLength(value, codePage) > field->maxBytes)
        return QStringLiteral("The value of %1 has %2 bytes; the field takes at most %3.")
            .arg(name)
            .arg(win::ansiByteLength(value, codePage))
            .arg(field->maxBytes);
    return {};
}

QString DovrelEntity::setFieldValue(const QString& name, const com::Variant& value) {
    m_session->enter("SetFieldValue");
    const FieldDef* field = type().field(name);
    // An unknown field goes on with one empty text, so that the loop below still runs once and
    // refusal can answer for it.
    const QString text = field ? textOf(*field, value) : QString();
    QStringList values{text};
    // A list field takes an array, or one text with a value on each line: "a\n\nb" gives the two
    // values a and b.
    if (field && field->isList())
        values = value.value().isArray() ? textsOf(value) : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each value is tested before anything is written, so one refused value leaves the whole field
    // as it was.
    for (const QString& v : values)
        if (const QString message = refusal(field, name, v); !message.isEmpty())
            return message;
    // An empty text is no value: setting "" stores an empty list, which validationMessage reports
    // as missing when the field is required.
    values.removeAll(QString());
    m_record.values.insert(name, values);
    m_changed = true;
    return {};
}

QString DovrelEntity::addFieldValue(const QString& name, const com::Variant& value) {
    m_session->enter("AddFieldValue");
    const FieldDef* field = type().field(name);
    const QString text = field ? textOf(*field, value) : QString();
    if (const QString message = refusal(field, name, text); !message.isEmpty())
        return message;
    // refusal has already answered for a null field, so it can be used from here on.
    if (!field->isList())
        return QStringLiteral("The field %1 is not a list.").arg(name);
    QStringList& list = m_record.values[name];
    if (list.contains(text))
        return QStringLiteral("The list %1 holds %2 already.").arg(name, text);
    list.append(text);
    m_changed = true;
    return {};
}

QString DovrelEntity::deleteFieldValue(const QString& name, const com::Variant& value) {
    m_session->enter("DeleteFieldValue");
    const FieldDef* field = type().field(name);
    const QString text = field ? textOf(*field, value) : QString();
    // The empty text stands in for the value because the byte limit has no bearing on a removal;
    // the other tests still apply.
    if (const QString message = refusal(field, name, QString()); !message.isEmpty())
        return message;
    if (!m_record.values[name].removeOne(text))
        return QStringLiteral("The list %1 does not hold %2.").arg(name, text);
    m_changed = true;
    return {};
}

// 0 means either a field without a limit or a name that the type has no definition for.
int32_t DovrelEntity::getFieldMaxLength(const QString& name) const {
    m_session->enter("GetFieldMaxLength");
    const FieldDef* field = type().field(name);
    return field ? field->maxBytes : 0;
}

QString DovrelEntity::validate() const {
    m_session->enter("Validate");
    return validationMessage();
}

// Answers the first problem found, or "" when there is none. It is kept apart from validate so
// that commit can use it without entering "Validate" too.
QString DovrelEntity::validationMessage() const {
    if (!m_editable)
        return QStringLiteral("The record %1 is not open for changes.").arg(m_record.displayName);
    for (const FieldDef& field : type().fields)
        if (field.required && m_record.values.value(field.name).isEmpty())
            return QStringLiteral("The field %1 needs a value.").arg(field.name);
    const QString display = m_session->store().displayNameOf(type(), m_record);
    // A type displayed by its dbid or id is not tested for a taken name. For the others, finding
    // this record's own stored row under the name is no clash, hence the comparison of dbids.
    if (type().displayField != kDbIdField && type().displayField != kIdField) {
        const auto other = m_session->store().byDisplayName(m_record.type, display);
        if (other && other->dbid != m_record.dbid)
            return QStringLiteral("A record %1 of type %2 exists already.").arg(display, m_record.type);
    }
    for (const FieldDef& field : type().fields) {
        // Only the first value is looked at, and an empty one is passed over, so blank unique
        // fields do not clash here.
        const QString value = m_record.values.value(field.name).value(0);
        if (field.unique && !value.isEmpty()
            && m_session->store().uniqueHolder(m_record.type, field.name, value, m_record.dbid) != 0)
            return uniqueMessage(field.name, value);
    }
    return {};
}

// A raise on the way out skips the lines that replace m_read and close the edit, so the record
// stays open with its values and the caller can correct it, try again or revert. Without an open
// edit the call does nothing.
void DovrelEntity::commit() {
    m_session->enter("Commit");
    if (!m_editable)
        return;
    if (const QString message = validationMessage(); !message.isEmpty())
        raise(dverr::DatabaseFailure, message);
    const auto refused = [&] {
        raise(dverr::CommitRefused,
              QStringLiteral("The record %1 was changed by another user since it was read.").arg(m_record.displayName));
    };
    if (DovrelFaults::instance().commitRefused())
        refused();
    // The hooks get this very object, before the store is touched, so a field they set goes into
    // what is stored.
    DovrelHooks::run(m_record.type, HookEvent::Commit, *m_session, *this);
    try {
        if (m_isNew) {
            // The stored record replaces the working copy, so the dbid it was given is known from
            // here on.
            m_record = m_session->store().insert(m_record);
            m_isNew = false;
        } else if (!m_session->store().update(m_record, m_read)) {
            refused();
        }
    } catch (const UniqueValueTaken& taken) {
        // The value was free at validation, but another session can take it before the store is
        // reached. Callers get the same number and message in both cases.
        raise(dverr::DatabaseFailure, uniqueMessage(taken.field, taken.value));
    }
    m_read = m_record;
    close();
}

void DovrelEntity::revert() {
    m_session->enter("Revert");
    m_record = m_read;
    close();
}

void DovrelEntity::close() {
    m_editable = false;
    m_changed = false;
    m_session->forgetOpen(*this);
}

QString DovrelEntity::uniqueMessage(const QString& field, const QString& value) const {
    // This form of arg fills all places in one pass, so a "%1" inside the value is left as it is.
    return QStringLiteral("Another record of type %1 holds the value %2 in the field %3.").arg(m_record.type, value, field);
}

bool DovrelEntity::isOriginal() const {
    m_session->enter("IsOriginal");
    // This session's own edit does not count: only a commit of another session since the read.
    return m_isNew || m_session->store().storedVersion(m_record.dbid) == m_read.version;
}

// Changes not yet committed are dropped. The stored row is fetched before either copy is replaced,
// so when it is gone the call raises and the object keeps its state. A new record has nothing to
// fetch and is left alone.
void DovrelEntity::reload() {
    m_session->enter("Reload");
    if (m_isNew)
        return;
    auto fresh = m_session->store().byDbId(m_record.type, m_record.dbid);
    if (!fresh)
        raise(dverr::NumberMissing, QStringLiteral("The record %1 no longer exists.").arg(m_record.displayName));
    m_record = *fresh;
    m_read = std::move(*fresh);
    close();
}

void DovrelEntity::openForChanges(const QString& action) {
    m_action = action;
    m_editable = true;
    m_session->rememberOpen(*this);
}

// An object can go away while its edit is open, so the session has to forget it here too.
DovrelEntity::~DovrelEntity() { m_session->forgetOpen(*this); }

const com::DispatchTable& DovrelEntity::dispatchTable() {
    static const auto table = com::DispatchTable::of<DovrelEntity>(QStringLiteral("DovrelEntity"))
        .method("Revert", &DovrelEntity::revert, 6)
        .method("SetFieldValue", &DovrelEntity::setFieldValue, 9)
        .method("GetSession", &DovrelEntity::getSession, 20)
        .method("IsOriginal", &DovrelEntity::isOriginal, 22)
        .method("Commit", &DovrelEntity::commit, 25)
        .method("Validate", &DovrelEntity::validate, 26)
        .method("AddFieldValue", &DovrelEntity::addFieldValue, 27)
        .method("DeleteFieldValue", &DovrelEntity::deleteFieldValue, 28)
        .method("GetFieldValue", &DovrelEntity::getFieldValue, 29)
        .method("Reload", &DovrelEntity::reload, 54)
        .method("GetFieldMaxLength", &DovrelEntity::getFieldMaxLength, 201)
        .method("IsEditable", &DovrelEntity::isEditable, 202)
        .method("GetEntityDefName", &DovrelEntity::getEntityDefName, 203)
        .method("DisplayNumber", &DovrelEntity::displayNumber, 204);
    return table;
}

}  // namespace dovrel
