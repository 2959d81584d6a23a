package com.sefton.dunmore.createproj;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.dunmore.scrrun.IDictionaryJNI;
import com.sefton.dunmore.scrrun.ScriptingRuntimeBridgeObjectProxy;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;

class VlWebCreateProjBridgeTest {
    static final String STAMP = " 3/6/2012 1:41:40 PM";

    @BeforeAll
    static void handshakeAndSources() throws Exception {
        BridgeChecks.assertHandshake("VlWebCreateProjBridge", STAMP);
        VlWebCreateProjBridgeObjectProxy.initializeProxyInfo();
        Jeltan.loadBridge("ScriptingRuntimeBridge.ScriptingRuntimeBridge", " 6/26/2007 5:15:41 PM");
        ScriptingRuntimeBridgeObjectProxy.initializeProxyInfo();
        // the run's data sources, in the file unixODBC is pointed at
        Path sources = Path.of(System.getenv("ODBCINI"));
        Files.createDirectories(sources.getParent());
        Files.writeString(sources, String.join("\n",
            "[Reports]", "Driver=PostgreSQL Unicode", "", "[SqlTrusted]", "Driver=ODBC Driver 17 for SQL Server",
            "Trusted_Connection=Yes", "", "[SqlPlain]", "Driver=SQL Server", ""));
    }

    static long service() {
        return Jeltan.createObject("VlWebCreateProj.VlWebCreateProjApp");
    }

    static List<Object> names(Object array) {
        return Arrays.asList((Object[]) array);
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheObjectHas() {
        Family family = new Family(_VlWebCreateProjAppJNI.class, VlWebCreateProjBridgeTest::service);
        assertEquals(List.of(), BridgeChecks.unreachedMembers(family, BridgeChecks::plainArgument));
        assertEquals(7, BridgeChecks.natives(_VlWebCreateProjAppJNI.class).size());
    }

    @Test
    void databaseTypesDriversTemplatesAndTheBinFolder() {
        long app = service();
        // no driver file beside the library: the built-in type alone
        assertEquals(List.of("MS Access"), names(_VlWebCreateProjAppJNI.getDBList(app)));
        long drivers = _VlWebCreateProjAppJNI.getDriversListAsDict(app);
        assertEquals("Microsoft Access Driver (*.mdb)", IDictionaryJNI.getItem(drivers, "MS Access"));
        // the dictionary handle is Java's: releasing it leaves the service's own table in place
        Jeltan.release(drivers);
        long again = _VlWebCreateProjAppJNI.getDriversListAsDict(app);
        assertEquals(1, IDictionaryJNI.getCount(again));
        Jeltan.release(again);

        // element 0 empty (a null string), then one name per template (none here)
        assertArrayEquals(new String[] {null}, (String[]) _VlWebCreateProjAppJNI.getTemplates(app));

        String library = Arrays.stream(System.getProperty("vl.junit.libraries").split(":"))
                             .filter(path -> path.endsWith("/VlWebCreateProj.so")).findFirst().orElseThrow();
        assertEquals(Path.of(library).getParent().toString(), _VlWebCreateProjAppJNI.GetVeltraBinDirectory(app));
        Jeltan.release(app);
    }

    @Test
    void dataSourcesByTypeAndANullTypeListsEverySource() {
        long app = service();
        assertEquals(List.of("SqlTrusted", "SqlPlain"), names(_VlWebCreateProjAppJNI.GetDSNs(app, "sql server")));
        assertEquals(List.of(), names(_VlWebCreateProjAppJNI.GetDSNs(app, "Oracle")));
        List<Object> every = List.of("Reports", "SqlTrusted", "SqlPlain");
        assertEquals(every, names(_VlWebCreateProjAppJNI.GetDSNs(app, "")));
        assertEquals(every, names(_VlWebCreateProjAppJNI.GetDSNs(app, null)));

        long trusted = _VlWebCreateProjAppJNI.GetSQLServDSNs(app, "SQL Server");
        assertEquals(List.of("Yes", "No"), names(IDictionaryJNI.Items(trusted)));
        Jeltan.release(trusted);
        Jeltan.release(app);
    }

    @Test
    void setTraceWritesItsSwitchBackAndANullArrayPassesOff() {
        long app = service();
        for (boolean value : new boolean[] {true, false}) {
            boolean[] trace = {value};
            _VlWebCreateProjAppJNI.setTrace(app, trace);
            assertEquals(value, trace[0]);
        }
        _VlWebCreateProjAppJNI.setTrace(app, null);
        Jeltan.release(app);
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long released = service();
        Jeltan.release(released);
        long other = Jeltan.createObject("Scripting.Dictionary");
        BridgeChecks.assertHandleFaults(handle -> _VlWebCreateProjAppJNI.GetVeltraBinDirectory(handle), released, other);
        boolean[] kept = {true};
        assertThrows(ComException.class, () -> _VlWebCreateProjAppJNI.setTrace(released, kept));
        assertTrue(kept[0]);
        long app = service();
        assertNotEquals(null, _VlWebCreateProjAppJNI.GetVeltraBinDirectory(app));
        assertFalse(names(_VlWebCreateProjAppJNI.getDBList(app)).isEmpty());
        Jeltan.release(other);
        Jeltan.release(app);
    }
}
