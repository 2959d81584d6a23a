#include "testing/mistakechecks.h"
#include "testing/testenvironment.h"

#include <gmock/gmock.h>

#ifdef VL_TEST_GUI
#include "ui/testing/labelfit.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests never open windows on a real display, also when run by hand.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleMock(&argc, argv);
    testing_env::prepare();
    testing_env::installMistakeChecks();
    TestApplication app(argc, argv);
#ifdef VL_TEST_GUI
    // A picture a test takes of a window shows no caption cut short.
    ui::testing::checkLabelsOfEveryPicture();
#endif
    const int result = RUN_ALL_TESTS();
    return testing_env::noMistakesAfterTests() ? result : 1;
}
