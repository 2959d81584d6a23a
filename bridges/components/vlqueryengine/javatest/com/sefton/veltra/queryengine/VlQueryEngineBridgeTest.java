package com.sefton.veltra.queryengine;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.bridges.BridgeChecks;
import com.sefton.bridges.BridgeChecks.Family;
import com.sefton.dunmore.vba._CollectionJNI;
import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import com.sefton.jeltan.VariantArray;
import com.sefton.veltra.sample._SampleJNI;
import com.sefton.veltra.ylx._ApplicationJNI;
import com.sefton.veltra.ylx._ProjectJNI;
import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import org.junit.jupiter.api.AfterAll;
import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;

class VlQueryEngineBridgeTest {
    static final String STAMP = " 3/6/2012 1:41:36 PM";
    static final int PREFIXED = 1;
    static final int STORED = 2;
    static final int TEXT_INVALID = 0x800403F4;
    static final int INVALID_CALL = 0x800A0005;
    /** A query of every kind of clause on the sample, in its canonical prefixed form. */
    static final String QUERY = "ReqType.Key(SR) SR.Criteria([Priority] in \"High\",\"<no entry>\" AND NOT -20 Like \"%a\"\"b%\") "
        + "SR.Sort([Effort] order descending) SR.RelCriteria(traceto direct TC.Criteria([Due Date] > \"2023-01-01\"))";

    static long sample;

    @BeforeAll
    static void handshakes() {
        BridgeChecks.assertHandshake("VlQueryEngineBridge", STAMP);
        VlQueryEngineBridgeObjectProxy.initializeProxyInfo();
        Jeltan.loadBridge("VeltraBridge.VeltraBridge", " 3/6/2012 1:41:33 PM");
        Jeltan.loadBridge("VeltraBridgeSample.VeltraBridgeSample", " 3/6/2012 1:41:33 PM");
        Jeltan.loadBridge("RuntimeObjectsBridge.RuntimeObjectsBridge", " 2/21/2013 1:35:01 PM");
        sample = Jeltan.createObject("VeltraBridgeSample.Sample");
    }

    @AfterAll
    static void dropThePostgresSample() {
        _SampleJNI.ReleasePostgres(sample);
    }

    /** The sample's main project opened from Java on an engine (0 SQLite, 1 PostgreSQL). */
    static long project(int engine) {
        long application = _SampleJNI.getNewApplication(sample);
        return _ApplicationJNI.OpenProject(application, _SampleJNI.getMainPath(sample, engine), 1, "admin", "", 0, 2);
    }

    static long project() {
        return project(0);
    }

    /** The project's query engine, as VeltraBridge hands it out. */
    static long engine(long project) {
        return _ProjectJNI.getQueryEngine(project, null);
    }

    static long queryDef() {
        long project = project();
        long[] queryDef = {0};
        assertEquals(0, _QueryEngineJNI.Build(engine(project), 1, PREFIXED, project, QUERY, new String[] {null}, queryDef));
        return queryDef[0];
    }

    /** Item i (from 1) of a collection the engine returns, walked as the run time's Collection. */
    static long item(long collection, int i) {
        return ((ComObject) _CollectionJNI.Item(collection, i)).handle();
    }

    static long complexExpression() {
        return item(_QueryDefJNI.getComplexExpressions(queryDef()), 1);
    }

    static long relExpression() {
        return item(_QueryDefJNI.getRelExpressions(queryDef()), 1);
    }

    static long sortExpression() {
        return item(_QueryDefJNI.getSortExpressions(queryDef()), 1);
    }

    static long systemAttributes() {
        return Jeltan.createObject("VlQueryEngine.SystemAttributes");
    }

