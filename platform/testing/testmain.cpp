#include "testing/testenvironment.h"

#include <gmock/gmock.h>

#ifdef VL_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing_env::prepare();
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
