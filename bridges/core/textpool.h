#pragma once

// Texts from Java read into buffers kept per thread, so that a native's text
// argument needs no allocation when a buffer of its size is free. A buffer
// goes back to its thread's pool only when nobody else holds it (a member that
// keeps a copy keeps the buffer), and is taken only for a text of at least
// half its size, so that a kept text holds at most twice its length.

#include <QString>

#include <jni.h>

namespace bridge::textpool {

// Buffers a thread keeps, and the longest text read into one.
inline constexpr int kBuffers = 4;
inline constexpr qsizetype kLongestPooledText = 4096;

// The text of a Java string: null for null, "" for "".
QString take(JNIEnv* env, jstring text);
// Keeps text's buffer for the thread's next texts when text holds it alone;
// text is left null.
void giveBack(QString& text) noexcept;

}  // namespace bridge::textpool
