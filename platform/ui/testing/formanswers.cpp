/*
 * Takes over the answering of waiting forms from a harness: its own handler is disconnected and a
 * lookup by object name is connected instead. Steps already queued in the harness then no longer
 * run and are reported when it ends.
 */
#include "ui/testing/formanswers.h"

#include "ui/form.h"
#include "ui/formevents.h"

#include <cstdio>

namespace ui::testing {

void answerFormsByName(Harness& harness, const QString& driver, std::map<QString, Harness::Step> steps) {
    // Also removes the handler of an earlier call, so the last map given is the one in force.
    QObject::disconnect(&FormEvents::instance(), nullptr, &harness, nullptr);
    QObject::connect(&FormEvents::instance(), &FormEvents::waiting, &harness,
                     [driver, steps = std::move(steps)](Form* form) {
                         // The lookup is case-sensitive, unlike the harness's own matching of form
                         // names.
                         const auto step = steps.find(form->objectName());
                         if (step != steps.end()) {
                             step->second(*form);
                             return;
                         }
                         std::fprintf(stderr, "%s: the window %s was not expected\n", qPrintable(driver),
                                      qPrintable(form->objectName()));
                         form->hide();
                     });
}

}  // namespace ui::testing
