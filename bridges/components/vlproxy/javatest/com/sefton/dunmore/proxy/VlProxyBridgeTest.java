package com.sefton.dunmore.proxy;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class VlProxyBridgeTest {
    static final String STAMP = " 3/6/2012 1:41:38 PM";
    static final int CANNOT_CREATE = 0x800A03E8;
    static final int RPC_E_DISCONNECTED = 0x80010108;
    static final int RPC_E_SERVER_UNAVAILABLE = 0x800706BA;

    final List<Long> made = new ArrayList<>();

    @BeforeAll
    static void handshake() {
        BridgeChecks.assertHandshake("VlProxyBridge", STAMP);
        VlProxyBridgeObjectProxy.initializeProxyInfo();
    }

    /** A connector in a host process of its own. */
    long connector() {
        long handle = Jeltan.createObject("VlProxy.Connector");
        made.add(handle);
        return handle;
    }

    long timer() {
        long handle = Jeltan.createObject("VlProxyTest.CallbackTimer");
        made.add(handle);
        return handle;
    }

    @AfterEach
    void releaseAll() {
        for (long handle : made)
            Jeltan.release(handle);
        made.clear();
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        List<String> failures = new ArrayList<>();
        // ProxyEnd ends the host and setKeepAliveInterval(1) lets it end: a fresh host per native
        failures.addAll(BridgeChecks.unreachedMembers(
            new Family(_ConnectorJNI.class, this::connector,
                       Map.of("createObj", () -> new Object[] {"VlIPOS.IPOS", null, null})),
            BridgeChecks::plainArgument));
        failures.addAll(BridgeChecks.unreachedMembers(new Family(_CallbackTimerJNI.class, this::timer),
                                                      BridgeChecks::plainArgument));
        assertEquals(List.of(), failures);
        assertEquals(16, BridgeChecks.natives(_ConnectorJNI.class).size());
        assertEquals(6, BridgeChecks.natives(_CallbackTimerJNI.class).size());
    }

    @Test
    void theConnectorAnswersFromItsOwnHost() {
        long connector = connector();
        _ConnectorJNI.ping(connector);
        assertEquals("VlProxy.Connector", _ConnectorJNI.getClassName(connector));
        assertEquals("VlProxy.EXE", _ConnectorJNI.getClassFilename(connector));
        assertEquals(1051, _ConnectorJNI.getClassID(connector));
        assertTrue(_ConnectorJNI.getClassUnixTimestamp(connector) > 3.9e9);
        assertEquals("veltra40.application,veltra.application,veltra40.connector,veltra.connector,"
                     + "vlipos.ipos,vlwebservices.application,vlresourceservices.resource",
                     _ConnectorJNI.getComponentList(connector));
        _ConnectorJNI.setKeepAliveInterval(connector, 60000);
        assertEquals(60000, _ConnectorJNI.getKeepAliveInterval(connector));
        _ConnectorJNI.ping(connector);
    }

    @Test
    void createObjMakesOnlyWholeEntriesOfTheList() {
        long connector = connector();
        // null server and service name reach the host as empty strings
        long viewData = _ConnectorJNI.createObj(connector, "vlipos.IPOS", null, null);
        assertNotEquals(0L, viewData);
        Jeltan.release(viewData);
        for (String progId : new String[] {"Scripting.Dictionary", "vlipos.ipo", "VlIPOS.IPOS,vlwebservices.application", ""}) {
            ComException e = assertThrows(ComException.class, () -> _ConnectorJNI.createObj(connector, progId, null, "vlIPOS.dll"));
            assertEquals(CANNOT_CREATE, e.getHresult(), progId);
            assertEquals("FAILURE Component not supported: ProgID=" + progId + ", Server=, ServiceName=vlIPOS.dll",
                         e.getDescription());
        }
        _ConnectorJNI.ping(connector);
    }

    @Test
    void afterProxyEndTheHostIsGoneAndCallsRaise() {
        long connector = connector();
        ComException end = assertThrows(ComException.class, () -> _ConnectorJNI.ProxyEnd(connector));
        assertEquals(RPC_E_DISCONNECTED, end.getHresult());
        assertThrows(ComException.class, () -> _ConnectorJNI.ping(connector));
        assertThrows(ComException.class, () -> _ConnectorJNI.getClassUnixTimestamp(connector));
    }

    @Test
    void theTimerKeepsItsItemAndIntervalArgument() {
        long timer = timer();
        _CallbackTimerJNI.setItem(timer, null);
        assertNull(_CallbackTimerJNI.getItem(timer));
        _CallbackTimerJNI.setItem(timer, "kept");
        assertEquals("kept", _CallbackTimerJNI.getItem(timer));
        _CallbackTimerJNI.setItemByRef(timer, 42);
        assertEquals(42, _CallbackTimerJNI.getItem(timer));

        // outside the host no loop timer runs: the member fails and the array keeps its element
        int[] interval = {60000};
        ComException refused = assertThrows(ComException.class, () -> _CallbackTimerJNI.setInterval(timer, interval));
        assertEquals(0x80043554, refused.getHresult());
        assertArrayEquals(new int[] {60000}, interval);
        int[] stop = {0};
        _CallbackTimerJNI.setInterval(timer, stop);
        assertArrayEquals(new int[] {0}, stop);
        assertEquals(0, _CallbackTimerJNI.getInterval(timer));
        // a null array passes 0, which stops the timer
        assertThrows(ComException.class, () -> _CallbackTimerJNI.setInterval(timer, new int[] {5}));
        _CallbackTimerJNI.setInterval(timer, null);
        assertEquals(0, _CallbackTimerJNI.getInterval(timer));
        _CallbackTimerJNI.pulseTimer(timer);
    }

    /**
     * A second JVM: a connector with the interval given, pinged four times an interval by a thread of its own;
     * "ready <connector handle>", then per line "ping" (its connector) or "ping <handle>": "ok" or "error 0x...".
     */
    public static final class ClientJvm {
        public static void main(String[] args) throws Exception {
            Jeltan.loadBridge("VlProxyBridge.VlProxyBridge", STAMP);
            long connector = Jeltan.createObject("VlProxy.Connector");
            int interval = Integer.parseInt(args[0]);
            _ConnectorJNI.setKeepAliveInterval(connector, interval);
            Thread keepAlive = new Thread(() -> {
                try {
                    while (true) {
                        _ConnectorJNI.ping(connector);
                        Thread.sleep(interval / 4);
                    }
                } catch (ComException | InterruptedException e) {
                    // the host is gone: the commands say so
                }
            });
            keepAlive.setDaemon(true);
            keepAlive.start();
            System.out.println("ready " + connector);
            System.out.flush();
            var lines = new java.io.BufferedReader(new java.io.InputStreamReader(System.in));
            for (String line; (line = lines.readLine()) != null;) {
                String[] words = line.split(" ");
                try {
                    _ConnectorJNI.ping(words.length > 1 ? Long.parseLong(words[1]) : connector);
                    System.out.println("ok");
                } catch (ComException e) {
                    System.out.printf("error 0x%08X%n", e.getHresult());
                }
                System.out.flush();
            }
        }
    }

    /** A ClientJvm run as a child process; every answer is awaited for a bounded time. */
    static final class Peer implements AutoCloseable {
        final Process process;
        final java.io.BufferedReader lines;
        final java.io.PrintWriter commands;

        Peer(int interval) throws Exception {
            ProcessBuilder builder = new ProcessBuilder(
                ProcessHandle.current().info().command().orElseThrow(),
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", jarOf(ClientJvm.class) + java.io.File.pathSeparator + jarOf(Jeltan.class), ClientJvm.class.getName(),
                String.valueOf(interval));
            builder.redirectError(ProcessBuilder.Redirect.INHERIT);
            process = builder.start();
            lines = new java.io.BufferedReader(new java.io.InputStreamReader(process.getInputStream()));
            commands = new java.io.PrintWriter(process.getOutputStream(), true);
        }

        String line() throws Exception {
            return java.util.concurrent.CompletableFuture.supplyAsync(() -> {
                try {
                    return lines.readLine();
                } catch (java.io.IOException e) {
                    throw new java.io.UncheckedIOException(e);
                }
            }).get(20, java.util.concurrent.TimeUnit.SECONDS);
        }

        /** Its connector's handle, once it is ready. */
        long ready() throws Exception {
            String ready = line();
            assertTrue(ready != null && ready.startsWith("ready "), String.valueOf(ready));
            return Long.parseLong(ready.substring("ready ".length()));
        }

        String ping(String handle) throws Exception {
            commands.println(handle == null ? "ping" : "ping " + handle);
            return line();
        }

        void signal(String name) throws Exception {
            assertEquals(0, new ProcessBuilder("kill", "-" + name, String.valueOf(process.pid())).start().waitFor());
        }

        @Override
        public void close() {
            process.destroyForcibly();
        }
    }

    /** The one host started since `before`. */
    static ProcessHandle newHost(List<ProcessHandle> before) {
        List<ProcessHandle> hosts = hostsOfThisRegistry().stream().filter(p -> !before.contains(p)).toList();
        assertEquals(1, hosts.size());
        return hosts.get(0);
    }

    /** The host processes serving this test's registry (other tests run theirs beside it). */
    static List<ProcessHandle> hostsOfThisRegistry() {
        String registry = "VL_REGISTRY_DIR=" + System.getenv("VL_REGISTRY_DIR");
        return ProcessHandle.allProcesses()
            .filter(p -> p.info().command().orElse("").endsWith("/VlProxy"))
            .filter(p -> {
                try {
                    byte[] environment = java.nio.file.Files.readAllBytes(Path.of("/proc/" + p.pid() + "/environ"));
                    return List.of(new String(environment).split("\0")).contains(registry);
                } catch (java.io.IOException e) {
                    return false;  // ended meanwhile
                }
            })
            .toList();
    }

    static String jarOf(Class<?> type) throws Exception {
        return Path.of(type.getProtectionDomain().getCodeSource().getLocation().toURI()).toString();
    }

    @Test
    void aKilledJvmLeavesItsHostToEndWithinOneInterval() throws Exception {
        final int interval = 3000;
        List<ProcessHandle> before = hostsOfThisRegistry();
        try (Peer client = new Peer(interval)) {
            client.ready();
            ProcessHandle host = newHost(before);
            client.process.destroyForcibly();  // SIGKILL
            long killed = System.nanoTime();
            host.onExit().get(interval + 2000, java.util.concurrent.TimeUnit.MILLISECONDS);
            long took = (System.nanoTime() - killed) / 1_000_000;
            assertTrue(took <= interval, "the host ended " + took + " ms after its client");
        }
    }

    @Test
    void aStoppedJvmFindsItsHostGoneAndRaises() throws Exception {
        final int interval = 1000;
        List<ProcessHandle> before = hostsOfThisRegistry();
        try (Peer client = new Peer(interval)) {
            client.ready();
            ProcessHandle host = newHost(before);
            assertEquals("ok", client.ping(null));
            client.signal("STOP");
            // no ping past the interval: the host ends by itself
            host.onExit().get(interval * 10L, java.util.concurrent.TimeUnit.MILLISECONDS);
            client.signal("CONT");
            assertEquals(String.format("error 0x%08X", RPC_E_SERVER_UNAVAILABLE), client.ping(null));
            assertEquals(String.format("error 0x%08X", RPC_E_SERVER_UNAVAILABLE), client.ping(null));
        }
    }

    @Test
    void twoJvmsGetTwoHostsAndAHandleOfOneIsUnknownInTheOther() throws Exception {
        timer();  // a handle before the connector: this JVM's values run ahead of the child's
        List<ProcessHandle> before = hostsOfThisRegistry();
        long mine = connector();
        ProcessHandle myHost = newHost(before);
        try (Peer other = new Peer(60000)) {
            long theirs = other.ready();
            List<ProcessHandle> known = new ArrayList<>(before);
            known.add(myHost);
            ProcessHandle theirHost = newHost(known);
            assertNotEquals(myHost.pid(), theirHost.pid());
            assertTrue(mine > theirs, mine + " and " + theirs);
            assertEquals(String.format("error 0x%08X", BridgeChecks.E_HANDLE), other.ping(String.valueOf(mine)));
            // both JVMs go on, each with its own host
            assertEquals("ok", other.ping(null));
            _ConnectorJNI.ping(mine);
            assertTrue(theirHost.isAlive() && myHost.isAlive());
        }
    }

    @Test
    void zeroStaleAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = connector();
        made.remove(released);
        Jeltan.release(released);
        long timer = timer();
        long connector = connector();
        BridgeChecks.assertHandleFaults(_ConnectorJNI::ping, released, timer);
        BridgeChecks.assertHandleFaults(_CallbackTimerJNI::pulseTimer, released, connector);
        _ConnectorJNI.ping(connector);
    }
}
