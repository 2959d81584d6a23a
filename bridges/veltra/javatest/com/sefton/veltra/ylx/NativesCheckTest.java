package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.fail;

import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.function.IntSupplier;
import java.util.function.LongSupplier;
import java.util.function.Supplier;
import java.util.function.ToIntFunction;
import java.util.stream.Stream;
import com.sefton.jeltan.ComObject;
import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;
import com.sefton.veltra.sample._SampleJNI;

/**
 * Calls every native of the generated classes once on the sample project, each on a
 * fresh object, with plain arguments of its Java types: a native whose member the
 * model lacks (or takes other arguments) raises and fails here.
 */
class NativesCheckTest {
    /**
     * handle: the object a long argument passes; key: the number an int or Object argument
     * passes; own: the arguments of the natives whose plain arguments the model refuses;
     * ownSelf: the object of the natives that need another one than self.
     */
    record Family(Class<?> natives, LongSupplier self, LongSupplier handle, IntSupplier key,
                  Map<String, Supplier<Object[]>> own, Map<String, LongSupplier> ownSelf) {
        Family(Class<?> natives, LongSupplier self, LongSupplier handle, IntSupplier key,
               Map<String, Supplier<Object[]>> own) {
            this(natives, self, handle, key, own, Map.of());
        }

        Family(Class<?> natives, LongSupplier self) {
            this(natives, self, BridgeNatives::firstRelatedProjectContext, () -> 1);
        }

        Family(Class<?> natives, LongSupplier self, LongSupplier handle, IntSupplier key) {
            this(natives, self, handle, key, Map.of());
        }
    }

    static int sampleInt(ToIntFunction<Long> getter) {
        return getter.applyAsInt(BridgeNatives.sample());
    }

    static String storedQueryText() {
        return _QueryJNI.getQueryString(BridgeNatives.testQuery());
    }

