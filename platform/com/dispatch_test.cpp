#include "com/callermistakes.h"
#include "com/dispatch.h"

#include <gmock/gmock.h>

namespace com {
namespace {

enum class Shade : int32_t { Light = 1, Dark = 2 };

// Members shared by several classes, declared once.
class Identity {
public:
    explicit Identity(QString name) : m_name(std::move(name)) {}
    QString className() const { return m_name; }
    int32_t classId() const { return 501; }
    static const DispatchTable& dispatchTable() {
        static const auto table =
            DispatchTable::of<Identity>().get("ClassName", &Identity::className).get("ClassID", &Identity::classId);
        return table;
    }

private:
    QString m_name;
};

class Widget final : public AutomationObject<Widget> {
public:
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    Ptr<Dispatchable> owner() const { return m_owner; }
    void setOwner(Ptr<Dispatchable> owner) { m_owner = std::move(owner); }
    int32_t move(int32_t& x, int16_t& y, Optional<bool> animate) {
        x += 10;
        y = int16_t(y * 2);
        return animate.value_or(false) ? 1 : 0;
    }
    void exchange(Variant& a, Variant& b) { std::swap(a, b); }
    QString join(const QString& a, int32_t b, double c) const {
        return a + QString::number(b) + QString::number(c);
    }
    QString optionalTail(int32_t first, const Variant& second) const {
        return second.isMissing() ? QStringLiteral("missing") : second.toString();
    }
    Shade shade() const { return m_shade; }
    void setShade(Shade shade) { m_shade = shade; }
    void raise(int32_t& counter) {
        counter = 99;
        throw Error(objectError(7), QStringLiteral("Widget.Raise"), QStringLiteral("it broke"));
    }
    int32_t item(int32_t index) const { return index * 100; }
    QString describe(bool flag, uint8_t byte, int16_t small, float single) const {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(flag ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(byte)
            .arg(small)
            .arg(double(single));
    }
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<Widget>(QStringLiteral("Widget"))
            .get("Caption", &Widget::caption)
            .let("Caption", &Widget::setCaption)
            .get("Owner", &Widget::owner)
            .set("Owner", &Widget::setOwner)
            .method("Move", &Widget::move)
            .method("Exchange", &Widget::exchange)
            .method("Join", &Widget::join)
            .method("OptionalTail", &Widget::optionalTail)
            .get("Shade", &Widget::shade)
            .let("Shade", &Widget::setShade)
            .method("Raise", &Widget::raise)
            .method("Describe", &Widget::describe)
            .get("Item", &Widget::item, kDispIdValue)
            .method("Legacy", +[](Widget& self, int32_t n) { return n + 1; }, 1000);
        return table;
    }

private:
    QString m_caption;
    Ptr<Dispatchable> m_owner;
    Shade m_shade = Shade::Light;
};

class Service final : public AutomationObject<Service>, public Identity {
public:
    Service() : Identity(QStringLiteral("Test.Service")) {}
    int32_t extra() const { return 5; }
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<Service>()
            .inherit<Identity>(Identity::dispatchTable())
            .get("Extra", &Service::extra);
        return table;
    }
};

int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

// The number of the error a call that makes a mistake about member on purpose raises; the
// mistake is expected once.
int32_t deliberateErrorOf(const QString& member, const std::function<void()>& f) {
    ProbingScope probing(member, ProbingScope::Excused::AnyMistake);
    const int32_t number = errorOf(f);
    EXPECT_EQ(probing.excused(), 1) << member.toStdString();
    return number;
}

class Dispatch : public testing::Test {
protected:
    Ptr<Widget> widget = makeObject<Widget>();
    Dispatchable& d = *widget;
};

TEST_F(Dispatch, MembersAreFoundWithoutRegardToCaseInTableOrder) {
    EXPECT_EQ(d.dispatchId(u"caption"), 1);
    EXPECT_EQ(d.dispatchId(u"CAPTION"), 1);
    EXPECT_EQ(d.dispatchId(u"Owner"), 2);
    EXPECT_EQ(d.dispatchId(u"Move"), 3);
    EXPECT_EQ(d.dispatchId(u"item"), kDispIdValue);
    EXPECT_EQ(d.dispatchId(u"Legacy"), 1000);
    EXPECT_EQ(d.dispatchId(u"Nope"), kDispIdUnknown);
    EXPECT_EQ(d.typeName(), QStringLiteral("Widget"));
}

TEST_F(Dispatch, PropertiesReadAndWriteThroughLetAndSet) {
    letProperty(d, "caption", QStringLiteral("Hello"));
    EXPECT_EQ(getProperty(d, "Caption").toString(), QStringLiteral("Hello"));
    EXPECT_EQ(widget->caption(), QStringLiteral("Hello"));

    Ptr<Dispatchable> other = makeObject<Widget>();
    setProperty(d, "Owner", other);
    EXPECT_TRUE(getProperty(d, "Owner").toObject() == other);
    setProperty(d, "Owner", nullptr);
    EXPECT_TRUE(getProperty(d, "Owner").isNothing());

    letProperty(d, "Shade", 2);
    EXPECT_EQ(widget->shade(), Shade::Dark);
    EXPECT_EQ(getProperty(d, "Shade"), Variant(int32_t(2)));
    // The default member, by id, with an index.
    Variant index(int32_t(3));
    EXPECT_EQ(d.invoke(kDispIdValue, InvokeKind::PropertyGet, std::span<Variant>(&index, 1)).toLong(), 300);
    EXPECT_EQ(callMethod(d, "Legacy", 41).toLong(), 42);
}

TEST_F(Dispatch, ByReferenceArgumentsComeBackChanged) {
    Variant x(int32_t(5));
    Variant y(int16_t(7));
    Variant args[] = {Variant::byRef(x), Variant::byRef(y), Variant(true)};
    EXPECT_EQ(d.invoke(u"Move", InvokeKind::Method, args).toLong(), 1);
    EXPECT_EQ(x, Variant(int32_t(15)));
    EXPECT_EQ(y, Variant(int16_t(14)));

    // Without a reference the span element itself receives the new value.
    Variant plain[] = {Variant(QStringLiteral("1")), Variant(2.5)};
    d.invoke(u"Move", InvokeKind::Method, plain);
    EXPECT_EQ(plain[0], Variant(int32_t(11)));
    EXPECT_EQ(plain[1], Variant(int16_t(4)));  // 2.5 rounds to 2, doubled

    Variant a(QStringLiteral("left")), b(3.5);
    callMethod(d, "Exchange", Variant::byRef(a), Variant::byRef(b));
    EXPECT_EQ(a, Variant(3.5));
    EXPECT_EQ(b, Variant(QStringLiteral("left")));
}

TEST_F(Dispatch, OmittedOptionalArgumentsArriveAsMissing) {
    Variant x(int32_t(0)), y(int16_t(1));
    EXPECT_EQ(callMethod(d, "Move", Variant::byRef(x), Variant::byRef(y)).toLong(), 0);
    EXPECT_EQ(callMethod(d, "Move", Variant::byRef(x), Variant::byRef(y), Variant::missing()).toLong(), 0);
    EXPECT_EQ(callMethod(d, "OptionalTail", 1).toString(), QStringLiteral("missing"));
    EXPECT_EQ(callMethod(d, "OptionalTail", 1, Variant::missing()).toString(), QStringLiteral("missing"));
    EXPECT_EQ(callMethod(d, "OptionalTail", 1, 2).toString(), QStringLiteral("2"));
}

TEST_F(Dispatch, BadCallsRaiseTheRuntimesNumbers) {
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("NoSuchMember"), [&] { callMethod(d, "NoSuchMember"); }), 438);
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("dispatch id 4242"), [&] { d.invoke(4242, InvokeKind::Method, {}); }),
              438);
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Owner"), [&] { letProperty(d, "Owner", 1); }), 438);  // no Let
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Caption"), [&] { setProperty(d, "Caption", nullptr); }), 438);
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Join"), [&] { callMethod(d, "Join", QStringLiteral("a"), 1); }), 450);
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Join"), [&] { callMethod(d, "Join", QStringLiteral("a"), 1, 2.0, 3); }),
              450);
    EXPECT_EQ(errorOf([&] { callMethod(d, "Join", QStringLiteral("a"), QStringLiteral("x"), 2.0); }), 13);
    EXPECT_EQ(errorOf([&] { callMethod(d, "Join", QStringLiteral("a"), 1e10, 2.0); }), 6);
    EXPECT_EQ(errorOf([&] { callMethod(d, "Join", QStringLiteral("a"), Variant::null(), 2.0); }), 94);
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Join"),
                                [&] { callMethod(d, "Join", QStringLiteral("a"), Variant::missing(), 2.0); }),
              449);
    EXPECT_EQ(errorOf([&] { setProperty(d, "Owner", nullptr); letProperty(d, "Caption", Variant::null()); }), 94);
    EXPECT_EQ(callMethod(d, "join", QStringLiteral("a"), QStringLiteral(" 12 "), true).toString(),
              QStringLiteral("a12-1"));
}

