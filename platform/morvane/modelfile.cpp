/*
 * Turns model and unit files into an element tree and back, and keeps the flags that say which
 * files may be written. ModelReader streams one XML file at a time and queues the units it names;
 * ModelWriter builds a file's complete bytes in memory and touches no disk. ModelStore joins them
 * with the file system: it settles an interrupted save before reading or replacing a model, writes
 * the bytes, and then updates file name, modified, read-only and held-elsewhere states. The free
 * functions at the end pass straight to ModelStore. Errors are raised, and a save prepares its
 * bytes before it replaces a file.
 */
#include "morvane/modelfile.h"

#include "morvane/fileset.h"
#include "morvane/metamodel.h"
#include "morvane/morvaneerrors.h"

#include "win/fileattributes.h"
#include "win/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace morvane {

namespace {

// The reader tells the forms of file apart by these names, and the writer uses the same constants,
// so a file written here is recognised when read back.
constexpr char kModelRoot[] = "morvane-model";
constexpr char kForeignRoot[] = "foreign-model";
constexpr char kUnitRoot[] = "morvane-unit";
constexpr char kTrue[] = "true";
constexpr char kFalse[] = "false";
// How the XML parser begins the error of a file nested deeper than it reads (kMaxFileDepth).
constexpr QByteArrayView kParserDepthMessage("Excessive depth in document");

QByteArray utf8(const QString& text) { return text.toUtf8(); }

// Points into bytes without copying. A temporary, as in x(utf8(value)), lives until the full
// expression ends, which is long enough for the libxml call it is passed to but not for storing
// the pointer.
const xmlChar* x(const QByteArray& bytes) { return reinterpret_cast<const xmlChar*>(bytes.constData()); }

// Accepts null, which libxml returns for a missing attribute or value, and gives an empty text for
// it.
QString text(const xmlChar* chars) { return chars == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(chars)); }

struct ReaderDeleter {
    void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};

// Whether text holds only characters an XML 1.0 document can carry.
bool isXmlText(const QString& value) {
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Tab, line feed and carriage return are the control characters below U+0020 that XML 1.0
        // allows; a vertical tab (U+000B), for example, cannot be stored even as a character
        // reference.
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') {
            return false;
        }
        if (u == 0xFFFE || u == 0xFFFF) {
            return false;
        }
    }
    return true;
}

