#pragma once

#include <QString>
#include <QStringList>

namespace repository {

// What the small user-interface services were asked to show (help topics, window fonts, the
// outbound-mail set-up), in call order, for the whole process: the dialogs create these
// services themselves, so tests read what a person would have seen here.
void recordServiceCall(const QString& call);
QStringList serviceCalls();
void clearServiceCalls();

}  // namespace repository
