#pragma once

// The messages between the processes of local servers and their clients.
//
// A frame: u32 length of what follows, u8 version (kWireVersion), u8 kind,
// then the kind's payload. Integers and floats in the host's byte order (both
// ends share one machine). Strings: u32 count of UTF-16 units (0xFFFFFFFF for
// a null string) and the units. A Variant: u16 type code, then the value;
// arrays: u8 rank, per dimension i32 lower and i32 upper bound, then the
// elements in storage order (Variant arrays: each a Variant; typed arrays:
// values without type code). Object references are ObjectRefs, made and
// resolved by the connection (ObjectMarshaller).
//
// Reading is strict: any frame that is short, too long, of another version or
// an unknown kind, or whose values are out of range raises WireFormatError,
// after which the connection is closed.

#include "com/error.h"
#include "com/guid.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace com::remote {

inline constexpr uint8_t kWireVersion = 1;
inline constexpr size_t kFrameHeaderSize = 6;           // length, version, kind
inline constexpr uint32_t kMaxFrameLength = 256u << 20;  // bytes after the length field
inline constexpr int kMaxNesting = 16;                    // arrays within Variant arrays
inline constexpr int kMaxRank = 32;

enum class FrameKind : uint8_t {
    Call = 1,        // u32 call id, u64 object id, u16 InvokeKind, u8 by name, name | i32 DispId,
                     // u32 argument count, per argument u8 flags (1: by reference) and a Variant
    Reply = 2,       // u32 call id, u8 status (0 result Variant, 1 Error; with 2 added the value is
                     // followed by u32 count and the lines of the caller's mistakes the server
                     // recorded), u32 count of by-reference values, each u32 argument index and a Variant
    LookupName = 3,  // u32 call id, u64 object id, name -> Reply with the DispId as Long
    TypeName = 4,    // u32 call id, u64 object id -> Reply with a String
    Release = 5,     // u64 object id, u32 count (no reply)
    Create = 6,      // u32 call id, Guid class id -> Reply with the new object
    GetActive = 7,   // u32 call id, name -> Reply with the running object or Nothing
    Ready = 8,       // u32 pid: a started server is ready for its first creation
    QueryInterface = 9,  // u32 call id, u64 object id, Guid interface id -> Reply with a Boolean
};

// A reply's status byte.
inline constexpr uint8_t kReplyResult = 0;
inline constexpr uint8_t kReplyError = 1;
inline constexpr uint8_t kReplyMarksMistakes = 2;

class WireFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object reference as it travels.
struct ObjectRef {
    enum class Kind : uint8_t {
        Nothing = 0,
        Sender = 1,    // an object the sender exports (id in its table); it carries the
                       // apartment and id of the object's origin, so that a reference
                       // that comes home resolves to the object itself
        Receiver = 2,  // an object of the receiver's own, by its id there
    };
    Kind kind = Kind::Nothing;
    uint64_t id = 0;
    uint64_t originApartment = 0;
    uint64_t originId = 0;
};

// How a connection turns objects into references and back.
class ObjectMarshaller {
public:
    virtual ObjectRef exportObject(const Ptr<Dispatchable>& object) = 0;
    // Raises WireFormatError for a reference the peer cannot have sent.
    virtual Ptr<Dispatchable> importObject(const ObjectRef& ref) = 0;

protected:
    ~ObjectMarshaller() = default;
};

class WireWriter {
public:
    explicit WireWriter(FrameKind kind);

    void u8(uint8_t v) { raw(&v, sizeof v); }
    void u16(uint16_t v) { raw(&v, sizeof v); }
    void u32(uint32_t v) { raw(&v, sizeof v); }
    void u64(uint64_t v) { raw(&v, sizeof v); }
    void i16(int16_t v) { raw(&v, sizeof v); }
    void i32(int32_t v) { raw(&v, sizeof v); }
    void i64(int64_t v) { raw(&v, sizeof v); }
    void f32(float v) { raw(&v, sizeof v); }
    void f64(double v) { raw(&v, sizeof v); }
    void string(const QString& s);
    void guid(const Guid& g);
    // Raises com::Error for what cannot travel (a Decimal, an object without
    // a marshaller) and converts typed-array elements of another type. Room
    // for the whole value is reserved at once, so that a large one is not
    // copied as the frame grows.
    void variant(const Variant& v, ObjectMarshaller* marshaller);
    void error(const Error& e);
    void objectRef(const ObjectRef& ref);

    // The complete frame; raises com::Error E_OUTOFMEMORY above kMaxFrameLength.
    std::vector<char> finish();
    size_t size() const noexcept { return m_bytes.size(); }

private:
    void raw(const void* data, size_t size) {
        const auto* p = static_cast<const char*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    template <class T>
    void rawValues(std::span<const T> values) {
        raw(values.data(), values.size_bytes());
    }
    void reserveMore(size_t bytes);
    void variantAt(const Variant& v, ObjectMarshaller* marshaller, int depth);
    void typedElements(const SafeArray& array);
    void typedValue(VarType type, const Variant& v, ObjectMarshaller* marshaller, int depth);

    std::vector<char> m_bytes;
};

class WireReader {
public:
    // payload: the bytes after the frame header.
    explicit WireReader(std::span<const char> payload) noexcept : m_data(payload) {}

    uint8_t u8() { return read<uint8_t>(); }
    uint16_t u16() { return read<uint16_t>(); }
    uint32_t u32() { return read<uint32_t>(); }
    uint64_t u64() { return read<uint64_t>(); }
    int16_t i16() { return read<int16_t>(); }
    int32_t i32() { return read<int32_t>(); }
    int64_t i64() { return read<int64_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }
    QString string();
    Guid guid();
    Variant variant(ObjectMarshaller* marshaller);
    Error error();
    ObjectRef objectRef();
    // Raises WireFormatError unless every byte was read.
    void expectEnd() const;
    size_t remaining() const noexcept { return m_data.size() - m_pos; }

private:
    template <class T>
    T read() {
        need(sizeof(T));
        T v;
        std::memcpy(&v, m_data.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return v;
    }
    template <class T>
    void rawValues(std::span<T> values) {
        if (values.empty())
            return;
        need(values.size_bytes());
        std::memcpy(values.data(), m_data.data() + m_pos, values.size_bytes());
        m_pos += values.size_bytes();
    }
    void need(size_t bytes) const;
    Variant variantAt(ObjectMarshaller* marshaller, int depth);
    void typedElements(SafeArray& array);
    Variant typedValue(VarType type, ObjectMarshaller* marshaller, int depth);

    std::span<const char> m_data;
    size_t m_pos = 0;
};

struct FrameHeader {
    FrameKind kind;
    size_t size;  // the whole frame, header included
};
// The first frame of buffered bytes: std::nullopt while incomplete; raises
// WireFormatError for a wrong version or length as soon as the header is there.
std::optional<FrameHeader> peekFrame(std::span<const char> buffered);

[[noreturn]] void malformed(const char* what);

}  // namespace com::remote