TEST_F(Dispatch, ArgumentsOfTheParametersOwnTypesArriveAsPassed) {
    EXPECT_EQ(callMethod(d, "Join", QStringLiteral("a"), 1, 2.5).toString(), QStringLiteral("a12.5"));
    EXPECT_EQ(callMethod(d, "Describe", true, uint8_t(200), int16_t(-300), 1.5f).toString(),
              QStringLiteral("true 200 -300 1.5"));
    EXPECT_EQ(callMethod(d, "Describe", false, uint8_t(0), int16_t(0), 0.0f).toString(), QStringLiteral("false 0 0 0"));
    // The same parameters from references and from other types.
    Variant text(QStringLiteral("r")), whole(int32_t(4)), real(0.5);
    EXPECT_EQ(callMethod(d, "Join", Variant::byRef(text), Variant::byRef(whole), Variant::byRef(real)).toString(),
              QStringLiteral("r40.5"));
    EXPECT_EQ(callMethod(d, "Describe", int32_t(-1), 7.0, QStringLiteral("8"), int32_t(2)).toString(),
              QStringLiteral("true 7 8 2"));
    EXPECT_EQ(text, Variant(QStringLiteral("r")));  // by-value parameters leave the caller's variables alone
}

TEST_F(Dispatch, ErrorsOfTheMemberReachTheCallerUnchanged) {
    Variant counter(int32_t(0));
    try {
        callMethod(d, "Raise", Variant::byRef(counter));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), objectError(7));
        EXPECT_EQ(e.source(), QStringLiteral("Widget.Raise"));
        EXPECT_EQ(e.description(), QStringLiteral("it broke"));
    }
    EXPECT_EQ(counter.toLong(), 99);  // written back even though the member raised
}