    static final List<Family> FAMILIES = List.of(
        new Family(_RelatedProjectContextsJNI.class, BridgeNatives::relatedProjectContexts),
        new Family(_RelatedProjectContextJNI.class, BridgeNatives::firstRelatedProjectContext),
        new Family(_DiscussionsJNI.class, BridgeNatives::discussions, () -> 0,
                   () -> _SampleJNI.getDiscussionKey(BridgeNatives.sample())),
        new Family(_DiscussionLinksJNI.class, BridgeNatives::discussionUsers, () -> 0,
                   () -> _SampleJNI.getUserKey(BridgeNatives.sample())),
        new Family(_ResponsesJNI.class, BridgeNatives::responses),
        new Family(_DiscussionJNI.class, BridgeNatives::discussion, () -> 0, () -> 1),
        new Family(_ResponseJNI.class, BridgeNatives::response, () -> 0, () -> 1),
        new Family(_RequirementsJNI.class, BridgeNatives::checkRequirements, BridgeNatives::requirement,
                   () -> sampleInt(_SampleJNI::getCheckRequirementKey), Map.of(
                       "getHasRelationships", () -> new Object[] {0},
                       "Add", () -> new Object[] {"Added by the check", "Text",
                           sampleInt(_SampleJNI::getRequirementTypeKey), 1, "", "", 0, 0})),
        new Family(_RelationshipsJNI.class, BridgeNatives::checkTraces, BridgeNatives::requirement,
                   () -> sampleInt(_SampleJNI::getOtherRequirementKey), Map.of(
                       "Add", () -> new Object[] {sampleInt(_SampleJNI::getOtherRequirementKey), 1, null, 0, false},
                       "Delete", () -> new Object[] {1, 2})),
        new Family(_RelationshipJNI.class, BridgeNatives::checkRelationship, BridgeNatives::requirement, () -> 1),
        new Family(_RevisionsJNI.class, BridgeNatives::revisions),
        new Family(_RevisionJNI.class, BridgeNatives::revision),
        new Family(_ReqTypesJNI.class, BridgeNatives::reqTypes, () -> 0, () -> 1, Map.of(
            "Add", () -> new Object[] {"Check type", "CHKT", 2, 1, 1, "", "", false})),
        new Family(_ReqTypeJNI.class, BridgeNatives::reqType),
        new Family(_AttrsJNI.class, BridgeNatives::attrs, () -> 0, () -> 1, Map.of(
            "Add", () -> new Object[] {"Check attribute", -1, false, 1, "", false})),
        new Family(_AttrValuesJNI.class, BridgeNatives::attrValues),
        new Family(_ListItemsJNI.class, BridgeNatives::listItems, () -> 0, () -> 1, Map.of(
            "getItem", () -> new Object[] {1, 3},
            "Delete", () -> new Object[] {1, 3, new long[] {0}})),
        new Family(_ListItemJNI.class, BridgeNatives::listItem),
        new Family(_ListItemValuesJNI.class, BridgeNatives::listItemValues),
        new Family(_ListItemValueJNI.class, BridgeNatives::listItemValue),
        new Family(_CustomTypesJNI.class, BridgeNatives::customTypes),
        new Family(_CustomTypeJNI.class, BridgeNatives::customType),
        new Family(_UsersJNI.class, BridgeNatives::users, () -> 0, () -> 1),
        new Family(_UserJNI.class, BridgeNatives::user, () -> 0, () -> 1, Map.of(
            "getNewDiscussions", () -> new Object[] {""},
            "ChangePassword", () -> new Object[] {"", "", ""})),
        new Family(_GroupsJNI.class, BridgeNatives::groups, () -> 0, () -> 1, Map.of(
            "Add", () -> new Object[] {"Check group", 1, "", 1, 1, 1, 1, 1})),
        new Family(_GroupJNI.class, BridgeNatives::group),
        new Family(_PermissionsJNI.class, BridgeNatives::permissions),
        new Family(_PermissionJNI.class, BridgeNatives::permission),
        new Family(_ApplicationJNI.class, BridgeNatives::newApplication, () -> 0, () -> 1, applicationArguments()),
        new Family(_ProjectsJNI.class, BridgeNatives::projects, () -> 0, () -> 1, Map.of(
            "getItem", () -> new Object[] {(short) 1, 2},
            "CloseProject", () -> new Object[] {BridgeNatives.NO_PROJECT, 3})),
        new Family(_ProjectJNI.class, BridgeNatives::newProject, () -> 0, () -> 1, projectArguments()),
        new Family(_RequirementJNI.class, BridgeNatives::checkRequirement, () -> 0, () -> 1, Map.of(),
                   Map.of("DeleteDocBasedRequirement", BridgeNatives::docBasedRequirement)),
        // session, catalogue and services; the catalogue's lookups pass a key no entry has
        new Family(_ContextJNI.class, BridgeNatives::context),
        new Family(_ConnectorJNI.class, BridgeNatives::connector),
        new Family(_CatalogJNI.class, BridgeNatives::catalog, () -> 0, () -> -1),
        new Family(_CatalogItemJNI.class, BridgeNatives::firstCatalogItem),
        new Family(_ErrorsJNI.class, BridgeNatives::errors),
        new Family(_EMailJNI.class, BridgeNatives::email),
        new Family(_PropertiesJNI.class, BridgeNatives::properties),
        new Family(_PropertyJNI.class, BridgeNatives::firstProperty),
        new Family(_GUIJNI.class, BridgeNatives::gui),
        new Family(_VeltraCollectionJNI.class, BridgeNatives::veltraCollection),
        // views, queries and model items
        new Family(_CalderItemsJNI.class, BridgeNatives::calderItems),
        new Family(_CalderItemJNI.class, BridgeNatives::firstCalderItem),
        new Family(_ViewsJNI.class, BridgeNatives::views, BridgeNatives::testView, BridgeNatives::testViewKey, Map.of(
            "Add", () -> new Object[] {"Checked view", 1, "", 0, storedQueryText(), 0, new String[] {""}, new String[] {""},
                                       new String[] {""}, new int[] {0}})),
        new Family(_ViewJNI.class, BridgeNatives::testView),
        new Family(_QueriesJNI.class, BridgeNatives::queries, () -> 0, BridgeNatives::testQueryKey, Map.of(
            "Add", () -> new Object[] {"Checked query", 1, "", new String[] {storedQueryText()}, new int[] {2}, ""})),
        new Family(_QueryJNI.class, BridgeNatives::testQuery, () -> 0, () -> 1, Map.of(
            "setQueryPrefixString", () -> new Object[] {_QueryJNI.GetQueryString(BridgeNatives.testQuery(), 1)},
            "setQueryKeyString", () -> new Object[] {storedQueryText()},
            "SetQueryString", () -> new Object[] {storedQueryText(), 2})),
        // documents and document types
        new Family(_DocumentsJNI.class, BridgeNatives::documents, () -> 0, BridgeNatives::testDocumentKey, Map.of(
            "Add", () -> new Object[] {"Checked document", "/documents/checked.docx", 1, 3, ""})),
        new Family(_DocumentJNI.class, BridgeNatives::testDocument, () -> 0, () -> 1, Map.of(
            "SetOfflineInfo", () -> new Object[] {"/offline/bridge.docx", "Offline", "True"},
            "SetFileInfo", () -> new Object[] {"1/2/2024 10:00:00", 10, "32", 40},
            "SetFileInfoWithFlags", () -> new Object[] {"1/2/2024 10:00:00", 10, "32", 40, 1})),
        new Family(_DocTypesJNI.class, BridgeNatives::docTypes, () -> 0, BridgeNatives::testDocTypeKey, Map.of(
            "Add", () -> new Object[] {"Checked type", "", 0, "docx", "", "", "", ""})),
        new Family(_DocTypeJNI.class, BridgeNatives::testDocType),
        // attribute and value: those of a list attribute; a text of one of its entries
        new Family(_AttrJNI.class, BridgeNatives::listAttr),
        new Family(_AttrValueJNI.class, BridgeNatives::listAttrValue, () -> 0, () -> 1,
                   Map.of("setText", () -> new Object[] {_ListItemValueJNI.getText(BridgeNatives.listItemValue())}),
                   Map.of("GetCustomValue", BridgeNatives::customAttrValue)),
        // server information: codes each table names; a date text
        new Family(_ServerInformationJNI.class, BridgeNatives::serverInformation, () -> 0, () -> 1, Map.of(
            "ConvertDate", () -> new Object[] {"3/15/2005 2:30:00 PM", new int[1], new int[1], new int[1], new int[1],
                                               new int[1], new int[1]})),
        // directory, resources, transaction log; a resource takes the project and bytes
        new Family(_LDAPJNI.class, BridgeNatives::ldap),
        new Family(_ResourceJNI.class, BridgeNatives::checkResource, BridgeNatives::newProject,
                   BridgeNatives::checkRequirementKey, Map.of(
                       "setContent", () -> new Object[] {new Object[] {new byte[] {4}}},
                       "Initialize", () -> new Object[] {"Checked", "Picture", BridgeNatives.checkRequirementKey(),
                                                         new Object[] {new byte[] {5}}, BridgeNatives.newProject(), 0})),
        new Family(_TLogTransactionsJNI.class, BridgeNatives::tLogTransactions),
        new Family(_TLogTransactionJNI.class, BridgeNatives::tLogTransaction),
        new Family(_TLogEntriesJNI.class, BridgeNatives::tLogEntries),
        new Family(_TLogEntryJNI.class, BridgeNatives::tLogEntry),
        new Family(_TLogMapsJNI.class, BridgeNatives::tLogMaps),
        new Family(_TLogMapJNI.class, BridgeNatives::tLogMap),
        // templates: a template of the main project, replaced when there
        new Family(_TemplateManagerJNI.class, BridgeNatives::templateManager, () -> 0, () -> 1, Map.of(
            "CreateTemplate", () -> new Object[] {"Checked", "", BridgeNatives.mainPath(0), "", "", true, false})),
        // packages: the sample requirement by key (1)
        new Family(_RequirementBucketJNI.class, BridgeNatives::requirementBucket, () -> 0,
                   () -> _RequirementJNI.getKey(BridgeNatives.requirement())),
        // the root package: kind 1 (packages) where a kind is asked; the check requirement moved
        // into the root; the group's full rights written again; a package of the check's own
        new Family(_RootPackageJNI.class, BridgeNatives::rootPackage, () -> 0, () -> 1, Map.of(
            "AddElement", () -> new Object[] {new ComObject(NativesCheckTest.movedRequirement), 5, 8},
            "AddElement2", () -> new Object[] {new ComObject(NativesCheckTest.movedRequirement), 5, 8, false},
            "getItem", () -> new Object[] {1, 3, 1},
            "CreatePackage", () -> new Object[] {"Natives check package", "", 0},
            "getHasChildrenByKey", () -> new Object[] {new String[] {
                String.valueOf(_RootPackageJNI.getKey(BridgeNatives.rootPackage()))}},
            "UpdatePermission", () -> new Object[] {_GroupJNI.getKey(BridgeNatives.group()), 1, 15},
            "setCurrentPosition", () -> new Object[] {1}),
            Map.of("AddElement", NativesCheckTest::rootOfMovedRequirement,
                   "AddElement2", NativesCheckTest::rootOfMovedRequirement)),
        elementPackageFamily(),
        packageFamily(),
        new Family(_iPackageableJNI.class, () -> _SampleJNI.getPackageable(BridgeNatives.sample())));

