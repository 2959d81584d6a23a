#include "encryption.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    projectencryption::encryption window;
    window.showModal();
    return 0;
}
