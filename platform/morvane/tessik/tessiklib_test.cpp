// The model services through their TessikLib interfaces, as the conduit reaches them.
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/morvaneerrors.h"
#include "morvane/tessik/sessionobjects.h"
#include "morvane/testing/modelbuilder.h"

#include "testing/testenvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace tessik {
namespace {

using morvane::EventKind;

struct RecordedEvent {
    int32_t kind;
    int32_t slotId;
    QString referenceId;
    QString valueId;
    int32_t valueMetaclass;
};

class RecordingListener final : public com::Object, public ITessikListener {
public:
    struct Batch {
        int32_t first;
        std::vector<RecordedEvent> events;
    };
    std::vector<Batch> batches;

    void onEvent(const Ptr<TessikEventBatch>& events, int32_t eventCount, const Ptr<TessikEvent>& firstEvent,
                 const QString&) override {
        Batch batch{firstEvent->kind(), {}};
        EXPECT_EQ(eventCount, events->count());
        for (int32_t i = 1; i <= events->count(); ++i) {
            const Ptr<TessikEvent> event = events->item(i);
            RecordedEvent recorded{event->kind(), 0, {}, {}, 0};
            if (const Ptr<TessikElementEvent> elementEvent = event.query<TessikElementEvent>()) {
                recorded.slotId = elementEvent->slotId();
                recorded.referenceId = elementEvent->reference()->target()->uniqueID();
                if (const Ptr<TessikElementReference> value = elementEvent->element()) {
                    recorded.valueId = value->uniqueID();
                    recorded.valueMetaclass = value->metaclassId();
                }
            } else {
                EXPECT_TRUE(event.query<TessikModelEvent>());
            }
            batch.events.push_back(recorded);
        }
        batches.push_back(std::move(batch));
    }
    void onHeartbeat(int32_t) override {}
};

class MorvaneStandInTessikLib : public ::testing::Test {
protected:
    void SetUp() override {
        const QString folder = testing_env::freshFolder(QStringLiteral("tessik"));
        path = folder + QStringLiteral("/sample.mdx");
        morvane::writeModelFile(*morvane::testing::sampleModel(), path);

        const Ptr<TessikMetamodelRegistry> registry = root->metamodelRegistry();
        metamodel = registry->metamodel(QString::fromLatin1(morvane::kMetamodelName));
        session = root->session();
        client = session->registerClient(QStringLiteral("VlMorvaneConduit"), QStringLiteral("VlMorvaneConduit"), {}, 0);
        const int32_t registration = session->addListener(listener, QStringLiteral("VlMorvaneConduit"));
        const auto subscribe = [&](EventKind kind, int32_t metaclassId, int32_t slotId) {
            session->subscribe(registration, *morvane::eventTypeIdText(kind), morvane::nullIdText(),
                               metaclass(metaclassId),
                               slotId == 0 ? morvane::nullIdText() : metamodel->slot(metaclassId, slotId)->idText(), listener);
        };
        for (EventKind kind : {EventKind::ModelOpened, EventKind::Undo, EventKind::Saved, EventKind::WholeModel}) {
            subscribe(kind, morvane::metaclass::kModel, 0);
        }
        subscribe(EventKind::SlotChanged, morvane::metaclass::kUseCase, morvane::slot::kName);
        subscribe(EventKind::SlotChanged, morvane::metaclass::kUseCase, morvane::slot::kExternalDocuments);
        subscribe(EventKind::ElementDeleted, morvane::metaclass::kExternalDocument, 0);
        model = session->openModel(path);
        listener->batches.clear();
    }

    QString metaclass(int32_t id) { return metamodel->metaclass(id)->idText(); }

    Ptr<TessikElement> logOn() {
        return model->rootElement().query<TessikElement>()->ownedElements()->findByName(QStringLiteral("Requirements"))
            ->ownedElements()->findByName(QStringLiteral("Log on"));
    }

    void write(const std::function<void()>& change) {
        client->beginTransaction(2, QStringLiteral("VlMorvaneConduit.Test.write"), true);
        change();
        client->endTransaction();
    }

