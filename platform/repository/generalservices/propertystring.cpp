/*
 * Converts between the text of view property strings and a list of named TypedValue objects.
 * Reading is a recursive descent: Reader.run splits the settings, typed reads one letter with its
 * value, and containers and attachments call typed again. Writing mirrors it with typedText and
 * valueText, which reach the objects late-bound by member name. The two directions have to stay in
 * step: what the writer escapes must cover what the reader stops at.
 */
#include "repository/generalservices/propertystring.h"

#include "repository/generalservices/typedvalue.h"

#include "scripting/dictionary.h"
#include "vb/collection.h"

#include "com/dispatch.h"

#include <QStringList>

namespace repository {

namespace {

// Has to contain the backslash and every character at which Reader::text can stop; one left out
// would cut a written text short when it is read back.
constexpr QStringView kEscaped = u"\\;,()^=";
// 36 characters of digits and hyphens plus the two braces.
constexpr qsizetype kGuidLength = 38;

// Puts a backslash before each special character: a;b=c becomes a\;b\=c.
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (kEscaped.contains(c))
            out += u'\\';
        out += c;
    }
    return out;
}

// An empty letter gives a null character, which matches no case label and so falls to the default,
// plain text.
QChar lower(const QString& letter) {
    return letter.isEmpty() ? QChar() : letter.front().toLower();
}

// Serves for one parse: m_at only moves forward and is not reset. The text is held by reference
// and has to outlive the reader.
class Reader {
public:
    explicit Reader(const QString& text) : m_text(text) {}

    std::optional<PropertySettings> run() {
        PropertySettings settings;
        skip(u';');
        while (!atEnd()) {
            const std::optional<QString> name = text(u"=");
            if (!name || !take(u"=/"))
                return std::nullopt;
            const std::optional<com::Variant> value = typed();
            if (!value)
                return std::nullopt;
            // Nothing checks for repeated names at this level; both settings stay in the list, in
            // text order.
            settings.emplace_back(*name, *value);
            // Covers a text without its last ";". With one, the ";" is taken below and the loop
            // condition ends the run.
            if (atEnd())
                break;
            if (!take(u";"))
                return std::nullopt;
        }
        return settings;
    }

private:
    bool atEnd() const { return m_at >= m_text.size(); }
    QChar peek() const { return atEnd() ? QChar() : m_text[m_at]; }
    void skip(QChar c) {
        if (peek() == c)
            ++m_at;
    }
    // Takes the whole token or nothing, so a failed attempt leaves the position where it was and
    // another token can be tried.
    bool take(QStringView s) {
        if (QStringView(m_text).mid(m_at).startsWith(s)) {
            m_at += s.size();
            return true;
        }
        return false;
    }

    // An escaped text up to an unescaped stop character (";" at the top, "," or ")" inside a
    // container, "^", and the extra stops given); nullopt for a dangling "\".
    std::optional<QString> text(QStringView extraStops = {}) {
        QString out;
        while (!atEnd()) {
            const QChar c = m_text[m_at];
            if (c == u'\\') {
                if (m_at + 1 >= m_text.size())
                    return std::nullopt;
                // Whatever follows a backslash is taken literally, including characters the writer
                // would not have escaped.
                out += m_text[m_at + 1];
                m_at += 2;
                continue;
            }
            // "," and ")" end a text only inside a container. At the top ;a=/yp,q; gives the one
            // text "p,q", while c(yp,yq) gives two items.
            if (c == u';' || c == u'^' || (m_depth > 0 && (c == u',' || c == u')')) || extraStops.contains(c))
                break;
            out += c;
            ++m_at;
        }
        return out;
    }

    // letter value [ "^" letter value ]: a new TypedValue.
    std::optional<com::Variant> typed() {
        if (atEnd())
            return std::nullopt;
        auto value = com::makeObject<TypedValue>();
        const QString letter(m_text[m_at++]);
        value->setTypeLetter(letter);
        std::optional<com::Variant> v;
        switch (lower(letter).unicode()) {
        case u'c': v = collection(); break;
        case u'd': v = dictionary(); break;
        case u'g':
            // Copied by length, without unescaping. A value with no "{" or with fewer than 38
            // characters left is read as an ordinary text.
            if (QStringView(m_text).mid(m_at, 1) == u"{" && m_at + kGuidLength <= m_text.size()) {
                v = com::Variant(m_text.mid(m_at, kGuidLength));
                m_at += kGuidLength;
            } else {
                v = scalar(text(), letter);
            }
            break;
        default: v = scalar(text(), letter); break;
        }
        if (!v)
            return std::nullopt;
        value->setValue(*v);
        // The recursion chains attachments: in y5^i7^b0 the b0 belongs to i7, and i7 to y5.
        if (take(u"^")) {
            const std::optional<com::Variant> attached = typed();
            if (!attached)
                return std::nullopt;
            value->setAttachment(attached->toObject());
        }
        return com::Variant(com::Ptr<com::Dispatchable>(value));
    }

