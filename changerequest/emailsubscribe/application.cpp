/*
 * Adds the current user to, or removes that user from, the list of names held as text in an
 * attribute value, and checks lists that were typed in. getValue first makes sure that the value
 * belongs to this custom type, then goes through dialogEdit or straight to applied, which reads
 * the value's Text, changes it and writes it back. validateValue writes nothing to the value.
 * Project, users and values are reached by late-bound calls, so the member names in the strings
 * must match theirs.
 */
#include "application.h"

#include "frmsubscribe.h"
#include "namelist.h"
#include "subscriberesources.h"

#include "com/error.h"
#include "ui/commandbutton.h"

namespace vlreqemailsubscribe {

namespace {

namespace result = vlinterfaces::customtyperesult;
namespace mode = vlinterfaces::customtypemode;

constexpr int32_t kTextOtherType = 10006;
constexpr int32_t kTextNotAValue = 10007;
constexpr int32_t kTextInactive = 10008;
constexpr int32_t kTextBadText = 10009;
constexpr int32_t kTextName = 10010;
constexpr int32_t kTextRepeated = 10012;

const QString kGetValueSource = QStringLiteral("VlReqEmailSubscribe.Application.:IVlCustomType_GetValue");

// The text id gives both the error number and the description.
[[noreturn]] void raise(int32_t id) {
    throw com::Error(com::objectError(id), kGetValueSource, resourceString(id));
}

com::Ptr<com::Dispatchable> objectOf(const com::Variant& v) {
    return v.isObject() && !v.isNothing() ? v.toObject() : nullptr;
}

// The current user's name: the project's user of its UserKey.
QString currentUser(com::Dispatchable& value) {
    const com::Ptr<com::Dispatchable> project = com::getProperty(value, u"Project").toObject();
    const com::Ptr<com::Dispatchable> users = com::getProperty(*project, u"Users").toObject();
    // Item is called with 1 to look up by key here and with 2 to look up by name in inactiveNames.
    const com::Variant user = com::getProperty(*users, u"Item", com::getProperty(*project, u"UserKey"), int32_t(1));
    return com::getProperty(*user.toObject(), u"Name").toString();
}

// The names that are no active user of the project; lookup errors count as no user.
QStringList inactiveNames(com::Dispatchable& users, const QStringList& names) {
    QStringList bad;
    for (const QString& name : names) {
        // Declared inside the loop, so a failed lookup leaves it null and the name counts as bad.
        com::Ptr<com::Dispatchable> user;
        try {
            user = objectOf(com::getProperty(users, u"Item", name, int32_t(2)));
        } catch (const com::Error&) {
        }
        // Read outside the try: an error here reaches validateValue instead of marking the name.
        if (!user || !com::getProperty(*user, u"IsActive").toBool())
            bad.append(name);
    }
    return bad;
}

}  // namespace

QString Application::name() {
    QString text;
    try {
        text = resourceString(kTextName);
    } catch (const com::Error&) {
    }
    return text.isEmpty() ? QStringLiteral("User Name") : text;
}

int32_t Application::getValue(const com::Ptr<com::Dispatchable>& value, int32_t, int32_t top, int32_t left, int32_t eFlags,
                              const com::Variant& extra, QString& returnValue, QString&) {
    if (!value)
        throw com::Error(com::kErrObjectNotSet);
    if (com::getProperty(*value, u"ClassID").toLong() != 9)
        raise(kTextNotAValue);
    const com::Ptr<com::Dispatchable> attr = com::getProperty(*value, u"Attr").toObject();
    const com::Ptr<com::Dispatchable> type = com::callMethod(*attr, u"GetCustomType").toObject();
    // The comparison is with name(), so resource text 10010 and the Name of the custom type must
    // stay equal apart from case.
    if (com::getProperty(*type, u"Name").toString().compare(name(), Qt::CaseInsensitive) != 0)
        raise(kTextOtherType);
    switch (eFlags) {
    case mode::kInteractive:
        return dialogEdit(*value, top, left, false, returnValue);
    case mode::kWithAction:
        return dialogEdit(*value, top, left, true, returnValue);
    case mode::kSilent: {
        bool numeric = false;
        // An empty extra and a text that is no number both give 0, which ends in kNothing with the
        // value untouched; "2" removes the user.
        const int32_t action = extra.isEmpty() ? 0 : extra.toString().toInt(&numeric);
        if (action != int32_t(Action::Add) && action != int32_t(Action::Remove))
            return result::kNothing;
        returnValue = applied(*value, Action(action));
        return result::kDone;
    }
    default:
        return result::kFailed;
    }
}

int32_t Application::dialogEdit(com::Dispatchable& value, int32_t top, int32_t left, bool withAction, QString& returnValue) {
    FrmSubscribe dialog;
    // Without withAction only the button that would change the list is enabled: a listed user can
    // only unsubscribe.
    const bool listed = containsName(splitList(com::getProperty(value, u"Text").toString()), currentUser(value));
    dialog.subscribeButton().setEnabled(withAction || !listed);
    dialog.unsubscribeButton().setEnabled(withAction || listed);
    dialog.place(top, left);
    dialog.showModal();
    const int32_t state = dialog.subscribeState();
    // Esc and the close box leave state 3, so Text is not written.
    if (state != FrmSubscribe::Add && state != FrmSubscribe::Remove) {
        if (withAction)
            returnValue = QString::number(FrmSubscribe::Cancel);
        return result::kCancelled;
    }
    // Both modes write the value and differ in what is returned. For Text "Ann, Bob" and user Bob,
    // Remove gives "2" with withAction and "Ann" without.
    const QString text = applied(value, state == FrmSubscribe::Add ? Action::Add : Action::Remove);
    returnValue = withAction ? QString::number(state) : text;
    return result::kDone;
}

QString Application::applied(com::Dispatchable& value, Action action) {
    const QStringList names = splitList(com::getProperty(value, u"Text").toString());
    const QString user = currentUser(value);
    // Splitting and joining also tidies the text: "Ann,,bob" with user Cy added becomes "Ann, bob,
    // Cy".
    const QString text = joinList(action == Action::Add ? withName(names, user) : withoutName(names, user));
    com::letProperty(value, u"Text", text);
    return text;
}

int32_t Application::validateValue(const com::Ptr<com::Dispatchable>& value, int32_t, int32_t, int32_t, int32_t,
                                   const com::Variant&, const QString& proposedValue, QString& error) {
    if (!value)
        return result::kDone;
    try {
        const QStringList names = splitList(proposedValue);
        if (!isListTextValid(proposedValue)) {
            error = resourceString(kTextBadText);
            return result::kFailed;
        }
        const com::Ptr<com::Dispatchable> project = objectOf(com::getProperty(*value, u"Project"));
        const com::Ptr<com::Dispatchable> users = project ? objectOf(com::getProperty(*project, u"Users")) : nullptr;
        // Without a user list there is nothing to compare with, so a well-formed proposal passes,
        // repeated names included.
        if (!users)
            return result::kDone;
        // Repeats are reported first, so a name that is both repeated and inactive gets the repeat
        // message; a call returns one message at most.
        if (const QStringList repeated = repeatedNames(names); !repeated.isEmpty()) {
            error = resourceStringV(kTextRepeated, {messageList(repeated) + QStringLiteral("\r\n")});
            return result::kFailed;
        }
        if (const QStringList bad = inactiveNames(*users, names); !bad.isEmpty()) {
            error = resourceStringV(kTextInactive, {messageList(bad) + QStringLiteral("\r\n")});
            return result::kFailed;
        }
        return result::kDone;
    } catch (const com::Error& e) {
        // The description goes into error as well, and the same exception goes on to the caller.
        error = e.description();
        throw;
    }
}

const com::DispatchTable& Application::dispatchTable() {
    static const auto table = [] {
        auto builder = com::DispatchTable::of<Application>(QStringLiteral("Application"));
        vlinterfaces::addCustomTypeMembers(builder);
        return builder;
    }();
    return table;
}

}  // namespace vlreqemailsubscribe