    QString path;
    Ptr<TessikServicesRoot> root = com::makeObject<ServicesRootObject>();
    Ptr<TessikMetamodel> metamodel;
    Ptr<TessikSession> session;
    Ptr<TessikClient> client;
    Ptr<RecordingListener> listener = com::makeObject<RecordingListener>();
    Ptr<TessikModel> model;
};

TEST_F(MorvaneStandInTessikLib, EachElementOffersTheInterfacesOfItsKind) {
    const Ptr<TessikUmlModel> uml = model->rootElement();
    ASSERT_TRUE(uml);
    EXPECT_TRUE(uml.query<TessikPackage>());
    EXPECT_FALSE(uml.query<TessikUseCase>());
    EXPECT_EQ(uml->appliedProfiles(), QStringLiteral("Veltra"));

    const Ptr<TessikElement> useCase = logOn();
    ASSERT_TRUE(useCase);
    EXPECT_TRUE(useCase.query<TessikUseCase>());
    EXPECT_FALSE(useCase.query<TessikPackage>());
    EXPECT_EQ(useCase->qualifiedName(), QStringLiteral("Sample::Requirements::Log on"));
    const Ptr<TessikElement> package = useCase.query<TessikNavigator>()->owner();
    ASSERT_TRUE(package.query<TessikPackage>());
    EXPECT_TRUE(package.query<TessikPackage>()->isTopLevel());
    EXPECT_TRUE(package.query<TessikElementReference>()->isUnitRoot());
    EXPECT_EQ(useCase.query<TessikElementReference>()->metaclassId(), morvane::metaclass::kUseCase);
    EXPECT_EQ(useCase.query<TessikElementReference>()->model()->uniqueID(), model->uniqueID());
    const Ptr<TessikControllableUnit> unit = useCase.query<TessikNavigator>()->controllableUnit();
    EXPECT_EQ(unit->state(), 0);
    EXPECT_EQ(unit->writeFlag(), 0);
    EXPECT_EQ(unit->rootElement().query<TessikElementReference>()->uniqueID(),
              package.query<TessikElementReference>()->uniqueID());

    const Ptr<TessikElementCollection> documents = useCase->externalDocuments();
    ASSERT_EQ(documents->count(), 1);
    const Ptr<TessikElement> document = documents->item(1);
    EXPECT_EQ(document.query<TessikExternalDocument>()->location(), QStringLiteral("C:\\Docs\\Log on.docx"));
    EXPECT_EQ(document.query<TessikDocumentLink>()->name(), QStringLiteral("C:\\Docs\\Log on.docx"));
    EXPECT_EQ(document->name(), QString());

    const Ptr<TessikTaggedValue> value = useCase.query<TessikExtensibleElement>()->taggedValue(
        QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"));
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->definition()->qualifiedName().contains(QStringLiteral("VeltraUseCase")));
    EXPECT_EQ(useCase.query<TessikExtensibleElement>()->tagSetReferences()->item(1), QStringLiteral("VeltraUseCase"));
    EXPECT_FALSE(useCase.query<TessikExtensibleElement>()->profile(QStringLiteral("Other")));

    const Ptr<TessikQueryHost> host = uml.query<TessikQueryHost>();
    const Ptr<TessikMetaclassQuery> query = host->newQuery(1, true);
    query->addMetaclass(morvane::metaclass::kClassifier, 3, 0);
    EXPECT_EQ(host->execute(query)->count(), 4);

    const Ptr<TessikDiagram> diagram = uml.query<TessikElement>()->ownedElements()->findByName(QStringLiteral("Overview"))
                                           .query<TessikDiagram>();
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->views()->count(), 1);
    EXPECT_EQ(diagram->views()->item(1).query<TessikView>()->subject()->target()->uniqueID(),
              useCase.query<TessikElementReference>()->uniqueID());
}

