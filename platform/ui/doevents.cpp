/*
 * Runs Qt's event processing `times` times; zero or less does nothing.
 */
#include "ui/doevents.h"

#include <QCoreApplication>

namespace ui {

void doEvents(int times) {
    for (int i = 0; i < times; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace ui
