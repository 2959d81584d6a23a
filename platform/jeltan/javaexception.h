#pragma once

#include "com/hresult.h"

#include <QString>

#include <jni.h>

namespace jeltan {

// Leaves a com.sefton.jeltan.ComException pending in env.
void throwComException(JNIEnv* env, com::Hresult hr, const QString& source, const QString& description);

}  // namespace jeltan