TEST_F(Dispatch, ObjectsConvertThroughTheirDefaultMember) {
    // Widget's default member takes an index, so a plain conversion lacks an argument.
    EXPECT_EQ(deliberateErrorOf(QStringLiteral("Item"), [&] { Variant(Ptr<Dispatchable>(widget)).toLong(); }), 450);
    EXPECT_EQ(errorOf([] { Variant::nothing().toLong(); }), 91);
}

TEST(DispatchTable, ConflictingIdsAreProgrammingErrors) {
    EXPECT_THROW((DispatchTable::of<Widget>().get("A", &Widget::caption, 5).get("B", &Widget::caption, 5)),
                 std::logic_error);
    EXPECT_THROW((DispatchTable::of<Widget>().get("A", &Widget::caption, 5).let("a", &Widget::setCaption, 6)),
                 std::logic_error);
}

TEST(DispatchTable, NamesOfAnyLengthAndScriptAreFoundWithoutRegardToCase) {
    const QString longName = QStringLiteral("Very").repeated(20);  // longer than names read on the stack
    const auto table = DispatchTable::of<Widget>()
                           .get("Id", &Widget::caption)
                           .get("Caption", &Widget::caption)
                           .get("CaptionText", &Widget::caption)
                           .get("CaptionTextLong", &Widget::caption)
                           .get("\xc3\x84nderung", &Widget::caption)
                           .get("Gr\xc3\x96\xc3\x9f" "eOfTheText", &Widget::caption)
                           .get(longName.toUtf8().constData(), &Widget::caption);
    EXPECT_EQ(table.dispatchId(u"ID"), 1);
    EXPECT_EQ(table.dispatchId(u"caption"), 2);
    EXPECT_EQ(table.dispatchId(u"CAPTIONTEXT"), 3);
    EXPECT_EQ(table.dispatchId(u"captiontextLONG"), 4);
    EXPECT_EQ(table.dispatchId(u"\u00e4NDERUNG"), 5);
    EXPECT_EQ(table.dispatchId(u"gR\u00f6\u00dfEofthetext"), 6);
    EXPECT_EQ(table.dispatchId(longName.toLower()), 7);
    EXPECT_EQ(table.dispatchId(u"Captio"), kDispIdUnknown);
    EXPECT_EQ(table.dispatchId(u"CaptionTexts"), kDispIdUnknown);
    EXPECT_EQ(table.dispatchId(u"CaptionTextLang"), kDispIdUnknown);
    EXPECT_EQ(table.dispatchId(u"I"), kDispIdUnknown);
    EXPECT_EQ(table.dispatchId(u""), kDispIdUnknown);
    EXPECT_EQ(table.dispatchId(QString(longName).append(u'x')), kDispIdUnknown);
}

