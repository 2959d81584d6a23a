#include "repository/sample/samplebuilder.h"

#include "repository/database/database.h"
#include "repository/database/schemamanager.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <random>

namespace repository::sample {
namespace {

const QDateTime kBaseTime(QDate(2023, 1, 2), QTime(9, 0), Qt::UTC);
const QDate kAttributeDateEpoch(1901, 1, 1);

const char* const kVerbs[] = {"record", "display", "export", "validate", "archive", "notify", "synchronise", "encrypt",
                              "import", "schedule", "approve", "trace", "report", "filter", "restore", "audit"};
const char* const kObjects[] = {"customer orders", "sensor readings", "user profiles", "audit trails", "invoices",
                                "maintenance logs", "test results", "configuration sets", "shipping labels",
                                "access rights", "price lists", "service tickets"};
const char* const kQualities[] = {"within two seconds", "for every site", "without data loss", "on request",
                                  "each night", "in the user's language", "with a full history", "for at least ten years"};

struct TypeSpec {
    const char* prefix;
    const char* name;
    int roots;
    int maxChildren;
    const char* package;
    int color;
    int style;
    bool external;
};

struct AttributeSpec {
    const char* label;
    int dataType;
    QStringList items;
    const char* properties;
};

class Builder {
public:
    Builder(Database& db, SampleProject& out, std::mt19937& rng) : m_db(db), m_out(out), m_rng(rng) {}

