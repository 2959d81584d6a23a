package com.sefton.dunmore.webservices;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.dunmore.ipos._IPOSJNI;
import com.sefton.dunmore.proxy._ConnectorJNI;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Base64;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The web client's road: a host of its own, its service objects driven through three bridges. */
class WebClientRoadTest {
    static final int RPC_E_DISCONNECTED = 0x80010108;
    static final int TRACE_TREE = 3;
    static final int ROW_LOCATION = 1;
    /** Rungs of traces the C++ reader adds to the view's keys: 5 parts at the default threshold, then a tree of over a second in one call. */
    static final int PARTS_LADDER = 12;
    static final int LONG_CALL_LADDER = 16;

    @BeforeAll
    static void bridges() {
        WebClientRoad.loadBridges();
    }

    @TempDir
    Path samples;

    @Test
    void theHostServesTheSessionUntilProxyEnd() throws Exception {
        long connector = Jeltan.createObject("VlProxy.Connector");
        _ConnectorJNI.setKeepAliveInterval(connector, 1000);

        // handles the host's connector makes serve the other bridges
        long ipos = _ConnectorJNI.createObj(connector, "VlIPOS.IPOS", null, "vlIPOS.dll");
        long session = _ConnectorJNI.createObj(connector, "VlWebServices.Application", null, null);
        assertEquals("VlIPOS.IPOS", _IPOSJNI.IClassInfo_getName(ipos));
        assertEquals("VlWebServices.Application", _ApplicationJNI.getClassName(session));

        // the host's repository application, handed from one of its objects to another through Java
        long ylx = _IPOSJNI.startYLX(ipos);
        assertNotEquals(0L, ylx);
        long[] held = {ylx};
        _ApplicationJNI.setYLX(session, held);
        long back = _ApplicationJNI.getYLX(session);
        assertNotEquals(0L, back);

        // the sample project with every related project, opened inside the host
        buildSample();
        Object[] relatedErrors = {"untouched"};
        long project = _ApplicationJNI.ProjectOpen(session, samples.resolve("Sample.vls").toString(), "webhost", 1, "admin",
                                                   null, 0, 1, relatedErrors);
        assertNotEquals(0L, project);
        // no related project failed: the empty text replaced what was there
        assertEquals("", relatedErrors[0]);

        // a second thread keeps the host alive past several intervals while this one calls it
        CountDownLatch stop = new CountDownLatch(1);
        AtomicInteger pings = new AtomicInteger();
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread pinger = new Thread(() -> {
            try {
                do {
                    _ConnectorJNI.ping(connector);
                    pings.incrementAndGet();
                } while (!stop.await(200, TimeUnit.MILLISECONDS));
            } catch (Throwable e) {
                failure.set(e);
            }
        });
        pinger.start();
        long until = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(3000);
        while (System.nanoTime() < until && failure.get() == null)
            assertEquals(17, _IPOSJNI.getNameOf_ViewTypeEnum(ipos, 1).isEmpty() ? 0 : 17);
        stop.countDown();
        pinger.join(10000);
        assertEquals(null, failure.get());
        assertTrue(pings.get() >= 10, "pings " + pings.get());
        _ConnectorJNI.ping(connector);
        Object[] closeErrors = {null};
        assertTrue(_ApplicationJNI.ProjectClose(session, closeErrors));
        // nothing failed: the empty text, never null
        assertEquals("", closeErrors[0]);
        Jeltan.release(project);

        ComException end = assertThrows(ComException.class, () -> _ConnectorJNI.ProxyEnd(connector));
        assertEquals(RPC_E_DISCONNECTED, end.getHresult());
        // the host is gone: every object it served fails, the JVM goes on
        assertThrows(ComException.class, () -> _ConnectorJNI.ping(connector));
        assertThrows(ComException.class, () -> _IPOSJNI.getViewKey(ipos));
        assertThrows(ComException.class, () -> _ApplicationJNI.getClassID(session));
        for (long handle : new long[] {back, ylx, session, ipos, connector})
            Jeltan.release(handle);
        assertEquals(BridgeChecks.E_HANDLE, assertThrows(ComException.class, () -> _ConnectorJNI.ping(connector)).getHresult());
    }

    void buildSample() throws Exception {
        Process sample = new ProcessBuilder(System.getenv("VL_SAMPLE_PROGRAM"), samples.toString(), "--replace")
                             .redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        assertEquals(0, sample.waitFor());
    }