// The read-only attribute (the owner's write bit clear), whoever runs this.
bool isReadOnlyFile(const QString& path) {
    const win::DWORD attributes = win::getFileAttributes(path);
    // The failure value has all its bits set, so without the first test a file that does not exist
    // would count as read-only.
    return attributes != win::INVALID_FILE_ATTRIBUTES && (attributes & win::FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace

// Reads model and unit files into a model, one file at a time as a stream: the units a file
// names are read after it is closed, so that a chain of units holds one file open and no
// recursion spans files. Every element's id is claimed once and every unit file is named once,
// so a unit that holds itself, a cycle of units or owners and a duplicate id are refused.
class ModelReader {
public:
    // One reader serves one readModel() or loadUnit() call, because the ids claimed and the files
    // named are not cleared in between.
    explicit ModelReader(Model& model) : m_model(model) {}

    // Fills the model's own fields while still reading, so it is meant for a fresh model that the
    // caller discards when this raises; readModelFile() does so.
    void readModel(const QString& path) {
        const QFileInfo info(path);
        m_folder = info.absolutePath();
        // The model's own file is entered with no holder. That refuses a unit naming the model
        // file, and ends the walk that looks for a cycle of units.
        m_namedIn.insert(info.fileName(), QString());
        std::unique_ptr<Element> root;
        {
            // The block closes the model file before the first unit file is opened.
            File file(path);
            const QString rootName = file.rootElement();
            if (rootName != QLatin1String(kModelRoot) && rootName != QLatin1String(kForeignRoot)) {
                throw file.error(QStringLiteral("it is not a model file."));
            }
            const QString id = file.attribute("id");
            if (id.isEmpty()) {
                throw file.error(QStringLiteral("the model has no id."));
            }
            m_model.m_uniqueId = id;
            m_model.m_appliedProfiles = file.attribute("applied-profiles");
            m_model.m_profileUpgradeRequired = file.attribute("profile-upgrade") == QLatin1String(kTrue);
            m_model.m_foreign = rootName == QLatin1String(kForeignRoot);
            m_model.m_fileName = path;
            m_model.m_foreignPath = m_model.m_foreign ? path : QString();

            file.forEachChild([&] {
                const QString name = file.name();
                if (name == QLatin1String("profile")) {
                    m_model.m_profiles.push_back(readProfile(file));
                } else if (name == QLatin1String("element") && !root) {
                    // A second element at this level fails the test for an empty root and is
                    // refused as unexpected.
                    root = readElement(file, nullptr, 1);
                    if (root->metaclassId() != metaclass::kModel) {
                        throw file.error(QStringLiteral("its root element is not a model."));
                    }
                } else {
                    throw file.unexpected();
                }
            });
            if (!root) {
                throw file.error(QStringLiteral("it holds no model element."));
            }
        }
        readNamedUnits();
        // The index holds plain pointers into the old tree, so its entries go before the root is
        // replaced. The new tree is indexed last, when the units' elements are in place and the
        // model owns the units they point to.
        m_model.unindex(*m_model.m_root);
        m_model.m_root = std::move(root);
        takeUnits();
        m_model.index(*m_model.m_root);
    }

    // Reads a unit of the model that is not loaded, and the units it names, into the model; the
    // model is changed only once every file has been read.
    void loadUnit(ControllableUnit& unit, Element& owner) {
        const QFileInfo info(m_model.fileName());
        m_folder = info.absolutePath();
        m_namedIn.insert(info.fileName(), QString());
        // What the model already holds counts as claimed, so the unit cannot bring in a second
        // element with a known id or name a unit file already in use. The unit's own root id is
        // claimed here too, which readElement() allows for.
        for (const std::unique_ptr<ControllableUnit>& known : m_model.m_units) {
            m_namedIn.insert(known->m_fileName, info.fileName());
            m_claimed.insert(known->m_rootId);
        }
        for (auto id = m_model.m_byId.keyBegin(); id != m_model.m_byId.keyEnd(); ++id) {
            m_claimed.insert(*id);
        }
        // Counts the unit root's level in the whole model: with the model's root as owner the loop
        // runs once and gives 2. The depth limit thus holds across files.
        int depth = 1;
        for (const Element* above = &owner; above != nullptr; above = above->m_owner) {
            ++depth;
        }
        std::unique_ptr<Element> root = readUnitFile({&unit, &owner, depth});
        readNamedUnits();
        root->m_unitOfRoot = &unit;
        // The reference is taken before the pointer is moved into the owner. The element itself
        // stays at its address, so it can be indexed afterwards.
        Element& inserted = *root;
        // The owner may have fewer elements now than when the index was noted, so the place is
        // clamped. The model is not marked modified, as loading changes nothing that would be
        // saved.
        const int at = std::clamp(unit.m_index, 0, static_cast<int>(owner.m_owned.size()));
        owner.m_owned.insert(owner.m_owned.begin() + at, std::move(root));
        takeUnits();
        m_model.index(inserted);
    }

private:
    // One open file, read node by node.
    class File {
    public:
        explicit File(const QString& path) : m_path(path) {
            const QFileInfo info(path);
            if (!info.exists()) {
                throw error(QStringLiteral("the file does not exist."));
            }
            if (!info.isFile()) {
                throw error(QStringLiteral("it is not a file."));
            }
            // The options keep the parser off the network and leave its own nesting limit in
            // force, which collect() reports in this reader's words. The encoding is taken from
            // the file.
            m_reader.reset(xmlReaderForFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET));
            if (!m_reader) {
                throw error(QStringLiteral("it cannot be opened."));
            }
            // The parser keeps this object's address for its error messages, so a File must stay
            // where it was constructed.
            xmlTextReaderSetErrorHandler(m_reader.get(), &File::collect, this);
        }

        com::Error error(const QString& reason) const { return modelFileError(m_path, reason); }

        QString fileName() const { return QFileInfo(m_path).fileName(); }
        // The line of the node the reader is on (the parser itself reads ahead).
        int line() const {
            const xmlNodePtr node = xmlTextReaderCurrentNode(m_reader.get());
            const long number = node == nullptr ? 0 : xmlGetLineNo(node);
            // A node without a line number falls back to the parser's own position, which may lie
            // further on.
            return number > 0 ? static_cast<int>(number) : xmlTextReaderGetParserLineNumber(m_reader.get());
        }

        com::Error unexpected() const {
            return error(QStringLiteral("line %1 holds the unexpected element <%2>.").arg(line()).arg(name()));
        }

        // Moves to the root element and checks the file's version.
        QString rootElement() {
            // Passes over comments and processing instructions before the root. A missing version
            // attribute reads as an empty text and is refused like a wrong one.
            while (advance()) {
                if (type() == XML_READER_TYPE_ELEMENT) {
                    const QString version = attribute("version");
                    if (version != QString::number(kModelFileVersion)) {
                        throw error(QStringLiteral("its version \"%1\" is not one this program reads.").arg(version));
                    }
                    return name();
                }
            }
            throw error(QStringLiteral("it holds no element."));
        }

        QString name() const { return text(xmlTextReaderConstLocalName(m_reader.get())); }

        // A missing attribute and an empty one both come back as an empty text. The parser hands
        // out a copy, which has to be freed here once it is converted.
        QString attribute(const char* attributeName) const {
            xmlChar* value = xmlTextReaderGetAttribute(m_reader.get(), reinterpret_cast<const xmlChar*>(attributeName));
            QString result = text(value);
            xmlFree(value);
            return result;
        }

        int intAttribute(const char* attributeName) const {
            bool ok = false;
            const QString value = attribute(attributeName);
            // A missing or empty attribute counts as 0, while "12a" raises with its line.
            const int number = value.isEmpty() ? 0 : value.toInt(&ok);
            if (!value.isEmpty() && !ok) {
                throw error(QStringLiteral("line %1: \"%2\" is not a number.").arg(line()).arg(value));
            }
            return number;
        }

        // The default applies to a missing or empty attribute. Otherwise exactly "true" is true,
        // so enabled="yes" reads as false although that attribute's default is true.
        bool boolAttribute(const char* attributeName, bool byDefault) const {
            const QString value = attribute(attributeName);
            return value.isEmpty() ? byDefault : value == QLatin1String(kTrue);
        }

        // Calls visit on each child element of the current element, positioned on its start.
        template <typename Visit>
        void forEachChild(Visit&& visit) {
            // An empty element has no end node. Waiting for one would run into the siblings and
            // take them for children.
            if (xmlTextReaderIsEmptyElement(m_reader.get()) == 1) {
                return;
            }
            const int depth = xmlTextReaderDepth(m_reader.get());
            while (advance()) {
                switch (type()) {
                case XML_READER_TYPE_ELEMENT:
                    // The visitor has to consume its element through forEachChild(), content() or
                    // skip(). If it did not, the grandchildren would be visited as if they were
                    // children.
                    visit();
                    break;
                case XML_READER_TYPE_END_ELEMENT:
                    // An end node carries the depth of its start node, so this depth marks the end
                    // of the element the call began on. Indentation and comments fall to the
                    // default case and are ignored.
                    if (xmlTextReaderDepth(m_reader.get()) == depth) {
                        return;
                    }
                    break;
                case XML_READER_TYPE_TEXT:
                case XML_READER_TYPE_CDATA:
                    throw error(QStringLiteral("line %1 holds text outside a text element.").arg(line()));
                default:
                    break;
                }
            }
            throw error(QStringLiteral("it ends before its elements do."));
        }

        // The text content of the current element, which holds no elements.
        QString content() {
            if (xmlTextReaderIsEmptyElement(m_reader.get()) == 1) {
                return {};
            }
            QString result;
            // A text may arrive in several pieces, for example around a comment or a CDATA
            // section, so the pieces are joined until the end node. Whitespace is kept here,
            // unlike between elements.
            while (advance()) {
                switch (type()) {
                case XML_READER_TYPE_TEXT:
                case XML_READER_TYPE_CDATA:
                case XML_READER_TYPE_WHITESPACE:
                case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                    result += text(xmlTextReaderConstValue(m_reader.get()));
                    break;
                case XML_READER_TYPE_END_ELEMENT:
                    return result;
                case XML_READER_TYPE_ELEMENT:
                    throw unexpected();
                default:
                    break;
                }
            }
            throw error(QStringLiteral("it ends inside a text."));
        }

        // Moves past an element that must be empty; a child element or text inside it raises.
        void skip() {
            forEachChild([this] { throw unexpected(); });
        }

    private:
        static void collect(void* self, const char* message, xmlParserSeverities severity, xmlTextReaderLocatorPtr locator) {
            auto* file = static_cast<File*>(self);
            // An error replaces what was kept, while a warning is kept only if nothing was before.
            // The message is stored rather than raised, because an exception must not pass through
            // the C code of the parser that calls this; advance() raises it once the read fails.
            if (severity == XML_PARSER_SEVERITY_ERROR || severity == XML_PARSER_SEVERITY_VALIDITY_ERROR ||
                file->m_message.isEmpty()) {
                // The parser's own depth limit, said as this reader's.
                const QString reason = QByteArrayView(message).startsWith(kParserDepthMessage)
                                           ? QStringLiteral("its elements nest more than %1 levels deep in one file, deeper "
                                                            "than a model file can be read.")
                                                 .arg(kMaxFileDepth)
                                           : QString::fromUtf8(message).trimmed();
                // The reason is filled in last, so a percent sign with a digit inside it is not
                // taken for a place to fill.
                file->m_message = QStringLiteral("line %1: %2").arg(xmlTextReaderLocatorLineNumber(locator)).arg(reason);
            }
        }

        // The parser answers 1 for a node, 0 at the end of the input and a negative number on
        // failure. Every move of the reader goes through here, so the refusal of document types
        // and entities covers all parts of a file.
        bool advance() {
            const int read = xmlTextReaderRead(m_reader.get());
            if (read < 0) {
                throw error(m_message.isEmpty() ? QStringLiteral("it is not well-formed XML.") : m_message);
            }
            if (read == 1 && (type() == XML_READER_TYPE_DOCUMENT_TYPE || type() == XML_READER_TYPE_ENTITY_REFERENCE)) {
                throw error(QStringLiteral("it holds a document type or an entity, which model files never do."));
            }
            return read == 1;
        }

        int type() const { return xmlTextReaderNodeType(m_reader.get()); }

        QString m_path;
        QString m_message;
        std::unique_ptr<xmlTextReader, ReaderDeleter> m_reader;
    };

    // The nested visitors share the one reader. Each reads its element's attributes first and then
    // consumes the element, the definitions through skip(). A tag definition without an "enabled"
    // attribute is enabled; the other flags are off when missing.
    Profile readProfile(File& file) {
        Profile profile;
        profile.name = file.attribute("name");
        profile.version = file.attribute("version-text");
        profile.resourceLibrary = file.attribute("resource-library");
        profile.unavailable = file.boolAttribute("unavailable", false);
        file.forEachChild([&] {
            if (file.name() != QLatin1String("tag-set")) {
                throw file.unexpected();
            }
            TagSet tagSet;
            tagSet.name = file.attribute("name");
            tagSet.baseClasses = file.attribute("base-classes");
            tagSet.needsUpgrade = file.boolAttribute("needs-upgrade", false);
            file.forEachChild([&] {
                if (file.name() != QLatin1String("tag-definition")) {
                    throw file.unexpected();
                }
                TagDefinition definition;
                definition.name = file.attribute("name");
                definition.typeName = file.attribute("type");
                definition.resourceId = file.intAttribute("resource-id");
                definition.secondResourceId = file.intAttribute("second-resource-id");
                definition.internal = file.boolAttribute("internal", false);
                definition.enabled = file.boolAttribute("enabled", true);
                definition.defaultValue = file.attribute("default");
                file.skip();
                tagSet.definitions.push_back(std::move(definition));
            });
            profile.tagSets.push_back(std::move(tagSet));
        });
        return profile;
    }

    // A unit named by a file read, to be read once that file is closed.
    struct NamedUnit {
        // Plain pointers to objects on the heap: the unit is owned through m_newUnits or the model
        // and the owner by the tree, so both keep their addresses while the containers around them
        // grow.
        ControllableUnit* unit;
        Element* owner;
        int depth;
    };

    // Reads an element and what it owns; depth is its level in the model (the root 1). The root
    // of a unit's file carries the id its placeholder claimed.
    std::unique_ptr<Element> readElement(File& file, Element* owner, int depth, const ControllableUnit* storedUnit = nullptr) {
        const QString id = file.attribute("id");
        const std::optional<int32_t> metaclassId = metaclassOfName(file.attribute("metaclass"));
        if (id.isEmpty() || !metaclassId) {
            throw file.error(QStringLiteral("an element lacks its id or has an unknown metaclass \"%1\".")
                                 .arg(file.attribute("metaclass")));
        }
        // Checked before going down, so that this bounds the recursion as well as the model.
        if (depth > kMaxModelDepth) {
            throw file.error(QStringLiteral("line %1: its elements nest deeper than %2 levels.").arg(file.line()).arg(kMaxModelDepth));
        }
        // The placeholder in the naming file has claimed this id already. Claiming it again for
        // the unit file's root would report a duplicate, so the root is compared with the
        // placeholder instead.
        if (storedUnit == nullptr) {
            claim(file, id, owner);
        } else if (id != storedUnit->m_rootId) {
            throw file.error(QStringLiteral("it does not hold the unit %1.").arg(storedUnit->m_rootId));
        }
        auto element = std::make_unique<Element>(id, *metaclassId);
        // Set before the children are read, because claim() follows the owners upwards from a
        // child to tell an element that holds itself from a plain duplicate.
        element->m_owner = owner;
        element->m_name = file.attribute("name");
        element->m_location = file.attribute("location");
        element->m_linkName = file.attribute("link-name");
        element->m_linkPath = file.attribute("link-path");
        file.forEachChild([&] {
            const QString name = file.name();
            if (name == QLatin1String("element")) {
                element->m_owned.push_back(readElement(file, element.get(), depth + 1));
            } else if (name == QLatin1String("documentation")) {
                element->m_documentation = file.content();
            } else if (name == QLatin1String("tagged-value")) {
                TaggedValue value{file.attribute("profile"), file.attribute("tag"), {}};
                value.value = file.content();
                element->m_taggedValues.push_back(std::move(value));
            } else if (name == QLatin1String("tag-set-reference")) {
                element->m_tagSetReferences.push_back(file.attribute("name"));
                file.skip();
            } else if (name == QLatin1String("view")) {
                element->m_viewSubjects.push_back(file.attribute("subject"));
                file.skip();
            } else if (name == QLatin1String("unit")) {
                readUnitPlaceholder(file, *element, depth + 1);
            } else {
                throw file.unexpected();
            }
        });
        return element;
    }

    // An id is carried by one element of the model only; the file is on the element that claims it.
    void claim(const File& file, const QString& id, const Element* owner) {
        // A set that does not grow on insertion held the id already, which saves a separate
        // lookup. The walk up the owners crosses unit files, since a unit's root is linked to its
        // owner in the naming file.
        const qsizetype claimed = m_claimed.size();
        m_claimed.insert(id);
        if (m_claimed.size() == claimed) {
            const int line = file.line();
            for (const Element* above = owner; above != nullptr; above = above->m_owner) {
                if (above->uniqueId() == id) {
                    throw file.error(QStringLiteral("line %1: the element %2 carries the id of an element that owns it.")
                                         .arg(line)
                                         .arg(id));
                }
            }
            throw file.error(QStringLiteral("line %1: two elements carry the id %2.").arg(line).arg(id));
        }
    }

    void readUnitPlaceholder(File& file, Element& owner, int depth) {
        auto unit = std::make_unique<ControllableUnit>();
        unit->m_fileName = file.attribute("file");
        unit->m_rootId = file.attribute("id");
        unit->m_rootMetaclass = metaclassOfName(file.attribute("metaclass")).value_or(0);
        unit->m_ownerId = owner.uniqueId();
        // The place counts the owned elements read so far and the units still to be put among
        // them. For element A, unit U1, element B, unit U2 the units get 1 + 0 = 1 and 2 + 1 = 3.
        // Inserting U1 at 1 gives A, U1, B, and U2 at 3 then comes last, as in the file.
        unit->m_index = static_cast<int>(owner.m_owned.size()) + m_queuedUnder.value(&owner);
        // A name with a slash or a backslash is refused, because unit files are looked up by name
        // in the model's folder.
        if (unit->m_fileName.isEmpty() || unit->m_fileName.contains(QLatin1Char('/')) ||
            unit->m_fileName.contains(QLatin1Char('\\')) || unit->m_rootId.isEmpty() || unit->m_rootMetaclass == 0) {
            throw file.error(QStringLiteral("a unit is named without a plain file name, an id or a metaclass."));
        }
        if (m_namedIn.contains(unit->m_fileName)) {
            // Follows the chain of files that led here to choose the message. If a names b and b
            // names a, the walk goes from b to a and finds a cycle; if two files that do not hold
            // each other name b, it reaches the model file and the name is merely used twice. It
            // ends because a file is entered once, with one holder.
            for (QString holder = file.fileName(); !holder.isEmpty(); holder = m_namedIn.value(holder)) {
                if (holder == unit->m_fileName) {
                    throw file.error(QStringLiteral("line %1: the unit \"%2\" is stored inside itself (a cycle of units).")
                                         .arg(file.line())
                                         .arg(unit->m_fileName));
                }
            }
            throw file.error(QStringLiteral("line %1: the unit file \"%2\" is named twice.").arg(file.line()).arg(unit->m_fileName));
        }
        // Claimed even if the unit's file is absent, so that no other element can take an id that
        // belongs to the unit.
        claim(file, unit->m_rootId, &owner);
        file.skip();
        m_namedIn.insert(unit->m_fileName, file.fileName());
        // A missing unit file is no error: the unit is kept with its file name and place but not
        // queued. It is also left out of m_queuedUnder, since no element of it will take up a
        // place.
        if (QFileInfo::exists(QDir(m_folder).filePath(unit->m_fileName))) {
            m_queuedUnder[&owner] += 1;
            m_named.push_back({unit.get(), &owner, depth});
        }
        m_newUnits.push_back(std::move(unit));
    }

    // Reads the units named so far, and those they name, each into its owner at its place.
    void readNamedUnits() {
        // Reading a unit may queue more, so the loop runs until the queue is empty. First in,
        // first out is needed: an owner's units were placed on the assumption that the ones before
        // them are inserted first.
        while (!m_named.empty()) {
            // Copied out before the entry is popped, as the unit and its owner are needed after
            // the file has been read.
            const NamedUnit next = m_named.front();
            m_named.pop_front();
            std::unique_ptr<Element> root = readUnitFile(next);
            root->m_unitOfRoot = next.unit;
            next.unit->m_root = root.get();
            const int at = std::clamp(next.unit->m_index, 0, static_cast<int>(next.owner->m_owned.size()));
            next.owner->m_owned.insert(next.owner->m_owned.begin() + at, std::move(root));
        }
    }

    // Reads a unit's file; the root it holds must be the one the model expects.
    std::unique_ptr<Element> readUnitFile(const NamedUnit& named) {
        // The file is closed when this returns, before the units it names are opened.
        File file(QDir(m_folder).filePath(named.unit->m_fileName));
        if (file.rootElement() != QLatin1String(kUnitRoot)) {
            throw file.error(QStringLiteral("it is not a unit file."));
        }
        std::unique_ptr<Element> root;
        file.forEachChild([&] {
            // A unit file holds exactly one element; a second one is refused like an unknown name.
            if (file.name() != QLatin1String("element") || root) {
                throw file.unexpected();
            }
            root = readElement(file, named.owner, named.depth, named.unit);
        });
        if (!root) {
            throw file.error(QStringLiteral("it does not hold the unit %1.").arg(named.unit->m_rootId));
        }
        return root;
    }

    // Called once every file has been read, so a failure on the way leaves no half-read unit in
    // the model's list.
    void takeUnits() {
        for (std::unique_ptr<ControllableUnit>& unit : m_newUnits) {
            m_model.m_units.push_back(std::move(unit));
        }
        m_newUnits.clear();
    }

    Model& m_model;
    QString m_folder;
    // The ids of the elements read or known, and of the units named.
    QSet<QString> m_claimed;
    // Each unit file named, with the file that names it (the model's own file with none).
    QHash<QString, QString> m_namedIn;
    // Units waiting to be read, oldest first.
    std::deque<NamedUnit> m_named;
    // Units whose files are to be read, by owner, so that each is placed among what it owns.
    QHash<const Element*, int> m_queuedUnder;
    // Owns the units found until takeUnits() hands them over; m_named points to them meanwhile.
    std::vector<std::unique_ptr<ControllableUnit>> m_newUnits;
};

// Writes model and unit files.
class ModelWriter {
public:
    explicit ModelWriter(const Model& model) : m_model(model) {}

    // The foreign form differs in the name of the root element alone. The path is used for error
    // messages; nothing is written to it here.
    QByteArray modelBytes(bool foreign, const QString& path) {
        Buffer buffer(path);
        buffer.start(foreign ? kForeignRoot : kModelRoot);
        buffer.attribute("id", m_model.m_uniqueId);
        buffer.attribute("applied-profiles", m_model.m_appliedProfiles);
        buffer.attribute("profile-upgrade", m_model.m_profileUpgradeRequired ? kTrue : kFalse);
        for (const Profile& profile : m_model.m_profiles) {
            writeProfile(buffer, profile);
        }
        writeElement(buffer, *m_model.m_root, true, 1);
        return buffer.finish();
    }

    QByteArray unitBytes(const ControllableUnit& unit, const QString& path) {
        Buffer buffer(path);
        buffer.start(kUnitRoot);
        buffer.attribute("model", m_model.m_uniqueId);
        int depth = 0;
        // Counts the unit's root and its owners, so a unit directly below the model's root starts
        // at 2, the same level the reader gives it. The unit must be loaded, since its root is
        // followed here and written below.
        for (const Element* above = unit.m_root; above != nullptr; above = above->m_owner) {
            ++depth;
        }
        writeElement(buffer, *unit.m_root, true, depth);
        return buffer.finish();
    }

private:
    // Gathers one XML document in memory and frees the writer's resources even when an element or
    // a text is refused halfway.
    class Buffer {
    public:
        explicit Buffer(QString path)
            : m_path(std::move(path)), m_buffer(xmlBufferCreate()), m_writer(xmlNewTextWriterMemory(m_buffer, 0)) {
            xmlTextWriterSetIndent(m_writer, 1);
            xmlTextWriterSetIndentString(m_writer, reinterpret_cast<const xmlChar*>("  "));
        }
        ~Buffer() {
            // The writer goes first because it may still flush into the buffer as it is freed.
            xmlFreeTextWriter(m_writer);
            xmlBufferFree(m_buffer);
        }
        // Two copies would free the same writer and buffer.
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;

        void start(const char* root) {
            xmlTextWriterStartDocument(m_writer, "1.0", "UTF-8", nullptr);
            element(root);
            attribute("version", QString::number(kModelFileVersion));
        }
        // Raises, before anything is written, for an element nested deeper than the reader reads.
        void element(const char* name) {
            // Counts XML levels within one file, unlike the depth in writeElement(), which counts
            // model elements across files. In a model file the root tag is level 1, the model's
            // root element level 2 and that element's documentation level 3. A unit stored in its
            // own file starts again at 1.
            if (++m_depth > kMaxFileDepth) {
                throw modelFileError(m_path, QStringLiteral("its elements would nest more than %1 levels deep, "
                                                            "deeper than a model file can be read back.")
                                                 .arg(kMaxFileDepth));
            }
            xmlTextWriterStartElement(m_writer, reinterpret_cast<const xmlChar*>(name));
        }
        // Has to match each element() call, or the depth count drifts and the limit is met too
        // early.
        void end() {
            --m_depth;
            xmlTextWriterEndElement(m_writer);
        }
        const QString& path() const { return m_path; }
        void attribute(const char* name, const QString& value) {
            checked(value);
            xmlTextWriterWriteAttribute(m_writer, reinterpret_cast<const xmlChar*>(name), x(utf8(value)));
        }
        // For the program's own constants such as kTrue, which need no check; texts from the model
        // go through the overload above.
        void attribute(const char* name, const char* value) {
            xmlTextWriterWriteAttribute(m_writer, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(value));
        }
        // Leaves out an empty value, which loses nothing because the reader gives an empty text
        // for a missing attribute.
        void optionalAttribute(const char* name, const QString& value) {
            if (!value.isEmpty()) {
                attribute(name, value);
            }
        }
        void content(const QString& value) {
            checked(value);
            xmlTextWriterWriteString(m_writer, x(utf8(value)));
        }
        QByteArray finish() {
            // Ending the document also closes the root tag that start() opened, so callers do not
            // end it themselves. The flush brings the last output into the buffer before the bytes
            // are copied, as the buffer goes with this object.
            xmlTextWriterEndDocument(m_writer);
            xmlTextWriterFlush(m_writer);
            return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(m_buffer)), xmlBufferLength(m_buffer));
        }

    private:
        static void checked(const QString& value) {
            // Checked on writing because the parser would refuse the character later, and the
            // saved file could then not be opened.
            if (!isXmlText(value)) {
                throw com::Error(kErrModelFile, QString::fromLatin1(kErrorSource),
                                 QStringLiteral("A text of the model holds a control character that a model file cannot store."));
            }
        }

        QString m_path;
        int m_depth = 0;
        // Declared before the writer on purpose: members are initialised in this order, and the
        // writer is created on the buffer.
        xmlBufferPtr m_buffer;
        xmlTextWriterPtr m_writer;
    };

    static void writeProfile(Buffer& buffer, const Profile& profile) {
        buffer.element("profile");
        buffer.attribute("name", profile.name);
        buffer.optionalAttribute("version-text", profile.version);
        buffer.optionalAttribute("resource-library", profile.resourceLibrary);
        if (profile.unavailable) {
            buffer.attribute("unavailable", kTrue);
        }
        for (const TagSet& tagSet : profile.tagSets) {
            buffer.element("tag-set");
            buffer.attribute("name", tagSet.name);
            buffer.optionalAttribute("base-classes", tagSet.baseClasses);
            if (tagSet.needsUpgrade) {
                buffer.attribute("needs-upgrade", kTrue);
            }
            for (const TagDefinition& definition : tagSet.definitions) {
                buffer.element("tag-definition");
                buffer.attribute("name", definition.name);
                buffer.optionalAttribute("type", definition.typeName);
                buffer.attribute("resource-id", QString::number(definition.resourceId));
                buffer.attribute("second-resource-id", QString::number(definition.secondResourceId));
                buffer.attribute("internal", definition.internal ? kTrue : kFalse);
                // Written even when true or false matches the common case; "enabled" in particular
                // reads as true when missing, so false has to be stored.
                buffer.attribute("enabled", definition.enabled ? kTrue : kFalse);
                buffer.optionalAttribute("default", definition.defaultValue);
                buffer.end();
            }
            buffer.end();
        }
        buffer.end();
    }

    void writeUnitPlaceholder(Buffer& buffer, const ControllableUnit& unit) const {
        buffer.element("unit");
        buffer.attribute("file", unit.m_fileName);
        buffer.attribute("id", unit.m_rootId);
        buffer.attribute("metaclass", metaclassName(unit.m_rootMetaclass).value_or(QString()));
        buffer.end();
    }

    // The units not loaded whose place is among owner's elements, by place.
    std::vector<const ControllableUnit*> unloadedUnder(const Element& owner) const {
        std::vector<const ControllableUnit*> units;
        for (const std::unique_ptr<ControllableUnit>& unit : m_model.m_units) {
            if (!unit->isLoaded() && unit->m_ownerId == owner.uniqueId()) {
                units.push_back(unit.get());
            }
        }
        // Units with the same place keep the order in which the model lists them.
        std::stable_sort(units.begin(), units.end(),
                         [](const ControllableUnit* a, const ControllableUnit* b) { return a->m_index < b->m_index; });
        return units;
    }

    void writeElement(Buffer& buffer, const Element& element, bool fileRoot, int depth) const {
        // The root of a unit met inside another file becomes a placeholder. With fileRoot set the
        // same element is written in full, as it is then the content of its own file.
        if (!fileRoot && element.m_unitOfRoot != nullptr) {
            writeUnitPlaceholder(buffer, *element.m_unitOfRoot);
            return;
        }
        if (depth > kMaxModelDepth) {
            throw modelFileError(buffer.path(), QStringLiteral("its elements nest deeper than %1 levels.").arg(kMaxModelDepth));
        }
        buffer.element("element");
        buffer.attribute("id", element.m_uniqueId);
        buffer.attribute("metaclass", metaclassName(element.m_metaclassId).value_or(QString()));
        buffer.attribute("name", element.m_name);
        buffer.optionalAttribute("location", element.m_location);
        buffer.optionalAttribute("link-name", element.m_linkName);
        buffer.optionalAttribute("link-path", element.m_linkPath);
        if (!element.m_documentation.isEmpty()) {
            buffer.element("documentation");
            buffer.content(element.m_documentation);
            buffer.end();
        }
        for (const TaggedValue& value : element.m_taggedValues) {
            buffer.element("tagged-value");
            buffer.attribute("profile", value.profile);
            buffer.attribute("tag", value.tag);
            buffer.content(value.value);
            buffer.end();
        }
        for (const QString& name : element.m_tagSetReferences) {
            buffer.element("tag-set-reference");
            buffer.attribute("name", name);
            buffer.end();
        }
        for (const QString& subject : element.m_viewSubjects) {
            buffer.element("view");
            buffer.attribute("subject", subject);
            buffer.end();
        }
        const std::vector<const ControllableUnit*> unloaded = unloadedUnder(element);
        auto next = unloaded.begin();
        int place = 0;
        // Merges units that are not loaded back among the owned elements. With A and B owned and
        // such a unit at place 1, A is written at place 0, then the placeholder because 1 <= 1,
        // then B. Places beyond the last element are written after the loop. Without this a save
        // would drop units whose files were not read.
        for (const std::unique_ptr<Element>& owned : element.m_owned) {
            for (; next != unloaded.end() && (*next)->m_index <= place; ++next) {
                writeUnitPlaceholder(buffer, **next);
            }
            writeElement(buffer, *owned, false, depth + 1);
            ++place;
        }
        for (; next != unloaded.end(); ++next) {
            writeUnitPlaceholder(buffer, **next);
        }
        buffer.end();
    }

    const Model& m_model;
};

