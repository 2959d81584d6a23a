package com.sefton.veltra.ylx;

import com.sefton.jeltan.Jeltan;

/**
 * The Java side of the walk benchmark (veltrabridge_walk_benchmark starts a
 * JVM and times it): every requirement of a project with its key, name, text
 * and traces, through the bridge's natives and through plain JNI natives of
 * the same signatures (WalkBaseline) that return constants.
 */
public final class WalkBenchmark {
    /** The natives one requirement costs: item, key, name, text, traces, their count, two releases. */
    public static final int CALLS_PER_REQUIREMENT = 8;

    static long application;
    static long project;
    static long requirements;
    static long sink;

    private WalkBenchmark() {}

    public static void setUp(String path) {
        Jeltan.loadBridge("VeltraBridge.VeltraBridge", VeltraBridgeObjectProxy.class);
        application = Jeltan.createObject("Veltra40.Application");
        project = _ApplicationJNI.OpenProject(application, path, 1, "admin", "", 0, 2);
    }

    static int length(String text) {
        return text == null ? 0 : text.length();
    }

    /** Reads the project's requirements with their traces (replacing those read before); answers how many. */
    public static int load() {
        if (requirements != 0)
            Jeltan.release(requirements);
        requirements = _ProjectJNI.GetRequirements(project, "", 3, 24, 0, 0, 0);
        return _RequirementsJNI.getCount(requirements);
    }

    /** Walks the requirements load read; answers how many. */
    public static int walk() {
        int count = _RequirementsJNI.getCount(requirements);
        for (int i = 1; i <= count; ++i) {
            long requirement = _RequirementsJNI.getItem(requirements, i, 3);
            sink += _RequirementJNI.getKey(requirement);
            sink += length(_RequirementJNI.getName(requirement));
            sink += length(_RequirementJNI.getText(requirement));
            long traces = _RequirementJNI.getTracesTo(requirement);
            sink += _RelationshipsJNI.getCount(traces);
            Jeltan.release(traces);
            Jeltan.release(requirement);
        }
        return count;
    }

    /** The same calls on the plain natives, count times. */
    public static int plainWalk(int count) {
        sink += WalkBaseline.getCount(requirements);
        for (int i = 1; i <= count; ++i) {
            long requirement = WalkBaseline.getItem(requirements, i, 3);
            sink += WalkBaseline.getKey(requirement);
            sink += length(WalkBaseline.getName(requirement));
            sink += length(WalkBaseline.getText(requirement));
            long traces = WalkBaseline.getTracesTo(requirement);
            sink += WalkBaseline.getCount(traces);
            WalkBaseline.release(traces);
            WalkBaseline.release(requirement);
        }
        return count;
    }

    public static void tearDown() {
        Jeltan.release(requirements);
        _ProjectJNI.CloseProject(project);
        Jeltan.release(project);
        Jeltan.release(application);
    }
}