    /** The C++ client's reading of a saved view through a host of its own, after it added the ladder. */
    Map<String, String> cppReading(String view, int ladder) throws Exception {
        Process reader = new ProcessBuilder(System.getenv("VL_ROAD_READER"), samples.resolve("Sample.vls").toString(), view,
                                            String.valueOf(ladder))
                             .redirectError(ProcessBuilder.Redirect.INHERIT).start();
        Map<String, String> values = new HashMap<>();
        try (BufferedReader lines = new BufferedReader(new InputStreamReader(reader.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line; (line = lines.readLine()) != null;) {
                int blank = line.indexOf(' ');
                values.put(line.substring(0, blank), line.substring(blank + 1));
            }
        }
        assertTrue(reader.waitFor(60, TimeUnit.SECONDS));
        assertEquals(0, reader.exitValue());
        return values;
    }

    /** A saved trace-tree view in parts through VlIPOSBridge, joined and read by the JDK's parser; then the whole
     *  tree in one call longer than the keep-alive interval while a second thread pings. */
    @Test
    void aSavedTraceTreeReadsWholeAcrossItsResumedPartsAndTheHostOutlivesALongCall() throws Exception {
        buildSample();
        Map<String, String> cpp = cppReading("Trace tree", PARTS_LADDER);
        String guid = cpp.get("guid");
        String properties = cpp.get("properties");
        String query = new String(Base64.getDecoder().decode(cpp.get("query")), StandardCharsets.UTF_8);
        assertEquals(String.valueOf(TRACE_TREE), cpp.get("type"));

        final int interval = 300;
        WebClientRoad road = new WebClientRoad(interval);
        road.open(samples.resolve("Sample.vls").toString());
        long connector = road.connector;
        long ipos = road.ipos;
        // a second thread pings all along, as the web tier does
        CountDownLatch stop = new CountDownLatch(1);
        ConcurrentLinkedQueue<long[]> answered = new ConcurrentLinkedQueue<>();  // {sent, answered}
        AtomicReference<Throwable> failure = new AtomicReference<>();
        Thread pinger = new Thread(() -> {
            try {
                do {
                    long sent = System.nanoTime();
                    _ConnectorJNI.ping(connector);
                    answered.add(new long[] {sent, System.nanoTime()});
                } while (!stop.await(interval / 5, TimeUnit.MILLISECONDS));
            } catch (Throwable e) {
                failure.set(e);
            }
        });
        pinger.start();

        String[] extProjGUID = {""};
        Object keys = _IPOSJNI.getViewKeys(ipos, guid, TRACE_TREE, properties, query, extProjGUID, 0, ROW_LOCATION);
        List<String> parts = new ArrayList<>();
        parts.add(_IPOSJNI.getViewData(ipos, keys, guid, TRACE_TREE, properties, query, "", 0));
        while (TraceTreeReading.needsResume(parts.get(parts.size() - 1)))
            parts.add(_IPOSJNI.resumeTraceTreeXMLGeneration(ipos));
        assertTrue(parts.size() > 2, "parts " + parts.size());
        assertEquals(cpp.get("parts"), String.valueOf(parts.size()));
        TraceTreeReading reading = TraceTreeReading.of(parts);
        assertEquals(cpp.get("elements"), String.valueOf(reading.elements));
        assertEquals(cpp.get("requirements"), String.valueOf(reading.requirements));
        // nothing waits any more: a further resume raises and changes nothing
        assertEquals(91 | 0x800A0000, assertThrows(ComException.class, () -> _IPOSJNI.resumeTraceTreeXMLGeneration(ipos)).getHresult());

        // more rungs, and the whole tree in one call several intervals long
        Map<String, String> longer = cppReading("Trace tree", LONG_CALL_LADDER);
        _IPOSJNI.setTraceTreeThreshold(ipos, new int[] {Integer.MAX_VALUE});
        long started = System.nanoTime();
        String whole = _IPOSJNI.getViewData(ipos, keys, guid, TRACE_TREE, properties, query, "", 0);
        long ended = System.nanoTime();
        long took = TimeUnit.NANOSECONDS.toMillis(ended - started);
        assertTrue(took > 2 * interval, "the long call took " + took + " ms");
        assertTrue(!TraceTreeReading.needsResume(whole));
        assertEquals(longer.get("requirements"), String.valueOf(TraceTreeReading.occurrences(whole, "<obj type=\"3\" ")));
        // the host answers a ping sent during the call once the call is served, and runs no tick before it
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(10);
        while (answered.stream().noneMatch(ping -> ping[1] > ended) && failure.get() == null && System.nanoTime() < deadline)
            Thread.onSpinWait();
        long longestWait = answered.stream().filter(ping -> ping[0] > started && ping[0] < ended)
                               .mapToLong(ping -> TimeUnit.NANOSECONDS.toMillis(ping[1] - ping[0])).max().orElse(0);
        System.out.println("long call " + took + " ms; a ping sent during it waited " + longestWait + " ms");
        stop.countDown();
        pinger.join(10000);
        assertEquals(null, failure.get());
        _ConnectorJNI.ping(connector);
        assertTrue(_ApplicationJNI.ProjectClose(road.session, new Object[] {null}));

        assertEquals(RPC_E_DISCONNECTED, assertThrows(ComException.class, () -> _ConnectorJNI.ProxyEnd(connector)).getHresult());
        road.release();
    }
}
