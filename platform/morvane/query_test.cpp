// Queries by metaclass: document order, each element once, 30 for the classifiers, the model's
// root among the packages.
#include "morvane/metamodel.h"
#include "morvane/testing/modelbuilder.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Keeps order and repeats, so comparing the lists also catches an element that is out of place or
// listed twice.
QStringList names(const std::vector<Element*>& elements) {
    QStringList result;
    for (const Element* element : elements) {
        result.append(element->name());
    }
    return result;
}

TEST(MorvaneStandInQuery, MetaclassQueriesListElementsInDocumentOrderOnce) {
    const std::unique_ptr<Model> model = testing::sampleModel();
    // Billing answers to both kPackage and kClassifier, so the case that asks for both shows that
    // an element matching several metaclasses still comes once.
    const struct {
        std::vector<int32_t> metaclasses;
        QStringList expected;
    } cases[] = {
        {{metaclass::kUseCase}, {QStringLiteral("Log on")}},
        {{metaclass::kClassifier},
         {QStringLiteral("Log on"), QStringLiteral("User"), QStringLiteral("Billing"), QStringLiteral("Invoice")}},
        {{metaclass::kPackage}, {QStringLiteral("Sample"), QStringLiteral("Requirements"), QStringLiteral("Billing")}},
        {{metaclass::kPackage, metaclass::kSubsystem, metaclass::kClassifier},
         {QStringLiteral("Sample"), QStringLiteral("Requirements"), QStringLiteral("Log on"), QStringLiteral("User"),
          QStringLiteral("Billing"), QStringLiteral("Invoice")}},
        {{metaclass::kOperation}, {}},
    };
    for (const auto& test : cases) {
        // The expected names serve as the failure message, to tell which case broke; for
        // kOperation that text is empty.
        EXPECT_EQ(names(model->query(test.metaclasses)), test.expected) << test.expected.join(QLatin1Char(',')).toStdString();
    }
    // With false as second argument the four names of the classifier case shrink to Billing.
    EXPECT_EQ(names(model->query({metaclass::kClassifier}, false)), QStringList{QStringLiteral("Billing")});
}

}  // namespace
}  // namespace morvane
