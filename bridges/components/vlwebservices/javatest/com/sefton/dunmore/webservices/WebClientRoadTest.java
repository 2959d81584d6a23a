package com.sefton.dunmore.webservices;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.dunmore.ipos.VlIPOSBridgeObjectProxy;
import com.sefton.dunmore.ipos._IPOSJNI;
import com.sefton.dunmore.proxy.VlProxyBridgeObjectProxy;
import com.sefton.dunmore.proxy._ConnectorJNI;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Path;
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

    @BeforeAll
    static void bridges() {
        Jeltan.loadBridge("VlProxyBridge.VlProxyBridge", " 3/6/2012 1:41:38 PM");
        Jeltan.loadBridge("VlIPOSBridge.VlIPOSBridge", " 3/6/2012 1:41:39 PM");
        Jeltan.loadBridge("VlWebServicesBridge.VlWebServicesBridge", " 6/1/2011 12:19:28 PM");
        VlProxyBridgeObjectProxy.initializeProxyInfo();
        VlIPOSBridgeObjectProxy.initializeProxyInfo();
        VlWebServicesBridgeObjectProxy.initializeProxyInfo();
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
        Process sample = new ProcessBuilder(System.getenv("VL_SAMPLE_PROGRAM"), samples.toString(), "--replace")
                             .redirectErrorStream(true).redirectOutput(ProcessBuilder.Redirect.DISCARD).start();
        assertEquals(0, sample.waitFor());
        Object[] relatedErrors = {"untouched"};
        long project = _ApplicationJNI.ProjectOpen(session, samples.resolve("Sample.vls").toString(), "webhost", 1, "admin",
                                                   null, 0, 1, relatedErrors);
        assertNotEquals(0L, project);
        // no related project failed: the empty text (a NULL BSTR) replaced what was there
        assertEquals(null, relatedErrors[0]);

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
}
