package com.sefton.jeltan;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * The Java-COM run time: bridge handshakes, objects by programmatic
 * identifier, handles and enumerators. Loads the library "platform_jeltan"
 * from java.library.path.
 */
public final class Jeltan {
    static { System.loadLibrary("platform_jeltan"); }

    private Jeltan() {}

    /** The version reported to bridges in the handshake (1.11 unless set). */
    public static native void setVersion(int major, int minor);

    /**
     * Creates the bridge class, runs its handshake with the jar's stamp and
     * loads the bridge library for its natives.
     */
    public static void loadBridge(String progId, String jarStamp) {
        System.load(initializeBridge(progId, jarStamp));
    }

    /**
     * The same with the stamp of the jar that holds the bridge's proxy class
     * (its BUILD_STAMP, written when the jar was built), so that a library
     * and a jar of different builds are refused.
     */
    public static void loadBridge(String progId, Class<?> proxyClass) {
        loadBridge(progId, buildStamp(proxyClass));
    }

    /** The build stamp a bridge's proxy class carries. */
    public static String buildStamp(Class<?> proxyClass) {
        try {
            return (String) proxyClass.getField("BUILD_STAMP").get(null);
        } catch (ReflectiveOperationException | ClassCastException e) {
            throw new IllegalArgumentException(proxyClass.getName() + " carries no build stamp", e);
        }
    }

    /** The path of the bridge library after a successful handshake. */
    public static native String initializeBridge(String progId, String jarStamp);

    /** A new object (in process or of a local server) as a handle. */
    public static native long createObject(String progId);

    /** Gives back one reference a handle carries. */
    public static native void release(long handle);

    /** Up to count values of an enumerator handle; none at its end. */
    public static native Object[] next(long enumerator, int count);

    public static native void reset(long enumerator);

    /** All the values an enumerator handle has left. */
    public static List<Object> remaining(long enumerator) {
        List<Object> values = new ArrayList<>();
        for (Object[] batch = next(enumerator, 16); batch.length > 0; batch = next(enumerator, 16))
            values.addAll(Arrays.asList(batch));
        return values;
    }

    /** Live handles of the process. */
    public static native int handleCount();

    /** Successful handshakes so far. */
    public static native int initializedCount();
}
