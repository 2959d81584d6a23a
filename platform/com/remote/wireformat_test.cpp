/*
 * Tests the wire format from both sides: values written with WireWriter must come back unchanged,
 * and cut or falsified bytes must raise WireFormatError. everyKind() supplies the samples for the
 * round trips and for the truncation test, while payloadOf() lets a test write single fields that
 * variant() would not produce. No marshaller is used, so Nothing is the one object value that
 * makes the trip.
 */
#include "com/remote/wireformat.h"

#include "remotetesthelpers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace com::remote {
namespace {

// A value kind added to the format belongs in this list, which brings it into both the round-trip
// and the truncation test.
std::vector<Variant> everyKind() {
    // The lower bound of 5 shows whether bounds travel, and not just the number of elements.
    SafeArray longs(VarType::Long, {Bounds{5, 9}});
    for (int32_t i = 5; i <= 9; ++i)
        longs.put({i}, Variant(i * i));
    // 2 * 3 * 2 = 12 elements with the distinct values 0 to 2.75, so a mix-up in storage order
    // would be noticed.
    SafeArray cube(VarType::Double, {Bounds{-1, 0}, Bounds{1, 3}, Bounds{0, 1}});
    for (int64_t i = 0; i < cube.elementCount(); ++i)
        cube.setElementValue(i, Variant(double(i) / 4));
    SafeArray strings = SafeArray::table(VarType::String, 2, 3);
    strings.put({1, 2}, Variant(u"last"));
    // A string and a Null inside an array inside an array, which takes both sides through their
    // recursion.
    SafeArray nested = SafeArray::fromList({Variant(1), Variant(SafeArray::fromList({Variant(u"in"), Variant::null()}))});
    // Close pairs are deliberate company here: null and empty string, an array without dimensions
    // and one with an empty dimension. The Currency value needs more digits than a double holds,
    // so a detour through floating point would change it.
    return {
        Variant(),
        Variant::null(),
        Variant(true),
        Variant(false),
        Variant(uint8_t(200)),
        Variant(int16_t(-12345)),
        Variant(int32_t(-2000000000)),
        Variant(1.5f),
        Variant(-3.25e300),
        Variant(Currency::fromScaled(-922337203685477580)),
        Variant(Date{45000.75}),
        Variant(QStringLiteral("Grüße \u2713 \U0001F600")),
        Variant(QString()),
        Variant(QStringLiteral("")),
        Variant::error(int32_t(0x800A0007)),
        Variant::missing(),
        Variant::nothing(),
        Variant(SafeArray()),
        Variant(SafeArray(VarType::String, {Bounds{0, -1}})),
        Variant(longs),
        Variant(cube),
        Variant(strings),
        Variant(nested),
        Variant(SafeArray::fromList({Variant(true), Variant(false)}, VarType::Boolean)),
        Variant(SafeArray::fromValues<uint8_t>({0, 128, 255})),
        Variant(SafeArray::fromValues<int16_t>({-1, 2})),
    };
}

Variant roundTrip(const Variant& v) {
    WireWriter writer(FrameKind::Reply);
    writer.variant(v, nullptr);
    const std::vector<char> frame = writer.finish();
    const auto header = peekFrame(frame);
    // The size from the header must cover exactly the bytes that finish() returned.
    EXPECT_TRUE(header && header->size == frame.size());
    WireReader reader(std::span<const char>(frame).subspan(kFrameHeaderSize));
    Variant result = reader.variant(nullptr);
    // Shows that the reader took as many bytes as the writer produced; a surplus would otherwise
    // shift the next field of a real message.
    reader.expectEnd();
    return result;
}

TEST(WireFormat, EveryValueKindRoundTripsWithItsType) {
    for (const Variant& v : everyKind()) {
        SCOPED_TRACE(v.debugText().toStdString());
        const Variant back = roundTrip(v);
        // Type and null-string state are compared separately, so the test does not depend on what
        // == treats as equal.
        EXPECT_EQ(back.varType(), v.varType());
        EXPECT_EQ(back, v);
        EXPECT_EQ(back.isNullString(), v.isNullString());
        if (v.isArray()) {
            EXPECT_EQ(back.toArray().dimensions(), v.toArray().dimensions());
            EXPECT_EQ(back.toArray().elementType(), v.toArray().elementType());
        }
    }
    // NaN differs from itself and would fail the comparison in the loop, so it is tested here.
    EXPECT_TRUE(std::isnan(roundTrip(Variant(std::nan(""))).toDouble()));
    // A by-reference Variant travels as its value.
    Variant target(7);
    EXPECT_EQ(roundTrip(Variant::byRef(target)), Variant(7));
}

TEST(WireFormat, AnErrorTravelsWhole) {
    // The fields have distinct values, so a dropped or swapped one shows up.
    const Error error(objectError(10013), QStringLiteral("VlProxy.Connector.createObj"), QStringLiteral("it failed"),
                      QStringLiteral("help.chm"), 4711);
    WireWriter writer(FrameKind::Reply);
    writer.error(error);
    const std::vector<char> frame = writer.finish();
    WireReader reader(std::span<const char>(frame).subspan(kFrameHeaderSize));
    const Error back = reader.error();
    EXPECT_EQ(back.number(), error.number());
    EXPECT_EQ(back.source(), error.source());
    EXPECT_EQ(back.description(), error.description());
    EXPECT_EQ(back.helpFile(), error.helpFile());
    EXPECT_EQ(back.helpContext(), error.helpContext());
}

TEST(WireFormat, ValuesThatCannotTravelAreRefusedBeforeSending) {
    Ptr<Dispatchable> object = makeObject<vltest::ClientObject>();
    WireWriter writer(FrameKind::Call);
    // An object needs a connection to travel.
    EXPECT_THROW(writer.variant(Variant(object), nullptr), Error);
    // Elements of an array that keeps Variants travel as its element type.
    SafeArray singles(VarType::Single, {Bounds{0, 1}});
    // Assigning through at() puts a string and a Double into a Single array, which makes the
    // writer convert them. Both results, 12 and 2.5, are exact as Single.
    singles.at(0) = Variant(u"12");
    singles.at(1) = Variant(2.5);
    const Variant back = roundTrip(Variant(singles));
    EXPECT_EQ(back.toArray().at(0), Variant(12.0f));
    EXPECT_EQ(back.toArray().at(1), Variant(2.5f));
}

// Every cut of a frame, and every frame whose values lie, is refused.
TEST(WireFormat, TruncatedFramesAreRefusedAtEveryLength) {
    WireWriter writer(FrameKind::Reply);
    // Writes the samples one after another into a single frame, so the cuts below fall into each
    // kind of value and between values.
    for (const Variant& v : everyKind())
        writer.variant(v, nullptr);
    const std::vector<char> frame = writer.finish();
    const std::span<const char> payload = std::span<const char>(frame).subspan(kFrameHeaderSize);
    const size_t values = everyKind().size();
    // At least one byte is missing at each cut. Values before the cut still read correctly, so the
    // whole sequence has to be read to reach the one that fails.
    for (size_t cut = 0; cut < payload.size(); ++cut) {
        WireReader reader(payload.first(cut));
        EXPECT_THROW(
            {
                for (size_t i = 0; i < values; ++i)
                    reader.variant(nullptr);
                reader.expectEnd();
            },
            WireFormatError)
            << "cut at " << cut;
        // A prefix of a valid frame is no error for peekFrame(): it reports an incomplete frame
        // both within the header and behind it.
        if (cut + 1 < frame.size()) {
            EXPECT_FALSE(peekFrame(std::span<const char>(frame).first(cut + 1)).has_value());
        }
    }
}

// Drops the six header bytes, leaving what a WireReader expects.
std::vector<char> payloadOf(const std::function<void(WireWriter&)>& fill) {
    WireWriter writer(FrameKind::Reply);
    fill(writer);
    std::vector<char> frame = writer.finish();
    return {frame.begin() + kFrameHeaderSize, frame.end()};
}

TEST(WireFormat, LyingValuesAreRefused) {
    struct Case {
        const char* name;
        std::vector<char> payload;
    };
    // Each payload has one fault, and its name is printed when the expected exception does not
    // come.
    const Case cases[] = {
        {"unknown type code", payloadOf([](WireWriter& w) { w.u16(0x7777); })},
        {"Decimal", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::Decimal)); })},
        {"by-reference flag", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::ByRef | VarType::Long)); w.i32(1); })},
        {"Boolean other than 0 and -1", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::Boolean)); w.i16(5); })},
        {"date out of range", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::Date)); w.f64(1e12); })},
        {"string longer than the frame",
         payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::String)); w.u32(1000); w.u16('x'); })},
        {"array larger than the frame",
         payloadOf([](WireWriter& w) {
             // Announces 1000000001 elements with no bytes behind the bounds; the reader has to
             // refuse this before allocating the array.
             w.u16(uint16_t(arrayOf(VarType::Byte)));
             w.u8(1);
             w.i32(0);
             w.i32(1000000000);
         })},
        {"array bounds reversed",
         payloadOf([](WireWriter& w) {
             // Bounds 5 and 2 give a count of 2 - 5 + 1 = -2, unlike the permitted empty dimension
             // 0 to -1.
             w.u16(uint16_t(arrayOf(VarType::Byte)));
             w.u8(1);
             w.i32(5);
             w.i32(2);
         })},
        {"rank beyond the limit", payloadOf([](WireWriter& w) { w.u16(uint16_t(arrayOf(VarType::Byte))); w.u8(200); })},
        {"array of Empty", payloadOf([](WireWriter& w) { w.u16(uint16_t(arrayOf(VarType::Empty))); w.u8(0); })},
        {"arrays nested too deeply",
         payloadOf([](WireWriter& w) {
             // Eighteen arrays of one element each, nested in one another. The reader refuses the
             // seventeenth, at depth 16.
             for (int i = 0; i < kMaxNesting + 2; ++i) {
                 w.u16(uint16_t(arrayOf(VarType::Variant)));
                 w.u8(1);
                 w.i32(0);
                 w.i32(0);
             }
             // Gives the innermost array its element, so that the data are complete and the depth
             // alone is wrong.
             w.u16(0);
         })},
        {"object without connection", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::Object)); w.u8(1); w.u64(1); w.u64(2); w.u64(3); })},
        {"bad object reference kind", payloadOf([](WireWriter& w) { w.u16(uint16_t(VarType::Object)); w.u8(9); })},
        {"trailing bytes", payloadOf([](WireWriter& w) { w.u16(0); w.u8(0); })},
    };
    for (const Case& c : cases) {
        WireReader reader(c.payload);
        // expectEnd() matters for the case with trailing bytes, where variant() succeeds; in the
        // others variant() itself raises.
        EXPECT_THROW(
            {
                reader.variant(nullptr);
                reader.expectEnd();
            },
            WireFormatError)
            << c.name;
    }
}

