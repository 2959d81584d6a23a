package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.VariantArray;
import org.junit.jupiter.api.Test;

class RootPackageTest {
    /** The keys in field 0 of a FindPackageElements result whose kind (field 1) is the one given. */
    static java.util.List<Integer> keysOfKind(VariantArray found, String kind) {
        java.util.List<Integer> keys = new java.util.ArrayList<>();
        for (int j = 0; j < found.counts[1]; ++j)
            if (kind.equals(found.get(1, j)))
                keys.add((Integer) found.get(0, j));
        return keys;
    }

    @Test
    void findPackageElementsIsATwoDimensionalArrayOfFields() {
        long root = BridgeNatives.rootPackage();
        VariantArray found = (VariantArray) _RootPackageJNI.FindPackageElements(root, 8, "*", 0, 0, false);
        assertArrayEquals(new int[] {0, 0}, found.lowerBounds);
        assertEquals(6, found.counts[0]);
        assertTrue(keysOfKind(found, "8").contains(_RequirementJNI.getKey(BridgeNatives.requirement())));

        VariantArray none = (VariantArray) _RootPackageJNI.FindPackageElements(root, 1, "no package is named so", 0, 0, false);
        assertEquals(1, none.counts[1]);
        assertNull(none.get(0, 0));  // (0, 0) Empty when nothing matches
        assertThrows(ComException.class, () -> _RootPackageJNI.FindPackageElements(root, 99, "*", 0, 0, false));
    }

    @Test
    void aFailedCallAnswersZeroOrNullAfterRaising() {
        long root = BridgeNatives.rootPackage();
        assertThrows(ComException.class, () -> _RootPackageJNI.getItem(root, 1, 1, 1));  // lookup kind 1 is refused
        assertThrows(ComException.class, () -> _RootPackageJNI.CreatePackage(root, "", "", 0));
    }

    @Test
    void createdPackagesAreWalkedByTheCursor() {
        long root = BridgeNatives.rootPackage();
        long created = _RootPackageJNI.CreatePackage(root, "Cursor walk", "made by the test", 0);
        assertNotEquals(0, created);
        assertTrue(_RootPackageJNI.isHasChildren(root));
        int count = _RootPackageJNI.getCount(root, 1);
        assertEquals(count, _RootPackageJNI.getCountWithChildren(root, 1, false));

        _RootPackageJNI.LoadElements(root, 1);
        assertEquals(1, _RootPackageJNI.getCurrentPosition(root));
        int seen = 0;
        for (_RootPackageJNI.MoveFirst(root); !_RootPackageJNI.IsEOF(root); _RootPackageJNI.MoveNext(root)) {
            assertNotEquals(0, _RootPackageJNI.getItemCurrent(root));
            ++seen;
        }
        assertEquals(count, seen);
        VariantArray named = (VariantArray) _RootPackageJNI.FindPackageElements(root, 1, "Cursor walk", 0, 0, false);
        assertEquals("Cursor walk", named.get(3, 0));
        assertEquals(0, _RootPackageJNI.GetCurrentElement(root));  // Nothing past the end
        _RootPackageJNI.MoveLast(root);
        _RootPackageJNI.setCurrentPosition(root, 1);
        assertFalse(_RootPackageJNI.IsBOF(root));

        String[] key = {String.valueOf(_RootPackageJNI.getKey(root))};
        assertEquals("True", _RootPackageJNI.getHasChildrenByKey(root, key));
        assertEquals(String.valueOf(_RootPackageJNI.getKey(root)), key[0]);
        assertThrows(ComException.class, () -> _RootPackageJNI.getHasChildrenByKey(root, null));  // a null array passes null
    }

    @Test
    void permissionsOfAGroupAreStoredAndRead() {
        long root = BridgeNatives.rootPackage();
        int group = _GroupJNI.getKey(BridgeNatives.group());
        assertEquals(15, _RootPackageJNI.GetPermission(root, group, 8));
        assertEquals(Integer.valueOf(15), _RootPackageJNI.UpdatePermission(root, group, 8, 15));
        assertArrayEquals(new Object[] {15, 15}, (Object[]) _RootPackageJNI.GetPermissions(root, group));
        assertThrows(ComException.class, () -> _RootPackageJNI.UpdatePermission(root, group, 8, 99));
        assertThrows(ComException.class, () -> _RootPackageJNI.GetPermission(root, group, 4));
        assertTrue(_RootPackageJNI.IsPermitted(root, 8, 3));
        assertTrue(_RootPackageJNI.IsMoveToPermitted(root, 8));
        assertTrue(_RootPackageJNI.IsCreatePermitted(root, 8, 0));
    }

    @Test
    void identityAndTheInternalPackage() {
        long root = BridgeNatives.rootPackage();
        assertEquals("Veltra40.RootPackage", _RootPackageJNI.getClassName(root));
        assertNotEquals(0, _RootPackageJNI.getInternalPackage_(root));
        assertEquals(0, _RootPackageJNI.getWeight(root));
        assertFalse(_RootPackageJNI.GetHierarchyPathName(root).isEmpty());
        assertEquals(1, ((Object[]) _RootPackageJNI.GetHierarchyKeys(root)).length);
        _RootPackageJNI.Refresh(root, 1, true);
        assertEquals(_RootPackageJNI.getKey(root), ((Object[]) _RootPackageJNI.GetHierarchyKeys(root))[0]);
    }
}
