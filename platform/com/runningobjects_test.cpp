#include "com/runningobjects.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include <gmock/gmock.h>

namespace com {
namespace {

class Host final : public AutomationObject<Host> {
public:
    explicit Host(bool* alive = nullptr) : m_alive(alive) {
        if (m_alive)
            *m_alive = true;
    }
    ~Host() override {
        if (m_alive)
            *m_alive = false;
    }
    static const DispatchTable& dispatchTable() {
        static const DispatchTable table = DispatchTable::of<Host>();
        return table;
    }

private:
    bool* m_alive;
};

int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST(RunningObjects, FindsARegisteredObjectByNameUntilRevoked) {
    bool alive = false;
    RotCookie cookie;
    {
        Ptr<Dispatchable> host = makeObject<Host>(&alive);
        cookie = registerActiveObject(host, QStringLiteral("Test.Host"));
    }
    EXPECT_TRUE(alive);  // the table holds a reference
    Ptr<Dispatchable> found = getActiveObject(u"test.HOST");
    ASSERT_TRUE(found);
    EXPECT_TRUE(getObject(std::nullopt, u"Test.Host") == found);
    found.reset();
    revokeActiveObject(cookie);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(getActiveObject(u"Test.Host"));
    EXPECT_EQ(errorOf([&] { revokeActiveObject(cookie); }), int32_t(E_INVALIDARG));
    EXPECT_EQ(errorOf([] { registerActiveObject(nullptr, QStringLiteral("X")); }), int32_t(E_INVALIDARG));
}

TEST(RunningObjects, GetObjectWithoutPathWantsARunningOneAndWithAnEmptyPathCreates) {
    EXPECT_EQ(errorOf([] { getObject(std::nullopt, u"Test.NotRunning"); }), 429);
    EXPECT_EQ(errorOf([] { getObject(QString(), u"Test.NotRegistered"); }), 429);
    EXPECT_EQ(errorOf([] { getObject(QStringLiteral("/tmp/some.file"), u"Test.Host"); }), 432);

    const Guid clsid = Guid::create();
    const ClassObjectCookie registration =
        registerClassObject(clsid, QStringLiteral("Test.Creatable"), makeClassFactory<Host>());
    Ptr<Dispatchable> first = getObject(QString(), u"Test.Creatable");
    Ptr<Dispatchable> second = getObject(QString(), u"test.creatable");
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(first == second);  // a new object each time
    EXPECT_TRUE(createObject(clsid));
    EXPECT_EQ(errorOf([] { getObject(std::nullopt, u"Test.Creatable"); }), 429);  // none running
    revokeClassObject(registration);
    EXPECT_EQ(errorOf([] { createObject(u"Test.Creatable"); }), 429);
}

TEST(RunningObjects, TheTableCanBeReplaced) {
    class Recording final : public RunningObjectTable {
    public:
        RotCookie registerObject(Ptr<Dispatchable>, const QString& name) override {
            names.push_back(name);
            return 7;
        }
        void revoke(RotCookie) override {}
        Ptr<Dispatchable> find(QStringView) const override { return {}; }
        std::vector<QString> names;
    };
    auto recording = std::make_shared<Recording>();
    setRunningObjectTable(recording);
    EXPECT_EQ(registerActiveObject(makeObject<Host>(), QStringLiteral("A")), 7u);
    setRunningObjectTable(nullptr);  // back to the process's own table
    EXPECT_EQ(recording->names, std::vector<QString>{QStringLiteral("A")});
    EXPECT_FALSE(getActiveObject(u"A"));
}

}  // namespace
}  // namespace com