TEST(WireFormat, FrameHeadersAreChecked) {
    // Builds a bare header with freely chosen fields, the length in host byte order as peekFrame()
    // reads it.
    auto header = [](uint32_t length, uint8_t version, uint8_t kind) {
        std::vector<char> bytes(kFrameHeaderSize);
        std::memcpy(bytes.data(), &length, 4);
        bytes[4] = char(version);
        bytes[5] = char(kind);
        return bytes;
    };
    // Length 2 is valid, so in these lines the version or kind alone causes the refusal.
    EXPECT_THROW(peekFrame(header(2, 9, 1)), WireFormatError);                    // version
    EXPECT_THROW(peekFrame(header(2, kWireVersion, 0)), WireFormatError);         // kind
    EXPECT_THROW(peekFrame(header(2, kWireVersion, 99)), WireFormatError);        // kind
    EXPECT_THROW(peekFrame(header(1, kWireVersion, 1)), WireFormatError);         // too short
    EXPECT_THROW(peekFrame(header(kMaxFrameLength + 1, kWireVersion, 1)), WireFormatError);  // too long
    // Length 10 promises 14 bytes and six are there: a valid header whose frame has yet to arrive.
    EXPECT_FALSE(peekFrame(header(10, kWireVersion, 1)).has_value());             // incomplete
    // With length 2 the six header bytes are a complete frame. The payload is not peekFrame()'s
    // concern: a Ready without its pid passes here.
    const auto ready = peekFrame(header(2, kWireVersion, uint8_t(FrameKind::Ready)));
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->kind, FrameKind::Ready);
    EXPECT_EQ(ready->size, kFrameHeaderSize);
}

}  // namespace
}  // namespace com::remote