TEST_F(MorvaneStandInTessikLib, WritesNeedAWriteTransactionAndReachTheListener) {
    const Ptr<TessikElement> useCase = logOn();
    const QString id = useCase.query<TessikElementReference>()->uniqueID();
    EXPECT_THROW(useCase->setName(QStringLiteral("Sign on")), com::Error);
    EXPECT_TRUE(listener->batches.empty());

    write([&] { useCase->setName(QStringLiteral("Sign on")); });
    ASSERT_EQ(listener->batches.size(), 1u);
    EXPECT_EQ(listener->batches[0].first, static_cast<int32_t>(EventKind::SlotChanged));
    EXPECT_EQ(listener->batches[0].events[0].slotId, morvane::slot::kName);
    EXPECT_EQ(listener->batches[0].events[0].referenceId, id);

    // The removed link comes as the slot's value, still with its id and metaclass.
    listener->batches.clear();
    const QString documentId = useCase->externalDocuments()->item(1).query<TessikElementReference>()->uniqueID();
    write([&] { useCase->ownedElements()->removeAt(1); });
    ASSERT_EQ(listener->batches.size(), 1u);
    ASSERT_EQ(listener->batches[0].events.size(), 2u);
    EXPECT_EQ(listener->batches[0].events[0].kind, static_cast<int32_t>(EventKind::SlotValueRemoved));
    EXPECT_EQ(listener->batches[0].events[0].valueId, documentId);
    EXPECT_EQ(listener->batches[0].events[0].valueMetaclass, morvane::metaclass::kExternalDocument);
    EXPECT_EQ(listener->batches[0].events[1].kind, static_cast<int32_t>(EventKind::ElementDeleted));

    listener->batches.clear();
    client->openUndoInterval(QStringLiteral("VlMorvaneConduit"), QStringLiteral("menu event"), true);
    EXPECT_TRUE(client->isUndoIntervalOpen());
    write([&] { useCase->setName(QStringLiteral("Log in")); });
    const int32_t interval = client->closeUndoInterval();
    client->undoThroughInterval(interval);
    EXPECT_EQ(useCase->name(), QStringLiteral("Sign on"));
    EXPECT_EQ(listener->batches.back().first, static_cast<int32_t>(EventKind::Undo));

    model->save(false);
    EXPECT_EQ(listener->batches.back().first, static_cast<int32_t>(EventKind::WholeModel));
    EXPECT_FALSE(model->isModified());
}

TEST_F(MorvaneStandInTessikLib, AnElementDeletedOrAModelClosedUnderAnObjectRaisesNamingIt) {
    const Ptr<TessikElement> useCase = logOn();
    const QString id = useCase.query<TessikElementReference>()->uniqueID();
    write([&] { useCase.query<TessikNavigator>()->owner()->ownedElements()->removeAt(1); });
    try {
        useCase->name();
        ADD_FAILURE() << "a deleted element answered";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), morvane::kErrElementGone);
        EXPECT_TRUE(error.description().contains(id));
    }
    EXPECT_EQ(useCase.query<TessikElementReference>()->uniqueID(), id);

    const Ptr<TessikModelCollection> open = session->openModels();
    ASSERT_EQ(open->count(), 1);
    const Ptr<SessionObject> owner(dynamic_cast<SessionObject*>(session.get()));
    owner->session().closeModel(*owner->session().openModels().front());
    EXPECT_THROW(model->fileName(), com::Error);
    EXPECT_EQ(session->openModels()->count(), 0);
}

// Reads the element of each deletion told, and tries to rename it.
class DeletionReader final : public com::Object, public ITessikListener {
public:
    QStringList read;
    Ptr<TessikElement> held;