namespace {

// QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing or
// committing fails, the old file is left as it was and the reason is raised.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw modelFileError(path, file.errorString());
    }
}

QString modelFileBeside(const QString& foreignPath) {
    const QFileInfo info(foreignPath);
    // Only the last suffix is replaced: the part kept of "plan.v2.mdl" is "plan.v2".
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QLatin1Char('.') + QLatin1String(kModelSuffix));
}

}  // namespace

// The file functions, which reach the model's inner state.
class ModelStore {
public:
    static std::unique_ptr<Model> readModelFile(const QString& path);
    static void writeModelFile(Model& model, const QString& path);
    static void writeUnitFile(Model& model, ControllableUnit& unit);
    static void loadUnit(Model& model, ControllableUnit& unit);
    static ControllableUnit& addUnit(Model& model, Element& element, const QString& fileName);
    static void refreshUnitStates(Model& model);
    static void addView(Model& model, Element& diagram, const Element& subject);
    static std::vector<win::ExclusiveFile> holdWritableFiles(Model& model);

private:
    // The model's own files: its file and, for a foreign model, the file it came from.
    static QStringList ownFiles(const Model& model);
};

QStringList ModelStore::ownFiles(const Model& model) {
    QStringList files{model.fileName()};
    // A foreign model saved beside its origin has two files of its own. Before such a save both
    // paths are the same, and the file is listed once.
    if (model.isForeign() && !model.foreignPath().isEmpty() && model.foreignPath() != model.fileName()) {
        files.append(model.foreignPath());
    }
    return files;
}

