/*
 * Turns values into frames and back. WireWriter and WireReader mirror each other: a change to the
 * order or width of a field in one needs the same change in the other. In both, variantAt()
 * handles the type code and array head, typedValue() a bare value, and the two call each other for
 * arrays within Variant arrays, with depth counting the levels. A frame is built by constructing a
 * writer, adding fields and calling finish(); a receiver finds its extent with peekFrame() and
 * reads the payload behind the header. The writer raises Error for values that cannot travel, the
 * reader WireFormatError for bytes it refuses.
 */
#include "com/remote/wireformat.h"

#include "com/hresult.h"
#include "com/oledate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace com::remote {

namespace {

// Stands in the count field, so that a null string stays distinct from an empty one, whose count
// is 0.
constexpr uint32_t kNullString = 0xFFFFFFFFu;

// The types that may stand alone behind a type code. Variant is not among them: it occurs as an
// array's element type.
bool isScalarType(VarType t) {
    switch (t) {
    case VarType::Empty: case VarType::Null: case VarType::Integer: case VarType::Long:
    case VarType::Single: case VarType::Double: case VarType::Currency: case VarType::Date:
    case VarType::String: case VarType::Object: case VarType::Error: case VarType::Boolean:
    case VarType::Byte:
        return true;
    default:
        return false;
    }
}

// Empty and Null take no bytes as elements, which would defeat the reader's check of an array's
// count against the bytes left. They can still travel inside a Variant array, where each has its
// type code.
bool isElementType(VarType t) {
    return t == VarType::Variant || (isScalarType(t) && t != VarType::Empty && t != VarType::Null);
}

// The bytes of a value of a fixed-size type without its type code; 0 for the others.
size_t fixedSize(VarType t) {
    switch (t) {
    case VarType::Empty: case VarType::Null: return 0;
    case VarType::Byte: return 1;
    case VarType::Integer: case VarType::Boolean: return 2;
    case VarType::Long: case VarType::Single: case VarType::Error: return 4;
    case VarType::Double: case VarType::Currency: case VarType::Date: return 8;
    default: return 0;
    }
}

// The Sender form: a kind byte and three ids, 25 bytes.
constexpr size_t kLargestObjectRef = 1 + 3 * sizeof(uint64_t);

// Calls f with the elements of a typed array (see keepsVariants) as it keeps them.
template <class Array, class F>
void withTypedElements(Array& array, F&& f) {
    // The default case stands for String, so a further element type kept in typed form needs its
    // own case here.
    switch (array.elementType()) {
    case VarType::Byte: return f(array.template typedElements<uint8_t>());
    case VarType::Integer: return f(array.template typedElements<int16_t>());
    case VarType::Long: return f(array.template typedElements<int32_t>());
    case VarType::Double: return f(array.template typedElements<double>());
    default: return f(array.template typedElements<QString>());
    }
}

size_t typedSize(VarType type, const Variant& v);

// What a Variant takes on the wire, object references at their largest; an
// estimate for what cannot travel (the writer raises for it) and for typed
// elements it converts.
size_t encodedSize(const Variant& v) {
    const Variant& value = v.value();
    const VarType type = value.type();
    if (!isArrayType(type))
        return sizeof(uint16_t) + typedSize(type, value);
    const SafeArray& array = value.toArray();
    // Type code, rank and bounds come first. A Long array of 3 by 4 takes 2 + 1 + 16 bytes for
    // them and 48 for its elements, 67 in all.
    size_t size = sizeof(uint16_t) + 1 + size_t(array.rank()) * 2 * sizeof(int32_t);
    const VarType element = array.elementType();
    // Fixed-size elements are counted by multiplication, without visiting them.
    if (const size_t each = fixedSize(element))
        return size + size_t(array.elementCount()) * each;
    if (element == VarType::String) {
        for (const QString& s : array.typedElements<QString>())
            size += sizeof(uint32_t) + size_t(s.size()) * 2;
        return size;
    }
    // Variant elements carry their own type code and may be arrays, hence the recursion; others
    // are counted as bare values.
    for (const Variant& e : array.elements())
        size += element == VarType::Variant ? encodedSize(e) : typedSize(element, e);
    return size;
}

size_t typedSize(VarType type, const Variant& v) {
    if (const size_t size = fixedSize(type))
        return size;
    switch (type) {
    case VarType::String: return sizeof(uint32_t) + (v.isString() ? size_t(v.toString().size()) * 2 : 0);
    case VarType::Object: return kLargestObjectRef;
    default: return 0;
    }
}

[[noreturn]] void cannotTravel(VarType t) {
    throw Error(DISP_E_BADVARTYPE, QStringLiteral("com.remote"),
                QStringLiteral("A value of type %1 cannot be passed to another process").arg(varTypeCode(t)));
}

}  // namespace

