package com.sefton.dunmore.webservices;

import com.sefton.dunmore.ipos._IPOSJNI;
import com.sefton.dunmore.proxy._ConnectorJNI;
import com.sefton.jeltan.ComException;

/** The Java side of the road benchmark (webclientroad_benchmark starts the JVM and calls these). */
public final class RoadBenchmark {
    static final int TRACE_TREE = 3;
    static WebClientRoad road;
    static Object keys;
    static String guid;
    static String properties;
    static String query;

    private RoadBenchmark() {}

    /** A host of its own with the project open and the view's keys, the trace tree in one part. */
    public static void open(String projectFile, String projectGuid, String viewProperties, String viewQuery) {
        WebClientRoad.loadBridges();
        guid = projectGuid;
        properties = viewProperties;
        query = viewQuery;
        road = new WebClientRoad(0);
        road.open(projectFile);
        keys = _IPOSJNI.getViewKeys(road.ipos, guid, TRACE_TREE, properties, query, new String[] {""}, 0, 1);
        _IPOSJNI.setTraceTreeThreshold(road.ipos, new int[] {Integer.MAX_VALUE});
    }

    /** The whole trace stream; its length in UTF-16 units. */
    public static int traceStream() {
        return _IPOSJNI.getViewData(road.ipos, keys, guid, TRACE_TREE, properties, query, "", 0).length();
    }

    public static void pings(int count) {
        for (int i = 0; i < count; ++i)
            _ConnectorJNI.ping(road.connector);
    }

    public static void close() {
        _ApplicationJNI.ProjectClose(road.session, new Object[] {null});
        try {
            _ConnectorJNI.ProxyEnd(road.connector);
        } catch (ComException expected) {
            // the host ended inside the call
        }
        road.release();
    }
}
