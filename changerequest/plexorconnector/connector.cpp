/*
 * Turns the custom-type calls of the repository client into calls on the engine's tool. GetValue
 * and ValidateValue share editMember, which checks the value, obtains the tool through dovrelTool
 * and lets a small body call it; contractResult then translates the engine's code. Notify later
 * finishes the edit with Commit or Rollback on the same tool, which is found again through the
 * project. m_tool and m_state record whether this object made the tool, and unloadKeptTool acts on
 * them from both Unload and the destructor.
 */
#include "connector.h"

#include "classfilename.h"
#include "connectormodule.h"
#include "waitpointer.h"

// The engine's class id and result codes (its type library).
#include "typelib.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/hresult.h"

#include <QFileInfo>

namespace plexorconnector {

namespace {

constexpr int32_t kTextName = 14001;
// The ids from here on are error ids for raiseOwn; 14001 above is read as plain text by name().
constexpr int32_t kTextNoTool = 14204;
constexpr int32_t kTextBadCode = 14205;
constexpr int32_t kTextNoValue = 14206;
constexpr int32_t kTextNotAValue = 14207;

using plexorintegration::Returns;

// Thrown outside traced(), so no procedure name is added to the source.
[[noreturn]] void notImplemented() { throw com::Error(com::E_NOTIMPL); }

// 14206 without a value, 14207 for an object that is not an attribute value.
void checkValue(const com::Ptr<com::Dispatchable>& value, const char* procedure) {
    // The null test has to come first, because the next check dereferences the value.
    if (!value)
        raiseOwn(procedure, 1, kTextNoValue);
    if (com::getProperty(*value, u"ClassName").toString() != QStringLiteral("Veltra40.AttrValue"))
        raiseOwn(procedure, 1, kTextNotAValue);
}

// The engine's code as the contract's result: its error (3) is a failure (4).
int32_t contractResult(int32_t code, const char* procedure) {
    // The switch has no default: a code outside the four falls through to raiseOwn below. An
    // engine answer of 7, for example, raises 14205 with the generic message (kind 2).
    switch (Returns(code)) {
    case Returns::Empty:
        return vlinterfaces::customtyperesult::kNothing;
    case Returns::OK:
        return vlinterfaces::customtyperesult::kDone;
    case Returns::Cancel:
        return vlinterfaces::customtyperesult::kCancelled;
    case Returns::Error:
        return vlinterfaces::customtyperesult::kFailed;
    }
    raiseOwn(procedure, 2, kTextBadCode);
}

}  // namespace

Connector::Connector() = default;

Connector::~Connector() {
    // An exception leaving a destructor would end the program, so a com::Error from the tool's
    // Unload stops here.
    try {
        traced("Class_Terminate", [this] { unloadKeptTool(); });
    } catch (const com::Error&) {
        // A release reports nothing.
    }
    m_state = ToolState::Unloaded;
    m_tool = {};
}

// These six answer the contract's own members. Late-bound callers reach them under the
// IVlCustomType_ names, while the plain names such as ClassName lead to the own... methods further
// down.
QString Connector::className() { notImplemented(); }
QString Connector::classVersion() { notImplemented(); }
QString Connector::classDescription() { notImplemented(); }
int32_t Connector::classId() { notImplemented(); }
QString Connector::classFilename() { notImplemented(); }
QString Connector::classPath() { notImplemented(); }

QString Connector::name() {
    return traced("IVlCustomType_Name", [] { return text(kTextName); });
}

int32_t Connector::datatype() {
    return traced("IVlCustomType_Datatype", [] { return int32_t(1); });
}

bool Connector::isValidationRequired() {
    return traced("IVlCustomType_IsValidationRequired", [] { return true; });
}

// GetValue and ValidateValue: the hourglass, 1 at once in the silent mode, the value checked
// and the tool obtained for `body`.
template <class Body>
int32_t Connector::editMember(const char* procedure, const com::Ptr<com::Dispatchable>& value, int32_t mode, Body&& body) {
    return traced(procedure, [&] {
        // Declared inside the traced body, so the pointer is put back when the body returns and
        // also when it throws.
        const WaitPointer wait;
        // Tested before the value is looked at: a silent call without a value answers kDone
        // instead of raising 14206, and no tool is created for it.
        if (mode == vlinterfaces::customtypemode::kSilent)
            return vlinterfaces::customtyperesult::kDone;
        checkValue(value, procedure);
        // The temporary pointer returned by dovrelTool lives until the whole expression ends,
        // which keeps the tool alive while the body uses the reference.
        return body(*dovrelTool(value));
    });
}

int32_t Connector::getValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                            int32_t mode, const com::Variant&, QString& returnValue, QString& error) {
    constexpr const char* kProcedure = "IVlCustomType_GetValue";
    return editMember(kProcedure, value, mode, [&](com::Dispatchable& tool) {
        // Kept for the comparison below, since returnValue is overwritten with the engine's list.
        const QString before = returnValue;
        // The engine writes into these two variants. They are copied back after the call, so a
        // call that throws leaves the caller's strings as they were.
        com::Variant list(returnValue);
        com::Variant message(error);
        const int32_t code = com::callMethod(tool, u"AssociateFromVeltra", com::Variant(value), hwnd, top, left,
                                             com::Variant::byRef(list), com::Variant::byRef(message))
                                 .toLong();
        returnValue = list.toString();
        error = message.toString();
        // Translated after the strings are copied back, so the caller has the engine's message
        // even if an unknown code raises here.
        const int32_t result = contractResult(code, kProcedure);
        // An unchanged list is not the client's to store: the engine's work is committed now.
        if (result == vlinterfaces::customtyperesult::kDone && returnValue == before)
            notify(value, vlinterfaces::customtyperesult::kDone);
        return result;
    });
}

