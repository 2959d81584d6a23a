/*
 * Turns a number and a text into a thrown com::Error with kSource as its source.
 */
#include "dovrel/dovrelerrors.h"

#include "com/error.h"

namespace dovrel {

void raise(int32_t number, const QString& description) { throw com::Error(number, kSource, description); }

}  // namespace dovrel
