/*
 * Reads ten texts with consecutive IDs from the resource object into one process-wide array, once,
 * and looks them up there by ID; until runMain has finished, a lookup can give an empty text.
 */
#include "main.h"

#include "integrationmodule.h"

#include <array>

namespace plexorintegration {

namespace {

constexpr int32_t kFirstText = 22300;

struct MainState {
    bool done = false;
    std::array<QString, 10> texts;
};

MainState& state() {
    static MainState data;
    return data;
}

}  // namespace

void runMain() {
    IntegrationModule::requireMainThread();
    MainState& data = state();
    if (data.done)
        return;
    IntegrationModule::setTraceTopDown(false);
    IntegrationModule::setTraceOn(true);
    const com::Ptr<com::Dispatchable> resource = IntegrationModule::resource();
    for (int32_t i = 0; i < int32_t(data.texts.size()); ++i)
        data.texts[size_t(i)] = common::resourceText(resource, kFirstText + i);
    // Set last, so that after an error while reading, the next call starts again.
    data.done = true;
}

const QString& mainText(int32_t id) {
    // ID 22306 becomes index 6. An ID outside the range throws std::out_of_range; one below it
    // wraps to a huge index and is caught too.
    return state().texts.at(size_t(id - kFirstText));
}

}  // namespace plexorintegration