int32_t Connector::validateValue(const com::Ptr<com::Dispatchable>& value, int32_t hwnd, int32_t top, int32_t left,
                                 int32_t mode, const com::Variant&, const QString& proposedValue, QString& error) {
    constexpr const char* kProcedure = "IVlCustomType_ValidateValue";
    return editMember(kProcedure, value, mode, [&](com::Dispatchable& tool) {
        com::Variant list(proposedValue);  // what the engine writes here is not returned
        com::Variant message(error);
        // The tool takes the value, the window position, four strings left empty here, and then
        // the list and the message by reference.
        const int32_t code = com::callMethod(tool, u"Validate", com::Variant(value), hwnd, top, left, QString(), QString(),
                                             QString(), QString(), com::Variant::byRef(list), com::Variant::byRef(message))
                                 .toLong();
        error = message.toString();
        return contractResult(code, kProcedure);
    });
}

void Connector::notify(const com::Ptr<com::Dispatchable>& value, int32_t message) {
    constexpr const char* kProcedure = "IVlCustomType_Notify";
    traced(kProcedure, [&] {
        const WaitPointer wait;
        // The value is checked before the message: message 5 on an object that is no attribute
        // value raises 14207, not 14205.
        checkValue(value, kProcedure);
        // The message reuses the result codes. Just kDone and kCancelled are accepted, so the
        // choice below needs to tell apart no more than these two.
        if (message != vlinterfaces::customtyperesult::kDone && message != vlinterfaces::customtyperesult::kCancelled)
            raiseOwn(kProcedure, 1, kTextBadCode);
        // Held in a local for the length of the call. If the project has no tool yet, this obtains
        // one, and this object becomes its owner.
        const com::Ptr<com::Dispatchable> tool = dovrelTool(value);
        com::callMethod(*tool, message == vlinterfaces::customtyperesult::kDone ? u"Commit" : u"Rollback",
                        com::Variant(value));
    });
}

void Connector::unload() {
    traced("IVlCustomType_Unload", [this] {
        const WaitPointer wait;
        unloadKeptTool();
    });
}

void Connector::unloadKeptTool() {
    // The member is emptied and the state changed before the tool is called. If Unload throws, a
    // second run, such as the one from the destructor after the client's Unload, finds nothing to
    // do.
    const com::Ptr<com::Dispatchable> tool = std::exchange(m_tool, {});
    // The state is Obtained just in the object that made the tool; one that used the project's
    // tool is still Ready and skips the call.
    if (m_state == ToolState::Obtained && tool) {
        m_state = ToolState::Unloaded;
        com::callMethod(*tool, u"Unload");
    }
}

