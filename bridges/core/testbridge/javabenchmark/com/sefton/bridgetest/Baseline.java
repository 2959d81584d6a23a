package com.sefton.bridgetest;

/** The comparison natives of the bridge benchmark. */
final class Baseline {
    private Baseline() {}

    static native String plainString(long self);
    static native int plainInt(long self);
    static native void plainInOutString(long self, String[] value, String suffix);
    static native long plainHandle(long self);
    static native void lateBound(long self, int shape, int count);
    // Only what any bridge must do for an int getter, an in-out String setter and a handle result.
    static native int floorInt(long self);
    static native void floorInOutString(long self, String[] value, String suffix);
    static native long floorHandle(long self);
}