    /** The natives of the package interface, on a new empty package of the check's own. */
    static Family elementPackageFamily() {
        return new Family(_iPackageJNI.class, BridgeNatives::newElementPackage, () -> 0, () -> 1, Map.of(
            "AddElement", () -> new Object[] {new ComObject(NativesCheckTest.movedRequirement), 5, 8},
            "getItem", () -> new Object[] {1, 3, 1},
            "CreatePackage", () -> new Object[] {"Natives check package", "", 0},
            "setCurrentPosition", () -> new Object[] {1}),
            Map.of("AddElement", () -> {
                       rootOfMovedRequirement();
                       return _DocumentJNI.getPackage(_DocumentsJNI.getItem(
                           _ProjectJNI.getDocuments(_RequirementJNI.getProject(movedRequirement)),
                           _DocumentJNI.getKey(BridgeNatives.testDocument()), 1));
                   },
                   "setCurrentPosition", BridgeNatives::documentPackage));
    }

    /** The natives of a package, on a new empty package below the root of the check's own. */
    static Family packageFamily() {
        return new Family(_PackageJNI.class, BridgeNatives::newPackage, () -> 0, () -> 1, Map.of(
            "AddElement", () -> new Object[] {new ComObject(NativesCheckTest.movedRequirement), 5, 8},
            "AddElement2", () -> new Object[] {new ComObject(NativesCheckTest.movedRequirement), 5, 8, false},
            "getItem", () -> new Object[] {1, 3, 1},
            "CreatePackage", () -> new Object[] {"Natives check package", "", 0},
            "UpdatePermission", () -> new Object[] {_GroupJNI.getKey(BridgeNatives.group()), 1, 15},
            "setCurrentPosition", () -> new Object[] {1}),
            Map.of("AddElement", NativesCheckTest::packageOfMovedRequirement,
                   "AddElement2", NativesCheckTest::packageOfMovedRequirement,
                   "setCurrentPosition", () -> _RootPackageJNI.getInternalPackage_(BridgeNatives.rootPackage())));
    }

