/*
 * Turns batches of model-service events into calls of the add-in controller. onEvent goes through
 * a batch in order and hands an event to the element or the model emitter, whose true result ends
 * the batch. The emitters bring the shared state in ModProxy, the current model and for slot
 * changes the saved element, up to date before they call the controller. Whether a change is new,
 * undone or redone is told by the first event of the batch, not by the event itself. An exception
 * inside an emitter is swallowed and counts as false, so the batch goes on.
 */
#include "conduitlistener.h"

#include "addincontroller.h"
#include "morvaneexternaldocument.h"
#include "morvaneitem.h"
#include "transaction.h"

namespace vlmorvaneconduit {

using namespace tessik;

namespace {

namespace kind {
constexpr int32_t kModelOpened = 4;
// As the first event of a batch, this kind tells a save of the whole model from that of a single
// storage unit.
constexpr int32_t kWholeModel = 5;
constexpr int32_t kModelClosed = 6;
constexpr int32_t kSlotChanged = 14;
constexpr int32_t kSlotValueAdded = 15;
constexpr int32_t kSlotValueRemoved = 17;
constexpr int32_t kAdded = 20;
constexpr int32_t kDeleted = 21;
constexpr int32_t kRestored = 22;
// Undo and redo are looked for in the batch's first event; the events after it carry the ordinary
// kinds such as 14 or 20.
constexpr int32_t kUndo = 36;
constexpr int32_t kRedo = 37;
constexpr int32_t kSaved = 48;
constexpr int32_t kSavedAs = 49;
}  // namespace kind

namespace slot {
constexpr int32_t kTaggedValues = 188;
constexpr int32_t kDocumentation = 236;
constexpr int32_t kName = 238;
constexpr int32_t kExternalDocuments = 244;
}  // namespace slot

// The metaclass id by which isURL tells an external document from other elements.
constexpr int32_t kExternalDocumentMetaclass = 172;
constexpr qsizetype kExtensionLength = 3;

// Calls the controller inside an undo interval of that name unless one is open already; the
// interval is closed whatever the call did.
template <class F>
void withinInterval(const char* name, F&& call) {
    // With an interval already open the call simply joins it, and whoever opened that interval
    // closes it.
    if (ModProxy::GetClient()->isUndoIntervalOpen()) {
        call();
        return;
    }
    const Ptr<IMorvaneApplication> application = ModProxy::GetApplication();
    application->OpenUndoInterval(QString::fromLatin1(name));
    try {
        call();
    } catch (...) {
        // Left open after a failure, the interval would make later calls join it instead of
        // opening their own. The error still reaches the caller.
        application->CloseUndoInterval();
        throw;
    }
    application->CloseUndoInterval();
}

// Wraps the element in a new MorvaneItem. Callers keep the returned Variant in a local, because it
// goes to the controller by reference and must outlive the call.
com::Variant itemOn(const Ptr<com::Unknown>& element) {
    const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
    item->setElementRef(element.query<TessikElement>());
    return objectValue(item);
}

com::Variant documentOn(const Ptr<com::Unknown>& element) {
    const Ptr<MorvaneExternalDocument> document = com::makeObject<MorvaneExternalDocument>();
    document->setElementRef(element.query<TessikDocumentLink>());
    return objectValue(document);
}

// Whether the model's file name ends in "mdx" or "mdl", letter case aside; true when the
// name cannot be read.
bool isModelFile(const Ptr<TessikEvent>& event) {
    try {
        // The last three characters are compared: "Plant.MDX" gives "MDX" and passes, "Plant.txt"
        // gives "txt" and does not.
        const QString extension = event.query<TessikModelEvent>()->model()->fileName().right(kExtensionLength);
        return extension.compare(QLatin1String("mdx"), Qt::CaseInsensitive) == 0 ||
               extension.compare(QLatin1String("mdl"), Qt::CaseInsensitive) == 0;
    } catch (...) {
        return true;
    }
}

// A whole-model event accompanied by others only marks what the batch is about, and onEvent skips
// it. If the kind or the count cannot be read, the event is handled normally.
bool isWholeModelInBatch(const Ptr<TessikEvent>& event, const Ptr<TessikEventBatch>& events) {
    try {
        return event->kind() == kind::kWholeModel && events->count() >= 2;
    } catch (...) {
        return false;
    }
}

}  // namespace

// Takes the length from the batch itself and ignores the count and the listener data passed in.
void ConduitListener::onEvent(const Ptr<TessikEventBatch>& events, int32_t, const Ptr<TessikEvent>& firstEvent,
                              const QString&) {
    const int32_t count = events->count();
    for (int32_t i = 1; i <= count; ++i) {
        Ptr<TessikEvent> event;
        // An event that cannot be fetched is skipped, so that it does not cost the rest of the
        // batch.
        try {
            event = events->item(i);
        } catch (...) {
            continue;
        }
        // Tested before the model interface: an event offering both is treated as an element event
        // and bypasses the file name check.
        if (const Ptr<TessikElementEvent> elementEvent = event.query<TessikElementEvent>()) {
            if (emitElementEvent(elementEvent, firstEvent)) {
                return;
            }
        } else if (event.query<TessikModelEvent>()) {
            if (!isModelFile(event) || isWholeModelInBatch(event, events)) {
                continue;
            }
            if (emitModelEvent(event, firstEvent)) {
                return;
            }
        }
    }
}

// Returns true when the batch is finished: after an open, a close, or a save of the whole model. A
// unit save returns false, so further units in the same batch are reported too.
bool ConduitListener::emitModelEvent(const Ptr<TessikEvent>& event, const Ptr<TessikEvent>& first) {
    try {
        const Ptr<TessikModelEvent> modelEvent = as<TessikModelEvent>(event);
        // Set before the switch, so the controller finds the event's model as the current one
        // during its call.
        ModProxy::SetCurrentModel(modelEvent->model());
        const bool wholeModel = first && first->kind() == kind::kWholeModel;
        switch (event->kind()) {
        case kind::kModelOpened:
            // Forwarding may be switched off; the batch still ends here, and the current model has
            // already been updated.
            if (ModProxy::IsForwardingEvents()) {
                withinInterval("Model Open Event", [] { callController("OnOpenModel"); });
            }
            return true;
        case kind::kModelClosed:
            try {
                if (ModProxy::IsForwardingEvents()) {
                    withinInterval("Model Closed Event", [] { callController("OnCloseModel"); });
                }
            } catch (...) {
                // The closed model must not stay current even if the controller fails. The
                // rethrown error ends in the outer handler, which returns false, so here the batch
                // continues, unlike after a successful close.
                ModProxy::SetCurrentModel({});
                throw;
            }
            ModProxy::SetCurrentModel({});
            return true;
        case kind::kSaved:
            // For example, a batch starting with kind 5 and containing kind 48 gives one
            // OnSaveModel and stops; without the leading 5, each kind 48 gives an OnSaveSubUnit
            // with the root element of its unit.
            if (wholeModel) {
                withinInterval("Model Save Event", [] { callController("OnSaveModel"); });
                return true;
            } else {
                com::Variant item = itemOn(modelEvent->unit()->rootElement());
                withinInterval("Storage Unit Saved Event", [&] { callController("OnSaveSubUnit", com::Variant::byRef(item)); });
                return false;
            }
        case kind::kSavedAs:
            if (wholeModel) {
                withinInterval("Model Saved As Event", [] { callController("OnModelSaveAs"); });
                return true;
            }
            return false;
        default:
            return false;
        }
    } catch (...) {
        return false;
    }
}

// The late-bound entry to the same handling. Arguments may arrive by reference, so value() is
// taken first; one that holds no object becomes a null pointer, which as first event means neither
// undo nor redo.
bool ConduitListener::EmitElementEvent(com::Variant& elementEvent, com::Variant& firstEvent) {
    const auto objectOf = [](const com::Variant& value) {
        const com::Variant& held = value.value();
        return held.type() == com::VarType::Object ? Ptr<com::Unknown>(held.toObject()) : Ptr<com::Unknown>();
    };
    return emitElementEvent(objectOf(elementEvent).query<TessikElementEvent>(), objectOf(firstEvent).query<TessikEvent>());
}

bool ConduitListener::emitElementEvent(const Ptr<TessikElementEvent>& event, const Ptr<TessikEvent>& first) {
    try {
        const int32_t eventKind = as<TessikEvent>(event)->kind();
        // Zero stands for a missing first event and matches neither undo nor redo.
        const int32_t firstKind = first ? first->kind() : 0;
        const bool undo = firstKind == kind::kUndo;
        const bool redo = firstKind == kind::kRedo;
        // Picks the reason code and decides on the interval. For a name change, a first event of
        // kind 37 sends ITEM_REDONAME without opening an interval; an ordinary edit sends
        // ITEM_NAME within one.
        const auto reason = [&](ModfiedItemReason undone, ModfiedItemReason redone, ModfiedItemReason done,
                                const char* interval) {
            if (undo || redo) {
                callController("OnModifiedModelElement", static_cast<int32_t>(undo ? undone : redone));
            } else {
                withinInterval(interval, [&] { callController("OnModifiedModelElement", static_cast<int32_t>(done)); });
            }
        };
        switch (eventKind) {
        case kind::kSlotChanged:
        case kind::kSlotValueAdded: {
            const int32_t slotId = event->slotId();
            // Name and documentation count only when the slot changed, while tagged values below
            // also react to an added value.
            if (slotId == slot::kName && eventKind == kind::kSlotChanged) {
                // OnModifiedModelElement receives just a reason code, so the element it concerns
                // must be saved before the call. getTessikElement also makes the element's model
                // current.
                ModProxy::SetSavedElement(getTessikElement(event));
                reason(ITEM_UNDONAME, ITEM_REDONAME, ITEM_NAME, "Element Name Modified Event");
                return false;
            }
            if (slotId == slot::kDocumentation && eventKind == kind::kSlotChanged) {
                ModProxy::SetSavedElement(getTessikElement(event));
                reason(ITEM_UNDODESCRIPTION, ITEM_REDODESCRIPTION, ITEM_DESCRIPTION, "Element Description Modified Event");
                return false;
            }
            if (slotId == slot::kTaggedValues) {
                ModProxy::SetSavedElement(getTessikElement(event));
                reason(ITEM_UNDOPROPERTIES, ITEM_REDOPROPERTIES, ITEM_PROPERTIES, "Element Description Modified Event");
                // Ends the batch: several tagged values changed in one batch produce a single
                // call, whereas name and documentation changes let the following events through.
                return true;
            }
            return false;
        }
        case kind::kSlotValueRemoved: {
            const Ptr<TessikElementReference> owner = getTessikElement(event);
            // Saved before the slot is checked, so removing a value from another slot also moves
            // the saved element, without a controller call.
            ModProxy::SetSavedElement(owner);
            if (event->slotId() != slot::kExternalDocuments) {
                return false;
            }
            // Two different objects are involved: the event's element is the removed document, its
            // reference target the owner that lost it.
            com::Variant document = documentOn(as<TessikElementReference>(event->element()));
            com::Variant item = itemOn(owner);
            com::Variant reasonValue(static_cast<int32_t>(EXTDOC_DELETE));
            withinInterval("URL Delete Event", [&] {
                callController("OnModifiedExternalDoc", com::Variant::byRef(document), reasonValue, com::Variant::byRef(item));
            });
            return true;
        }
        case kind::kAdded: {
            const Ptr<TessikElementReference> element = getTessikElement(event);
            // Documents are sorted out first and get the same paste reason whether the addition is
            // new, undone or redone.
            if (isURL(element)) {
                com::Variant document = documentOn(element);
                callController("OnModifiedExternalDoc", com::Variant::byRef(document), static_cast<int32_t>(EXTDOC_PASTE));
            } else if (undo) {
                // Undoing an addition takes the element away again, so the controller is given its
                // kind and id instead of a wrapper.
                emitUndoPasteEvent(event);
            } else {
                com::Variant item = itemOn(element);
                if (redo) {
                    // The extra true marks a redone paste; a new paste leaves the argument out and
                    // runs in an interval.
                    callController("OnPasteElement", com::Variant::byRef(item), true);
                } else {
                    withinInterval("Element Paste Event", [&] { callController("OnPasteElement", com::Variant::byRef(item)); });
                }
            }
            return false;
        }
        case kind::kDeleted: {
            const Ptr<TessikElementReference> element = getTessikElement(event);
            if (isURL(element)) {
                com::Variant document = documentOn(element);
                if (undo || redo) {
                    callController("OnModifiedExternalDoc", com::Variant::byRef(document),
                                   static_cast<int32_t>(EXTDOC_DELETEUNDOREDO));
                } else {
                    // This event does not supply the owner as a slot removal does, so an empty
                    // object fills the item's by-reference position.
                    com::Variant nothing{Ptr<com::Dispatchable>()};
                    withinInterval("URL Delete Event", [&] {
                        callController("OnModifiedExternalDoc", com::Variant::byRef(document),
                                       static_cast<int32_t>(EXTDOC_DELETE), com::Variant::byRef(nothing));
                    });
                }
            } else {
                com::Variant item = itemOn(element);
                // Sent without an interval and without telling a deletion from its undo or redo.
                callController("OnDeletedModelElement", com::Variant::byRef(item));
            }
            return false;
        }
        case kind::kRestored: {
            const Ptr<TessikElementReference> element = getTessikElement(event);
            if (isURL(element)) {
                com::Variant document = documentOn(element);
                callController("OnModifiedExternalDoc", com::Variant::byRef(document), static_cast<int32_t>(EXTDOC_UNDELETE));
            } else {
                // A restored element is reported as an undone deletion, whatever the first event
                // of the batch was.
                com::Variant item = itemOn(element);
                callController("OnUndoDeletedModelElement", com::Variant::byRef(item));
            }
            return false;
        }
        default:
            return false;
        }
    } catch (...) {
        // Also catches the error callController raises when no controller is set, so element
        // events then pass without effect on the caller.
        return false;
    }
}

// Resolves the element behind the event's reference and, as a side effect, makes its model the
// current one. Null on failure, which callers pass on to SetSavedElement or isURL.
Ptr<TessikElementReference> ConduitListener::getTessikElement(const Ptr<TessikElementEvent>& event) {
    try {
        const Ptr<TessikElementReference> element = as<TessikElementReference>(event->reference()->target());
        Ptr<TessikModel> model;
        {
            // The inner block ends the read transaction before the current model is replaced.
            const Transaction transaction(Tx::Read, sourceOf("ConduitListener", "GetTessikElement"));
            model = element->model();
        }
        ModProxy::SetCurrentModel(model);
        return element;
    } catch (...) {
        return {};
    }
}

// A null element, or one whose metaclass cannot be read, counts as no document and follows the
// path of ordinary elements.
bool ConduitListener::isURL(const Ptr<TessikElementReference>& element) {
    try {
        if (!element) {
            return false;
        }
        const Transaction transaction(Tx::Read, sourceOf("ConduitListener", "IsURL"));
        return element->metaclassId() == kExternalDocumentMetaclass;
    } catch (...) {
        return false;
    }
}

bool ConduitListener::emitUndoPasteEvent(const Ptr<TessikElementEvent>& event) {
    try {
        // Lives to the end of the try block, so the controller call below still runs inside the
        // read transaction.
        const Transaction transaction(Tx::Read, sourceOf("ConduitListener", "GetTessikElement"));
        const Ptr<TessikElementReference> reference = as<TessikElementReference>(event->reference()->target());
        // Kind and id are copied into locals first, because both are passed by reference.
        com::Variant itemKind(static_cast<int32_t>(ModProxy::ItemKindOfMetaclass(reference->metaclassId())));
        com::Variant uniqueId(reference->uniqueID());
        callController("OnUndoPasteElement", com::Variant::byRef(itemKind), com::Variant::byRef(uniqueId));
        return true;
    } catch (...) {
        return false;
    }
}

// EmitElementEvent is the one member callable by name; onEvent is reached through the listener
// interface.
const com::DispatchTable& ConduitListener::dispatchTable() {
    static const auto table = com::DispatchTable::of<ConduitListener>(QStringLiteral("ConduitListener"))
                                  .method("EmitElementEvent", &ConduitListener::EmitElementEvent);
    return table;
}

}  // namespace vlmorvaneconduit
