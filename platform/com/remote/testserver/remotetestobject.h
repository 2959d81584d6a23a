#pragma once

// The object the test servers serve: members for every kind of argument, for
// objects both ways, callbacks, errors, locks and the running-object table.

#include "com/dispatch.h"

#include <QString>

namespace vltest {

inline constexpr com::Guid kClsidRemote = com::Guid::literal("{5B1D2C1E-7A34-4F0B-9D3E-2C6A8E1F4A01}");
inline constexpr com::Guid kClsidHost = com::Guid::literal("{5B1D2C1E-7A34-4F0B-9D3E-2C6A8E1F4A02}");
inline constexpr char kProgIdRemote[] = "VlComTest.Remote";
inline constexpr char kProgIdHost[] = "VlComTest.Host";

// An interface the remote test object answers by id (queries of proxies).
class IRemoteTest : public virtual com::Dispatchable {
public:
    static constexpr com::Guid kIid = com::Guid::literal("{5B1D2C1E-7A34-4F0B-9D3E-2C6A8E1F4B01}");
};

class RemoteTestObject final : public com::AutomationObject<RemoteTestObject, IRemoteTest> {
public:
    static const com::DispatchTable& dispatchTable();

    QString join(int32_t a, int32_t b) const;
    int32_t add(int32_t a, int32_t b) const { return a + b; }
    com::Variant echo(const com::Variant& v) const { return v; }
    int32_t varTypeOf(const com::Variant& v) const { return v.varType(); }
    bool isMissing(com::Optional<com::Variant> v) const { return !v.has_value(); }
    void swap(com::Variant& a, com::Variant& b) const;
    void increment(int32_t& n) const { ++n; }
    void incrementAndRaise(int32_t& n) const;
    void fillTable(com::Variant& target, int32_t columns, int32_t rows) const;
    com::SafeArray reverse(com::SafeArray array) const;
    // The sum of a Byte array's elements (13 for another array).
    double sumOfBytes(const com::SafeArray& bytes) const;
    void raise(int32_t number, const QString& source, const QString& description, const QString& helpFile,
               int32_t context) const;
    com::Ptr<com::Dispatchable> makeChild(const QString& name);
    int32_t liveChildren() const;
    com::Variant callBack(const com::Ptr<com::Dispatchable>& target, const QString& member, const com::Variant& arg);
    void keep(const com::Ptr<com::Dispatchable>& object) { m_kept = object; }
    com::Variant callKept(const QString& member, const com::Variant& arg);
    void dropKept() { m_kept.reset(); }
    com::Ptr<com::Dispatchable> kept() const { return m_kept; }
    bool isSame(const com::Ptr<com::Dispatchable>& a, const com::Ptr<com::Dispatchable>& b) const { return a == b; }
    com::Ptr<com::Dispatchable> me() { return com::Ptr<com::Dispatchable>(this); }
    int32_t pingPong(const com::Ptr<com::Dispatchable>& partner, int32_t depth);
    int32_t processId() const;
    // The next count calls that reach the process are turned away as busy.
    void rejectCalls(int32_t count) const;
    void die() const;
    [[noreturn]] void endProcess() const;
    void openWindow() const;
    void closeWindow() const;
    int32_t registerActive(const QString& name);
    void revokeActive(int32_t cookie) const;
    com::Ptr<com::Dispatchable> findActive(const QString& name) const;
    com::Ptr<com::Dispatchable> createOther(const QString& progId) const;
    // Runs a nested event loop (as a modal window does) in which a timer
    // calls partner.member(arg); the loop ends after that call, or, with
    // untilEnded, when EndModal is called (by any client).
    com::Variant runModal(const com::Ptr<com::Dispatchable>& partner, const QString& member, const com::Variant& arg,
                          bool untilEnded);
    void endModal() const;
    // A nested event loop (as a modal window's) that lasts that many milliseconds (a sleep in a
    // server without a Qt loop); answers them.
    int32_t modalFor(int32_t milliseconds) const;

private:
    com::Ptr<com::Dispatchable> m_kept;
};

}  // namespace vltest
