/*
 * Serves the texts and fonts of one resource library to typed C++ callers and, through the
 * dispatch table, to late-bound ones. load() must succeed first: it fills m_catalog, and catalog()
 * raises an error for members that need it while it is empty. Late-bound text calls turn their id
 * into a number with idOf(), gather their values into a list and meet in filled(), which looks the
 * text up and fills its placeholders. In echo mode the answers are built from ids and values
 * instead of a table.
 */
#include "repository/resources/resourceservices.h"

#include "com/callermistakes.h"
#include "com/error.h"
#include "com/safearray.h"

#include <QLoggingCategory>

#include <atomic>

namespace repository {
namespace {

Q_LOGGING_CATEGORY(lcResources, "vl.resources")

constexpr int32_t kInvalidArgument = int32_t(0x80070057);
constexpr int32_t kFail = int32_t(0x80004005);
const QString kSource = QStringLiteral("VlResourceServices");

// Shared by the whole process, but load() copies the wish into m_echo, so an object keeps its mode
// until its next load.
std::atomic<bool> g_echo{false};

bool echoWanted() { return g_echo.load() || qEnvironmentVariableIntValue("VL_RESOURCE_ECHO") == 1; }

bool looksLikeLibrary(const QString& text) {
    return text.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive) || text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

// Null, empty and missing values become "" here instead of reaching toString().
QString textOf(const com::Variant& v) {
    const com::Variant& value = v.value();
    return value.isNull() || value.isEmpty() || value.isMissing() ? QString() : value.toString();
}

// Accepts a single value as well as an array: a scalar gives a list of one, a missing argument or
// an undimensioned array gives an empty list.
QStringList arrayTexts(const com::Variant& v) {
    QStringList values;
    const com::Variant& value = v.value();
    if (value.isArray()) {
        if (value.toArray().isDimensioned())
            for (const com::Variant& element : value.toArray().values())
                values.append(textOf(element));
    } else if (!value.isMissing()) {
        values.append(textOf(value));
    }
    return values;
}

}  // namespace

void ResourceServices::setEchoMode(bool on) { g_echo.store(on); }

bool ResourceServices::load(const ComponentName& component, const LibraryPath& library) {
    // The names are stored and the old catalogue is dropped before the search. After a failed load
    // the object is therefore uninitialized, yet still names the library that was asked for.
    m_component = component.value;
    m_library = library.value;
    m_catalog.reset();
    m_echo = echoWanted();
    if (m_echo) {
        // An empty catalogue makes isInitialized() true and lets catalog() pass without any file.
        // Fonts and id limits then answer with the defaults of ResourceCatalog.
        m_catalog = ResourceCatalog();
        return true;
    }
    const QString path = findResourceCatalog(library.value);
    if (path.isEmpty()) {
        qCWarning(lcResources) << "no resource table for" << library.value;
        return false;
    }
    QStringList problems;
    m_catalog = ResourceCatalog::load(path, &problems);
    // Problems in the content are logged and do not fail the load; the result is false when the
    // file could not be opened.
    for (const QString& p : problems)
        qCWarning(lcResources) << path << p;
    return m_catalog.has_value();
}

bool ResourceServices::loadResources(const QString& first, const QString& second) {
    // The arguments are swapped when the first alone looks like a library. If both or neither do,
    // the first is taken as the component.
    const bool firstIsLibrary = looksLikeLibrary(first) && !looksLikeLibrary(second);
    return firstIsLibrary ? load(ComponentName{second}, LibraryPath{first}) : load(ComponentName{first}, LibraryPath{second});
}

// Setting the property loads the new table at once under the current component name;
// isInitialized() tells whether that worked.
void ResourceServices::setResourceFile(const QString& library) { load(ComponentName{m_component}, LibraryPath{library}); }

// The component name survives, so a later setResourceFile() loads for the same component.
void ResourceServices::clear() {
    m_catalog.reset();
    m_library.clear();
}

// The reference points into m_catalog and is valid until the next load() or clear().
const ResourceCatalog& ResourceServices::catalog() const {
    if (!m_catalog)
        throw com::Error(kFail, kSource, QStringLiteral("Resources not loaded for \"%1\".").arg(m_component));
    return *m_catalog;
}

int32_t ResourceServices::idOf(const com::Variant& v) {
    const com::Variant& id = v.value();
    // Late-bound callers may pass the id as text: "70000" becomes 70000, while text that is no
    // whole number raises a type mismatch.
    if (id.isString()) {
        bool ok = false;
        const int32_t n = id.toString().trimmed().toInt(&ok);
        if (!ok)
            throw com::Error(com::kErrTypeMismatch);
        return n;
    }
    return id.toLong();
}

QString ResourceServices::text(int32_t id) const {
    // Fetched before the echo test so that an object in echo mode also raises the error when
    // nothing is loaded.
    const ResourceCatalog& c = catalog();
    if (m_echo)
        return QStringLiteral("R%1").arg(id);
    const std::optional<QString> found = c.text(id);
    if (!found) {
        // The miss is recorded before the throw, so it is noted even if the caller swallows the
        // error.
        com::mistakes::record(com::MistakeKind::MissingText, QString::number(id), QStringLiteral("not in ") + m_library);
        throw com::Error(kInvalidArgument, kSource, QStringLiteral("Unknown resource identifier %1 in %2.").arg(id).arg(m_library));
    }
    return *found;
}

QString ResourceServices::joinedText(int32_t& id) const {
    QString result;
    for (;;) {
        // The id moves on before the lookup, so it is already past the missing id if text()
        // throws. With 3 = "Continued _" and 4 = "and ended" the result is "Continued and ended"
        // and id ends at 5.
        const QString part = text(id++);
        if (!part.endsWith(QLatin1Char('_')))
            return result + part;
        result += part.left(part.size() - 1);
    }
}

QString ResourceServices::filled(const com::Variant& id, const QStringList& values) const {
    const int32_t n = idOf(id);
    // clear() leaves m_echo set, hence the second test: without a catalogue the call falls through
    // to text(), which raises the error. Id 7 with values a and b gives "R7[a|b]", without values
    // "R7".
    if (m_echo && m_catalog)
        return QStringLiteral("R%1").arg(n) + (values.isEmpty() ? QString() : QLatin1Char('[') + values.join(QLatin1Char('|')) + QLatin1Char(']'));
    return fillPlaceholders(text(n), values);
}

QString ResourceServices::resourceString(const com::Variant& id, const com::Variant&) const { return text(idOf(id)); }

QString ResourceServices::resourceStringS(const com::Variant& id, const com::Variant& values, const com::Variant& separator,
                                          const com::Variant&) const {
    const QString all = textOf(values);
    const QString sep = separator.isMissing() ? QString() : textOf(separator);
    QStringList list;
    // Without a separator the whole text is one value, commas and all.
    if (sep.isEmpty()) {
        list.append(all);
    } else {
        list = all.split(sep);
        // One trailing separator ends the list instead of adding an empty value: "a,b," split at
        // "," gives a and b.
        if (!list.isEmpty() && list.last().isEmpty())
            list.removeLast();
    }
    return filled(id, list);
}

QString ResourceServices::resourceStringV(const com::Variant& id, const com::Variant& values, const com::Variant&) const {
    return filled(id, arrayTexts(values));
}

QString ResourceServices::resourceStringP(const com::Variant& id, const com::Variant& defaultText, const com::Variant& p1,
                                          const com::Variant& p2, const com::Variant& p3, const com::Variant& p4,
                                          const com::Variant& p5, const com::Variant& p6, const com::Variant& p7,
                                          const com::Variant& p8) const {
    QStringList values;
    if (p1.value().isArray() && p2.isMissing()) {
        values = arrayTexts(p1);  // the parameters as one array, as the bridge passes them
    } else {
        // The first missing parameter ends the list, so anything passed after a gap is ignored.
        for (const com::Variant* p : {&p1, &p2, &p3, &p4, &p5, &p6, &p7, &p8}) {
            if (p->isMissing())
                break;
            values.append(textOf(*p));
        }
    }
    const int32_t n = idOf(id);
    const QString fallback = textOf(defaultText);
    // The default text steps in for an unknown id in a loaded table, and its placeholders are
    // filled too. This path neither records a mistake nor raises an error. Without a catalogue,
    // filled() raises as usual.
    if (!fallback.isEmpty() && m_catalog && !m_echo && !m_catalog->contains(n))
        return fillPlaceholders(fallback, values);
    return filled(id, values);
}

QString ResourceServices::getFontName() const { return catalog().font(); }

QString ResourceServices::getViewFontName(bool& bold, bool& italic, int16_t& size) const {
    // If nothing is loaded this throws before any of the output arguments is written.
    const ViewFont& font = catalog().viewFont();
    bold = font.bold;
    italic = font.italic;
    size = font.size;
    return font.name;
}

int32_t ResourceServices::messageMin() const { return catalog().minimumId(); }

// Returned as text, unlike messageMin(), which returns a number; callers see the difference in the
// variant type.
QString ResourceServices::messageMax() const { return QString::number(catalog().maximumId()); }

// Answers false instead of raising when nothing is loaded. In echo mode every id counts as valid,
// since each one has an echo text.
bool ResourceServices::isValidIndex(int32_t id) const { return m_catalog && (m_echo || m_catalog->contains(id)); }

QString ResourceServices::languageName() const { return m_catalog ? m_catalog->language() : QStringLiteral("English"); }

bool ResourceServices::isLanguageSupported(const QString& language) const {
    return language.compare(languageName(), Qt::CaseInsensitive) == 0;
}

namespace {
void notFound(com::Variant& found) {
    // The result flag is optional; it is written only if the caller passed one.
    if (!found.isMissing())
        found.assign(com::Variant(false));
}
}  // namespace

com::Variant ResourceServices::metaDataValueV(const com::Variant&, com::Variant& found) const {
    notFound(found);
    return com::Variant();
}

QString ResourceServices::metaDataValueP(com::Variant& found, com::Variant&) const {
    notFound(found);
    return QString();
}

QString ResourceServices::metaDataValueS(const com::Variant&, const com::Variant&, com::Variant& found) const {
    notFound(found);
    return QString();
}

const com::DispatchTable& ResourceServices::dispatchTable() {
    // Built once, on the first call, and then shared by all objects. The strings are the names
    // late-bound callers use, so renaming a C++ method is harmless while changing a string breaks
    // them.
    static const auto table = com::DispatchTable::of<ResourceServices>(QStringLiteral("Resource"))
        .get("ClassName", &ResourceServices::className)
        .get("ClassVersion", &ResourceServices::classVersion)
        .get("ClassDescription", &ResourceServices::className)
        .get("ClassID", &ResourceServices::classId)
        .get("ResourceFile", &ResourceServices::resourceFile)
        .let("ResourceFile", &ResourceServices::setResourceFile)
        .get("ApplicationName", &ResourceServices::applicationName)
        .let("ApplicationName", &ResourceServices::setApplicationName)
        .method("Clear", &ResourceServices::clear)
        .method("LoadResources", &ResourceServices::loadResources)
        .method("IsInitialized", &ResourceServices::isInitialized)
        .method("ResourceString", &ResourceServices::resourceString)
        .method("ResourceStringS", &ResourceServices::resourceStringS)
        .method("ResourceStringV", &ResourceServices::resourceStringV)
        .method("ResourceStringP", &ResourceServices::resourceStringP)
        .method("GetFontName", &ResourceServices::getFontName)
        .method("GetViewFontName", &ResourceServices::getViewFontName)
        .get("MetaData", &ResourceServices::metaData)
        .method("MetaDataValueV", &ResourceServices::metaDataValueV)
        .method("MetaDataValueP", &ResourceServices::metaDataValueP)
        .method("MetaDataValueS", &ResourceServices::metaDataValueS)
        .get("LocaleLanguageNativeName", &ResourceServices::languageName)
        .get("LocaleLanguageEnglishName", &ResourceServices::languageName)
        .get("CurrentLanguageEnglishName", &ResourceServices::languageName)
        .let("CurrentLanguageEnglishName", &ResourceServices::setCurrentLanguage)
        .method("IsLanguageSupported", &ResourceServices::isLanguageSupported)
        .get("MessageMin", &ResourceServices::messageMin)
        .get("MessageMax", &ResourceServices::messageMax)
        .method("IsValidIndex", &ResourceServices::isValidIndex)
        .method("Version", &ResourceServices::version);
    return table;
}

}  // namespace repository
