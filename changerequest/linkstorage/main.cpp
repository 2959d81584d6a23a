/*
 * Reads the module's resource texts once per thread and hands them out by number; schemaName runs
 * the start-up itself, so a caller need not call runMain first.
 */
#include "main.h"

#include "linkstoragemodule.h"

#include <array>

namespace plexorlinkstorage {

namespace {

constexpr int32_t kFirstText = 5200;
constexpr int32_t kLastText = 5250;
constexpr int32_t kSchemaTexts[] = {5200, 5201, 5202, 5204, 5205, 5209, 5210, 5211, 5212, 5213, 5214, 5216, 5217,
                                    5218, 5219, 5220, 5221, 5222, 5223, 5224, 5225, 5226, 5227, 5228, 5229, 5230,
                                    5231, 5232, 5233, 5234, 5235, 5236, 5238, 5250};

struct MainState {
    bool done = false;
    std::array<QString, kLastText - kFirstText + 1> texts;
};

MainState& state() {
    thread_local MainState data;
    return data;
}

}  // namespace

void runMain() {
    MainState& data = state();
    if (data.done)
        return;
    LinkStorageModule::setTraceTopDown(false);
    LinkStorageModule::setTraceOn(true);
    const com::Ptr<com::Dispatchable> resource = LinkStorageModule::resource();
    for (const int32_t id : kSchemaTexts)
        data.texts[size_t(id - kFirstText)] = common::resourceText(resource, id);
    // Set after the whole load, so a load that throws is repeated in full by the next call on this
    // thread.
    data.done = true;
}

void initializeClass(const char* unit) {
    guarded(unit, "Class_Initialize", [] {
        runMain();
        LinkStorageModule::nextInstanceNumber();
    });
}

const QString& schemaName(int32_t id) {
    runMain();
    // at() throws for a number outside 5200 to 5250; one inside the range but absent from
    // kSchemaTexts, such as 5203, gives an empty string.
    return state().texts.at(size_t(id - kFirstText));
}

}  // namespace plexorlinkstorage
