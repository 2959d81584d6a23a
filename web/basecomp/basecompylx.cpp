#include "basecomp/basecompylx.h"

#include "basecomp/catalog.h"
#include "basecomp/modcommon.h"
#include "basecomp/project.h"

#include "com/error.h"
#include "com/runningobjects.h"
#include "win/registry.h"

#include <QLoggingCategory>

namespace basecomp {

namespace {

Q_LOGGING_CATEGORY(lcBaseComp, "vl.basecomp")

QString source(const char* member) {
    return sourceOf("BaseCompYLX", member);
}

// A silent answer's reason, for the log: the member, what it answers and the failure.
void logFailure(const char* member, const char* answer, const com::Error& error) {
    qCWarning(lcBaseComp).noquote() << QStringLiteral("%1 %2 (error %3): %4")
                                           .arg(source(member), QString::fromLatin1(answer))
                                           .arg(error.number())
                                           .arg(error.description());
}

bool isTrue(com::Dispatchable& object, const char16_t* member) {
    return com::getProperty(object, member).toBool();
}

// Opened for an administrator (and held exclusively): the project wrapped.
com::Ptr<Project> wrapProject(const com::Ptr<com::Dispatchable>& project) {
    auto wrapper = com::makeObject<Project>();
    wrapper->setProject(project);
    return wrapper;
}

const QString kLastDirectoryKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application\\");
// The buffer LastDirectory reads the value into, in bytes.
constexpr qsizetype kLastDirectoryBuffer = 40000;

}  // namespace

BaseCompYLX::BaseCompYLX() {
    bindResourceTexts();
}

BaseCompYLX::~BaseCompYLX() = default;

void BaseCompYLX::dropProject() {
    const com::Ptr<Project> held = std::exchange(m_project, nullptr);
    if (!held)
        return;
    // The held project is dropped whatever its close answers; why a close failed goes to the log.
    try {
        held->closeProject();
    } catch (const com::Error& error) {
        qCWarning(lcBaseComp).noquote() << QStringLiteral("VlBaseComp.BaseCompYLX drops the held project; its close failed (error %1): %2")
                                               .arg(error.number())
                                               .arg(error.description());
    }
}

com::Ptr<Project> BaseCompYLX::openProject(const QString& vlsFileName, const QString& userId, const QString& userPassword) {
    dropProject();
    return reporting(source("OpenProject"), 200, [&] {
        const com::Ptr<com::Dispatchable> project = com::callMethod(*getApplication(), u"OpenProject", vlsFileName, 1, userId,
                                                                    userPassword, 2, 1).toObject();
        com::Dispatchable& opened = requireObject(com::Variant(project));
        if (!isTrue(opened, u"IsCurrentUserAdmin")) {
            com::callMethod(opened, u"CloseProject");
            raiseError(source("OpenProject"), messageText(100));
        }
        if (!isTrue(opened, u"IsOpenedExclusive"))
            com::callMethod(opened, u"SetExclusiveAccess", true);
        m_project = wrapProject(project);
        return m_project;
    });
}

bool BaseCompYLX::isProjectSecure(const QString& vlsFileName) {
    return reporting(source("IsProjectSecure"), 400, [&] {
        const com::Variant properties = com::callMethod(*getApplication(), u"OpenProjectProperties", vlsFileName, 1);
        if (!properties.isObject() || !properties.toObject())
            raiseError(source("IsProjectSecure"), messageText(300));
        bool secure = false;
        for (const auto& property : itemsOf(properties)) {
            if (!com::getProperty(*property, u"Name").toString().contains(QLatin1String("SecurityEnabled")))
                continue;
            secure = com::getProperty(*property, u"Value").changeType(com::VarType::Double).toDouble() == 1;
        }
        return secure;
    });
}

// No running desktop or no current project is the null answer; a failure of the desktop or
// its project is null as well, with the reason in the log.
com::Ptr<Project> BaseCompYLX::getProject() {
    try {
        if (!m_project || m_project->vlsFilePath().isEmpty()) {
            const com::Ptr<com::Dispatchable> desktop = com::getActiveObject(QStringLiteral("Veltra40.GUIApp"));
            if (!desktop) {
                dropProject();
                return nullptr;
            }
            const com::Ptr<com::Dispatchable> current = com::getProperty(*desktop, u"CurrentProject").toObject();
            const bool held = current && m_project && m_project->wrappedObject() == current;
            if (!held && current && isTrue(*current, u"IsCurrentUserAdmin") && isTrue(*current, u"IsOpenedExclusive")) {
                dropProject();
                m_project = wrapProject(current);
            }
        }
        return m_project;
    } catch (const com::Error& error) {
        logFailure("GetProject", "gives no project", error);
        dropProject();
        return nullptr;
    }
}

// A catalogue that cannot be read is the null answer, with the reason in the log.
com::Ptr<Catalog> BaseCompYLX::catalog() {
    if (m_catalog)
        return m_catalog;
    try {
        auto catalog = com::makeObject<Catalog>();
        for (const auto& item : itemsOf(com::getProperty(*getApplication(), u"PersonalCatalog")))
            catalog->add(item);
        m_catalog = catalog;
    } catch (const com::Error& error) {
        logFailure("Catalog", "gives no catalogue", error);
        m_catalog = nullptr;
    }
    return m_catalog;
}

QString BaseCompYLX::lastDirectory() {
    return reporting(source("LastDirectory"), 500, [&] {
        const std::optional<QString> value =
            win::readString(win::HKEY_CURRENT_USER, kLastDirectoryKey, QStringLiteral("LastDirectory"));
        QString text = QStringLiteral("");
        if (!value || (value->size() + 1) * qsizetype(sizeof(char16_t)) > kLastDirectoryBuffer)
            return text;
        text += *value;
        if (text.endsWith(QChar(u'\0')))
            text.chop(1);
        return text;
    });
}

void BaseCompYLX::openHelp(int32_t hwnd, int32_t helpTopic) {
    callHelp(hwnd, helpTopic);
}

const com::DispatchTable& BaseCompYLX::dispatchTable() {
    static const auto table = com::DispatchTable::of<BaseCompYLX>(QStringLiteral("BaseCompYLX"))
        .method("OpenProject", &BaseCompYLX::openProject)
        .method("IsProjectSecure", &BaseCompYLX::isProjectSecure)
        .method("GetProject", &BaseCompYLX::getProject)
        .method("Catalog", &BaseCompYLX::catalog)
        .method("LastDirectory", &BaseCompYLX::lastDirectory)
        .method("openHelp", &BaseCompYLX::openHelp);
    return table;
}

}  // namespace basecomp
