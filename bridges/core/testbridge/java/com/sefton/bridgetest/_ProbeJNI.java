package com.sefton.bridgetest;

/** The natives of the test interface _Probe; self is the handle. */
public final class _ProbeJNI {
    private _ProbeJNI() {}

    public static native String getName(long self);
    public static native void setName(long self, String a0);
    public static native int getKey(long self);
    public static native boolean isFlag(long self);
    public static native void setFlag(long self, boolean a0);
    public static native String Echo(long self, String a0);
    public static native boolean IsNullText(long self, String a0);
    public static native void Append(long self, String[] a0, String a1);
    public static native void Increment(long self, int[] a0);
    public static native void Twice(long self, short[] a0);
    public static native void Toggle(long self, boolean[] a0);
    public static native void Replace(long self, long[] a0, boolean a1);
    public static native long getChild(long self);
    public static native Object getValue(long self);
    public static native void setValue(long self, Object a0);
    public static native void SwapValue(long self, Object[] a0);
    public static native Object getBytes(long self);
    public static native Object getNames(long self);
    public static native Object getKeys(long self);
    public static native void AppendByte(long self, Object[] a0);
    public static native long NewEnum(long self);
    public static native long BadEnum(long self);
    public static native void Fail(long self, int a0, String a1, String a2);
    public static native void FailAfter(long self, String[] a0);
    public static native void Crash(long self);
}
