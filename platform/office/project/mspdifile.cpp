/*
 * Turns a schedule file in the XML interchange form into a Schedule and back, carrying along
 * elements the model has no field for. readMspdi checks the file, appends its tasks, resources and
 * assignments, and leaves with each the element it came from; the project element becomes the
 * schedule's source. mspdiBytes goes through the children of that source in order, writes the
 * sections the model owns from the model and clones the rest. writeMspdi puts those bytes on disk.
 * Failures on either way raise kErrFile with the path and the reason.
 */
#include "office/project/mspdifile.h"

#include "office/project/projecterrors.h"
#include "office/project/projectfields.h"

#include "xml/document.h"
#include "xml/node.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <set>

namespace office::project {
namespace {

using xml::Node;
using xml::NodeType;

[[noreturn]] void fileError(const QString& path, const QString& why) {
    raise(kErrFile, QStringLiteral("The file %1 cannot be opened as a schedule: %2").arg(path, why));
}

// Looks at direct children only and answers the first match, or null. The pointer is borrowed from
// the tree, so it is good only while the parent keeps that child.
const Node* childElement(const Node& parent, QStringView name) {
    for (const com::Ptr<Node>& child : parent.children())
        if (child->nodeType() == NodeType::Element && child->name() == name)
            return child.get();
    return nullptr;
}

// A missing element gives nullopt, an empty one an empty string.
std::optional<QString> childText(const Node& parent, QStringView name) {
    if (const Node* child = childElement(parent, name))
        return child->text().trimmed();
    return std::nullopt;
}

// Missing, not a number and too large for 32 bits all give nullopt: "12" is 12, "1.5" is nothing.
// Code that must tell these cases apart uses childText and isWhole instead.
std::optional<int32_t> childNumber(const Node& parent, QStringView name) {
    const std::optional<QString> text = childText(parent, name);
    bool ok = false;
    const int32_t value = text ? text->toInt(&ok) : 0;
    return ok ? std::optional<int32_t>(value) : std::nullopt;
}

// Tests the form, not the size: "-3" passes, while "-", "+3" and an empty text do not. Digits too
// many for 64 bits pass as well, so that the callers can report them as out of range and not as
// malformed.
bool isWhole(const QString& text) {
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    return text.size() > start && std::all_of(text.begin() + start, text.end(), [](QChar c) { return c.isDigit(); });
}

// The level of a task: the depth of its outline number when it has a well-formed one (writers
// differ in where they count OutlineLevel from), else OutlineLevel, at least 1. A level the
// outline cannot hold is refused, naming the task and the field.
int levelOf(const QString& path, const Node& task, int position) {
    // OutlineLevel is checked before OutlineNumber is looked at, so a level out of range is
    // refused even when the outline number would decide. Text that is not a whole number is not
    // refused; the fallback at the end deals with it.
    const std::optional<QString> level = childText(task, u"OutlineLevel");
    if (level && isWhole(*level)) {
        bool ok = false;
        const qint64 value = level->toLongLong(&ok);
        if (value < 0)
            fileError(path, QStringLiteral("task %1 has the negative OutlineLevel %2").arg(position).arg(*level));
        if (!ok || value > kMaxOutlineLevel)
            fileError(path, QStringLiteral("task %1 has the OutlineLevel %2, above %3").arg(position).arg(*level).arg(kMaxOutlineLevel));
    }
    if (const std::optional<QString> number = childText(task, u"OutlineNumber")) {
        // "1.2.3" has three parts and so gives level 3, whatever OutlineLevel says. "1..2" and
        // "1.a" are not well formed and leave the choice to OutlineLevel.
        const QStringList parts = number->split(QLatin1Char('.'));
        bool wellFormed = !number->isEmpty();
        for (const QString& part : parts)
            wellFormed = wellFormed && !part.isEmpty() &&
                         std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
        if (wellFormed && parts.size() > kMaxOutlineLevel)
            fileError(path, QStringLiteral("task %1 has an OutlineNumber %2 levels deep, above %3")
                                .arg(position)
                                .arg(parts.size())
                                .arg(kMaxOutlineLevel));
        if (wellFormed)
            return int(parts.size());
    }
    // A missing or unreadable level, or a level of 0, becomes 1.
    return std::max(1, childNumber(task, u"OutlineLevel").value_or(1));
}

// A task's unique id: a whole number from 0 (the summary task) with room for one more above it.
int32_t uidOf(const QString& path, const Node& task, int position) {
    const std::optional<QString> text = childText(task, u"UID");
    // Unlike the level, a UID has no fallback, because assignments refer to their task by it. An
    // empty element counts as missing.
    if (!text || text->isEmpty())
        fileError(path, QStringLiteral("task %1 has no UID").arg(position));
    if (!isWhole(*text))
        fileError(path, QStringLiteral("task %1 has the UID %2, which is not a whole number").arg(position).arg(*text));
    bool ok = false;
    const qint64 uid = text->toLongLong(&ok);
    if (uid < 0)
        fileError(path, QStringLiteral("task %1 has the negative UID %2").arg(position).arg(*text));
    if (!ok || uid > kMaxUniqueId)
        fileError(path, QStringLiteral("task %1 has the UID %2, above %3").arg(position).arg(*text).arg(kMaxUniqueId));
    return int32_t(uid);
}

void readTask(const QString& path, const Node& element, int position, std::set<int32_t>& uids, Schedule& schedule) {
    const int32_t uid = uidOf(path, element, position);
    // Returns before the id is recorded in `uids`. writeTasks later finds this element in the
    // source by its UID 0 and copies it.
    if (uid == 0)
        return;  // the project's summary task: kept with the file's Tasks, no row
    if (!uids.insert(uid).second)
        fileError(path, QStringLiteral("the UID %1 is given twice").arg(uid));
    TaskRow row;
    row.uid = uid;
    row.blank = childNumber(element, u"IsNull").value_or(0) != 0;
    row.name = childText(element, u"Name").value_or(QString());
    // A blank row gets level 1 without a look at its outline elements, so a bad level there does
    // not refuse the file.
    row.level = row.blank ? 1 : levelOf(path, element, position);
    for (const com::Ptr<Node>& child : element.children()) {
        if (child->nodeType() != NodeType::Element || child->name() != u"ExtendedAttribute")
            continue;
        // A negative slot means that the model has no place for the field. The attribute then
        // stays in the source element only, from which appendKept copies it on saving.
        const int slot = slotOfFieldId(childText(*child, u"FieldID").value_or(QString()));
        if (slot >= 0) {
            const QString value = childText(*child, u"Value").value_or(QString());
            // An empty value counts as not set and leaves no entry in slotTexts. When a slot
            // occurs twice, the last value that is not empty wins.
            if (!value.isEmpty())
                row.slotTexts[slot] = value;
        }
    }
    // The row holds on to its element so that a save can copy the children the model does not
    // know. The const_cast is there because the pointer type takes a non-const Node; the code here
    // only reads and clones it.
    row.source = com::Ptr<Node>(const_cast<Node*>(&element));
    schedule.appendRead(std::move(row));
}

// ---- writing ----

Node& element(Node& parent, const QString& name) { return parent.appendNewChild(NodeType::Element, name); }

void textElement(Node& parent, const QString& name, const QString& text) {
    Node& e = element(parent, name);
    if (!text.isEmpty())
        e.appendNewChild(NodeType::Text, {}, text);
}

// Separates the children that writeTasks writes from the model from those it copies. The two must
// change together: a name written but missing here would appear twice, and a name listed here but
// not written would be lost on saving.
bool isOwnTaskChild(const Node& child) {
    if (child.nodeType() != NodeType::Element)
        return false;
    static const std::set<QString> own{QStringLiteral("UID"), QStringLiteral("ID"), QStringLiteral("Name"),
                                       QStringLiteral("IsNull"), QStringLiteral("OutlineNumber"),
                                       QStringLiteral("OutlineLevel")};
    if (own.contains(child.name()))
        return true;
    return child.name() == u"ExtendedAttribute" && slotOfFieldId(childText(child, u"FieldID").value_or(QString())) >= 0;
}

// What the model keeps of a read element: every child it does not write itself, in order.
void appendKept(Node& target, const com::Ptr<Node>& source, bool (*isOwn)(const Node&)) {
    // A row that was not read from a file has nothing to carry over.
    if (!source)
        return;
    // Deep clones leave the source tree whole, so that it can serve the next save. Comments are
    // carried over too, because the isOwn tests hold for elements only.
    for (const com::Ptr<Node>& child : source->children())
        if (!isOwn(*child))
            target.appendChild(child->cloneNode(true));
}

std::set<int> slotsInUse(const Schedule& schedule) {
    std::set<int> used;
    for (int id = 1; id <= schedule.rowCount(); ++id)
        for (const auto& [slot, value] : schedule.row(id).slotTexts)
            used.insert(slot);
    return used;
}

// Copies the declarations that were read, also those of slots no longer used, then adds one for
// each used slot that lacks it. If the file declares slot 1 and the rows use 1 and 3, only 3 is
// added. `read` is null when there is no section to start from.
void writeDeclarations(Node& project, const Schedule& schedule, const Node* read) {
    Node& list = element(project, QStringLiteral("ExtendedAttributes"));
    std::set<int> declared;
    if (read) {
        for (const com::Ptr<Node>& child : read->children()) {
            const int slot = slotOfFieldId(childText(*child, u"FieldID").value_or(QString()));
            if (slot >= 0)
                declared.insert(slot);
            list.appendChild(child->cloneNode(true));
        }
    }
    for (int slot : slotsInUse(schedule)) {
        if (declared.contains(slot))
            continue;
        Node& declaration = element(list, QStringLiteral("ExtendedAttribute"));
        textElement(declaration, QStringLiteral("FieldID"), slotFieldId(slot));
        textElement(declaration, QStringLiteral("FieldName"), slotFieldName(slot));
    }
}

// The rows come from the schedule; `read`, the Tasks element of the source, supplies only the
// summary task with UID 0, which goes first.
void writeTasks(Node& project, const Schedule& schedule, const Node* read) {
    Node& tasks = element(project, QStringLiteral("Tasks"));
    const std::vector<QString> outlineNumbers = schedule.outlineNumbers();
    if (read) {
        for (const com::Ptr<Node>& child : read->children())
            if (child->nodeType() == NodeType::Element && child->name() == u"Task" && childNumber(*child, u"UID") == 0)
                tasks.appendChild(child->cloneNode(true));
    }
    for (int id = 1; id <= schedule.rowCount(); ++id) {
        const TaskRow& row = schedule.row(id);
        Node& task = element(tasks, QStringLiteral("Task"));
        textElement(task, QStringLiteral("UID"), QString::number(row.uid));
        // The ID is the row's place and is given anew on each save, while the UID stays with the
        // task so that assignments still find it.
        textElement(task, QStringLiteral("ID"), QString::number(id));
        if (row.blank) {
            textElement(task, QStringLiteral("IsNull"), QStringLiteral("1"));
            appendKept(task, row.source, isOwnTaskChild);
            continue;
        }
        textElement(task, QStringLiteral("Name"), row.name);
        textElement(task, QStringLiteral("IsNull"), QStringLiteral("0"));
        // outlineNumbers is indexed from 0 and rows from 1. On reading, levelOf prefers this
        // number to OutlineLevel, so the two should describe the same depth.
        textElement(task, QStringLiteral("OutlineNumber"), outlineNumbers[size_t(id - 1)]);
        textElement(task, QStringLiteral("OutlineLevel"), QString::number(row.level));
        appendKept(task, row.source, isOwnTaskChild);
        // appendKept has left out the slot attributes that were read, so the current values are
        // written here without the old ones beside them.
        for (const auto& [slot, value] : row.slotTexts) {
            Node& attribute = element(task, QStringLiteral("ExtendedAttribute"));
            textElement(attribute, QStringLiteral("FieldID"), slotFieldId(slot));
            textElement(attribute, QStringLiteral("Value"), value);
        }
    }
}

// Must name exactly the elements that writeResources writes itself, for the same reason as
// isOwnTaskChild.
bool isOwnResourceChild(const Node& child) {
    return child.nodeType() == NodeType::Element &&
           (child.name() == u"UID" || child.name() == u"ID" || child.name() == u"Name");
}

void writeResources(Node& project, const Schedule& schedule) {
    Node& resources = element(project, QStringLiteral("Resources"));
    int id = 0;
    for (const ScheduleResource& r : schedule.resources()) {
        Node& resource = element(resources, QStringLiteral("Resource"));
        textElement(resource, QStringLiteral("UID"), QString::number(r.uid));
        // Numbered anew from 1 in list order; the UID is the one that assignments refer to.
        textElement(resource, QStringLiteral("ID"), QString::number(++id));
        textElement(resource, QStringLiteral("Name"), r.name);
        appendKept(resource, r.source, isOwnResourceChild);
    }
}

bool isOwnAssignmentChild(const Node& child) {
    return child.nodeType() == NodeType::Element &&
           (child.name() == u"UID" || child.name() == u"TaskUID" || child.name() == u"ResourceUID");
}

void writeAssignments(Node& project, const Schedule& schedule) {
    Node& assignments = element(project, QStringLiteral("Assignments"));
    for (const ScheduleAssignment& a : schedule.assignments()) {
        Node& assignment = element(assignments, QStringLiteral("Assignment"));
        textElement(assignment, QStringLiteral("UID"), QString::number(a.uid));
        textElement(assignment, QStringLiteral("TaskUID"), QString::number(a.taskUid));
        textElement(assignment, QStringLiteral("ResourceUID"), QString::number(a.resourceUid));
        appendKept(assignment, a.source, isOwnAssignmentChild);
    }
}

}  // namespace

// Rows are appended while later checks can still raise, so a refused file may leave some of its
// rows in `schedule`; after an error the caller should not go on with it.
void readMspdi(const QString& path, Schedule& schedule) {
    const QFileInfo info(path);
    if (!info.isFile())
        fileError(path, QStringLiteral("the file does not exist"));
    // Tested before loading, so that an oversized file is not parsed at all.
    if (info.size() > kMaxScheduleFileBytes)
        fileError(path, QStringLiteral("the file is larger than %1 bytes").arg(kMaxScheduleFileBytes));
    const com::Ptr<xml::Document> document = com::makeObject<xml::Document>();
    if (!document->load(com::Variant(path))) {
        const com::Ptr<xml::ParseError> error = document->parseError();
        fileError(path, QStringLiteral("%1 (line %2, column %3)")
                            .arg(error->reason().trimmed())
                            .arg(error->line())
                            .arg(error->linePosition()));
    }
    const com::Ptr<Node> project = document->documentElement();
    if (!project || project->name() != u"Project" ||
        !project->attribute(u"xmlns") || project->attribute(u"xmlns")->value() != QStringView(kMspdiNamespace))
        fileError(path, QStringLiteral("it is not a schedule in the XML interchange form"));
    if (const Node* tasks = childElement(*project, u"Tasks")) {
        // Counts the Task elements from 1, the summary task and blank rows included, so "task 3"
        // in a message is the third Task element of the file.
        int position = 0;
        std::set<int32_t> uids;
        for (const com::Ptr<Node>& child : tasks->children())
            if (child->nodeType() == NodeType::Element && child->name() == u"Task")
                readTask(path, *child, ++position, uids, schedule);
    }
    if (const Node* resources = childElement(*project, u"Resources")) {
        for (const com::Ptr<Node>& child : resources->children()) {
            if (child->nodeType() != NodeType::Element || child->name() != u"Resource")
                continue;
            const std::optional<int32_t> uid = childNumber(*child, u"UID");
            if (!uid)
                fileError(path, QStringLiteral("a resource has no UID"));
            schedule.appendRead({*uid, childText(*child, u"Name").value_or(QString()), child});
        }
    }
    if (const Node* assignments = childElement(*project, u"Assignments")) {
        for (const com::Ptr<Node>& child : assignments->children()) {
            if (child->nodeType() != NodeType::Element || child->name() != u"Assignment")
                continue;
            const std::optional<int32_t> uid = childNumber(*child, u"UID");
            if (!uid)
                fileError(path, QStringLiteral("an assignment has no UID"));
            // A missing or unreadable reference becomes -1 and does not refuse the file, unlike a
            // missing UID of the assignment itself.
            schedule.appendRead({*uid, childNumber(*child, u"TaskUID").value_or(-1),
                                 childNumber(*child, u"ResourceUID").value_or(-1), child});
        }
    }
    // With the project element kept, mspdiBytes can repeat the file's order and the elements the
    // model does not know.
    schedule.setSource(project);
}

QByteArray mspdiBytes(const Schedule& schedule) {
    const com::Ptr<xml::Document> document = xml::Document::withNodePool();
    document->appendNewChild(NodeType::ProcessingInstruction, QStringLiteral("xml"),
                             QStringLiteral("version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\""));
    Node& project = element(*document, QStringLiteral("Project"));
    project.setAttribute(QStringLiteral("xmlns"), com::Variant(QString::fromUtf16(kMspdiNamespace)));
    // Each flag records that its section has been written; the sections the source lacks are added
    // after the loop.
    bool declarations = false, tasks = false, resources = false, assignments = false;
    if (const com::Ptr<Node>& read = schedule.source()) {
        for (const com::Ptr<Node>& child : read->children()) {
            // Nodes that are not elements get an empty name and so reach the last branch, which
            // clones them.
            const QString name = child->nodeType() == NodeType::Element ? child->name() : QString();
            // Once the declarations are out, a further section is copied unchanged, for instance
            // one that follows Tasks in the source.
            if (name == u"ExtendedAttributes" && declarations) {
                project.appendChild(child->cloneNode(true));
            } else if (name == u"ExtendedAttributes") {
                writeDeclarations(project, schedule, child.get());
                declarations = true;
            } else if (name == u"Tasks") {
                // The declarations go before the tasks whose values refer to them, so they are
                // written now if the source has had none so far.
                if (!declarations)
                    writeDeclarations(project, schedule, nullptr);
                writeTasks(project, schedule, child.get());
                declarations = tasks = true;
            } else if (name == u"Resources") {
                writeResources(project, schedule);
                resources = true;
            } else if (name == u"Assignments") {
                writeAssignments(project, schedule);
                assignments = true;
            } else if (name == u"Name" && !schedule.path().isEmpty()) {
                // The schedule's own name replaces the one read only when the schedule has a path;
                // otherwise the Name element is cloned below.
                textElement(project, QStringLiteral("Name"), schedule.name());
            } else {
                project.appendChild(child->cloneNode(true));
            }
        }
    } else {
        textElement(project, QStringLiteral("Name"), schedule.name());
    }
    // For a schedule without a source these steps write everything after Name: declarations,
    // tasks, resources, assignments.
    if (!declarations)
        writeDeclarations(project, schedule, nullptr);
    if (!tasks)
        writeTasks(project, schedule, nullptr);
    if (!resources)
        writeResources(project, schedule);
    if (!assignments)
        writeAssignments(project, schedule);
    return document->savedBytes();
}

void writeMspdi(const QString& path, const Schedule& schedule) {
    const QByteArray bytes = mspdiBytes(schedule);
    // QSaveFile writes to a temporary file that commit() puts in place, so a failed open, a short
    // write or a failed commit leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        raise(kErrFile, QStringLiteral("The file %1 could not be written: %2").arg(path, file.errorString()));
}

}  // namespace office::project