void malformed(const char* what) { throw WireFormatError(what); }

// ---- writing ----

WireWriter::WireWriter(FrameKind kind) {
    m_bytes.reserve(128);
    // Must stay the first field, because finish() writes the length over the first four bytes.
    u32(0);  // length, filled in by finish()
    u8(kWireVersion);
    u8(static_cast<uint8_t>(kind));
}

// "ab" takes 8 bytes: the count 2 and two UTF-16 units. The count is in units, not characters, so
// a character outside the basic plane counts as 2.
void WireWriter::string(const QString& s) {
    if (s.isNull()) {
        u32(kNullString);
        return;
    }
    u32(static_cast<uint32_t>(s.size()));
    raw(s.utf16(), size_t(s.size()) * 2);
}

void WireWriter::guid(const Guid& g) {
    u32(g.data1());
    u16(g.data2());
    u16(g.data3());
    raw(g.data4().data(), g.data4().size());
}

void WireWriter::reserveMore(size_t bytes) {
    // At least doubling the capacity avoids a reallocation for each of many small values. With 100
    // of 128 bytes used, a request for 64 finds 28 free and reserves max(164, 256) = 256.
    if (m_bytes.capacity() - m_bytes.size() < bytes)
        m_bytes.reserve(std::max(m_bytes.size() + bytes, 2 * m_bytes.capacity()));
}

void WireWriter::variant(const Variant& v, ObjectMarshaller* marshaller) {
    // With room for the small fields that follow a value in a frame.
    reserveMore(encodedSize(v) + 64);
    variantAt(v, marshaller, 0);
}

// Writes the value alone; its type is known to the reader from the code before it or from the
// array's head.
void WireWriter::typedValue(VarType type, const Variant& v, ObjectMarshaller* marshaller, int depth) {
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        return;
    case VarType::Integer: i16(v.toInteger()); return;
    case VarType::Long: i32(v.toLong()); return;
    case VarType::Single: f32(v.toSingle()); return;
    case VarType::Double: f64(v.toDouble()); return;
    // The scaled integer travels as it is, so no digits are lost in a floating-point conversion.
    case VarType::Currency: i64(v.toCurrency().scaled); return;
    case VarType::Date: f64(v.toDate().days); return;
    case VarType::String: string(v.toString()); return;
    case VarType::Boolean: i16(v.toBool() ? -1 : 0); return;
    case VarType::Byte: u8(v.toByte()); return;
    case VarType::Error: i32(v.errorCode()); return;
    case VarType::Object: {
        Ptr<Dispatchable> object = v.toObject();
        // A null object needs no marshaller and is sent as Nothing; an actual object without one
        // is refused.
        if (!object) {
            objectRef(ObjectRef{});
            return;
        }
        if (!marshaller)
            cannotTravel(VarType::Object);
        objectRef(marshaller->exportObject(object));
        return;
    }
    case VarType::Variant:
        // Reached for elements of Variant arrays, since variantAt() refuses Variant as a type of
        // its own. This is the one place where the depth grows.
        variantAt(v, marshaller, depth + 1);
        return;
    default:
        cannotTravel(type);
    }
}

void WireWriter::variantAt(const Variant& v, ObjectMarshaller* marshaller, int depth) {
    // Resolves a by-reference Variant first, so the type code written is that of the value.
    const Variant& value = v.value();
    const VarType type = value.type();
    if (!isArrayType(type)) {
        // Checked before the type code is written. An element refused later leaves the array's
        // beginning in the buffer, so the frame is usable only if no call raised.
        if (!isScalarType(type))
            cannotTravel(type);
        u16(static_cast<uint16_t>(type));
        typedValue(type, value, marshaller, depth);
        return;
    }
    const SafeArray& array = value.toArray();
    const VarType element = array.elementType();
    if (!isElementType(element))
        cannotTravel(type);
    // The outermost array has depth 0: sixteen arrays within each other pass, a seventeenth is
    // refused. The reader applies the same limits.
    if (depth >= kMaxNesting || array.rank() > kMaxRank)
        throw Error(DISP_E_BADVARTYPE, QStringLiteral("com.remote"),
                    QStringLiteral("The array is nested too deeply to be passed to another process"));
    u16(static_cast<uint16_t>(arrayOf(element)));
    u8(static_cast<uint8_t>(array.rank()));
    // Bounds are inclusive; an empty dimension is sent with its upper bound one below the lower,
    // such as 0 and -1.
    for (const Bounds& b : array.dimensions()) {
        i32(b.lower);
        i32(b.upper);
    }
    if (!array.keepsVariants())
        return typedElements(array);
    for (const Variant& e : array.elements()) {
        // Elements of a non-Variant array have no type code, so one of another type must be
        // converted or the reader would misread its bytes. The string "12" in a Single array
        // travels as 12.0.
        if (element == VarType::Variant || e.type() == element)
            typedValue(element, e, marshaller, depth);
        else
            typedValue(element, e.changeType(element), marshaller, depth);
    }
}