    void onEvent(const Ptr<TessikEventBatch>& events, int32_t, const Ptr<TessikEvent>&, const QString&) override {
        for (int32_t i = 1; i <= events->count(); ++i) {
            const Ptr<TessikElementEvent> event = events->item(i).query<TessikElementEvent>();
            if (!event || events->item(i)->kind() != static_cast<int32_t>(EventKind::ElementDeleted)) {
                continue;
            }
            held = event->reference()->target().query<TessikElement>();
            if (!held) {
                read << QStringLiteral("gone");
                continue;
            }
            const Ptr<TessikTaggedValue> value =
                held.query<TessikExtensibleElement>()->taggedValue(QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"));
            read << held->name() + u' ' + (value ? value->value() : QString());
            try {
                held->setName(QStringLiteral("Renamed"));
                read << QStringLiteral("renamed");
            } catch (const com::Error& error) {
                read << QString::number(error.number(), 16);
            }
        }
    }
    void onHeartbeat(int32_t) override {}
};

TEST_F(MorvaneStandInTessikLib, ARemovedElementIsReadableWhileItsDeletionIsToldAndThenGone) {
    const Ptr<SessionObject> owner(dynamic_cast<SessionObject*>(session.get()));
    const auto reader = com::makeObject<DeletionReader>();
    const int32_t registration = session->addListener(reader, QStringLiteral("Reader"));
    session->subscribe(registration, *morvane::eventTypeIdText(EventKind::ElementDeleted), morvane::nullIdText(),
                       metaclass(morvane::metaclass::kUseCase), morvane::nullIdText(), reader);
    const QString gone = QString::number(morvane::kErrElementGone, 16);
    for (const morvane::DeliveryMode mode : {morvane::DeliveryMode::AfterEachWrite, morvane::DeliveryMode::PerUndoInterval}) {
        SCOPED_TRACE(mode == morvane::DeliveryMode::AfterEachWrite ? "after each write" : "per undo interval");
        owner->session().setDeliveryMode(mode);
        reader->read.clear();
        const Ptr<TessikElement> useCase = logOn();
        const QString requirement = useCase.query<TessikExtensibleElement>()
                                        ->taggedValue(QStringLiteral("Veltra"), QStringLiteral("VeltraRequirementId"))
                                        ->value();
        client->openUndoInterval(QStringLiteral("VlMorvaneConduit"), QStringLiteral("Delete"), true);
        write([&] { useCase.query<TessikNavigator>()->owner()->ownedElements()->removeAt(1); });
        client->closeUndoInterval();
        EXPECT_EQ(reader->read, (QStringList{QStringLiteral("Log on ") + requirement, gone}));
        // Once told, the element is gone for every object.
        EXPECT_THROW(reader->held->name(), com::Error);
        EXPECT_THROW(useCase->name(), com::Error);
        // Undone and removed again by a redo: told once more, readable again.
        reader->read.clear();
        owner->session().undo();
        EXPECT_EQ(logOn()->name(), QStringLiteral("Log on"));
        owner->session().redo();
        EXPECT_EQ(reader->read, (QStringList{QStringLiteral("Log on ") + requirement, gone}));
        EXPECT_THROW(useCase->name(), com::Error);
        owner->session().undo();
    }
}

TEST_F(MorvaneStandInTessikLib, FaultSwitchesRaiseOrGiveNothingFromTheNthCall) {
    const Ptr<SessionObject> owner(dynamic_cast<SessionObject*>(session.get()));
    morvane::FaultPlan& faults = owner->faults();
    const Ptr<TessikElement> useCase = logOn();

    faults.raise(QStringLiteral("TessikElement.Name"), com::objectError(0x200), 2);
    EXPECT_EQ(useCase->name(), QStringLiteral("Log on"));
    try {
        useCase->name();
        ADD_FAILURE() << "the second call did not raise";
    } catch (const com::Error& error) {
        EXPECT_EQ(error.number(), com::objectError(0x200));
        EXPECT_TRUE(error.description().contains(QStringLiteral("TessikElement.Name")));
    }
    faults.clear(QStringLiteral("TessikElement.Name"));
    EXPECT_EQ(useCase->name(), QStringLiteral("Log on"));

    faults.giveNothing(QStringLiteral("TessikNavigator.Owner"));
    EXPECT_FALSE(useCase.query<TessikNavigator>()->owner());
    faults.giveNothing(QStringLiteral("TessikModel.CanSave"));
    EXPECT_FALSE(model->canSave());
    const Ptr<TessikControllableUnit> unit = useCase.query<TessikNavigator>()->controllableUnit();
    faults.holdUnit(unit->rootElement().query<TessikElementReference>()->uniqueID());
    EXPECT_EQ(unit->state(), morvane::ControllableUnit::kHeldElsewhere);
    EXPECT_FALSE(unit->canSave());
    faults.clearAll();
    EXPECT_EQ(unit->state(), 0);
    EXPECT_TRUE(model->canSave());
    EXPECT_TRUE(useCase.query<TessikNavigator>()->owner());
}

}  // namespace
}  // namespace tessik