    @Test
    void everyNativeIsFoundAndReachesAMemberTheEngineHas() {
        long project = project();
        List<Family> families = List.of(
            new Family(_QueryEngineJNI.class, () -> engine(project)),
            new Family(_TokenJNI.class, () -> item(_TypedComplexExpressionJNI.getTokens(complexExpression()), 1)),
            new Family(_TypedComplexExpressionJNI.class, VlQueryEngineBridgeTest::complexExpression),
            new Family(_TypedCompRelExpressionJNI.class, VlQueryEngineBridgeTest::relExpression),
            new Family(_TypedSimpleExpressionJNI.class, VlQueryEngineBridgeTest::sortExpression),
            new Family(_ProjStructSpecifierJNI.class, () -> _QueryDefJNI.getProjStructSpec(queryDef())),
            new Family(_QueryDefJNI.class, VlQueryEngineBridgeTest::queryDef),
            new Family(_SystemAttributesJNI.class, VlQueryEngineBridgeTest::systemAttributes));
        BridgeChecks.assertAllReached(families, BridgeChecks::plainArgument, 117);
    }

    /** Build, QueryString, Fetch and Validate2 on the sample project opened from Java, on each engine. */
    @ParameterizedTest(name = "engine {0}")
    @ValueSource(ints = {0, 1})
    void aQueryBuiltFromJavaRunsOnTheProjectItWasBuiltOn(int engine) {
        long project = project(engine);
        long queryEngine = engine(project);
        String[] error = {"before"};
        long[] queryDef = {0};
        assertEquals(0, _QueryEngineJNI.Build(queryEngine, 1, PREFIXED, project, QUERY, error, queryDef));
        assertNull(error[0]);  // the engine left no error text
        assertNotEquals(0, queryDef[0]);
        int[] form = {PREFIXED};
        assertEquals(QUERY, _QueryDefJNI.QueryString(queryDef[0], form));
        assertEquals(PREFIXED, form[0]);
        String stored = _QueryDefJNI.getKeyedQuery(queryDef[0]);
        assertEquals(stored, _QueryDefJNI.QueryString(queryDef[0], new int[] {STORED}));

        // the stored form fetched selects what the prefixed one does: count, keys in row 0 of a
        // 2-D array, the definition handed back
        Object[] results = {"replaced"};
        long[] fetched = {0};
        int count = _QueryEngineJNI.Fetch(queryEngine, 1, STORED, project, stored, error, results, fetched, false);
        assertEquals(_QueryEngineJNI.Fetch(queryEngine, 1, PREFIXED, project, QUERY, null, null, null, false), count);
        assertTrue(count > 0);
        VariantArray keys = assertInstanceOf(VariantArray.class, results[0]);
        assertArrayEquals(new int[] {1, count}, keys.counts);
        assertEquals(stored, _QueryDefJNI.getKeyedQuery(fetched[0]));

        // an element the project lacks: 39 with its text, no definition (element 0 written as 0)
        long[] none = {queryDef[0]};
        assertEquals(39, _QueryEngineJNI.Validate2(queryEngine, 1, STORED, project, "ReqType.Key(99999)", error, none));
        assertFalse(error[0].isEmpty());
        assertEquals(0, none[0]);
        _ApplicationJNI.CloseProject(_ProjectJNI.getApplication(project), new ComObject(project), 5);
    }

    @Test
    void fetchWritesItsThreeArraysBackAfterSuccessOnlyAndPassesEmptiesForNullOnes() {
        long project = project();
        long queryEngine = engine(project);
        String all = "ReqType.Key(SR) SR.Criteria()";
        String[] error = {"old"};
        Object[] results = {"old"};
        long[] queryDef = {0};
        int count = _QueryEngineJNI.Fetch(queryEngine, 1, PREFIXED, project, all, error, results, queryDef, true);
        assertTrue(count > 0);
        assertNull(error[0]);  // the engine left no error text
        assertEquals(count, ((VariantArray) results[0]).counts[1]);
        assertEquals(all, _QueryDefJNI.QueryString(queryDef[0], new int[] {PREFIXED}));

        // null arrays: an empty Variant and no definition go in, nothing is written
        assertEquals(count, _QueryEngineJNI.Fetch(queryEngine, 1, PREFIXED, project, all, null, null, null, false));

        // a text that does not parse: the engine's HRESULT, 0, and the arrays as they were
        String[] keptError = {"kept"};
        Object[] keptResults = {"kept"};
        long[] keptQueryDef = {queryDef[0]};
        ComException e = assertThrows(ComException.class, () -> _QueryEngineJNI.Fetch(queryEngine, 1, PREFIXED, project,
            "ReqType.Key(SR) SR.Criteria(-20 = \"open)", keptError, keptResults, keptQueryDef, false));
        assertEquals(TEXT_INVALID, e.getHresult());
        assertEquals("kept", keptError[0]);
        assertEquals("kept", keptResults[0]);
        assertEquals(queryDef[0], keptQueryDef[0]);
    }

