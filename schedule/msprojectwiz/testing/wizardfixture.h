#pragma once

#include "frmwizard.h"
#include "standinschedule.h"
#include "testwizardwindow.h"

#include "ui/testing/harness.h"

#include <QString>

#include <memory>

class QWidget;

namespace msprojectwiz::wizardtesting {

// A picture of the window where the tests' pictures go, checked to be one.
void picture(QWidget& window, const QString& name);

// The program state back to its start between tests.
void resetState();

// The texts of the boxes shown since the last call.
QStringList takeBoxes(ui::testing::Harness& harness);

// The resource texts of the program.
QString text(int32_t id);

}  // namespace msprojectwiz::wizardtesting
