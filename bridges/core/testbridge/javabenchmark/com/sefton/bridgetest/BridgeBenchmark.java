package com.sefton.bridgetest;

import com.sefton.jeltan.Jeltan;
import java.util.function.LongSupplier;

/**
 * Times four native shapes three ways: the bridged native, the member called
 * late-bound from C++ in a loop (no JNI per call), and a plain JNI native of the
 * same signature returning a constant. Prints nanoseconds per call.
 */
public final class BridgeBenchmark {
    static final int CALLS = 2_000_000;
    static long sink;

    interface Call {
        void run(int i);
    }

    static double perCall(Call call) {
        for (int i = 0; i < CALLS / 4; ++i)
            call.run(i);
        long start = System.nanoTime();
        for (int i = 0; i < CALLS; ++i)
            call.run(i);
        return (System.nanoTime() - start) / (double) CALLS;
    }

    static double lateBound(long probe, int shape) {
        Baseline.lateBound(probe, shape, CALLS / 4);
        long start = System.nanoTime();
        Baseline.lateBound(probe, shape, CALLS);
        return (System.nanoTime() - start) / (double) CALLS;
    }

    static void report(String shape, double bridged, double cpp, double plain) {
        System.out.printf("%-22s bridged %7.1f ns   C++ late-bound %7.1f ns   plain JNI %6.1f ns   overhead %6.1f ns = %4.1fx plain%n",
                          shape, bridged, cpp, plain, bridged - cpp, (bridged - cpp) / plain);
    }

    public static void main(String[] args) {
        Jeltan.loadBridge("VlTestBridge.VlTestBridge", " 3/6/2012 1:41:33 PM");
        long probe = Jeltan.createObject("VlTestBridge.Probe");
        _ProbeJNI.setName(probe, "name");
        String[] text = {"x"};

        report("String getter", perCall(i -> sink += _ProbeJNI.getName(probe).length()), lateBound(probe, 0),
               perCall(i -> sink += Baseline.plainString(probe).length()));
        report("int getter", perCall(i -> sink += _ProbeJNI.getKey(probe)), lateBound(probe, 1),
               perCall(i -> sink += Baseline.plainInt(probe)));
        report("in-out String setter", perCall(i -> _ProbeJNI.Append(probe, text, "")), lateBound(probe, 2),
               perCall(i -> Baseline.plainInOutString(probe, text, "")));
        long child = _ProbeJNI.getChild(probe);
        report("handle result", perCall(i -> sink += _ProbeJNI.getChild(probe)), lateBound(probe, 3),
               perCall(i -> sink += Baseline.plainHandle(probe)));
        // Each bridged getChild counted one Java reference on the same handle.
        for (long i = 0; i < CALLS + CALLS / 4; ++i)
            Jeltan.release(child);
        Jeltan.release(child);
        Jeltan.release(probe);
        if (sink == 42)
            System.out.println();
    }
}
