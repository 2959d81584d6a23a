package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class ElementPackageTest {
    @Test
    void anElementsPackageWalksItsTreeThroughTheSameInterface() {
        long root = BridgeNatives.documentPackage();
        long created = _iPackageJNI.CreatePackage(root, "Walked", "below the root", 0);
        assertEquals("Walked", _iPackageJNI.getName(created));  // an iPackage from an iPackage
        assertEquals(_iPackageJNI.GetHierarchyPathName(root) + "\\Walked", _iPackageJNI.GetHierarchyPathName(created));
        assertFalse(_iPackageJNI.isHasChildren(created));

        _iPackageJNI.LoadElements(root, 1);
        boolean found = false;
        for (_iPackageJNI.MoveFirst(root); !_iPackageJNI.IsEOF(root); _iPackageJNI.MoveNext(root))
            found |= _iPackageJNI.getKey(_iPackageJNI.getItemCurrent(root)) == _iPackageJNI.getKey(created);
        assertTrue(found);
        assertNotEquals(0, _iPackageJNI.getItem(root, 1, 3, 1));
    }

    @Test
    void namesAreStoredAtOnceAndAnEmptyNameIsRefused() {
        long created = _iPackageJNI.CreatePackage(BridgeNatives.documentPackage(), "Before", "", 0);
        _iPackageJNI.setName(created, "After");
        _iPackageJNI.setDescription(created, "Described");
        assertThrows(ComException.class, () -> _iPackageJNI.setName(created, ""));
        assertEquals("After", _iPackageJNI.getName(created));
        _iPackageJNI.Refresh(created, 1, false);
        assertEquals("After", _iPackageJNI.getName(created));
        assertEquals("Described", _iPackageJNI.getDescription(created));
    }

    @Test
    void deletePackageTakesOnlyAnEmptyPackageAndNeverTheRoot() {
        long root = BridgeNatives.documentPackage();
        long parent = _iPackageJNI.CreatePackage(root, "Parent", "", 0);
        long child = _iPackageJNI.CreatePackage(parent, "Child", "", 0);
        assertThrows(ComException.class, () -> _iPackageJNI.DeletePackage(parent));  // holds a package
        assertThrows(ComException.class, () -> _iPackageJNI.DeletePackage(root));
        _iPackageJNI.DeletePackage(child);
        assertEquals(0, _iPackageJNI.getCount(parent, 1));
        _iPackageJNI.DeletePackage(parent);
        assertThrows(ComException.class, () -> _iPackageJNI.Refresh(parent, 1, false));  // gone
    }
}