// A typed array's elements as they are kept: numbers in one copy, strings one by one.
void WireWriter::typedElements(const SafeArray& array) {
    withTypedElements(array, [this](auto values) {
        // A QString's own bytes hold a pointer that means nothing in another process, so its text
        // is written instead.
        if constexpr (std::is_same_v<typename decltype(values)::value_type, QString>)
            for (const QString& s : values)
                string(s);
        else
            rawValues(values);
    });
}

void WireWriter::error(const Error& e) {
    i32(e.number());
    string(e.source());
    string(e.description());
    string(e.helpFile());
    i32(e.helpContext());
}

void WireWriter::objectRef(const ObjectRef& ref) {
    u8(static_cast<uint8_t>(ref.kind));
    switch (ref.kind) {
    case ObjectRef::Kind::Nothing:
        return;
    case ObjectRef::Kind::Sender:
        u64(ref.id);
        u64(ref.originApartment);
        u64(ref.originId);
        return;
    case ObjectRef::Kind::Receiver:
        u64(ref.id);
        return;
    }
}

std::vector<char> WireWriter::finish() {
    // The length leaves out its own four bytes: a frame without payload is 6 bytes long and says
    // 2.
    const size_t length = m_bytes.size() - sizeof(uint32_t);
    // Checked before the cast, which would otherwise cut a larger size down to 32 bits.
    if (length > kMaxFrameLength)
        throw Error(E_OUTOFMEMORY, QStringLiteral("com.remote"),
                    QStringLiteral("The call's data exceed the size a message may have"));
    const auto value = static_cast<uint32_t>(length);
    std::memcpy(m_bytes.data(), &value, sizeof value);
    // Gives the buffer away, so a writer serves for one frame.
    return std::move(m_bytes);
}

// ---- reading ----

void WireReader::need(size_t bytes) const {
    // Comparing with what is left, rather than adding to the position, cannot overflow. It also
    // keeps m_pos from passing the end, on which remaining() relies.
    if (bytes > remaining())
        malformed("truncated message");
}

QString WireReader::string() {
    const uint32_t count = u32();
    if (count == kNullString)
        return QString();
    // Checked before the string is allocated, so a false count cannot claim gigabytes: a count of
    // 1000 needs 2000 bytes still unread.
    need(size_t(count) * 2);
    QString s(qsizetype(count), Qt::Uninitialized);
    std::memcpy(s.data(), m_data.data() + m_pos, size_t(count) * 2);
    m_pos += size_t(count) * 2;
    return s;
}

Guid WireReader::guid() {
    // Read into variables first, because the order in which function arguments are evaluated is
    // unspecified.
    const uint32_t d1 = u32();
    const uint16_t d2 = u16();
    const uint16_t d3 = u16();
    std::array<uint8_t, 8> d4{};
    for (uint8_t& b : d4)
        b = u8();
    return Guid(d1, d2, d3, d4);
}

Variant WireReader::variant(ObjectMarshaller* marshaller) { return variantAt(marshaller, 0); }

Variant WireReader::typedValue(VarType type, ObjectMarshaller* marshaller, int depth) {
    switch (type) {
    case VarType::Empty: return Variant();
    case VarType::Null: return Variant::null();
    case VarType::Integer: return Variant(i16());
    case VarType::Long: return Variant(i32());
    case VarType::Single: return Variant(f32());
    case VarType::Double: return Variant(f64());
    case VarType::Currency: return Variant(Currency::fromScaled(i64()));
    case VarType::Date: {
        const double days = f64();
        // NaN compares false with both limits and would slip through without the isfinite() test.
        if (!std::isfinite(days) || days < kOleDateMin || days > kOleDateMax)
            malformed("date out of range");
        return Variant(Date{days});
    }
    case VarType::String: return Variant(string());
    case VarType::Boolean: {
        const int16_t b = i16();
        if (b != 0 && b != -1)
            malformed("bad Boolean");
        return Variant(b != 0);
    }
    case VarType::Byte: return Variant(u8());
    case VarType::Error: return Variant::error(i32());
    case VarType::Object: {
        const ObjectRef ref = objectRef();
        // Nothing is accepted without a marshaller, matching what the writer sends for a null
        // object.
        if (ref.kind == ObjectRef::Kind::Nothing)
            return Variant::nothing();
        if (!marshaller)
            malformed("object reference where none may travel");
        return Variant(marshaller->importObject(ref));
    }
    case VarType::Variant: return variantAt(marshaller, depth + 1);
    default: malformed("bad type code");
    }
}

