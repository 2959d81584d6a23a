// Members the Java bridges reach where C++ shows what Java cannot: a query made from a text,
// and the error settings outliving their application.
#include "repository/model/application.h"
#include "repository/model/errors.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/query.h"
#include "repository/model/view.h"
#include "repository/model/views.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

TEST(BridgedMembersTest, AQueryMadeFromATextIsNeitherSavedNorDeleted) {
    testing::SampleModel sample(Engine::SQLite);
    const com::Ptr<Project> project = sample.open();
    const QString text = project->views()->item(com::Variant(1), 2)->primaryQuery()->queryString();
    // As Project::Query makes one for a text no saved query has.
    const com::Ptr<Query> transient = com::makeObject<Query>(project, QueryRow{0, {}, {}, {}, 1, text});
    transient->setName(QStringLiteral("Never stored"));
    EXPECT_EQ(errorOf([&] { transient->save(); }), modelerr::NotFound);
    EXPECT_EQ(errorOf([&] { transient->remove(); }), modelerr::NotFound);
    EXPECT_TRUE(transient->isModified());
}

TEST(BridgedMembersTest, ErrorSettingsOutlivingTheirApplicationAnswerNothing) {
    com::Ptr<Errors> errors;
    {
        const com::Ptr<Application> application = com::makeObject<Application>();
        errors = application->errors();
        EXPECT_EQ(errors->application(), application);
    }
    EXPECT_FALSE(errors->application());
}

}  // namespace
}  // namespace repository
