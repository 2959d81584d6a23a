#include "validation.h"

#include "seftonadminterface.h"
#include "setupmodule.h"

#include "com/safearray.h"

namespace plexorsetup {
namespace {

constexpr int32_t kRecordKindLinks = 1;
constexpr int32_t kFieldSingleReference = 5;
constexpr int32_t kFieldReferenceList = 6;
constexpr int32_t kActionModify = 2;
constexpr int32_t kLookupPrefix = 4;
constexpr int32_t kLookupLabel = 4;

bool isNothing(const com::Variant& value) { return !value.isObject() || value.isNothing(); }

void validateVeltra(Setup& setup, CommandLine& line) {
    const QString name = QStringLiteral("ValidateVeltraCreateSetupParams_");
    guarded(name, [&] {
        if (!setup.veltraLogon(line.ylProjectName, line.ylProjectPath, line.ylUid, QString()))
            raiseOwn(name, 1019);
        if (!setup.veltraProject())
            raiseOwn(name, 1018);
        const com::Variant type = guarded(QStringLiteral("ValidateVeltraReqType_"), [&] {
            return com::getProperty(*setup.veltraProject(), u"ReqType", line.ylReqTypeName, kLookupPrefix);
        });
        if (isNothing(type))
            raiseOwn(name, 1017);
        const com::Variant attr = guarded(QStringLiteral("VeltraAttr_"), [&] {
            return com::getProperty(*type.toObject(), u"Attr", line.ylAttrLabel, kLookupLabel);
        });
        if (isNothing(attr))
            raiseOwn(name, 1016);
        line.ylReqTypeGuid = com::getProperty(*type.toObject(), u"GUID").toString();
        line.ylAttrGuid = com::getProperty(*attr.toObject(), u"GUID").toString();
    });
}

// DVEntityDef_: the first record type whose name equals the wanted one ignoring case.
com::Ptr<com::Dispatchable> entityDef(const Setup& setup, const QString& wanted) {
    return guarded(QStringLiteral("DVEntityDef_"), [&]() -> com::Ptr<com::Dispatchable> {
        const com::Variant names = com::callMethod(*setup.dovrelOleSession(), u"EntityDefNames");
        if (!names.isArray())
            return {};
        const com::SafeArray& list = names.toArray();
        if (!list.isDimensioned())
            return {};
        for (int32_t i = list.lowerBound(); i <= list.upperBound(); ++i)
            if (list.get(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                const com::Variant type = com::callMethod(*setup.dovrelOleSession(), u"EntityDefByName", wanted);
                return isNothing(type) ? com::Ptr<com::Dispatchable>() : type.toObject();
            }
        return {};
    });
}

void validateFields(com::Dispatchable& type, const QString& listField, const QString& projectField) {
    const QString name = QStringLiteral("ValidateDovrelEntityDefFields_");
    guarded(name, [&] {
        if (!com::callMethod(type, u"HasField", listField).toBool())
            raiseOwn(name, 1021);
        if (com::callMethod(type, u"FieldKind", listField).toLong() != kFieldReferenceList)
            raiseOwn(name, 1027);
        if (!com::callMethod(type, u"HasField", projectField).toBool())
            raiseOwn(name, 1023);
        if (com::callMethod(type, u"FieldKind", projectField).toLong() != kFieldSingleReference)
            raiseOwn(name, 1028);
        const com::Variant referenced = com::callMethod(type, u"ReferencedEntityDef", projectField);
        if (isNothing(referenced))
            raiseOwn(name, 1030);
        if (com::getProperty(*referenced.toObject(), u"Name").toString().compare(text(5013), Qt::CaseInsensitive) != 0)
            raiseOwn(name, 1029);
    });
}

void validateDovrel(Setup& setup, const CommandLine& line) {
    const QString name = QStringLiteral("ValidateDovrelCreateSetupParams_");
    guarded(name, [&] {
        if (!setup.dovrelLogon(line.dvDatabase, line.dvDbSetName, line.dvUid, line.dvPwd))
            raiseOwn(name, 1008, setup.logonFailure());
        const com::Ptr<com::Dispatchable> type = entityDef(setup, line.dvEntityDefName);
        const QString check = QStringLiteral("ValidateDovrelEntityDef_");
        guarded(check, [&] {
            if (!type)
                raiseOwn(check, 1020);
            if (com::getProperty(*type, u"RecordKind").toLong() != kRecordKindLinks)
                raiseOwn(check, 1026);
            validateFields(*type, line.dvReqListAttName, line.dvRepoProjectAttName);
            if (!com::callMethod(*type, u"HasAction", line.dvAction).toBool())
                raiseOwn(check, 1024);
            if (com::callMethod(*type, u"ActionKind", line.dvAction).toLong() != kActionModify)
                raiseOwn(check, 1025);
        });
    });
}

void validateAdministration(Setup& setup, const CommandLine& line) {
    const QString name = QStringLiteral("ValidateRepoCreateSetupParams_");
    guarded(name, [&] {
        SeftonAdmInterface admin;
        QString project, path, user, password;
        if (!admin.getVeltraInfos(setup.veltraProject(), project, path, user, password))
            raiseOwn(name, 1004);
        if (!admin.logon(path))
            raiseOwn(name, 1004);
        QString database, databaseSet;
        admin.getDovrelDatabaseInfos(database, databaseSet);
        if (database.compare(line.dvDatabase, Qt::CaseInsensitive) != 0)
            raiseOwn(name, 1033);
        setup.setDbPath(databaseSet);
    });
}

}  // namespace

void validateCreateSetupParams(Setup& setup, CommandLine& line) {
    guarded(QStringLiteral("ValidateCreateSetupParams_"), [&] {
        validateVeltra(setup, line);
        validateDovrel(setup, line);
        validateAdministration(setup, line);
    });
}

}  // namespace plexorsetup