    @Test
    void aFailedValidateReturnsZeroAndKeepsItsArrays() {
        long project = project();
        long queryEngine = engine(project);
        long[] queryDef = {queryDef()};
        String[] error = {"kept"};
        // the engine's handle is no project: the engine raises, the arrays keep their elements
        ComException e = assertThrows(ComException.class,
            () -> _QueryEngineJNI.Validate(queryEngine, 1, PREFIXED, queryEngine, QUERY, error, queryDef));
        assertEquals(INVALID_CALL, e.getHresult());
        assertEquals("kept", error[0]);
        assertNotEquals(0, queryDef[0]);
        assertEquals(QUERY, _QueryDefJNI.QueryString(queryDef[0], new int[] {PREFIXED}));
        // a text that does not parse is an answer, not a failure
        assertEquals(1, _QueryEngineJNI.Validate(queryEngine, 1, PREFIXED, project, "ReqType.Key(SR", error, queryDef));
        assertTrue(error[0].contains("position"), error[0]);
        assertEquals(0, queryDef[0]);
    }

    @Test
    void theEnumerationsWriteTheirArraysBack() {
        long queryEngine = engine(project());
        String[] op = {"like"};
        assertEquals(7, _QueryEngineJNI.OpStringToEnum(queryEngine, op));
        assertEquals("like", op[0]);
        assertEquals(0, _QueryEngineJNI.OpStringToEnum(queryEngine, null));
        int[] value = {9};
        assertEquals("all in", _QueryEngineJNI.OpEnumToString(queryEngine, value));
        assertEquals(9, value[0]);
        assertNull(_QueryEngineJNI.OpEnumToString(queryEngine, null));  // no operator 0

        int[] order = {5};
        assertEquals(1, _QueryEngineJNI.OrdStringToEnum(queryEngine, "sideways", order));
        assertEquals(5, order[0]);
        assertEquals(0, _QueryEngineJNI.OrdStringToEnum(queryEngine, "Descending", order));
        assertEquals(2, order[0]);
        assertEquals(0, _QueryEngineJNI.OrdStringToEnum(queryEngine, "ascending", null));
        assertEquals("ascending", _QueryEngineJNI.OrdEnumToString(queryEngine, 1));

        boolean[] hierarchy = {true};
        assertEquals("ReqType.Key(SR)", _QueryEngineJNI.AddBaseReqFilter(queryEngine, "ReqType.Key(SR)", hierarchy));
        assertTrue(hierarchy[0]);
        assertNull(_QueryEngineJNI.AddBaseReqFilter(queryEngine, null, null));
        assertEquals("VlQueryEngine.QueryEngine", _QueryEngineJNI.getClassName(queryEngine));
    }

    interface QueryString {
        String call(int[] form);
    }

    @Test
    void theQueryStringsTakeTheirFormInAnArrayAndRefuseOthersKeepingIt() {
        long queryDef = queryDef();
        long complex = complexExpression();
        long rel = relExpression();
        long sort = sortExpression();
        List<QueryString> calls = List.of(form -> _QueryDefJNI.QueryString(queryDef, form),
            form -> _TypedComplexExpressionJNI.QueryString(complex, form),
            form -> _TypedCompRelExpressionJNI.QueryString(rel, form),
            form -> _TypedSimpleExpressionJNI.QueryString(sort, form));
        for (QueryString call : calls) {
            int[] form = {STORED};
            assertFalse(call.call(form).isEmpty());
            assertEquals(STORED, form[0]);
        }
        // a null array passes form 0, which the definition refuses; a refused form stays in its array
        assertEquals(INVALID_CALL, assertThrows(ComException.class, () -> _QueryDefJNI.QueryString(queryDef, null)).getHresult());
        int[] bad = {4};
        assertThrows(ComException.class, () -> _QueryDefJNI.QueryString(queryDef, bad));
        assertEquals(4, bad[0]);
    }

