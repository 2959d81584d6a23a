package com.sefton.bridgetest;

import com.sefton.jeltan.Jeltan;

/**
 * The Java loops of the bridge benchmark (bridge_core_benchmark starts a JVM
 * and times them): shape 0 a String getter, 1 an int getter, 2 an in-out
 * String setter, 3 a handle result, each as the bridged native, the member
 * late-bound from C++ (one native looping in C++) and a plain JNI native of
 * the same signature returning a constant; for shapes 1 to 3 also the
 * floor, natives making only the calls any bridge must make.
 */
public final class BridgeBenchmark {
    static long sink;
    static long probe;
    static long child;
    static long childReferences;
    static long probeReferences;
    static final String[] text = {"x"};

    private BridgeBenchmark() {}

    public static void setUp() {
        Jeltan.loadBridge("VlTestBridge.VlTestBridge", " 3/6/2012 1:41:33 PM");
        probe = Jeltan.createObject("VlTestBridge.Probe");
        _ProbeJNI.setName(probe, "name");
    }

    public static void bridged(int shape, int calls) {
        switch (shape) {
        case 0:
            for (int i = 0; i < calls; ++i)
                sink += _ProbeJNI.getName(probe).length();
            break;
        case 1:
            for (int i = 0; i < calls; ++i)
                sink += _ProbeJNI.getKey(probe);
            break;
        case 2:
            for (int i = 0; i < calls; ++i)
                _ProbeJNI.Append(probe, text, "");
            break;
        default:
            // Each call counts one Java reference on the child's handle.
            for (int i = 0; i < calls; ++i)
                child = _ProbeJNI.getChild(probe);
            childReferences += calls;
        }
    }

    public static void plain(int shape, int calls) {
        switch (shape) {
        case 0:
            for (int i = 0; i < calls; ++i)
                sink += Baseline.plainString(probe).length();
            break;
        case 1:
            for (int i = 0; i < calls; ++i)
                sink += Baseline.plainInt(probe);
            break;
        case 2:
            for (int i = 0; i < calls; ++i)
                Baseline.plainInOutString(probe, text, "");
            break;
        default:
            for (int i = 0; i < calls; ++i)
                sink += Baseline.plainHandle(probe);
        }
    }

    public static void floor(int shape, int calls) {
        if (shape == 1) {
            for (int i = 0; i < calls; ++i)
                sink += Baseline.floorInt(probe);
        } else if (shape == 2) {
            for (int i = 0; i < calls; ++i)
                Baseline.floorInOutString(probe, text, "");
        } else {
            // Each call counts one Java reference on the probe's handle.
            for (int i = 0; i < calls; ++i)
                sink += Baseline.floorHandle(probe);
            probeReferences += calls;
        }
    }

    public static void lateBound(int shape, int calls) {
        Baseline.lateBound(probe, shape, calls);
    }

    public static void tearDown() {
        for (long i = 0; i < childReferences; ++i)
            Jeltan.release(child);
        childReferences = 0;
        for (long i = 0; i < probeReferences; ++i)
            Jeltan.release(probe);
        probeReferences = 0;
        Jeltan.release(probe);
    }
}