    static long packageOfMovedRequirement() {
        return _RootPackageJNI.getInternalPackage_(rootOfMovedRequirement());
    }

    /** The check requirement AddElement moves, in the session of the root package it is moved into. */
    static long movedRequirement;

    static long rootOfMovedRequirement() {
        movedRequirement = BridgeNatives.checkRequirement();
        return _ProjectJNI.GetRootPackage(_RequirementJNI.getProject(movedRequirement), false);
    }

    /** The project's natives whose plain arguments would change the sample or name nothing. */
    static Map<String, Supplier<Object[]>> projectArguments() {
        return Map.ofEntries(
            Map.entry("DeleteRequirement", () -> new Object[] {0, 1}),
            Map.entry("DeleteRequirementHierarchy", () -> new Object[] {0, 1, 0, 0, 1}),
            Map.entry("setVIZU", () -> new Object[] {_ProjectJNI.getVIZU(BridgeNatives.newProject())}),
            Map.entry("setDocSaveFormat", () -> new Object[] {_ProjectJNI.getDocSaveFormat(BridgeNatives.newProject())}),
            Map.entry("UpdateAES128Encryption", () -> new Object[] {new String[] {"x"}, new String[] {""}}),
            Map.entry("QueryFetch", () -> new Object[] {1, 2, "Requirement.Criteria(-1 in 1)", new long[] {0}}),
            Map.entry("QueryValidate", () -> new Object[] {1, 2, "Requirement.Criteria(-1 in 1)", new long[] {0}}),
            Map.entry("getQuery", () -> new Object[] {1, 7}),
            Map.entry("GetResource", () -> new Object[] {new String[] {"0"}}),
            Map.entry("CreateDocBasedRequirement", () -> new Object[] {"Check", "Text", 1,
                _SampleJNI.getDocumentKey(BridgeNatives.sample()), "CheckBookmark", 0, 1, "", "", 0, 0}));
    }