    void insert(const char* table, const QStringList& columns, const QVariantList& values) {
        QStringList markers;
        for (qsizetype i = 0; i < columns.size(); ++i)
            markers.append(QStringLiteral("?"));
        m_db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))),
                 std::span<const QVariant>(values.begin(), values.size()));
    }

    int32_t key(const char* keyClass) { return m_db.nextKey(QString::fromLatin1(keyClass)); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }
    QDateTime time(int hours) const { return kBaseTime.addSecs(qint64(hours) * 3600); }

    QString guid() {
        std::uniform_int_distribution<uint32_t> word;
        const uint32_t a = word(m_rng), b = word(m_rng), c = word(m_rng), d = word(m_rng);
        return QStringLiteral("{%1-%2-%3-%4-%5%6}")
            .arg(a, 8, 16, QLatin1Char('0'))
            .arg(b >> 16, 4, 16, QLatin1Char('0'))
            .arg((b & 0x0fff) | 0x4000, 4, 16, QLatin1Char('0'))
            .arg((c >> 16 & 0x3fff) | 0x8000, 4, 16, QLatin1Char('0'))
            .arg(c & 0xffff, 4, 16, QLatin1Char('0'))
            .arg(d, 8, 16, QLatin1Char('0'))
            .toUpper();
    }

    QString sentence() {
        return QStringLiteral("The system shall %1 %2 %3.")
            .arg(QLatin1String(kVerbs[pick(16)]), QLatin1String(kObjects[pick(12)]), QLatin1String(kQualities[pick(8)]));
    }

    int32_t randomUser() {
        static const char* const logins[] = {"admin", "ann", "bob", "carol", "dave"};
        return m_out.users.value(QLatin1String(logins[pick(5)]));
    }

    void people() {
        m_out.users.insert(QStringLiteral("admin"), m_out.project.creatorUserKey);
        m_out.groups.insert(QStringLiteral("Administrators"), m_out.project.administratorsGroupKey);
        m_out.groups.insert(QStringLiteral("Users"), m_out.project.usersGroupKey);
        const int32_t reviewers = key("Group");
        insert("VLUSERGROUPS", {"ID", "NAME", "VLGUID"}, {reviewers, QStringLiteral("Reviewers"), guid()});
        m_out.groups.insert(QStringLiteral("Reviewers"), reviewers);
        insert("VLPROJECTUSERS", {"PROJECTID", "USERGROUPID", "ACCESSRIGHTS"}, {m_out.project.projectKey, reviewers, 3});
        struct Person {
            const char* login;
            const char* name;
            const char* group;
            int active;
        };
        for (const Person& p : {Person{"ann", "Ann Archer", "Users", 1}, Person{"bob", "Bob O'Brien", "Users", 1},
                                Person{"carol", "Carol Chen", "Reviewers", 1}, Person{"dave", "Dave Duarte", "Users", 1},
                                Person{"erin", "Erin Eberly", "Users", 0}}) {
            const int32_t id = key("User");
            const QString login = QString::fromLatin1(p.login);
            insert("VLUSERS", {"ID", "VLGUID", "LOGINNAME", "ACTIVE", "FULLNAME", "EMAILADDRESS", "GROUPID"},
                   {id, guid(), login, p.active, QString::fromLatin1(p.name), login + QStringLiteral("@example.org"),
                    m_out.groups.value(QLatin1String(p.group))});
            m_out.users.insert(login, id);
        }
    }

    int32_t package(const QString& name, int32_t parent) {
        const int32_t id = key("Package");
        insert("VLPACKAGES", {"ID", "PROJECTID", "PARENTID", "NAME", "DESCRIPTION", "VLGUID"},
               {id, m_out.project.projectKey, parent, name, QStringLiteral("Package %1").arg(name), guid()});
        m_out.packages.insert(name, id);
        return id;
    }

    void packageTree(const QStringList& paths) {
        m_out.packages.insert(m_out.name, m_out.project.rootPackageKey);
        for (const QString& path : paths) {
            int32_t parent = m_out.project.rootPackageKey;
            for (const QString& part : path.split(QLatin1Char('/')))
                parent = m_out.packages.contains(part) ? m_out.packages.value(part) : package(part, parent);
        }
        const int32_t tests = m_out.packages.value(QStringLiteral("Tests"));
        if (tests)
            insert("VLPACKAGEUSERS", {"PACKAGEID", "USERGROUPID", "PACKAGEACCESSRIGHTS", "REQUIREMENTACCESSRIGHTS",
                                      "DOCUMENTACCESSRIGHTS", "VIEWACCESSRIGHTS"},
                   {tests, m_out.groups.value(QStringLiteral("Reviewers")), 3, 3, 1, 1});
    }

    void attributes(const std::vector<AttributeSpec>& specs, int rank = 0) {
        for (const AttributeSpec& spec : specs) {
            const int32_t id = key("UserDefinedField");
            const QString label = QString::fromLatin1(spec.label);
            QStringList itemIds;
            insert("VLUSERDEFINEDFIELDS", {"ID", "LABEL", "RANK", "AUTOSUSPECT", "REQUIRED", "DATATYPE", "DEFAULTVALUE", "FLAGS",
                                           "DESCRIPTION", "VLGUID", "FIELDPROPERTIES"},
                   {id, label, ++rank, spec.dataType == 0 ? 1 : 0, 0, spec.dataType, QVariant(), 0,
                    QStringLiteral("The %1 of a requirement").arg(label.toLower()), guid(),
                    spec.properties ? QVariant(QString::fromLatin1(spec.properties)) : QVariant()});
            int itemRank = 0;
            for (const QString& item : spec.items) {
                const int32_t itemId = key("UserDefinedListItem");
                insert("VLUSERDEFINEDLISTITEMS", {"ITEMID", "FIELDID", "ITEMRANK", "ITEMTEXT", "VLGUID"},
                       {itemId, id, ++itemRank, item, guid()});
                m_listItems[id].push_back(itemId);
                itemIds.append(QString::number(itemId));
            }
            QVariant defaultValue;
            switch (spec.dataType) {
            case 0: defaultValue = itemIds.value(1, itemIds.value(0)); break;
            case 10: defaultValue = QLatin1Char('"') + itemIds.value(0) + QLatin1Char('"'); break;
            case 2: defaultValue = QStringLiteral("0"); break;
            case 3: defaultValue = QStringLiteral("0.0"); break;
            default: break;
            }
            if (defaultValue.isValid())
                m_db.run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET DEFAULTVALUE = ? WHERE ID = ?"), {defaultValue, id});
            m_out.attributes.insert(label, id);
            m_dataType.insert(id, spec.dataType);
            for (const auto& [group, rights] : {std::pair{m_out.project.administratorsGroupKey, 7}, std::pair{m_out.project.usersGroupKey, 3}})
                insert("VLUSERDEFINEDFIELDUSERS", {"PROJECTID", "USERGROUPID", "FIELDID", "ACCESSRIGHTS"},
                       {m_out.project.projectKey, group, id, rights});
        }
        for (const auto& [field, items] : m_listItems.asKeyValueRange())
            if (!items.empty())
                insert("VLUSERDEFINEDLISTITEMUSERS", {"PROJECTID", "USERGROUPID", "LISTITEMID", "ACCESSRIGHTS"},
                       {m_out.project.projectKey, m_out.project.usersGroupKey, items.front(), 3});
    }

    // One more attribute for the types named, ranked after the others.
    void attributeOfTypes(const AttributeSpec& spec, const QStringList& typePrefixes) {
        attributes({spec}, m_db.scalar(QStringLiteral("SELECT MAX(RANK) FROM VLUSERDEFINEDFIELDS")).toInt());
        for (const QString& prefix : typePrefixes)
            insert("VLREQUIREMENTTYPEFIELDS", {"REQUIREMENTTYPEID", "USERDEFINEDFIELDID"},
                   {m_out.requirementTypes.value(prefix), m_out.attributes.value(QString::fromLatin1(spec.label))});
    }

    void types(const std::vector<TypeSpec>& specs, const QHash<QString, QStringList>& attributesOfType) {
        for (const TypeSpec& spec : specs) {
            const int32_t id = key("RequirementType");
            const QString prefix = QString::fromLatin1(spec.prefix);
            insert("VLREQUIREMENTTYPES", {"ID", "VLGUID", "NAME", "DESCRIPTION", "REQUIREMENTPREFIX", "REQUIREMENTSTYLE",
                                          "REQUIREMENTCOLOR", "REQUIREMENTMUSTCONTAIN", "INITIALREQNUMBER", "LASTREQNUMBER",
                                          "ALLOWEXTERNALREFERENCES"},
                   {id, guid(), QString::fromLatin1(spec.name), QStringLiteral("%1 requirements").arg(QLatin1String(spec.name)),
                    prefix, spec.style, spec.color, QString(), 1, 0, spec.external ? 1 : 0});
            insert("VLPROJECTREQUIREMENTTYPES", {"PROJECTID", "REQUIREMENTTYPEID"}, {m_out.project.projectKey, id});
            insert("VLREQUIREMENTTYPESTYLES", {"REQUIREMENTTYPEID"}, {id});
            for (const QString& label : attributesOfType.value(prefix))
                insert("VLREQUIREMENTTYPEFIELDS", {"REQUIREMENTTYPEID", "USERDEFINEDFIELDID"}, {id, m_out.attributes.value(label)});
            for (const auto& [group, rights] : {std::pair{m_out.project.administratorsGroupKey, 15}, std::pair{m_out.project.usersGroupKey, 7},
                                                std::pair{m_out.groups.value(QStringLiteral("Reviewers")), 3}})
                insert("VLREQUIREMENTTYPEUSERS", {"PROJECTID", "REQUIREMENTTYPEID", "USERGROUPID", "ACCESSRIGHTS", "REQTEXTACCESSRIGHTS",
                                                  "TRACEABILITYACCESSRIGHTS", "REQNAMEACCESSRIGHTS"},
                       {m_out.project.projectKey, id, group, rights, rights, rights, group == m_out.project.usersGroupKey ? QVariant() : QVariant(rights)});
            m_out.requirementTypes.insert(prefix, id);
            m_typeAttributes.insert(id, attributesOfType.value(prefix));
        }
    }

    void documents(const QString& folder, int32_t srsTypeKey, int32_t visionTypeKey, int32_t ucTypeKey) {
        struct DocType {
            const char* name;
            const char* extension;
            int32_t defaultType;
        };
        QHash<QString, int32_t> typeKeys;
        for (const DocType& t : {DocType{"Vision", "vis", visionTypeKey}, DocType{"Software Requirements Document", "srs", srsTypeKey},
                                 DocType{"Use-Case Description", "uc", ucTypeKey}}) {
            const int32_t id = key("DocumentType");
            insert("VLDOCUMENTTYPES", {"ID", "VLGUID", "NAME", "DESCRIPTION", "FILEEXTENSION", "DEFAULTREQUIREMENTTYPE", "TEMPLATENAME",
                                       "TEMPLATEDESCRIPTION", "TEMPLATEFILENAME", "TEMPLATEHELPFILE"},
                   {id, guid(), QString::fromLatin1(t.name), QStringLiteral("%1 documents").arg(QLatin1String(t.name)),
                    QString::fromLatin1(t.extension), t.defaultType, QStringLiteral("%1 template").arg(QLatin1String(t.name)),
                    QString(), QStringLiteral("%1.dot").arg(QLatin1String(t.extension)), QString()});
            insert("VLPROJECTDOCUMENTTYPES", {"PROJECTID", "DOCUMENTTYPEID"}, {m_out.project.projectKey, id});
            insert("VLDOCUMENTTYPETEMPLATES", {"DOCUMENTTYPEID"}, {id});
            for (const auto& [group, rights] : {std::pair{m_out.project.administratorsGroupKey, 15}, std::pair{m_out.project.usersGroupKey, 7}})
                insert("VLDOCUMENTTYPEUSERS", {"PROJECTID", "DOCUMENTTYPEID", "USERGROUPID", "ACCESSRIGHTS"},
                       {m_out.project.projectKey, id, group, rights});
            typeKeys.insert(QString::fromLatin1(t.extension), id);
        }
        struct Doc {
            const char* name;
            const char* file;
            const char* extension;
            int offline;
        };
        int hour = 10;
        for (const Doc& d : {Doc{"Product Vision", "vision", "vis", 0}, Doc{"Core Requirements", "core", "srs", 0},
                             Doc{"Security Requirements", "security", "srs", 1}, Doc{"Login Use Case", "login", "uc", 0}}) {
            const int32_t id = key("Document");
            const int versions = 1 + pick(2);
            insert("VLDOCUMENTS", {"ID", "VLGUID", "NAME", "DESCRIPTION", "DOCUMENTTYPEID", "ITEMLABEL", "PROTECTSTATE", "UNLOCKTOREVISE",
                                   "DEFERREDRENUMBER", "DEFERREDRESTYLE", "FILENAME", "FILEEXTENSION", "FILEDIRECTORY", "FILEDATETIME",
                                   "FILESIZE", "FILEFLAGS", "FILEVERSION", "OFFLINESTATUS", "FLAGS", "VERSIONNUMBER", "VERSIONLABEL",
                                   "VERSIONUSERID", "VERSIONDATETIME", "VERSIONREASON", "OVERFLOWIND"},
                   {id, guid(), QString::fromLatin1(d.name), QString(), typeKeys.value(QLatin1String(d.extension)), 0,
                    QStringLiteral("0"), 0, QStringLiteral("0"), QStringLiteral("0"), QString::fromLatin1(d.file),
                    QString::fromLatin1(d.extension), folder, time(hour), 20480 + pick(40000), QString(), versions, d.offline, 0,
                    QStringLiteral("1.%1").arg(versions - 1, 4, 10, QLatin1Char('0')), QString(), randomUser(), time(hour + 1),
                    QStringLiteral("Reviewed"), 0});
            for (int v = 0; v < versions; ++v)
                insert("VLDOCUMENTHISTORY", {"ID", "VERSIONNUMBER", "VERSIONLABEL", "VERSIONUSERID", "VERSIONDATETIME", "VERSIONREASON",
                                             "FLAGS", "OVERFLOWIND"},
                       {id, QStringLiteral("1.%1").arg(v, 4, 10, QLatin1Char('0')), v == 0 ? QStringLiteral("Baseline") : QString(),
                        randomUser(), time(hour + v), v == 0 ? QStringLiteral("Created") : QStringLiteral("Reviewed"), 0, 0});
            insert("VLPROJECTDOCUMENTS", {"PROJECTID", "DOCUMENTID"}, {m_out.project.projectKey, id});
            insert("VLPACKAGEELEMENTS", {"PACKAGEID", "DOCUMENTID"}, {m_out.packages.value(QStringLiteral("Documents")), id});
            if (QLatin1String(d.extension) == QLatin1String("uc"))
                insert("VLCALDERITEMS", {"DOCUMENTID", "ITEMKEY", "CTLUNITFILE", "ITEMKIND"},
                       {id, QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"), QStringLiteral("login.cat"), 1});
            m_out.documents.insert(QString::fromLatin1(d.name), id);
            hour += 24;
        }
    }

    int32_t requirement(const TypeSpec& type, int32_t typeKey, const QString& tag, const QString& longTag, int tagNumber,
                        int32_t packageKey, int32_t documentKey, int position) {
        const int32_t id = key("Requirement");
        const int versions = 1 + pick(3);
        QString text = sentence();
        if (chance(25))
            text += QStringLiteral(" It covers \"%1\" and the case 'none|all'.").arg(QLatin1String(kObjects[pick(12)]));
        if (chance(10))
            text += QStringLiteral("\r\nDetails: ") + sentence();
        bool overflow = false;
        QString full = text;
        if (m_longTexts > 0 && chance(5)) {
            --m_longTexts;
            while (full.size() <= 4200)
                full += QLatin1Char(' ') + sentence();
            text = full.left(4000);
            overflow = true;
        }
        int flags = 0;
        if (chance(8))
            flags |= 32;
        if (chance(5))
            flags |= 2;
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(kVerbs[pick(16)]), QLatin1String(kObjects[pick(12)]));
        const int hour = 100 + int(m_out.requirementKeys.size());
        insert("VLREQUIREMENTS", {"ID", "REQUIREMENTTYPEID", "TAG", "LASTCHILDTAG", "LONGTAGNUMBER", "REQUIREMENTPREFIX", "REQUIREMENTNAME",
                                  "REQUIREMENTTEXT", "OVERFLOWIND", "DELETED", "BOOKMARKNAME", "BOOKMARKDOCUMENTID", "DOCUMENTPOSITION",
                                  "LASTDOCTEXT", "VERSIONNUMBER", "VERSIONLABEL", "VERSIONUSERID", "VERSIONDATETIME", "VERSIONREASON",
                                  "FLAGS", "VLGUID"},
               {id, typeKey, tagNumber, 0, longTag, tag, name, text, overflow ? 1 : 0, 0,
                documentKey ? QVariant(QStringLiteral("REQ%1").arg(id, 6, 10, QLatin1Char('0'))) : QVariant(),
                documentKey ? QVariant(documentKey) : QVariant(), documentKey ? position : 0, 0,
                QStringLiteral("1.%1").arg(versions - 1, 4, 10, QLatin1Char('0')), QString(), randomUser(), time(hour),
                versions > 1 ? QStringLiteral("Clarified the wording") : QStringLiteral("Created"), flags, guid()});
        if (overflow)
            insert("VLOVERFLOWTEXT", {"OVERFLOWID", "OVERFLOWTEXT"}, {id, full});
        if (flags & 32)
            insert("VLRESOURCES", {"ID", "NAME", "TYPE", "REQUIREMENTID", "RESOURCEOBJ", "VLGUID", "FLAGS", "VERSIONDATETIME"},
                   {key("Resource"), QStringLiteral("RichText"), QStringLiteral("RichText"), id,
                    QStringLiteral("<html><body><p><b>%1</b></p></body></html>").arg(text.left(200).toHtmlEscaped()).toUtf8(), guid(), 0,
                    time(hour)});
        for (int v = 0; v < versions; ++v)
            insert("VLREQUIREMENTHISTORY", {"ID", "VERSIONNUMBER", "VERSIONLABEL", "VERSIONUSERID", "VERSIONDATETIME", "VERSIONREASON",
                                            "FLAGS", "OVERFLOWIND"},
                   {id, QStringLiteral("1.%1").arg(v, 4, 10, QLatin1Char('0')), QString(), randomUser(), time(hour - versions + v + 1),
                    v == 0 ? QStringLiteral("Created") : QStringLiteral("REQTEXT: ") + sentence(), 0, 0});
        insert("VLPROJECTREQUIREMENTS", {"PROJECTID", "REQUIREMENTID"}, {m_out.project.projectKey, id});
        insert("VLPACKAGEELEMENTS", {"PACKAGEID", "REQUIREMENTID"}, {packageKey, id});
        attributeValues(id, typeKey);
        m_out.requirements.insert(tag, id);
        m_out.requirementKeys.push_back(id);
        m_byType[QString::fromLatin1(type.prefix)].push_back(id);
        return id;
    }

    void attributeValues(int32_t requirementKey, int32_t typeKey) {
        for (const QString& label : m_typeAttributes.value(typeKey)) {
            const int32_t field = m_out.attributes.value(label);
            const int dataType = m_dataType.value(field);
            if (!chance(80))
                continue;
            if (dataType == 0 || dataType == 10) {
                const std::vector<int32_t>& items = m_listItems.value(field);
                const int n = dataType == 0 ? 1 : 1 + pick(2);
                const int first = pick(int(items.size()));
                for (int i = 0; i < n && i < int(items.size()); ++i)
                    insert("VLUSERDEFINEDLISTVALUES", {"REQUIREMENTID", "FIELDID", "LISTITEMID"},
                           {requirementKey, field, items[size_t((first + i) % int(items.size()))]});
                continue;
            }
            QString value;
            double numeric = 0;
            bool overflow = false;
            QString full;
            switch (dataType) {
            case 1:
                if (label == QLatin1String("Defect") || label == QLatin1String("EnhancementRequest")) {
                    if (!chance(30))
                        continue;
                    value = QStringLiteral("CQ%1").arg(100 + pick(900), 8, 10, QLatin1Char('0'));
                } else {
                    value = QStringLiteral("%1's note | %2").arg(QLatin1String(kObjects[pick(12)]), QLatin1String(kQualities[pick(8)]));
                    if (m_longValues > 0 && chance(5)) {
                        --m_longValues;
                        full = value;
                        while (full.size() <= 300)
                            full += QLatin1Char(' ') + sentence();
                        value = full.left(255);
                        overflow = true;
                    }
                }
                break;
            case 2:
                value = QString::number(1 + pick(40));
                break;
            case 3:
                numeric = (100 + pick(9900)) / 4.0;
                value = QString::number(numeric, 'f', 2);
                break;
            case 4:
                value = QString::number(kAttributeDateEpoch.daysTo(QDate(2023, 1, 1).addDays(pick(700))));
                break;
            case 5:
                value = QString::number((8 + pick(10)) * 3600 + 60 * pick(4) * 15);
                break;
            default:
                continue;
            }
            insert("VLUSERDEFINEDFIELDVALUES", {"REQUIREMENTID", "FIELDID", "FIELDVALUE", "OVERFLOWIND", "NUMERICVALUE"},
                   {requirementKey, field, value, overflow ? 1 : 0, numeric});
            if (overflow)
                insert("VLOVERFLOWVALUES", {"OVERFLOWREQUIREMENTID", "OVERFLOWFIELDID", "OVERFLOWFIELDVALUE"}, {requirementKey, field, full});
        }
    }

    void requirements(const std::vector<TypeSpec>& specs, int scale, const QHash<QString, QPair<int32_t, int>>& documentOf) {
        for (const TypeSpec& spec : specs) {
            const QString prefix = QString::fromLatin1(spec.prefix);
            const int32_t typeKey = m_out.requirementTypes.value(prefix);
            QList<int32_t> packageKeys;
            for (const QString& name : QString::fromLatin1(spec.package).split(QLatin1Char(',')))
                packageKeys.append(m_out.packages.value(name));
            const auto [documentKey, documentCount] = documentOf.value(prefix, qMakePair(0, 0));
            int position = 0;
            const int roots = spec.roots * scale;
            for (int n = 1; n <= roots; ++n) {
                const QString tag = prefix + QString::number(n);
                const QString longTag = QString::number(n).rightJustified(10, QLatin1Char('0'));
                const int32_t packageKey = packageKeys[pick(int(packageKeys.size()))];
                const int32_t parent = requirement(spec, typeKey, tag, longTag, n, packageKey, n <= documentCount ? documentKey : 0,
                                                   position += 100);
                const int children = spec.maxChildren ? pick(spec.maxChildren + 1) : 0;
                for (int c = 1; c <= children; ++c) {
                    const int32_t child = requirement(spec, typeKey, tag + QLatin1Char('.') + QString::number(c),
                                                      longTag + QString::number(c).rightJustified(10, QLatin1Char('0')), c, packageKey, 0, 0);
                    hierarchy(parent, child);
                    if (c == 1 && chance(30)) {
                        const int32_t grandChild = requirement(spec, typeKey, tag + QStringLiteral(".1.1"),
                                                               longTag + QStringLiteral("00000000010000000001"), 1, packageKey, 0, 0);
                        hierarchy(child, grandChild);
                        m_db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET LASTCHILDTAG = 1 WHERE ID = ?"), {child});
                    }
                }
                if (children)
                    m_db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET LASTCHILDTAG = ? WHERE ID = ?"), {children, parent});
            }
            m_db.run(QStringLiteral("UPDATE VLREQUIREMENTTYPES SET LASTREQNUMBER = ? WHERE ID = ?"), {roots, typeKey});
        }
    }

    void hierarchy(int32_t parent, int32_t child) {
        insert("VLTORELATIONSHIPS", {"REQUIREMENTID", "TOID", "EXTERNALPROJECTID", "EXTERNALPROJECTTOID", "TYPE", "STATE", "VERSIONNUMBER",
                                     "VERSIONUSERID"},
               {parent, child, 0, 0, 1, 0, QStringLiteral("1.0000"), randomUser()});
    }

    void trace(int32_t from, int32_t to, int32_t toProject = 0) {
        insert("VLTORELATIONSHIPS", {"REQUIREMENTID", "TOID", "EXTERNALPROJECTID", "EXTERNALPROJECTTOID", "TYPE", "STATE", "VERSIONNUMBER",
                                     "VERSIONUSERID"},
               {from, to, 0, toProject, 0, chance(10) ? 1 : 0, QStringLiteral("1.0000"), randomUser()});
    }

    void traces(const QString& fromPrefix, const QString& toPrefix, int percent) {
        const std::vector<int32_t> from = m_byType.value(fromPrefix);
        const std::vector<int32_t> to = m_byType.value(toPrefix);
        if (to.empty())
            return;
        for (int32_t f : from) {
            if (!chance(percent))
                continue;
            const int n = 1 + pick(2);
            int32_t last = 0;
            for (int i = 0; i < n; ++i) {
                const int32_t t = to[size_t(pick(int(to.size())))];
                if (t != last)
                    trace(f, t);
                last = t;
            }
        }
    }

    void discussions(int count) {
        static const char* const subjects[] = {"Is the response time realistic?", "Wording of the export rule",
                                               "Who owns the nightly archive?", "Split this requirement?",
                                               "Conflict with the security policy", "Test coverage for the import",
                                               "Clarify \"site\" in the text", "Retire the legacy report"};
        const std::vector<int32_t>& reqs = m_out.requirementKeys;
        for (int i = 0; i < count; ++i) {
            const int32_t root = key("Discussion");
            const int responses = pick(4);
            const int status = i % 3 == 2 ? 2 : 1;
            insertDiscussion(root, root, 0, QString::fromLatin1(subjects[i % 8]), status, responses > 0, i * 7);
            insert("VLPROJECTDISCUSSIONS", {"PROJECTID", "DISCUSSIONID"}, {m_out.project.projectKey, root});
            int32_t parent = root;
            for (int r = 0; r < responses; ++r) {
                const int32_t response = key("Discussion");
                insertDiscussion(response, root, parent, QStringLiteral("Re: ") + QString::fromLatin1(subjects[i % 8]), status,
                                 r + 1 < responses, i * 7 + r + 1);
                if (chance(50))
                    parent = response;
            }
            QSet<int32_t> participants;
            for (int u = 0; u < 2; ++u)
                participants.insert(randomUser());
            for (int32_t user : participants) {
                insert("VLDISCUSSIONUSERS", {"DISCUSSIONID", "USERID"}, {root, user});
                if (chance(50))
                    insert("VLDISCUSSIONSREAD", {"DISCUSSIONID", "USERID"}, {root, user});
            }
            if (i % 2 == 0)
                insert("VLDISCUSSIONGROUPS", {"DISCUSSIONID", "GROUPID"}, {root, m_out.groups.value(QStringLiteral("Reviewers"))});
            QSet<int32_t> linked;
            linked.insert(reqs[size_t(i % 5)]);  // the first requirements get several discussions
            if (chance(60))
                linked.insert(reqs[size_t(pick(int(reqs.size())))]);
            for (int32_t req : linked)
                insert("VLDISCUSSIONREQUIREMENTS", {"DISCUSSIONID", "REQUIREMENTID"}, {root, req});
            m_out.discussionKeys.push_back(root);
        }
    }

    void insertDiscussion(int32_t id, int32_t root, int32_t parent, const QString& subject, int status, bool hasResponses, int hour) {
        insert("VLDISCUSSIONS", {"ID", "ROOTID", "PARENTID", "SUBJECT", "AUTHORID", "SUBMITDATETIME", "PRIORITY", "STATUS", "HASRESPONSES",
                                 "RESTRICTED", "MESSAGE"},
               {id, root, parent, subject, randomUser(), time(500 + hour), 1 + pick(3), status, hasResponses ? 1 : 0, 1 + pick(2),
                sentence() + QStringLiteral("\r\n\r\n") + sentence()});
    }

    // Saved queries with real texts (stored form) and views with property strings: list, number,
    // date, time and text attributes, a relation filter, attribute columns and widths.
    void views(const QString& rowPrefix, const QString& columnPrefix) {
        const int32_t rows = m_out.requirementTypes.value(rowPrefix);
        const int32_t columns = m_out.requirementTypes.value(columnPrefix);
        const auto attrOf = [&](int32_t type, std::initializer_list<int> dataTypes) {
            for (const QString& label : m_typeAttributes.value(type)) {
                const int32_t field = m_out.attributes.value(label);
                if (std::find(dataTypes.begin(), dataTypes.end(), m_dataType.value(field)) != dataTypes.end())
                    return field;
            }
            return 0;
        };
        const int32_t list = attrOf(rows, {0, 10}), number = attrOf(rows, {2, 3}), text = attrOf(rows, {1});
        const int32_t date = attrOf(columns, {4}), time = attrOf(columns, {5});
        const auto on = [](int32_t type, const QString& clauses) { return QStringLiteral("ReqType.Key(%1)").arg(type) + clauses; };
        QStringList rowCriteria;
        if (list)
            rowCriteria << QStringLiteral("%1 in %2,%3").arg(list).arg(m_listItems.value(list).at(0)).arg(m_listItems.value(list).at(1));
        if (number)
            rowCriteria << QStringLiteral("%1 > \"5\"").arg(number);
        QString primary = rowCriteria.isEmpty() ? QString() : QStringLiteral(" %1.Criteria(%2)").arg(rows).arg(rowCriteria.join(QStringLiteral(" AND ")));
        if (number)
            primary += QStringLiteral(" %1.Sort(%2 order ascending)").arg(rows).arg(number);
        QStringList columnCriteria;
        if (date)
            columnCriteria << QStringLiteral("%1 >= \"2023-01-01\"").arg(date);
        if (time)
            columnCriteria << QStringLiteral("%1 < \"12:00\"").arg(time);
        const QString secondary = columnCriteria.isEmpty() ? QString()
                                                           : QStringLiteral(" %1.Criteria(%2)").arg(columns).arg(columnCriteria.join(QStringLiteral(" OR ")));
        const QString topLevel = text ? QStringLiteral(" %1.Criteria(-16 = 0 AND %2 Like \"%note%\")").arg(rows).arg(text)
                                      : QStringLiteral(" %1.Criteria(-16 = 0)").arg(rows);
        const QString chosen = list ? QStringLiteral(" %1.Criteria(NOT %2 in 0)").arg(rows).arg(list) : QString();
        QString columnsOfRows = QStringLiteral(";displayHierarchy=/b1;showName=/b1;showText=/b1;attributeKeys=/c(");
        QStringList keys, widths;
        for (const int32_t field : {list, number, text})
            if (field) {
                keys << QStringLiteral("i%1").arg(field);
                widths << QStringLiteral("%1=/i120").arg(field);
            }
        keys << QStringLiteral("yauthor:");
        widths << QStringLiteral("name=/i200");
        columnsOfRows += keys.join(u',') + QStringLiteral(");columnWidths=/d(") + widths.join(u',') + QStringLiteral(");");
        view("Attributes of the rows", 1, 0, columnsOfRows, rows, on(rows, primary), 0, QString(), "admin");
        view("Rows to columns", 2, 0, QStringLiteral(";displayType=/yto;showIndirect=/b0;"), rows,
             on(rows, QStringLiteral(" %1.RelCriteria(traceto %2.Criteria())").arg(rows).arg(columns)), columns, on(columns, secondary), "admin");
        view("Trace tree", 3, 0, QStringLiteral(";forward=/b1;showName=/b1;webDispDiscInd=/b1;"), rows, on(rows, topLevel), 0, QString(), "admin");
        view("Backward trace tree", 3, 0, QStringLiteral(";forward=/b0;showName=/b1;"), rows, on(rows, chosen), 0, QString(), "admin");
        view("Ann's personal view", 1, 1, QStringLiteral(";showName=/b1;showText=/b0;"), rows,
             on(rows, QStringLiteral(" %1.Criteria(-20 Like \"%e%\") %1.Sort(-2 order ascending)").arg(rows)), 0, QString(), "ann");
    }

    // A view of the requirements of a type of the project this one points into.
    void externalView(int32_t pointerKey, int32_t typeKey) {
        view("Partner requirements", 1, 0, QStringLiteral(";externalProjectID=/i%1;ReqTypeKey=/i%2;showName=/b1;").arg(pointerKey).arg(typeKey),
             typeKey, QStringLiteral("ReqType.Key(%1.%2) %2.Criteria(-20 Like \"%a%\")").arg(pointerKey).arg(typeKey), 0, QString(), "admin");
    }

    void view(const char* name, int type, int visibility, const QString& properties, int32_t rows, const QString& primaryQuery,
              int32_t columns, const QString& secondaryQuery, const char* owner) {
        auto query = [&](const QString& queryName, const QString& text) {
            const int32_t id = key("Query");
            insert("VLQUERYDEFINITIONS", {"ID", "PROJECTID", "QUERYNAME", "QUERYDESCRIPTION", "QUERYUSERID", "QUERYDATETIME", "QUERYREASON",
                                          "QUERYBASETYPE", "QUERYSTRING", "VLGUID"},
                   {id, m_out.project.projectKey, queryName, QString(), m_out.project.creatorUserKey, time(800), QString(), 1, text, guid()});
            return id;
        };
        const int32_t viewsPackage = m_out.packages.value(QStringLiteral("Views"), m_out.project.rootPackageKey);
        const int32_t id = key("View");
        const int32_t primary = query(QStringLiteral("%1 query").arg(QLatin1String(name)), primaryQuery);
        const int32_t second = columns ? query(QStringLiteral("%1 columns").arg(QLatin1String(name)), secondaryQuery) : 0;
        insert("VLVIEWS", {"ID", "PROJECTID", "REQUIREMENTTYPEID", "SECONDARYREQTYPEID", "VIEWNAME", "VIEWDESCRIPTION", "VIEWTYPE",
                           "VISIBILITY", "QUERYID", "SECONDARYQUERYID", "VIEWUSERID", "VIEWDATETIME", "VIEWREASON", "VLGUID", "PROPERTIES"},
               {id, m_out.project.projectKey, rows, columns ? QVariant(columns) : QVariant(), QString::fromLatin1(name), QString(), type,
                visibility, primary, columns ? QVariant(second) : QVariant(), m_out.users.value(QLatin1String(owner)), time(900), QString(),
                guid(), properties});
        insert("VLPACKAGEELEMENTS", {"PACKAGEID", "VIEWID"}, {viewsPackage, id});
        m_out.viewKeys.push_back(id);
    }

    void projectHistory() {
        for (int v = 0; v < 2; ++v)
            insert("VLPROJECTHISTORY", {"ID", "VERSIONNUMBER", "VERSIONLABEL", "VERSIONUSERID", "VERSIONDATETIME", "VERSIONREASON", "FLAGS",
                                        "OVERFLOWIND"},
                   {m_out.project.projectKey, QStringLiteral("1.%1").arg(v, 4, 10, QLatin1Char('0')),
                    v ? QStringLiteral("Release 1") : QString(), m_out.project.creatorUserKey, time(v * 1000),
                    v ? QStringLiteral("First release") : QStringLiteral("Project created"), 0, 0});
        m_db.run(QStringLiteral("UPDATE VLPROJECTS SET VERSIONNUMBER = '1.0001', VERSIONLABEL = 'Release 1', VERSIONDATETIME = ? WHERE ID = ?"),
                 {time(1000), m_out.project.projectKey});
    }

private:
    Database& m_db;
    SampleProject& m_out;
    std::mt19937& m_rng;
    QHash<int32_t, std::vector<int32_t>> m_listItems;
    QHash<int32_t, int> m_dataType;
    QHash<int32_t, QStringList> m_typeAttributes;
    QHash<QString, std::vector<int32_t>> m_byType;
    int m_longTexts = 3;
    int m_longValues = 2;
};