// The caller owns the handles returned, and the files are held as long as these live. An empty
// result comes from a model without a file as well as from one held by another process;
// m_heldElsewhere tells the second case.
std::vector<win::ExclusiveFile> ModelStore::holdWritableFiles(Model& model) {
    std::vector<win::ExclusiveFile> held;
    if (model.fileName().isEmpty() || model.m_heldElsewhere) {
        return held;
    }
    const auto hold = [&held](const QString& path) {
        win::ExclusiveFile file(path);
        if (file) {
            held.push_back(std::move(file));
            return true;
        }
        // Only a sharing violation means that another process has the file. Other failures, such
        // as lacking rights, leave the file unheld but do not mark it.
        return file.error() != win::ERROR_SHARING_VIOLATION;
    };
    for (const QString& path : ownFiles(model)) {
        // Without its own files the model cannot be saved in place, so the handles gathered so far
        // are released. A unit held elsewhere, further down, affects that unit alone.
        if (QFileInfo::exists(path) && !hold(path)) {
            model.m_heldElsewhere = true;
            held.clear();
            return held;
        }
    }
    const QDir folder(QFileInfo(model.fileName()).absolutePath());
    for (const std::unique_ptr<ControllableUnit>& unit : model.units()) {
        const QString path = folder.filePath(unit->fileName());
        if (unit->canSave() && QFileInfo::exists(path) && !hold(path)) {
            unit->m_heldElsewhere = true;
        }
    }
    return held;
}

