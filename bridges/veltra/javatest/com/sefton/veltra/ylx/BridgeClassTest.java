package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import org.junit.jupiter.api.Test;

class BridgeClassTest {
    static final int E_FAIL = 0x80004005;
    static final String MISMATCH = "\"VeltraBridge.dll\" and \"VeltraBridge.jar\" versions mismatch: \" 3/6/2012 1:41:33 PM\" and \"";

    @Test
    void aRefusedStampNamesTheBridgeAndKeepsTheFirstHandshake() {
        long contexts = BridgeNatives.relatedProjectContexts();
        for (String stamp : new String[] {"3/6/2012 1:41:33 PM", " 3/6/2012 1:41:33 pm", " 3/6/2012 1:41:33 PM "}) {
            ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge("VeltraBridge.VeltraBridge", stamp));
            assertEquals(E_FAIL, e.getHresult());
            assertEquals("VeltraBridge", e.getSource());
            assertEquals(MISMATCH + stamp + "\"", e.getDescription());
        }
        assertEquals("Veltra40.RelatedProjectContexts", _RelatedProjectContextsJNI.getClassName(contexts));
    }

    /** A class loader of one jar alone, named by an environment variable of the test. */
    static URLClassLoader jarAlone(String variable) throws Exception {
        return new URLClassLoader(new URL[] {Path.of(System.getenv(variable)).toUri().toURL()}, null);
    }

    static final String PROXY = "com.sefton.veltra.ylx.VeltraBridgeObjectProxy";

    @Test
    void theHandshakeTakesTheStampOfTheJarAndRefusesAnotherBuilds() throws Exception {
        long contexts = BridgeNatives.relatedProjectContexts();
        // The library's own jar, and the proxy class this test was built with.
        try (URLClassLoader shipped = jarAlone("VL_BRIDGE_JAR")) {
            Class<?> proxy = shipped.loadClass(PROXY);
            assertEquals(BridgeNatives.STAMP, Jeltan.buildStamp(proxy));
            Jeltan.loadBridge("VeltraBridge.VeltraBridge", proxy);
        }
        Jeltan.loadBridge("VeltraBridge.VeltraBridge", VeltraBridgeObjectProxy.class);

        try (URLClassLoader otherBuild = jarAlone("VL_OTHER_BUILD_JAR")) {
            Class<?> proxy = otherBuild.loadClass(PROXY);
            int handshakes = Jeltan.initializedCount();
            ComException e = assertThrows(ComException.class, () -> Jeltan.loadBridge("VeltraBridge.VeltraBridge", proxy));
            assertEquals(E_FAIL, e.getHresult());
            assertEquals("VeltraBridge", e.getSource());
            assertEquals(MISMATCH + " 3/6/2012 1:41:34 PM\"", e.getDescription());
            assertEquals(handshakes, Jeltan.initializedCount());
        }
        assertThrows(IllegalArgumentException.class, () -> Jeltan.loadBridge("VeltraBridge.VeltraBridge", String.class));
        assertEquals("Veltra40.RelatedProjectContexts", _RelatedProjectContextsJNI.getClassName(contexts));
    }

    @Test
    void theVersionedProgIdMakesTheSameClass() {
        BridgeNatives.sample();
        Jeltan.loadBridge("VeltraBridge.VeltraBridge.1", VeltraBridgeObjectProxy.class);
        assertEquals("Veltra40.RelatedProjectContexts",
                     _RelatedProjectContextsJNI.getClassName(BridgeNatives.relatedProjectContexts()));
    }
}