    // Takes the optional from text() as it is, so that a dangling backslash passes through as a
    // failed parse.
    static std::optional<com::Variant> scalar(const std::optional<QString>& t, const QString& letter) {
        if (!t)
            return std::nullopt;
        switch (lower(letter).unicode()) {
        case u'b':
            if (*t == u"1" || *t == u"-1" || t->compare(u"True", Qt::CaseInsensitive) == 0)
                return com::Variant(true);
            if (*t == u"0" || t->compare(u"False", Qt::CaseInsensitive) == 0)
                return com::Variant(false);
            return com::Variant(*t);
        case u'i': {
            bool ok = false;
            const int32_t n = t->toInt(&ok);
            // Accepts a number only if it prints back to the same characters. "007" and "+5"
            // convert but would be written differently, so they stay text, as does a number too
            // large for 32 bits.
            return ok && QString::number(n) == *t ? com::Variant(n) : com::Variant(*t);
        }
        default: return com::Variant(*t);
        }
    }

    // Reads a bracketed list, calling item for each element; a false result from item ends the
    // whole parse, so m_depth is restored only on success.
    template <class Item>
    bool items(Item item) {
        if (!take(u"("))
            return false;
        // Raised before the first element, so that text() stops at "," and ")" while elements are
        // read.
        ++m_depth;
        // An empty "()" is settled here because the loop demands at least one element.
        if (!take(u")")) {
            do {
                if (!item())
                    return false;
            } while (take(u","));
            if (!take(u")"))
                return false;
        }
        // Lowered before typed looks for "^", so an attachment after the bracket follows the rules
        // of the outer level: in ;a=/c(i1)^yp,q; the attached text is "p,q".
        --m_depth;
        return true;
    }

    std::optional<com::Variant> collection() {
        const com::Ptr<vb::Collection> c = vb::Collection::create();
        const bool ok = items([&] {
            const std::optional<com::Variant> v = typed();
            if (v)
                c->add(*v);
            return bool(v);
        });
        return ok ? std::optional<com::Variant>(com::Variant(com::Ptr<com::Dispatchable>(c))) : std::nullopt;
    }

    std::optional<com::Variant> dictionary() {
        const auto d = com::makeObject<scripting::Dictionary>();
        const bool ok = items([&] {
            const std::optional<QString> name = text(u"=");
            if (!name || !take(u"=/"))
                return false;
            const std::optional<com::Variant> v = typed();
            // A repeated name fails the parse, because a dictionary could not hold both values.
            if (!v || d->exists(com::Variant(*name)))
                return false;
            d->add(com::Variant(*name), *v);
            return true;
        });
        return ok ? std::optional<com::Variant>(com::Variant(com::Ptr<com::Dispatchable>(d))) : std::nullopt;
    }

    const QString& m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
};

// Declared ahead because valueText and typedText call each other for nested values.
QString typedText(const com::Variant& typed);

QString valueText(const QString& letter, const com::Variant& value) {
    switch (lower(letter).unicode()) {
    case u'b':
        // A string here is a value that did not read as true or false; it is written as its own
        // text instead of being forced to 1 or 0.
        return value.isString() ? escaped(value.toString()) : (value.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    case u'g':
        return value.toString();
    case u'c': {
        QStringList items;
        // Needs only Count and an Item that answers to 1 up to Count, so a caller may supply
        // another kind of object. Without an object the result is "()".
        if (const com::Ptr<com::Dispatchable> c = value.toObject()) {
            const int32_t n = com::getProperty(*c, com::MemberName("Count")).toLong();
            for (int32_t i = 1; i <= n; ++i)
                items << typedText(com::getProperty(*c, com::MemberName("Item"), com::Variant(i)));
        }
        return u'(' + items.join(u',') + u')';
    }
    case u'd': {
        QStringList items;
        if (const com::Ptr<com::Dispatchable> d = value.toObject()) {
            const com::SafeArray keys = com::callMethod(*d, com::MemberName("Keys")).toArray();
            for (int64_t i = 0; i < keys.elementCount(); ++i) {
                // The index is shifted by the array's lower bound, which need not be 0.
                const com::Variant key = keys.get(int32_t(i) + keys.lowerBound());
                // Item is asked with the key as stored, not with its text, since a numeric key 17
                // and the string "17" can be different keys.
                items << escaped(key.toString()) + QStringLiteral("=/") + typedText(com::getProperty(*d, com::MemberName("Item"), key));
            }
        }
        return u'(' + items.join(u',') + u')';
    }
    default:
        // Empty and Null are both written as an empty text, leaving just the letter.
        return escaped(value.isEmpty() || value.isNull() ? QString() : value.toString());
    }
}

QString typedText(const com::Variant& typed) {
    const com::Ptr<com::Dispatchable> t = typed.isObject() ? typed.toObject() : com::Ptr<com::Dispatchable>();
    if (!t)
        return QString();
    const QString letter = com::getProperty(*t, com::MemberName("TypeLetter")).toString();
    QString out = letter + valueText(letter, com::getProperty(*t, com::MemberName("Value")));
    const com::Variant attachment = com::getProperty(*t, com::MemberName("Attachment"));
    // An attachment that is absent or holds no object writes no "^". Otherwise the recursion
    // writes the chain in the order typed reads it.
    if (attachment.isObject() && attachment.toObject())
        out += u'^' + typedText(attachment);
    return out;
}

}  // namespace

std::optional<PropertySettings> parsePropertyString(const QString& text) {
    return Reader(text).run();
}

QString writePropertyString(const PropertySettings& settings) {
    QString out;
    // Each setting brings its leading ";" and one more closes the text, as in ;a=/i1;b=/b0; while
    // an empty list gives an empty text and not a lone ";".
    for (const auto& [name, typed] : settings)
        out += u';' + escaped(name) + QStringLiteral("=/") + typedText(typed);
    return settings.empty() ? QString() : out + u';';
}

}  // namespace repository
