package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.Jeltan;
import com.sefton.veltra.sample._SampleJNI;
import java.util.List;
import org.junit.jupiter.api.Test;

class SessionServicesTest {
    @Test
    void contextAndConnectorReachTheProjectsApplication() {
        long context = BridgeNatives.context();
        long application = _ContextJNI.getApplication(context);
        assertEquals("Veltra40.Context", _ContextJNI.getClassName(context));
        assertEquals(_SampleJNI.getUserKey(BridgeNatives.sample()), _ContextJNI.getUserKey(context));
        assertInstanceOf(String.class, _ContextJNI.getProjectIdentifier(context));
        assertNull(_ContextJNI.getState(context));  // nothing stored: a null string

        assertNotEquals(0, application);

        // The connector answers the process's most recent application (the tests make others).
        long connector = BridgeNatives.connector();
        assertTrue(_ConnectorJNI.IsServerOpen(connector));
        boolean[] create = {false};
        long running = _ConnectorJNI.getApplication(connector, create);
        assertNotEquals(0, running);
        assertArrayEquals(new boolean[] {false}, create);  // the member leaves it as it was
        assertEquals(running, _ConnectorJNI.getApplication(connector, null));
        assertNotEquals(0, _ConnectorJNI.getServerInformation(connector));
    }

    @Test
    void catalogItemSettersWriteBackAndSaveStoresTheEntry() {
        long catalog = BridgeNatives.catalog();
        int count = _CatalogJNI.getCount(catalog);
        long item = _CatalogJNI.Add(catalog, "/projects/plan.vls", "Plan", "{GUID}", "1");
        assertEquals(count + 1, _CatalogJNI.getCount(catalog));
        int key = _CatalogItemJNI.getKey(item);
        assertEquals("/projects/", _CatalogItemJNI.getFileDirectory(item));

        String[] name = {"Plan B"};
        _CatalogItemJNI.setName(item, name);
        assertArrayEquals(new String[] {"Plan B"}, name);
        String[] file = {"planb.vls"};
        _CatalogItemJNI.setFilename(item, file);
        String[] folder = {"/archive"};
        _CatalogItemJNI.setFileDirectory(item, folder);
        assertArrayEquals(new String[] {"/archive"}, folder);
        _CatalogItemJNI.setVersion(item, null);  // null array: an empty version, nothing written back
        assertEquals("/archive/planb.vls", _CatalogItemJNI.getFullPath(item));
        assertNull(_CatalogItemJNI.getVersion(item));

        // Unsaved, the catalogue still holds the first values; Save stores them, Update the time.
        _CatalogJNI.Refresh(catalog);
        assertEquals("Plan", _CatalogItemJNI.getName(_CatalogJNI.getItem(catalog, key, 1)));
        _CatalogItemJNI.Update(item);
        _CatalogJNI.Refresh(catalog);
        long stored = _CatalogJNI.getItem(catalog, key, 1);
        assertEquals("Plan B", _CatalogItemJNI.getName(stored));
        assertEquals("/archive/planb.vls", _CatalogItemJNI.getFullPath(stored));
        assertNotEquals("", _CatalogItemJNI.getLastOpenedDateTime(stored));
        assertTrue(_CatalogItemJNI.getRegistryKey(stored).endsWith("\\Catalog\\" + key));

        assertEquals(count + 1, Jeltan.remaining(_CatalogJNI.NewEnum(catalog)).size());
        _CatalogJNI.Delete(catalog, key, 1);
        assertEquals(0, _CatalogJNI.getItem(catalog, key, 1));
        assertEquals(count, _CatalogJNI.getCount(catalog));
        assertThrows(ComException.class, () -> _CatalogJNI.Add(catalog, "", "No path", "", ""));
        assertEquals(count, _CatalogJNI.getCount(catalog));
    }