    @Test
    void theExpressionsDescribeTheirClauses() {
        long complex = complexExpression();
        assertEquals("[Priority] in \"High\",\"<no entry>\" AND NOT -20 Like \"%a\"\"b%\"",
                     _TypedComplexExpressionJNI.QueryString(complex, new int[] {PREFIXED}));
        assertEquals(1, _CollectionJNI.Count(_TypedComplexExpressionJNI.getAttrKeys(complex)));
        assertFalse(_TypedComplexExpressionJNI.isHasAllExpr(complex));
        long tokens = _TypedComplexExpressionJNI.getTokens(complex);
        List<Object> tokenTexts = new ArrayList<>();
        for (Object token : Jeltan.remaining(_CollectionJNI._NewEnum(tokens)))
            tokenTexts.add(_TokenJNI.getToken(((ComObject) token).handle()));
        assertEquals(_CollectionJNI.Count(tokens), tokenTexts.size());
        assertTrue(tokenTexts.contains("in"), tokenTexts.toString());

        long rel = relExpression();
        assertTrue(_TypedCompRelExpressionJNI.isDirectOnly(rel));
        assertFalse(_TypedCompRelExpressionJNI.isExprNot(rel));
        assertEquals(1, _CollectionJNI.Count(_TypedCompRelExpressionJNI.getTypedComplexExpressions(rel)));
        long[] reference = {0};
        assertFalse(_TypedCompRelExpressionJNI.isHasIllegalReference(rel, reference));
        assertFalse(_TypedCompRelExpressionJNI.isTypedComplexExpressionsHasIllegalReference(rel, null));

        long sort = sortExpression();
        assertEquals(2, _TypedSimpleExpressionJNI.getOperator(sort));  // descending
        assertEquals("SR", _ProjStructSpecifierJNI.getStructPrefix(_TypedSimpleExpressionJNI.getProjStruSpec(sort)));
        long spec = _QueryDefJNI.getProjStructSpec(queryDef());
        assertTrue(_ProjStructSpecifierJNI.IsBaseProjStruSpec(spec));
        assertFalse(_ProjStructSpecifierJNI.IsExtProj(spec));
        assertEquals(_ProjStructSpecifierJNI.getStructKey(spec), _QueryDefJNI.getStructSpecifier(queryDef()));
    }

    /**
     * Each system-attribute native reads its own member: the field codes of the fields the
     * query texts compare, nothing for the others (SuspectDateTime, after DirectOnly, among
     * them; DateTime's code is not SuspectDateTime's). The int is not read by the engine.
     */
    @Test
    void theSystemAttributesReadTheirOwnMembers() throws ReflectiveOperationException {
        long attributes = systemAttributes();
        Map<String, String> codes = Map.of("getKey", "-1", "getTag", "-2", "getRootTagNumber", "-3", "getText", "-4",
            "getLocationKey", "-7", "getDateTime", "-17", "getIsDocTextCurrent", "-19", "getName", "-20");
        for (Method method : BridgeChecks.natives(_SystemAttributesJNI.class))
            assertEquals(codes.get(method.getName()), method.invoke(null, attributes, 3), method.getName());
    }

    @Test
    void zeroReleasedAndMistypedHandlesRaiseAndTheJvmGoesOn() {
        long project = project();
        long released = queryDef();
        Jeltan.release(released);
        BridgeChecks.assertHandleFaults(handle -> _QueryDefJNI.getKeyedQuery(handle), released, engine(project));
        BridgeChecks.assertHandleFaults(handle -> _QueryEngineJNI.getClassName(handle), released, project);
        assertFalse(_QueryDefJNI.getKeyedQuery(queryDef()).isEmpty());
    }
}