const std::vector<TypeSpec>& mainTypes() {
    static const std::vector<TypeSpec> types = {
        {"FEAT", "Feature", 30, 2, "Features", 6, 1, true},
        {"SR", "Software Requirement", 70, 2, "Functional,Performance,Security", 2, 3, true},
        {"UC", "Use Case", 20, 1, "Actors,Flows", 4, 1, false},
        {"TC", "Test Case", 50, 0, "Unit,System", 11, 1, false},
    };
    return types;
}

const std::vector<TypeSpec>& partnerTypes() {
    static const std::vector<TypeSpec> types = {
        {"PR", "Partner Requirement", 30, 1, "Requirements", 6, 1, true},
        {"PT", "Partner Test", 15, 0, "Tests", 11, 1, false},
    };
    return types;
}

std::vector<AttributeSpec> mainAttributes() {
    return {
        {"Priority", 0, {QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low")}, nullptr},
        {"Status", 0, {QStringLiteral("Proposed"), QStringLiteral("Approved"), QStringLiteral("Implemented"), QStringLiteral("Validated")}, nullptr},
        {"Platforms", 10, {QStringLiteral("Linux"), QStringLiteral("Windows"), QStringLiteral("macOS")}, nullptr},
        {"Owner", 1, {}, nullptr},
        {"Effort", 2, {}, nullptr},
        {"Cost", 3, {}, nullptr},
        {"Due Date", 4, {}, nullptr},
        {"Review Time", 5, {}, nullptr},
        {"Defect", 1, {}, "ProgID=PlexorConnector.Connector;Name=Defect"},
        {"EnhancementRequest", 1, {}, "ProgID=PlexorConnector.Connector;Name=EnhancementRequest"},
    };
}

QHash<QString, QStringList> mainTypeAttributes() {
    return {
        {QStringLiteral("FEAT"), {"Priority", "Status", "Platforms", "Owner", "Effort", "Cost", "Due Date", "Defect", "EnhancementRequest"}},
        {QStringLiteral("SR"), {"Priority", "Status", "Owner", "Effort", "Review Time"}},
        {QStringLiteral("UC"), {"Priority", "Status", "Platforms"}},
        {QStringLiteral("TC"), {"Status", "Review Time", "Due Date"}},
    };
}

// The key under which both databases can know a project: free in both key tables, which are
// raised to it.
int32_t sharedProjectKey(Database& a, Database& b) {
    const QString read = QStringLiteral("SELECT LASTKEY FROM VLKEYS WHERE KEYCLASS = 'Project'");
    const int32_t key = std::max(a.scalar(read).toInt(), b.scalar(read).toInt()) + 1;
    for (Database* db : {&a, &b})
        db->run(QStringLiteral("UPDATE VLKEYS SET LASTKEY = ? WHERE KEYCLASS = 'Project' AND LASTKEY < ?"), {key, key});
    return key;
}

void linkExternal(Database& db, const SampleProject& self, const SampleProject& other, int32_t key, const SampleOptions& options,
                  const QString& otherFile) {
    db.run(QStringLiteral("INSERT INTO VLEXTERNALPROJECTS (ID, NAME, PREFIX, VLGUID, DIRECTORY, FILENAME) VALUES (?, ?, ?, ?, ?, ?)"),
           {key, other.name, other.prefix, other.project.guid, options.folder, otherFile});
    db.run(QStringLiteral("INSERT INTO VLPROJECTEXTERNALPROJECTS (PROJECTID, EXTERNALPROJECTID, CONNECTATOPEN) VALUES (?, ?, 1)"),
           {self.project.projectKey, key});
}

}  // namespace

int32_t addTextAttribute(Database& db, const SampleProject& project, const QString& label, const QStringList& typePrefixes) {
    std::mt19937 rng(uint32_t(qHash(label)));
    const QByteArray name = label.toUtf8();
    SampleProject added = project;
    Transaction transaction(db);
    Builder(db, added, rng).attributeOfTypes({name.constData(), 1, {}, nullptr}, typePrefixes);
    transaction.commit();
    return added.attributes.value(label);
}

SampleSet buildSampleDatabases(Database& main, Database& partner, const SampleOptions& options) {
    std::mt19937 rng(options.seed);
    SampleSet set;
    set.main.name = QStringLiteral("Sample Project");
    set.main.prefix = QStringLiteral("SMP");
    set.partner.name = QStringLiteral("Partner Project");
    set.partner.prefix = QStringLiteral("PTR");
    set.main.project = createProjectRows(main, {set.main.name, set.main.prefix, QStringLiteral("The sample project of the test fixtures")});
    set.partner.project = createProjectRows(partner, {set.partner.name, set.partner.prefix, QStringLiteral("A related project")});
    // GUIDs of the builder are drawn from the seed; the project rows get them too.
    for (auto [db, p] : {std::pair{&main, &set.main}, std::pair{&partner, &set.partner}}) {
        Builder b(*db, *p, rng);
        p->project.guid = b.guid();
        db->run(QStringLiteral("UPDATE VLPROJECTS SET VLGUID = ? WHERE ID = ?"), {p->project.guid, p->project.projectKey});
    }

    const bool sameDatabase = &main == &partner;
    {
        Transaction transaction(main);
        Builder b(main, set.main, rng);
        b.people();
        b.packageTree({QStringLiteral("Features"), QStringLiteral("Software Requirements/Functional"),
                       QStringLiteral("Software Requirements/Non-functional/Performance"),
                       QStringLiteral("Software Requirements/Non-functional/Security"), QStringLiteral("Use Cases/Actors"),
                       QStringLiteral("Use Cases/Flows"), QStringLiteral("Tests/Unit"), QStringLiteral("Tests/System"),
                       QStringLiteral("Documents"), QStringLiteral("Views")});
        b.attributes(mainAttributes());
        b.types(mainTypes(), mainTypeAttributes());
        b.documents(options.folder, set.main.requirementTypes.value(QStringLiteral("SR")), set.main.requirementTypes.value(QStringLiteral("FEAT")),
                    set.main.requirementTypes.value(QStringLiteral("UC")));
        QHash<QString, QPair<int32_t, int>> documentOf;
        documentOf.insert(QStringLiteral("SR"), qMakePair(set.main.documents.value(QStringLiteral("Core Requirements")), 25));
        documentOf.insert(QStringLiteral("FEAT"), qMakePair(set.main.documents.value(QStringLiteral("Product Vision")), 10));
        b.requirements(mainTypes(), options.scale, documentOf);
        b.traces(QStringLiteral("FEAT"), QStringLiteral("SR"), 80);
        b.traces(QStringLiteral("UC"), QStringLiteral("SR"), 60);
        b.traces(QStringLiteral("SR"), QStringLiteral("TC"), 70);
        b.discussions(10);
        b.views(QStringLiteral("FEAT"), QStringLiteral("SR"));
        b.projectHistory();
        transaction.commit();
    }
    {
        Transaction transaction(partner);
        Builder b(partner, set.partner, rng);
        if (sameDatabase) {
            for (const char* login : {"admin", "ann", "bob", "carol", "dave", "erin"})
                set.partner.users.insert(QLatin1String(login), set.main.users.value(QLatin1String(login)));
            set.partner.groups = set.main.groups;
        } else {
            b.people();
        }
        b.packageTree({QStringLiteral("Requirements"), QStringLiteral("Tests"), QStringLiteral("Documents")});
        b.attributes({{"Partner Priority", 0, {QStringLiteral("Must"), QStringLiteral("Should"), QStringLiteral("Could")}, nullptr},
                      {"Partner Notes", 1, {}, nullptr}});
        b.types(partnerTypes(), {{QStringLiteral("PR"), {"Partner Priority", "Partner Notes"}}, {QStringLiteral("PT"), {"Partner Notes"}}});
        b.requirements(partnerTypes(), options.scale, {});
        b.traces(QStringLiteral("PR"), QStringLiteral("PT"), 70);
        b.discussions(3);
        b.views(QStringLiteral("PR"), QStringLiteral("PT"));
        transaction.commit();
    }

    // Each database knows the other project as an external project; traces cross both ways.
    set.main.externalProjectKey = sameDatabase ? set.partner.project.projectKey : sharedProjectKey(main, partner);
    set.partner.externalProjectKey = sameDatabase ? set.main.project.projectKey : sharedProjectKey(main, partner);
    {
        Transaction transaction(main);
        linkExternal(main, set.main, set.partner, set.main.externalProjectKey, options, options.partnerFileName);
        Builder b(main, set.main, rng);
        std::vector<int32_t> features;
        for (const auto& [tag, key] : set.main.requirements.asKeyValueRange())
            if (tag.startsWith(QLatin1String("FEAT")))
                features.push_back(key);
        std::sort(features.begin(), features.end());
        std::vector<int32_t> partnerReqs;
        for (const auto& [tag, key] : set.partner.requirements.asKeyValueRange())
            if (tag.startsWith(QLatin1String("PR")))
                partnerReqs.push_back(key);
        std::sort(partnerReqs.begin(), partnerReqs.end());
        for (size_t i = 0; i < features.size() && i < partnerReqs.size(); i += 3)
            b.trace(features[i], partnerReqs[i], set.main.externalProjectKey);
        b.externalView(set.main.externalProjectKey, set.partner.requirementTypes.value(QStringLiteral("PR")));
        transaction.commit();
    }
    {
        Transaction transaction(partner);
        linkExternal(partner, set.partner, set.main, set.partner.externalProjectKey, options, options.mainFileName);
        Builder b(partner, set.partner, rng);
        std::vector<int32_t> partnerReqs;
        for (const auto& [tag, key] : set.partner.requirements.asKeyValueRange())
            if (tag.startsWith(QLatin1String("PR")))
                partnerReqs.push_back(key);
        std::sort(partnerReqs.begin(), partnerReqs.end());
        std::vector<int32_t> srs;
        for (const auto& [tag, key] : set.main.requirements.asKeyValueRange())
            if (tag.startsWith(QLatin1String("SR")))
                srs.push_back(key);
        std::sort(srs.begin(), srs.end());
        for (size_t i = 0; i < partnerReqs.size() && i < srs.size(); i += 4)
            b.trace(partnerReqs[i], srs[i], set.partner.externalProjectKey);
        transaction.commit();
    }
    return set;
}

}  // namespace repository::sample
