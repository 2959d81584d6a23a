// The build state's options, depths and view type.
#include "builder/viewbuilderdata.h"
#include "testing/viewdatatesting.h"

#include "com/error.h"

#include <gmock/gmock.h>

namespace vlipos {
namespace {

TEST(BuildState, LocationsAlwaysHoldTheBase) {
    const auto data = com::makeObject<ViewBuilderData>();
    // Bit 1 is added on reading: 0 gives 1, 12 gives 13, and 15 already has it and stays 15.
    for (const auto& [stored, read] : {std::pair{0, 1}, std::pair{12, 13}, std::pair{15, 15}}) {
        data->setReqLocations(stored);
        EXPECT_EQ(data->getReqLocations(), read);
    }
    // Any nonzero value is stored as 1.
    data->setShowName(7);
    EXPECT_EQ(data->getShowName(), 1);
}

TEST(BuildState, DepthsAreFilteredByTheDirectionsWhicheverSetterRunsFirst) {
    // The fields run TraceTo, TraceFrom, Child, Parent. Directions 5 are Parent (1) and TraceTo
    // (4), so "4=3" and "1=5" survive, while "8=2" and "2=1" drop to 0.
    const udtReqRelDepths expected{3, 0, 0, 5};
    const auto depthsFirst = com::makeObject<ViewBuilderData>();
    depthsFirst->setReqRelDepths(QStringLiteral("4=3,8=2,2=1,1=5"));
    depthsFirst->setReqRelDirections(5);
    // The same two calls in the opposite order: here the depth setter does the filtering, above it
    // was the direction setter.
    const auto directionsFirst = com::makeObject<ViewBuilderData>();
    directionsFirst->setReqRelDirections(5);
    directionsFirst->setReqRelDepths(QStringLiteral("4=3,8=2,2=1,1=5"));
    for (const auto& data : {depthsFirst, directionsFirst}) {
        EXPECT_EQ(data->getReqRelDepths(), expected);
        // The last bit of Child, Parent, TraceTo, TraceFrom that is set answers.
        for (const auto& [direction, depth] : {std::pair{5, 3}, std::pair{1, 5}, std::pair{16, 0}, std::pair{0, 0}, std::pair{2, 0}})
            EXPECT_EQ(data->getReqRelDepth(direction), depth) << direction;
    }
    // Setting the directions to 0 explicitly removes all depths, whereas the depth setter skips
    // its filter while the directions are 0.
    depthsFirst->setReqRelDirections(0);
    EXPECT_EQ(depthsFirst->getReqRelDepths(), (udtReqRelDepths{0, 0, 0, 0}));
}

TEST(BuildState, ViewTypesOutsideOneToThreeAreRefused) {
    testing::registerServices();
    const auto data = com::makeObject<ViewBuilderData>();
    data->setIPOS(testing::createIPOS());
    // An accepted type goes in first, so that each refusal below can be shown to leave 3 in place.
    data->setViewType(3);
    // The values just outside both ends of the range, and a negative one.
    for (const int32_t refused : {0, -1, 4}) {
        try {
            data->setViewType(refused);
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next value.
            ADD_FAILURE() << refused;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), com::objectError(26004));
            EXPECT_EQ(e.source(), QStringLiteral("VlIPOS.BuilderData.setViewType"));
        }
        EXPECT_EQ(data->getViewType(), 3);
    }
}

// No service object is set. Empty GUIDs return before it is needed, the base key list comes back
// as an empty dictionary and not as null, and with no directions there is no command.
TEST(BuildState, ProjectsWithoutAnExternalProject) {
    const auto data = com::makeObject<ViewBuilderData>();
    data->setBaseProjectGUID(QString());
    data->setExtProjectGUID(QString());
    EXPECT_TRUE(data->getReqsProject().isNothing());
    EXPECT_EQ(data->getDerivedExtProjectKey(), 0);
    EXPECT_EQ(data->getBaseKeysList()->count(), 0);
    EXPECT_TRUE(data->getADOCmd().isNothing());
}

}  // namespace
}  // namespace vlipos
