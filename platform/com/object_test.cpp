/*
 * Tests how Ptr counts references, compares objects and finds interfaces, and how Variant gives up
 * an object it holds. The tests share Counter, a small automation object that can report its
 * destruction through a flag, and read referenceCount to see how many owners are left.
 */
#include "com/dispatch.h"
#include "com/error.h"
#include "com/object.h"
#include "com/variant.h"

#include <gmock/gmock.h>

namespace com {
namespace {

struct ICounter : public virtual Dispatchable {
    static constexpr Guid kIid = Guid::literal("{0B6F6C1A-2E55-4C39-8E50-1C9C5A3E0A01}");
    virtual int32_t count() const = 0;
};
// Counter does not implement this interface, so lookups for it must find nothing.
struct IUnused : public virtual Unknown {
    static constexpr Guid kIid = Guid::literal("{0B6F6C1A-2E55-4C39-8E50-1C9C5A3E0A02}");
};

class Counter final : public AutomationObject<Counter, ICounter> {
public:
    // The flag stays the caller's and must outlive the object; null means that nobody is told.
    explicit Counter(bool* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~Counter() override {
        if (m_destroyed)
            *m_destroyed = true;
    }
    int32_t count() const override { return 3; }
    static const DispatchTable& dispatchTable() {
        static const auto table = DispatchTable::of<Counter>().get("Count", &Counter::count);
        return table;
    }

private:
    bool* m_destroyed;
};

TEST(Ptr, TheLastReferenceDeletesTheObject) {
    bool destroyed = false;
    {
        Ptr<Counter> a = makeObject<Counter>(&destroyed);
        EXPECT_EQ(a->referenceCount(), 1);
        Ptr<ICounter> b = a;
        Ptr<Dispatchable> c = b;
        EXPECT_EQ(a->referenceCount(), 3);
        // A move hands the reference over: c becomes Nothing and the count stays 3.
        Ptr<Dispatchable> moved = std::move(c);
        EXPECT_FALSE(c);
        EXPECT_EQ(a->referenceCount(), 3);
        // b and a give up two of the three references, so moved alone keeps the object alive until
        // the block ends.
        b = nullptr;
        a.reset();
        EXPECT_FALSE(destroyed);
        EXPECT_EQ(moved.query<ICounter>()->count(), 3);
    }
    EXPECT_TRUE(destroyed);
}

TEST(Ptr, ComparesByObjectIdentityAcrossInterfaces) {
    Ptr<Counter> a = makeObject<Counter>();
    Ptr<Dispatchable> asDispatch = a;
    Ptr<ICounter> asCounter = a;
    EXPECT_TRUE(asDispatch == asCounter);
    EXPECT_TRUE(a == asDispatch);
    EXPECT_FALSE(a == makeObject<Counter>());
    EXPECT_TRUE(Ptr<Counter>() == nullptr);
    EXPECT_TRUE(Ptr<Counter>().isNothing());
}

TEST(Ptr, QueryFindsSupportedInterfacesByTypeAndById) {
    Ptr<Dispatchable> object = makeObject<Counter>();
    EXPECT_TRUE(object.query<ICounter>());
    EXPECT_FALSE(object.query<IUnused>());
    EXPECT_FALSE(Ptr<Dispatchable>().query<ICounter>());

    Ptr<Unknown> byId = query(object, ICounter::kIid);
    ASSERT_TRUE(byId);
    EXPECT_TRUE(byId == object);
    EXPECT_TRUE(query(object, kIidUnknown));
    EXPECT_TRUE(query(object, kIidDispatch));
    EXPECT_FALSE(query(object, IUnused::kIid));
    EXPECT_FALSE(query(object, Guid::create()));
}

TEST(Variant, TakeObjectMovesAnObjectOutAndCopiesThroughAReference) {
    const Ptr<Counter> counter = makeObject<Counter>();
    Variant own{Ptr<Dispatchable>(counter)};
    ASSERT_EQ(counter->referenceCount(), 2);
    const Ptr<Dispatchable> taken = own.takeObject();
    EXPECT_TRUE(taken == counter);
    // The reference went from own to taken, so there are still two owners; own remains an object
    // Variant but holds Nothing.
    EXPECT_EQ(counter->referenceCount(), 2);
    EXPECT_TRUE(own.isObject());
    EXPECT_FALSE(own.toObject());

    Variant target{Ptr<Dispatchable>(counter)};
    Variant reference = Variant::byRef(target);
    const Ptr<Dispatchable> copied = reference.takeObject();
    EXPECT_TRUE(copied == counter);
    EXPECT_TRUE(target.toObject() == counter);
    // Taking through the reference leaves target its object, so counter, taken, target and copied
    // hold one each.
    EXPECT_EQ(counter->referenceCount(), 4);

    try {
        Variant(5).takeObject();
        ADD_FAILURE() << "a Long gave an object";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 424);
    }
}

}  // namespace
}  // namespace com