std::unique_ptr<Model> ModelStore::readModelFile(const QString& path) {
    // Run before the file is opened, so that a save killed halfway is finished or dropped and the
    // model and its units are read from the same save.
    FileSet::settle(path);
    auto model = std::make_unique<Model>(QString());
    ModelReader(*model).readModel(path);
    // Needs the file name and the units that reading has just set.
    refreshUnitStates(*model);
    return model;
}

void ModelStore::writeUnitFile(Model& model, ControllableUnit& unit) {
    if (!unit.isLoaded()) {
        return;
    }
    const QString path = QDir(QFileInfo(model.fileName()).absolutePath()).filePath(unit.fileName());
    if (!unit.canSave()) {
        throw unitNotModifiable(path);
    }
    writeAtomically(path, ModelWriter(model).unitBytes(unit, path));
    // Cleared after the write, so a failed save leaves the unit marked as modified.
    unit.m_modified = false;
}

void ModelStore::writeModelFile(Model& model, const QString& path) {
    QString target = path;
    if (target.isEmpty()) {
        // Without a path, a foreign model whose file has the foreign suffix is saved to a model
        // file beside it, and the file it came from is not overwritten. Other models go to their
        // own file.
        target = model.isForeign() && model.fileName().endsWith(QLatin1String(kForeignModelSuffix))
                     ? modelFileBeside(model.fileName())
                     : model.fileName();
    }
    if (target.isEmpty()) {
        throw modelFileError(target, QStringLiteral("the model has no file yet."));
    }
    const QDir folder(QFileInfo(target).absolutePath());
    // Tells whether the folder changes, not the name. Saved under another name in the same folder,
    // the model still shares its unit files, so the limits on writing them still apply.
    const bool moved = model.fileName().isEmpty() || QFileInfo(model.fileName()).absolutePath() != folder.absolutePath();
    if (!moved && model.m_heldElsewhere) {
        throw modelHeldElsewhere(target);
    }
    ModelWriter writer(model);
    // The form follows the file: a ".mdl" (or ".rtmdl") is the foreign form.
    const QString suffix = QFileInfo(target).suffix().toLower();
    // The bytes of the model and its units are built before the first write, so a text or a depth
    // that cannot be stored is raised while the files on disk are untouched.
    const QByteArray modelBytes =
        writer.modelBytes(suffix == QLatin1String(kForeignModelSuffix) || suffix == QLatin1String(kForeignModelSuffixRealTime), target);

    std::vector<std::pair<ControllableUnit*, QByteArray>> units;
    for (const std::unique_ptr<ControllableUnit>& unit : model.units()) {
        const QString unitPath = folder.filePath(unit->fileName());
        // In the same folder a loaded unit is written if it was modified or its file is missing.
        // In a new folder each loaded unit is written, as the model looks for its units beside it.
        if (!unit->isLoaded() || !(moved || unit->isModified() || !QFileInfo::exists(unitPath))) {
            continue;
        }
        // Raised before anything is written: leaving the unit out would save a model without its
        // changes.
        if (!moved && !unit->canSave()) {
            throw unitNotModifiable(unitPath);
        }
        units.emplace_back(unit.get(), writer.unitBytes(*unit, unitPath));
    }
    // The model with its units replaced as one; a model alone in one rename.
    FileSet::settle(target);
    // A single file needs no journal, since its rename either happens or does not. With units,
    // several renames have to count as one, which the file set provides.
    if (units.empty()) {
        writeAtomically(target, modelBytes);
    } else {
        FileSet files(target);
        for (const auto& [unit, bytes] : units) {
            files.add(folder.filePath(unit->fileName()), bytes);
        }
        files.add(target, modelBytes);
        files.commit();
    }
    // Reached only when the files are in place. After a move the units written are new files in
    // another folder, so the read-only and held states noted for the old ones no longer apply.
    for (const auto& [unit, bytes] : units) {
        unit->m_modified = false;
        if (moved) {
            unit->m_readOnly = false;
            unit->m_heldElsewhere = false;
        }
    }
    if (moved) {
        model.m_heldElsewhere = false;
    }
    model.m_fileName = target;
    model.m_modified = false;
}

