// The model and element events the conduit's listener is subscribed to.
#include "conduitlistener.h"
#include "conduitshell.h"
#include "modproxy.h"

#include <array>

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

constexpr char kMetamodelName[] = "UML 7.0";
constexpr char kNullId[] = "{00000000-0000-0000-0000-000000000000}";
constexpr int32_t kModelMetaclass = 102;
constexpr int32_t kExternalDocumentMetaclass = 172;
constexpr std::array<int32_t, 15> kElementMetaclasses = {7, 9, 16, 29, 35, 46, 52, 60, 90, 106, 113, 114, 135, 154, 175};
constexpr std::array<int32_t, 4> kElementSlots = {244, 238, 236, 188};
constexpr int32_t kSlotChangedKind = 14;

// The event type of a kind: "{6E1BF3<kind in hex>-6090-11D3-B05B-000086315500}".
QString eventType(int32_t kind) {
    switch (kind) {
    case 4: return QStringLiteral("{6E1BF304-6090-11D3-B05B-000086315500}");
    case 5: return QStringLiteral("{6E1BF305-6090-11D3-B05B-000086315500}");
    case 6: return QStringLiteral("{6E1BF306-6090-11D3-B05B-000086315500}");
    case 14: return QStringLiteral("{6E1BF30E-6090-11D3-B05B-000086315500}");
    case 20: return QStringLiteral("{6E1BF314-6090-11D3-B05B-000086315500}");
    case 21: return QStringLiteral("{6E1BF315-6090-11D3-B05B-000086315500}");
    case 22: return QStringLiteral("{6E1BF316-6090-11D3-B05B-000086315500}");
    case 36: return QStringLiteral("{6E1BF324-6090-11D3-B05B-000086315500}");
    case 37: return QStringLiteral("{6E1BF325-6090-11D3-B05B-000086315500}");
    case 48: return QStringLiteral("{6E1BF330-6090-11D3-B05B-000086315500}");
    case 49: return QStringLiteral("{6E1BF331-6090-11D3-B05B-000086315500}");
    default: return QString::fromLatin1(kNullId);
    }
}

struct Subscriber {
    Ptr<TessikSession> session;
    Ptr<TessikMetamodel> metamodel;
    int32_t registration;
    Ptr<ITessikListener> listener;

    void subscribe(int32_t kind, int32_t metaclassId, int32_t slotId = 0) const {
        const QString slotText = slotId == 0 ? QString::fromLatin1(kNullId) : metamodel->slot(metaclassId, slotId)->idText();
        session->subscribe(registration, eventType(kind), QString::fromLatin1(kNullId),
                           metamodel->metaclass(metaclassId)->idText(), slotText, listener);
    }
};

}  // namespace

void ConduitShell::RegisterListeners() {
    const Ptr<ITessikListener> listener = com::makeObject<ConduitListener>();
    const Ptr<TessikSession> session = ModProxy::GetSession();
    const int32_t registration = session->addListener(listener, QString::fromLatin1(kClientName));
    const Ptr<TessikMetamodel> metamodel = ModProxy::GetMetamodelRegistry()->metamodel(QString::fromLatin1(kMetamodelName));
    const Subscriber subscriber{session, metamodel, registration, listener};
    for (const int32_t kind : {4, 6, 5, 48, 49, 36, 37}) {
        subscriber.subscribe(kind, kModelMetaclass);
    }
    for (const int32_t metaclassId : kElementMetaclasses) {
        RegisterElementListeners(metaclassId, metamodel, registration, listener);
    }
    for (const int32_t kind : {21, 22}) {
        subscriber.subscribe(kind, kExternalDocumentMetaclass);
    }
}

void ConduitShell::RegisterElementListeners(int32_t metaclassId, const Ptr<TessikMetamodel>& metamodel, int32_t registration,
                                            const Ptr<ITessikListener>& listener) {
    const Subscriber subscriber{ModProxy::GetSession(), metamodel, registration, listener};
    for (const int32_t kind : {21, 22, 20}) {
        subscriber.subscribe(kind, metaclassId);
    }
    for (const int32_t slotId : kElementSlots) {
        subscriber.subscribe(kSlotChangedKind, metaclassId, slotId);
    }
}

}  // namespace vlmorvaneconduit