    /** The application's natives that address the sample project (open in each fresh application). */
    static Map<String, Supplier<Object[]>> applicationArguments() {
        Supplier<String> path = () -> BridgeNatives.mainPath(0);
        Supplier<String> guid = () -> BridgeNatives.mainGuid(0);
        return Map.ofEntries(
            Map.entry("OpenProject", () -> new Object[] {path.get(), 1, "admin", "", 0, 2}),
            Map.entry("TqLogin", () -> new Object[] {"", path.get(), "Sample", "admin", "", false, true, ""}),
            Map.entry("OpenProjectProperties", () -> new Object[] {path.get(), 1}),
            Map.entry("CloseProject", () -> new Object[] {BridgeNatives.NO_PROJECT, 3}),
            Map.entry("getProject", () -> new Object[] {guid.get(), 3}),
            Map.entry("LockProject", () -> new Object[] {guid.get(), 3}),
            Map.entry("UnlockProject", () -> new Object[] {"", guid.get(), 3}),
            Map.entry("IsValidLock", () -> new Object[] {"", guid.get(), 3}),
            Map.entry("IsProjectLocked", () -> new Object[] {guid.get(), 3}),
            Map.entry("getProjectLockCount", () -> new Object[] {guid.get(), 3}),
            Map.entry("Command", () -> new Object[] {"", new Object[] {"", path.get(), "Check", 1}, ""}),
            Map.entry("DisplayLogon", () -> new Object[] {path.get(), 1, 0, 0, 0, 0}),
            Map.entry("DisplayLogon2", () -> new Object[] {path.get(), 1, 0, 0, 0, 0, 0}));
    }

    static Object argument(Family family, Class<?> type, int position) {
        if (type == long.class)
            return family.handle().getAsLong();
        if (type == int.class)
            return position == 0 ? family.key().getAsInt() : 1;
        if (type == boolean.class)
            return false;
        if (type == String.class)
            return position == 0 ? "admin" : "";
        if (type == String[].class)
            return new String[] {"x"};
        if (type == int[].class)
            return new int[] {1};
        if (type == boolean[].class)
            return new boolean[] {false};
        if (type == short[].class)
            return new short[] {1};
        if (type == long[].class)
            return new long[] {0};
        if (type == Object[].class)
            return new Object[] {null};
        return family.key().getAsInt();  // Object: a key or a position
    }

    @TestFactory
    Stream<DynamicTest> everyNativeReachesItsMember() {
        List<DynamicTest> tests = new ArrayList<>();
        for (Family family : FAMILIES) {
            Method[] natives = Arrays.stream(family.natives().getDeclaredMethods())
                .filter(m -> Modifier.isNative(m.getModifiers()))
                .sorted(Comparator.comparing(Method::getName))
                .toArray(Method[]::new);
            assertNotEquals(0, natives.length);
            for (Method method : natives) {
                tests.add(DynamicTest.dynamicTest(family.natives().getSimpleName() + "." + method.getName(), () -> {
                    Class<?>[] types = method.getParameterTypes();
                    Object[] values = new Object[types.length];
                    values[0] = family.ownSelf().getOrDefault(method.getName(), family.self()).getAsLong();
                    Supplier<Object[]> own = family.own().get(method.getName());
                    if (own != null)
                        System.arraycopy(own.get(), 0, values, 1, types.length - 1);
                    else
                        for (int i = 1; i < types.length; ++i)
                            values[i] = argument(family, types[i], i - 1);
                    try {
                        method.invoke(null, values);
                    } catch (InvocationTargetException e) {
                        fail(method.getName() + " raised " + e.getCause());
                    }
                }));
            }
        }
        return tests.stream();
    }
}