void ModelStore::loadUnit(Model& model, ControllableUnit& unit) {
    if (unit.isLoaded()) {
        return;
    }
    const QString path = QDir(QFileInfo(model.fileName()).absolutePath()).filePath(unit.fileName());
    // The owner is looked up by id because the unit keeps no pointer to it. An owner that has left
    // the tree raises before the file is opened.
    Element* owner = model.find(unit.m_ownerId);
    if (owner == nullptr) {
        throw elementGone(unit.m_ownerId);
    }
    ModelReader(model).loadUnit(unit, *owner);
    unit.m_readOnly = isReadOnlyFile(path);
    unit.m_heldElsewhere = win::isFileOpenElsewhere(path);
}

ControllableUnit& ModelStore::addUnit(Model& model, Element& element, const QString& fileName) {
    // The root is refused because the model file must hold it, a unit's root because it already
    // has a file, and an element without an owner because there would be no place for its
    // placeholder.
    if (&element == &model.root() || element.m_unitOfRoot != nullptr || element.owner() == nullptr) {
        throw com::Error(kErrModelFile, QString::fromLatin1(kErrorSource),
                         QStringLiteral("The element %1 cannot become a unit.").arg(element.uniqueId()));
    }
    auto unit = std::make_unique<ControllableUnit>();
    unit->m_fileName = fileName;
    unit->m_rootId = element.uniqueId();
    unit->m_rootMetaclass = element.metaclassId();
    unit->m_ownerId = element.owner()->uniqueId();
    unit->m_index = element.owner()->indexOf(element).value_or(0);
    unit->m_root = &element;
    // Marked modified so that the next save writes the unit's file, and the model with it, whose
    // file is to hold the placeholder. This does not pass the change sink, so it is not recorded
    // for undo.
    unit->m_modified = true;
    element.m_unitOfRoot = unit.get();
    model.m_units.push_back(std::move(unit));
    model.m_modified = true;
    // Taken from the list, since the local pointer was emptied by the move.
    return *model.m_units.back();
}