TEST(DispatchTable, NamesAlikeInTheirFirstAndLastUnitsAreTold) {
    const auto table = DispatchTable::of<Widget>()
                           .get("abcde", &Widget::caption)
                           .get("Pos@", &Widget::caption)
                           .get("A_B_", &Widget::caption)
                           .get("Keys", &Widget::caption)
                           .get("Tab[1]", &Widget::caption);
    struct Case {
        const char16_t* name;
        DispId id;
    };
    // In turn, so that each name meets what the one before it left.
    const Case cases[] = {
        {u"ABCDE", 1},      {u"abcdbcde", kDispIdUnknown},  // the same first and last four units
        {u"abcdf", kDispIdUnknown}, {u"aBcDe", 1},
        {u"pos@", 2},       {u"POS`", kDispIdUnknown},  // '@' and '`' are not two cases of a letter
        {u"a_b_", 3},       {u"A" u"B", kDispIdUnknown},
        {u"Keys", 4},  // KELVIN SIGN folds to k
        {u"KEYS", 4},       {u"tab{1}", kDispIdUnknown}, {u"TAB[1]", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.dispatchId(c.name), c.id) << QString::fromUtf16(c.name).toStdString();
}

TEST(DispatchTable, ACopyCallsItsOwnMembersWhenTheOriginalIsGone) {
    auto original = std::make_unique<DispatchTable>(
        DispatchTable::of<Widget>(QStringLiteral("Copied")).get("Caption", &Widget::caption).method("Join", &Widget::join));
    const DispatchTable copy = *original;
    original.reset();
    Ptr<Widget> widget = makeObject<Widget>();
    widget->setCaption(QStringLiteral("kept"));
    EXPECT_EQ(copy.invoke(widget.get(), u"caption", InvokeKind::PropertyGet, {}).toString(), QStringLiteral("kept"));
    // A mistake names the copy's type.
    mistakes::Capture capture;
    EXPECT_THROW(copy.invoke(widget.get(), copy.dispatchId(u"Join"), InvokeKind::Method, {}), Error);
    const QStringList lines = capture.takeLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_THAT(lines.front().toStdString(), testing::HasSubstr("Copied, 0 argument(s) passed"));
}

TEST(DispatchTable, AMemberWithNeitherMethodNorGetterIsNotCalledOrRead) {
    const auto table = DispatchTable::of<Widget>(QStringLiteral("Assigned"))
                           .let("Caption", &Widget::setCaption)
                           .set("Owner", &Widget::setOwner);
    Ptr<Widget> widget = makeObject<Widget>();
    struct Case {
        const char16_t* member;
        InvokeKind kind;
        const char* recorded;  // the record's kind, member (as the table names it) and detail
    };
    const Case cases[] = {
        {u"Caption", InvokeKind::Method, "member not supported\tCaption\tAssigned has no a call of it"},
        {u"caption", InvokeKind::PropertyGet, "member not supported\tCaption\tAssigned has no a property read of it"},
        {u"OWNER", InvokeKind::Method, "member not supported\tOwner\tAssigned has no a call of it"},
        {u"Owner", InvokeKind::PropertyGet, "member not supported\tOwner\tAssigned has no a property read of it"},
    };
    for (const Case& c : cases) {
        const QString member = QString::fromUtf16(c.member);
        mistakes::Capture capture;
        EXPECT_EQ(errorOf([&] { table.invoke(widget.get(), QStringView(member), c.kind, {}); }), 438) << member.toStdString();
        EXPECT_EQ(errorOf([&] { table.invoke(widget.get(), table.dispatchId(member), c.kind, {}); }), 438);
        const QStringList lines = capture.takeLines();
        ASSERT_EQ(lines.size(), 2) << member.toStdString();
        for (const QString& line : lines)
            EXPECT_EQ(line.section(u'\t', 1, 3), QString::fromUtf8(c.recorded));
    }
    Variant value[] = {Variant(QStringLiteral("set"))};
    table.invoke(widget.get(), u"caption", InvokeKind::PropertyLet, value);
    EXPECT_EQ(widget->caption(), QStringLiteral("set"));
}

TEST(DispatchTable, InheritsTheMembersOfABaseTable) {
    Ptr<Dispatchable> service = makeObject<Service>();
    EXPECT_EQ(getProperty(*service, "ClassName").toString(), QStringLiteral("Test.Service"));
    EXPECT_EQ(getProperty(*service, "ClassID").toLong(), 501);
    EXPECT_EQ(getProperty(*service, "Extra").toLong(), 5);
    EXPECT_EQ(service->dispatchId(u"Extra"), 3);
    EXPECT_EQ(service->typeName(), QStringLiteral("Service"));
}

}  // namespace
}  // namespace com
