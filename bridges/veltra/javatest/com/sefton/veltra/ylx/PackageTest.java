package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.veltra.sample._SampleJNI;
import org.junit.jupiter.api.Test;

class PackageTest {
    @Test
    void aPackageIsAnElementOfItsParent() {
        long root = BridgeNatives.rootPackage();
        long child = BridgeNatives.newPackage();
        assertEquals(1, _PackageJNI.getElementType(child));
        assertEquals(_RootPackageJNI.getKey(root), _PackageJNI.getPackageKey(child));
        assertEquals(_RootPackageJNI.getKey(root), _iPackageJNI.getKey(_PackageJNI.getPackage(child)));
        assertFalse(_PackageJNI.isRootPackage(child));

        long internal = _RootPackageJNI.getInternalPackage_(root);
        assertTrue(_PackageJNI.isRootPackage(internal));
        assertEquals(0, _PackageJNI.getPackageKey(internal));
        assertEquals(0, _PackageJNI.getPackage(internal));  // Nothing for the root
    }

    @Test
    void aPackageableElementAnswersItsRequirementsPackage() {
        long packageable = _SampleJNI.getPackageable(BridgeNatives.sample());
        long requirement = BridgeNatives.requirement();
        assertEquals(_RequirementJNI.getPackageKey(requirement), _iPackageableJNI.getPackageKey(packageable));
        assertEquals(_RequirementJNI.getElementType(requirement), _iPackageableJNI.getElementType(packageable));
        long pkg = _iPackageableJNI.getPackage(packageable);
        assertEquals(_RequirementJNI.getPackageKey(requirement) > 0 ? _RequirementJNI.getPackageKey(requirement) : 0,
                     pkg == 0 ? 0 : _iPackageJNI.getKey(pkg));
    }

    @Test
    void absoluteAndRecursiveRightsAreTheStoredOnes() {
        long pkg = BridgeNatives.newPackage();
        int group = _GroupJNI.getKey(BridgeNatives.group());
        _PackageJNI.UpdatePermission(pkg, group, 8, 3);
        assertEquals(3, _PackageJNI.GetPermission(pkg, group, 8));
        assertEquals(3, _PackageJNI.GetAbsolutePermission(pkg, group, 8));
        assertEquals(3, _PackageJNI.GetPermissionRecursive(pkg, group, 8));
        assertArrayEquals((Object[]) _PackageJNI.GetPermissions(pkg, group),
                          (Object[]) _PackageJNI.GetAbsolutePermissions(pkg, group));
    }

    @Test
    void permissionsTableFieldLeavesItsArgumentAndTakesNull() {
        long pkg = BridgeNatives.newPackage();
        int[] field = {7};
        assertNull(_PackageJNI.getPermissionsTableField(pkg, field));  // "" crosses as a null BSTR
        assertEquals(7, field[0]);
        assertNull(_PackageJNI.getPermissionsTableField(pkg, null));
    }
}
