// Opens a model in a session of its own, says "open" (or "open read-only" when another process
// has it open for writing) and keeps it open until its standard input ends: the other process
// of the tests of held models and units.
#include "morvane/session.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: morvane_hold_model <model file>\n";
        return 2;
    }
    try {
        morvane::Session session;
        const morvane::Model& model = session.openModel(QString::fromLocal8Bit(argv[1]));
        std::cout << (model.isHeldElsewhere() ? "open read-only" : "open") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& error) {
        std::cout << "failed " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