com::Ptr<com::Dispatchable> Connector::dovrelTool(const com::Ptr<com::Dispatchable>& value) {
    constexpr const char* kProcedure = "GetDovrelTool";
    return traced(kProcedure, [&] {
        const com::Ptr<com::Dispatchable> project = com::getProperty(*value, u"Project").toObject();
        const com::Variant shared = com::getProperty(*project, u"DovrelTool");
        // A tool found on the project is returned without touching m_tool or m_state, so this
        // object does not become its owner.
        if (shared.isObject() && !shared.isNothing())
            return shared.toObject();
        // The chain runs from the engine's connector to its unique instance to the tool. A missing
        // link yields an empty variant instead of a null call, and the single test below turns
        // each of these cases into error 14204.
        const com::Ptr<com::Dispatchable> connector = com::createObject(plexorintegration::kClsidConnector);
        const com::Variant integration = connector ? com::callMethod(*connector, u"GetUniqueInstance") : com::Variant();
        const com::Variant tool = integration.isObject() && !integration.isNothing()
                                      ? com::callMethod(*integration.toObject(), u"GetDovrelTool")
                                      : com::Variant();
        if (!tool.isObject() || tool.isNothing())
            raiseOwn(kProcedure, 1, kTextNoTool);
        m_tool = tool.toObject();
        com::setProperty(*project, u"DovrelTool", m_tool);
        // Set last, so ownership is claimed once the project holds the tool for the other plug-in
        // objects.
        m_state = ToolState::Obtained;
        return m_tool;
    });
}

QString Connector::ownClassName() const {
    QString name = QStringLiteral("PlexorConnector.Connector.");
    // The prefix ends in a dot, which is cut off: the result is "PlexorConnector.Connector".
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

QString Connector::ownClassVersion() const { return QStringLiteral(VL_COMPONENT_VERSION); }

QString Connector::ownClassFilename() const {
    // The namespace must be written out, because inside the class the plain name means the member
    // that raises E_NOTIMPL. A library "PlexorConnector.dll" has the base name "PlexorConnector"
    // and reports "PlexorConnector.DLL".
    return plexorconnector::classFilename(QFileInfo(ConnectorModule::libraryPath()).completeBaseName());
}

// absolutePath() gives the folder without a closing slash, so one is added.
QString Connector::ownClassPath() const { return QFileInfo(ConnectorModule::libraryPath()).absolutePath() + u'/'; }

const com::DispatchTable& Connector::dispatchTable() {
    // Built once, on the first request, and then shared by all connectors.
    static const auto table = [] {
        auto builder = com::DispatchTable::of<Connector>(QStringLiteral("Connector"));
        vlinterfaces::addCustomTypeMembers(builder);
        using I = vlinterfaces::IVlCustomType;
        // The contract's members are offered a second time under prefixed names. The pointers name
        // the interface's virtual methods, so a call still lands in the overrides above.
        builder.get("IVlCustomType_Name", &I::name)
            .get("IVlCustomType_Datatype", &I::datatype)
            .get("IVlCustomType_IsValidationRequired", &I::isValidationRequired)
            .method("IVlCustomType_GetValue", &I::getValue)
            .method("IVlCustomType_ValidateValue", &I::validateValue)
            .method("IVlCustomType_Notify", &I::notify)
            .method("IVlCustomType_Unload", &I::unload)
            .get("IVlCustomType_ClassName", &I::className)
            .get("IVlCustomType_ClassVersion", &I::classVersion)
            .get("IVlCustomType_ClassDescription", &I::classDescription)
            .get("IVlCustomType_ClassID", &I::classId)
            .get("IVlCustomType_ClassFilename", &I::classFilename)
            .get("IVlCustomType_ClassPath", &I::classPath)
            // The default interface describes the class under the contract's names.
            .get("ClassDescription", &Connector::ownClassName)
            .get("ClassFilename", &Connector::ownClassFilename)
            .get("ClassID", &Connector::ownClassId)
            .get("ClassName", &Connector::ownClassName)
            .get("ClassPath", &Connector::ownClassPath)
            .get("ClassVersion", &Connector::ownClassVersion);
        return builder;
    }();
    return table;
}

}  // namespace plexorconnector