void ModelStore::refreshUnitStates(Model& model) {
    // Reset first, so that a file released by the other process since the last look frees the
    // model again. One file open elsewhere is enough to mark it.
    model.m_heldElsewhere = false;
    for (const QString& path : ownFiles(model)) {
        model.m_heldElsewhere = model.m_heldElsewhere || (QFileInfo::exists(path) && win::isFileOpenElsewhere(path));
    }
    const QDir folder(QFileInfo(model.fileName()).absolutePath());
    for (const std::unique_ptr<ControllableUnit>& unit : model.units()) {
        const QString path = folder.filePath(unit->fileName());
        unit->m_readOnly = isReadOnlyFile(path);
        unit->m_heldElsewhere = QFileInfo::exists(path) && win::isFileOpenElsewhere(path);
    }
}

void ModelStore::addView(Model& model, Element& diagram, const Element& subject) {
    if (diagram.metaclassId() != metaclass::kDiagram) {
        throw unknownMetaclass(diagram.metaclassId());
    }
    // Keeps the subject's id, not a pointer, so the view does not depend on the subject staying in
    // memory. The diagram is marked modified, but no change is recorded and no event told.
    diagram.m_viewSubjects.append(subject.uniqueId());
    model.touch(&diagram);
}

// The model and its units grant their inner state to the class, so these functions only pass the
// call on.
std::unique_ptr<Model> readModelFile(const QString& path) { return ModelStore::readModelFile(path); }
void writeModelFile(Model& model, const QString& path) { ModelStore::writeModelFile(model, path); }
void writeUnitFile(Model& model, ControllableUnit& unit) { ModelStore::writeUnitFile(model, unit); }
void loadUnit(Model& model, ControllableUnit& unit) { ModelStore::loadUnit(model, unit); }
ControllableUnit& addUnit(Model& model, Element& element, const QString& fileName) {
    return ModelStore::addUnit(model, element, fileName);
}
void refreshUnitStates(Model& model) { ModelStore::refreshUnitStates(model); }
void addView(Model& model, Element& diagram, const Element& subject) { ModelStore::addView(model, diagram, subject); }

std::vector<win::ExclusiveFile> holdWritableFiles(Model& model) { return ModelStore::holdWritableFiles(model); }

}  // namespace morvane
