package com.sefton.veltra.ylx;

/** Plain JNI natives of the walk's signatures, registered by the benchmark program. */
final class WalkBaseline {
    private WalkBaseline() {}

    static native long getItem(long self, Object index, int kind);
    static native int getKey(long self);
    static native String getName(long self);
    static native String getText(long self);
    static native long getTracesTo(long self);
    static native int getCount(long self);
    static native void release(long handle);
}
