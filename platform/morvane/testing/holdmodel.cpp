// Opens a model in a session of its own, says "open" and keeps it open until its standard
// input ends: the other process of the tests of held units.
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
        session.openModel(QString::fromLocal8Bit(argv[1]));
        std::cout << "open" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
    } catch (const std::exception& error) {
        std::cout << "failed " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
