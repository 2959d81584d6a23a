/*
 * Loads, checks and saves the notification settings of one project, kept in an email.xml whose
 * path is derived from the project file's path. Loading records its failures in the schedule's
 * status, whereas the save methods raise them. Values enter through setters that run the validate
 * methods, and a full save checks everything again before it changes the document. Most values are
 * found by position, so EmailChild, initialEmailDocument, readSettings and the save methods have
 * to agree on the order of children and attributes.
 */
#include "notification/xmlreader/project.h"

#include "notification/shared/generalservices.h"
#include "notification/shared/minutetime.h"
#include "notification/shared/settingsfile.h"
#include "notification/shared/xmlpositions.h"
#include "notification/xmlreader/readertexts.h"

#include "vb/conversions.h"
#include "vb/datefunctions.h"

#include <QFile>

namespace notification::reader {

namespace {

// Child positions of email.xml's root.
enum EmailChild : int16_t { kProject = 0, kNotification = 1, kEmail = 2, kTime = 3, kError = 4, kLastNotification = 5 };

const QString kEmailFileName = QStringLiteral("email.xml");

// An attribute that is present but not numeric reads as 0; one missing from an existing element
// raises 91.
int32_t numberAt(xml::Node& root, int16_t child, int32_t attribute) {
    return vb::cLng(com::Variant(childAttributeValue(&root, child, attribute, true)));
}

// Sets the attribute at a position of a root child; a missing one is an error.
void setAttributeAt(xml::Node& root, int16_t child, int32_t attribute, const QString& value) {
    const NodePtr node = childAttributeNode(&root, child, attribute);
    if (!node)
        throw com::Error(com::kErrObjectNotSet);
    node->setNodeValue(com::Variant(value));
}

// The value is the text of the first child of the time element; the element's attribute 0 holds
// the trigger type.
void setTimeValue(xml::Node& root, int32_t value) {
    const NodePtr time = childNode(root, kTime);
    const NodePtr text = time ? childNode(*time, 0) : nullptr;
    if (!text)
        throw com::Error(com::kErrObjectNotSet);
    text->setText(QString::number(value));
}

// Read by name, since a file may lack the attribute. The default also stands in for a value
// outside 1 to kLongestResponseWait and for one that is not plainly written: "030" is longer than
// "30" and is not taken.
int32_t responseWaitOf(xml::Node& root) {
    const NodePtr email = childNode(root, kEmail);
    try {
        const QString text = email ? namedAttributeValue(*email, QStringLiteral("responsewait"), false).trimmed() : QString();
        if (isWholeNumber(text)) {
            const int32_t seconds = toLong(text);
            if (seconds >= 1 && seconds <= Project::kLongestResponseWait)
                return seconds;
        }
    } catch (const com::Error&) {
        // missing: the default
    }
    return Project::kDefaultResponseWait;
}

// Creates children in the order of EmailChild and attributes in the order of their positions:
// Email holds type, host, profile and real name at 0 to 3, project holds address and name at 0 and
// 1. A change of order here would make the saves write into the wrong places.
com::Ptr<xml::Document> initialEmailDocument() {
    auto document = newSettingsDocument();
    const NodePtr root = document->createElement(QStringLiteral("VeltraProjectChangePreference"));
    root->setAttribute(QStringLiteral("ID"),
                       com::Variant(QStringLiteral("com.kordan.sefton.veltra.changenotification.ProjectPreference")));
    root->setAttribute(QStringLiteral("Version"), com::Variant(QStringLiteral("1.0")));
    const auto element = [&](const char* name, std::initializer_list<const char*> attributes) {
        NodePtr node = document->createElement(QString::fromUtf8(name));
        for (const char* attribute : attributes)
            node->setAttribute(QString::fromUtf8(attribute), com::Variant(QString()));
        return node;
    };
    const NodePtr time = element("time", {"type"});
    // setTimeValue writes into this child and raises 91 when there is none.
    time->appendChild(element("value", {}));
    for (const NodePtr& child : {element("project", {"email", "name"}), element("notification", {"enabled"}),
                                 element("Email", {"protocol", "server", "profile", "realname"}), time,
                                 element("error", {"logfile"}), element("LastNotification", {"Time"})})
        root->appendChild(child);
    document->appendChild(root);
    return document;
}

}  // namespace

Project::Project() : m_schedule([](int32_t id, const QStringList& values) { return message(id, values); }) {}

// Stores the path even when the check fails, unlike the four setters below, which keep their old
// value.
void Project::setVlsFilePath(const QString& value) {
    validateVlsFilePath(value);
    m_vlsPath = value;
}

void Project::setEMailType(int32_t value) {
    if (validateEMailType(value))
        m_emailType = value;
}

void Project::setEmailAddress(const QString& value) {
    if (validateEmailAddress(value))
        m_emailAddress = value;
}

void Project::setEmailFile(const QString& value) {
    if (validateEmailFile(value))
        m_emailFile = value;
}

void Project::setHostName(const QString& value) {
    if (validateHostName(value))
        m_hostName = value;
}

void Project::setProfile(const QString& value) {
    if (validateProfile(value))
        m_profile = value;
}

QString Project::deriveEmailFilePath(const QString& vlsPath) const {
    return dirPath(vlsPath, serviceFailure("VlGeneralServices.General")) + kEmailFileName;
}

void Project::buildProject(const QString& vlsPath) {
    try {
        auto document = com::makeObject<xml::Document>();
        // Set before the first check, because a check can clear the flag but does not set it.
        m_schedule.setValid(true);
        setVlsFilePath(vlsPath);
        const QString emailPath = deriveEmailFilePath(vlsPath);
        if (!validateEmailFile(emailPath))
            return;
        setEmailFile(emailPath);
        if (!document->load(com::Variant(emailPath))) {
            m_schedule.recordFailure(10004, {emailPath, document->parseError()->reason()});
            return;
        }
        const NodePtr root = rootNode(*document);
        if (!root)
            return;
        readSettings(*root);
        // Comes after readSettings, because it compares the project file's name with the one just
        // read, and needs m_emailFile for saving.
        refreshProjectName(document.get());
    } catch (const com::Error& e) {
        m_schedule.recordFailure(10004, {vlsPath, e.description()});
    }
}

void Project::readSettings(xml::Node& root) {
    // The trigger comes first, as it decides what the time value means; with a trigger other than
    // time of day, even an invalid one, the value is taken as an interval.
    m_schedule.setTriggerType(numberAt(root, kTime, 0));
    const NodePtr time = childNode(root, kTime);
    const int32_t value = vb::cLng(com::Variant(time ? childText(time.get(), 0, true) : QString()));
    if (m_schedule.triggerType() == eTriggerTypes_TimeOfDay) {
        m_schedule.setTimeOfDay(value);
    } else {
        m_schedule.setInterval(value);
        m_minutes = childAttributeFlag(&root, kTime, QStringLiteral("Minutes"));
    }
    // Each number but 0 enables; a save writes back just 1 or 0.
    m_enabled = numberAt(root, kNotification, 0) != 0;
    m_schedule.setLastNotificationTime(numberAt(root, kLastNotification, 0));
    // The type has to be set before host, profile and address, whose checks ask for it: an empty
    // host fails under SMTP and passes under MAPI.
    setEMailType(numberAt(root, kEmail, 0));
    setHostName(childAttributeValue(&root, kEmail, 1, false));
    setProfile(childAttributeValue(&root, kEmail, 2, false));
    setEmailAddress(childAttributeValue(&root, kProject, 0, false));
    m_name = childAttributeValue(&root, kProject, 1, false);
    m_realName = childAttributeValue(&root, kEmail, 3, false);
    m_responseWait = responseWaitOf(root);
    m_schedule.setLogFile(childAttributeValue(&root, kError, 0, false));
}

void Project::setDefaults() {
    if (isVlsFilePathValid())
        m_name = projectNameFromFile(m_vlsPath);
    m_enabled = true;
    m_schedule.setLastNotificationTime(storedMinutes(vb::now()));
}

// A name that differs just in case is left alone and causes no write. A failed save is swallowed,
// so settings that cannot be written still load, with the new name held in memory.
void Project::refreshProjectName(xml::Document* document) {
    try {
        if (!isVlsFilePathValid())
            return;
        const QString name = projectNameFromFile(m_vlsPath);
        if (name.isEmpty() || name.compare(m_name, Qt::CaseInsensitive) == 0)
            return;
        m_name = name;
        saveProjectName(document);
    } catch (const com::Error&) {
    }
}

void Project::saveProjectName(xml::Document* document) {
    try {
        if (!document)
            return;
        const NodePtr root = rootNode(*document);
        if (!root)
            return;
        setAttributeAt(*root, kProject, 1, m_name);
        saveSettingsFile(*document, m_emailFile);
    } catch (const com::Error& e) {
        rethrowWrapped(e, 10007, {m_emailFile});
    }
}

// Reads the file afresh for each save, so that what this class does not write, such as
// responsewait and Minutes, keeps its value.
com::Ptr<xml::Document> Project::loadForSave(const QString& source) const {
    auto document = com::makeObject<xml::Document>();
    if (!document->load(com::Variant(m_emailFile)))
        raiseMessage(10006, source, {m_emailFile, document->parseError()->reason()});
    return document;
}

void Project::save() {
    bool created = false;
    try {
        // Settles the file before validation, which requires m_emailFile to exist. With no path
        // held, an existing file is adopted as it is; otherwise an initial one is written and
        // marked as created, so that a later failure can remove it.
        if (m_emailFile.isEmpty()) {
            const QString target = deriveEmailFilePath(m_vlsPath);
            created = !fileExists(target);
            if (created)
                writeInitialEmailFile(m_vlsPath);
            else
                setEmailFile(target);
        }
        const auto document = loadForSave(QStringLiteral("save"));
        const NodePtr root = rootNode(*document);
        if (!root)
            return;
        // Runs before the first change to the document; the error carries the messages of all
        // failed checks.
        if (!isValid())
            raiseMessage(10020, QStringLiteral("save"), {m_schedule.status()});
        const bool timeOfDay = m_schedule.triggerType() == eTriggerTypes_TimeOfDay;
        setAttributeAt(*root, kTime, 0, QString::number(m_schedule.triggerType()));
        // The file has one place for both values, so just the one that belongs to the trigger is
        // stored.
        setTimeValue(*root, timeOfDay ? m_schedule.timeOfDay() : m_schedule.interval());
        setAttributeAt(*root, kNotification, 0, m_enabled ? QStringLiteral("1") : QStringLiteral("0"));
        setAttributeAt(*root, kEmail, 0, QString::number(m_emailType));
        setAttributeAt(*root, kEmail, 1, m_hostName);
        setAttributeAt(*root, kEmail, 2, m_profile);
        setAttributeAt(*root, kProject, 0, m_emailAddress);
        setAttributeAt(*root, kProject, 1, m_name);
        setAttributeAt(*root, kEmail, 3, m_realName);
        setAttributeAt(*root, kError, 0, m_schedule.logFile());
        // An existing file keeps its last notification time here; that time is updated by the two
        // run-time saves below.
        if (created)
            setAttributeAt(*root, kLastNotification, 0, QString::number(m_schedule.lastNotificationTime()));
        saveSettingsFile(*document, m_emailFile);
    } catch (const com::Error& e) {
        // A file this save created is not left behind half-written.
        if (created && !m_emailFile.isEmpty()) {
            QFile::remove(m_emailFile);
            // With the path cleared, the next save creates the file again instead of trying to
            // load the one just removed.
            m_emailFile.clear();
        }
        rethrowWrapped(e, 10007, {m_emailFile.isEmpty() ? deriveEmailFilePath(m_vlsPath) : m_emailFile});
    }
}

// Changes the last notification time and, on request for a time-of-day trigger, the time value.
// Unlike save it does not validate, so a run is recorded even for a project whose other settings
// fail their checks.
void Project::writeRunTimes(const QString& source, bool withTimeOfDay) {
    try {
        const auto document = loadForSave(source);
        const NodePtr root = rootNode(*document);
        if (!root)
            return;
        setAttributeAt(*root, kLastNotification, 0, QString::number(m_schedule.lastNotificationTime()));
        if (withTimeOfDay && m_schedule.triggerType() == eTriggerTypes_TimeOfDay)
            setTimeValue(*root, m_schedule.timeOfDay());
        saveSettingsFile(*document, m_emailFile);
    } catch (const com::Error& e) {
        rethrowWrapped(e, 10007, {m_emailFile});
    }
}

void Project::saveAfterProcessing() {
    writeRunTimes(QStringLiteral("saveAferProcessing"), true);
}

void Project::saveLastNotTime() {
    writeRunTimes(QStringLiteral("saveLastNotTime"), false);
}

bool Project::writeInitialEmailFile(const QString& vlsPath) {
    try {
        const QString path = deriveEmailFilePath(vlsPath);
        saveSettingsFile(*initialEmailDocument(), path);
        // Has to follow the save, since the setter accepts just a path where a file exists.
        setEmailFile(path);
        return true;
    } catch (const com::Error& e) {
        rethrowWrapped(e, 10021);
    }
}

bool Project::isValid() {
    validateProject();
    return m_schedule.valid();
}

// Starts from an empty status and runs each check without stopping at a failure, so the status
// lists all of them. Failures recorded earlier by setters are dropped: a refused value was not
// stored, and the value still held is what counts.
void Project::validateProject() {
    m_schedule.setValid(true);
    m_schedule.setStatus({});
    m_schedule.validateTriggerType(m_schedule.triggerType());
    validateEMailType(m_emailType);
    m_schedule.validateInterval(com::Variant(m_schedule.interval()));
    validateEmailAddress(m_emailAddress);
    validateHostName(m_hostName);
    validateProfile(m_profile);
    validateEmailFile(m_emailFile);
    validateVlsFilePath(m_vlsPath);
    // Works on a copy, because the check may rewrite its argument; the stored log file stays as it
    // was.
    QString logFile = m_schedule.logFile();
    m_schedule.validateLogFilePath(logFile);
}

bool Project::validateEMailType(int32_t value) {
    if (value == eMailTypes_MAPI || value == eMailTypes_SMTP)
        return true;
    m_schedule.recordFailure(10015);
    return false;
}

// The override demands an address whatever the type is; without it an empty address fails under
// SMTP alone.
bool Project::validateEmailAddress(const QString& address, QString* error, bool overrideProviderCheck) {
    if ((m_emailType != eMailTypes_SMTP && !overrideProviderCheck) || !address.isEmpty())
        return true;
    m_schedule.recordFailure(10008, {}, error);
    return false;
}

bool Project::validateHostName(const QString& name, QString* error, bool overrideProviderCheck) {
    if ((m_emailType != eMailTypes_SMTP && !overrideProviderCheck) || !name.isEmpty())
        return true;
    m_schedule.recordFailure(10013, {}, error);
    return false;
}

// The counterpart of the host check: a profile is required for MAPI alone.
bool Project::validateProfile(const QString& value) {
    if (m_emailType != eMailTypes_MAPI || !value.isEmpty())
        return true;
    m_schedule.recordFailure(10012);
    return false;
}

bool Project::validateVlsFilePath(const QString& path) {
    if (fileExists(path))
        return true;
    m_schedule.recordFailure(10011, {path});
    return false;
}

bool Project::validateEmailFile(const QString& path) {
    if (fileExists(path))
        return true;
    m_schedule.recordFailure(10010, {path});
    return false;
}

// Asks without recording a failure, unlike validateVlsFilePath, so setDefaults and
// refreshProjectName leave the status untouched.
bool Project::isVlsFilePathValid() const {
    return fileExists(m_vlsPath);
}

}  // namespace notification::reader