Variant WireReader::variantAt(ObjectMarshaller* marshaller, int depth) {
    const auto type = static_cast<VarType>(u16());
    if (!isArrayType(type)) {
        if (!isScalarType(type))
            malformed("bad type code");
        return typedValue(type, marshaller, depth);
    }
    const VarType element = baseType(type);
    // Building the code anew from its base type refuses codes that carry more than the array mark.
    if (type != arrayOf(element) || !isElementType(element))
        malformed("bad array type");
    // Stops before the next level is read, which bounds the recursion and so the stack a message
    // can use.
    if (depth >= kMaxNesting)
        malformed("arrays nested too deeply");
    const int rank = u8();
    if (rank > kMaxRank)
        malformed("bad array rank");
    // An array without dimensions ends with its rank byte.
    if (rank == 0)
        return Variant(SafeArray(element));
    std::vector<Bounds> dimensions(static_cast<size_t>(rank));
    // Testing the product after every dimension also keeps it from overflowing: in a frame within
    // kMaxFrameLength it is at most 2^28 beforehand, and one dimension of 32-bit bounds adds a
    // factor of at most 2^32.
    int64_t count = 1;
    for (Bounds& b : dimensions) {
        b.lower = i32();
        b.upper = i32();
        if (b.count() < 0)
            malformed("bad array bounds");
        count *= b.count();
        // Every element takes at least one byte: a count beyond what is left is a lie.
        if (count > int64_t(remaining()))
            malformed("array larger than its message");
    }
    // Allocated only now that the count is known to be plausible for the bytes left.
    SafeArray array(element, std::span<const Bounds>(dimensions));
    if (array.keepsVariants()) {
        for (Variant& e : array.elements())
            e = typedValue(element, marshaller, depth);
    } else {
        typedElements(array);
    }
    return Variant(std::move(array));
}

void WireReader::typedElements(SafeArray& array) {
    withTypedElements(array, [this](auto values) {
        // The number types taken here have no invalid bit patterns, so a length check is enough.
        // Types with forbidden values, such as Boolean and Date, have no case in
        // withTypedElements() and are checked one by one in typedValue().
        if constexpr (std::is_same_v<typename decltype(values)::value_type, QString>)
            for (QString& s : values)
                s = string();
        else
            rawValues(values);
    });
}

Error WireReader::error() {
    const int32_t number = i32();
    QString source = string();
    QString description = string();
    QString helpFile = string();
    const int32_t context = i32();
    Error e(number, std::move(source), description, std::move(helpFile), context);
    // An empty description is set again after construction, so that the Error holds what was sent.
    // That is why the constructor gets a copy and not the moved string.
    if (description.isEmpty())
        e.setDescription(std::move(description));
    return e;
}

ObjectRef WireReader::objectRef() {
    ObjectRef ref;
    // Kept as a plain number until a case matches, so an unknown kind ends in the default branch.
    const uint8_t kind = u8();
    switch (kind) {
    case uint8_t(ObjectRef::Kind::Nothing):
        return ref;
    case uint8_t(ObjectRef::Kind::Sender):
        ref.kind = ObjectRef::Kind::Sender;
        ref.id = u64();
        ref.originApartment = u64();
        ref.originId = u64();
        return ref;
    case uint8_t(ObjectRef::Kind::Receiver):
        ref.kind = ObjectRef::Kind::Receiver;
        ref.id = u64();
        return ref;
    default:
        malformed("bad object reference");
    }
}

// The reading methods do not call this themselves, as several fields may follow each other; it
// belongs after the last one.
void WireReader::expectEnd() const {
    if (remaining() != 0)
        malformed("trailing bytes in message");
}

// Looks at the first frame and consumes nothing; bytes behind it are ignored, and the returned
// size tells where the next one starts.
std::optional<FrameHeader> peekFrame(std::span<const char> buffered) {
    if (buffered.size() < kFrameHeaderSize)
        return std::nullopt;
    uint32_t length;
    std::memcpy(&length, buffered.data(), sizeof length);
    // Version and kind are part of the length, hence the minimum of 2. The header is judged before
    // the frame is complete, so a bad one is refused without waiting for up to 256 MiB.
    if (length < 2 || length > kMaxFrameLength)
        malformed("bad message length");
    if (static_cast<uint8_t>(buffered[4]) != kWireVersion)
        malformed("unknown message version");
    const auto kind = static_cast<uint8_t>(buffered[5]);
    // Relies on the kinds being numbered without gaps; one added after QueryInterface must become
    // the new upper limit.
    if (kind < uint8_t(FrameKind::Call) || kind > uint8_t(FrameKind::QueryInterface))
        malformed("unknown message kind");
    const size_t size = size_t(length) + sizeof length;
    if (buffered.size() < size)
        return std::nullopt;
    return FrameHeader{static_cast<FrameKind>(kind), size};
}

}  // namespace com::remote