    @Test
    void inOutAndPlainBooleanSetters() {
        long errors = BridgeNatives.errors();
        boolean[] show = {true};
        _ErrorsJNI.setShowCallStack(errors, show);
        assertArrayEquals(new boolean[] {true}, show);
        assertTrue(_ErrorsJNI.isShowCallStack(BridgeNatives.errors()));  // the application keeps one
        _ErrorsJNI.setShowCallStack(errors, new boolean[] {false});
        assertFalse(_ErrorsJNI.isShowCallStack(errors));
        assertEquals(0, _ErrorsJNI.getErrorCount(errors));
        assertEquals(0, _ErrorsJNI.getLastErrorMessageObject(errors));
        assertEquals(_ContextJNI.getApplication(BridgeNatives.context()), _ErrorsJNI.getApplication(errors));

        long property = BridgeNatives.firstProperty();
        _PropertyJNI.setIsHidden(property, true);
        assertTrue(_PropertyJNI.IsHidden(property));
        long email = BridgeNatives.email();
        _EMailJNI.setDiscussionEMailEnabledForProject(email, true);
        assertTrue(_EMailJNI.isDiscussionEMailEnabledForProject(email));
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _EMailJNI.getProject(email));
    }

    @Test
    void collectionItemsAreJavaObjectsWhileCatalogAndPropertyItemsAreHandles() {
        long collection = BridgeNatives.veltraCollection();
        _VeltraCollectionJNI.Add(collection, 42, 7);
        _VeltraCollectionJNI.Add(collection, "text", 8);
        assertEquals(42, _VeltraCollectionJNI.getItem(collection, 7, 1));
        assertEquals("text", _VeltraCollectionJNI.getItem(collection, 2, 2));
        assertNull(_VeltraCollectionJNI.getItem(collection, 9, 1));
        assertThrows(ComException.class, () -> _VeltraCollectionJNI.Add(collection, 43, 7));  // key used
        assertThrows(ComException.class, () -> _VeltraCollectionJNI.getItem(collection, 1, 3));
        _VeltraCollectionJNI.Delete(collection, 1);
        assertEquals(List.of("text"), Jeltan.remaining(_VeltraCollectionJNI.NewEnum(collection)));
        assertNotEquals(0, _VeltraCollectionJNI.getApplication(collection));

        long properties = BridgeNatives.properties();
        long property = _PropertiesJNI.getItem(properties, "admin");
        assertNotEquals(0, property);
        assertEquals("admin", _PropertyJNI.getName(property));
        String userKey = String.valueOf(_SampleJNI.getUserKey(BridgeNatives.sample()));
        assertEquals(userKey, _PropertiesJNI.getValue(properties, 1));
        assertNull(_PropertiesJNI.getValue(properties, "nobody"));
        assertEquals(0, _PropertiesJNI.getItem(properties, 2));
        assertNotEquals(0, BridgeNatives.firstCatalogItem());
    }

    @Test
    void displayWritesBackEveryArgumentBeforeItsResult() {
        long partner = _SampleJNI.getPartnerProject(BridgeNatives.sample());
        try {
            display(partner);
        } finally {
            _SampleJNI.ClosePartnerProject(BridgeNatives.sample());
        }
    }

    private static void display(long partner) {
        long project = _SampleJNI.getProject(BridgeNatives.sample());
        long gui = BridgeNatives.gui();
        long[] projects = {project};
        Object[] lookup = {"REQ1"};
        int[] lookupType = {1};
        int[] mode = {1};
        int[] type = {2};
        Object[] guiLookup = {null};
        long dialog = _GUIJNI.Display(gui, projects, lookup, lookupType, mode, type, guiLookup);
        assertNotEquals(0, dialog);
        assertArrayEquals(new long[] {partner}, projects);
        assertArrayEquals(new Object[] {"REQ1*"}, lookup);
        assertArrayEquals(new int[] {11}, lookupType);
        assertArrayEquals(new int[] {11}, mode);
        assertArrayEquals(new int[] {12}, type);
        assertArrayEquals(new Object[] {"gui"}, guiLookup);

        assertNotEquals(0, _GUIJNI.DisplayGUI(gui, project, "REQ1", 1, 1, 2, null, 0, null));
        assertEquals(0, _GUIJNI.getLastProjectContext(gui));
        assertEquals(_ContextJNI.getApplication(BridgeNatives.context()), _GUIJNI.getApplication(gui));
    }
}
