package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import org.junit.jupiter.api.Test;

class UsersTest {
    @Test
    void authenticationModeHasAnInOutPutBesideTheMethod() {
        long user = BridgeNatives.user();
        int[] mode = {2};
        _UserJNI.setAuthenticationMode(user, mode);
        assertEquals(2, mode[0]);
        assertEquals(2, _UserJNI.getAuthenticationMode(user));
        _UserJNI.setAuthenticationMode(user, null);  // passes 0
        assertEquals(0, _UserJNI.getAuthenticationMode(user));
        _UserJNI.SetAuthenticationMode(user, 3, "DIRECTORY");
        assertEquals(3, _UserJNI.getAuthenticationMode(user));
        assertTrue(_UserJNI.IsModified(user));
        _UserJNI.Revert(user);
        assertEquals(0, _UserJNI.getAuthenticationMode(user));
        int[] kept = {5};
        assertThrows(ComException.class, () -> _UserJNI.setAuthenticationMode(BridgeNatives.users(), kept));
        assertEquals(5, kept[0]);
    }

    @Test
    void changePasswordChecksTheOldOneAndNamesNone() {
        long user = BridgeNatives.user();
        ComException wrong = assertThrows(ComException.class, () -> _UserJNI.ChangePassword(user, "not-it", "s3cret-1", "s3cret-1"));
        assertFalse(wrong.getDescription().contains("not-it") || wrong.getDescription().contains("s3cret-1"));
        assertThrows(ComException.class, () -> _UserJNI.ChangePassword(user, "", "s3cret-1", "other"));

        assertEquals(Boolean.TRUE, _UserJNI.ChangePassword(user, "", "s3cret-1", "s3cret-1"));
        assertThrows(ComException.class, () -> _UserJNI.ChangePassword(user, "", "s3cret-2", "s3cret-2"));
        assertEquals(Boolean.TRUE, _UserJNI.ChangePassword(user, "s3cret-1", null, null));  // null texts: empty again
    }

    @Test
    void usersListChangesInTheObjectAndUniqueness() {
        long users = BridgeNatives.users();
        int count = _UsersJNI.getCount(users);
        long user = BridgeNatives.user();
        String email = _UserJNI.getEMailAddress(user);
        long added = _UsersJNI.Add(users, "newcomer", _UserJNI.getGroupKey(user), "New Comer", "new@example.org", "pw");
        assertEquals("newcomer", _UserJNI.getName(added));
        assertEquals(count + 1, _UsersJNI.getCount(users));
        assertFalse(_UsersJNI.IsEmailUniqueForLDAPUsers(users, 0, "NEW@example.org"));
        assertTrue(_UsersJNI.IsFullNameUniqueForLDAPUsers(users, 0, "Nobody Here"));
        if (email != null && !email.isEmpty())
            assertFalse(_UsersJNI.IsEmailUniqueForLDAPUsers(users, 0, email));
        _UsersJNI.Delete(users, "newcomer", 2);
        _UsersJNI.Delete(users, _UserJNI.getKey(user), 1);
        assertEquals(count - 1, _UsersJNI.getCount(users));
        assertTrue(_UsersJNI.IsModified(users));
        _UsersJNI.Revert(users);
        assertEquals(count, _UsersJNI.getCount(users));
        assertEquals(count, _UsersJNI.getCount(BridgeNatives.users()));
    }

    @Test
    void groupRightsAndPermissionLists() {
        long group = BridgeNatives.group();
        assertTrue(_UserJNI.IsUserAdmin(BridgeNatives.user()));
        assertEquals(15, _GroupJNI.getProjPermissions(group));  // administrators have every right
        long types = _GroupJNI.getReqTypePermissions(group);
        long first = _PermissionsJNI.getItem(types, 1, 2);
        assertEquals("Requirement type", _PermissionJNI.getPermissionTypeName(first));
        assertEquals(_GroupJNI.getKey(group), _PermissionJNI.getGroupKey(first));
        int typeKey = _PermissionJNI.getKey(first);
        assertEquals(_PermissionJNI.getPermissions(first),
                     _PermissionJNI.getPermissions(_GroupJNI.getReqTypePermission(group, typeKey, 1)));
        assertEquals(0, _GroupJNI.getReqTypePermission(group, -1, 1));

        _PermissionJNI.setPermissions(first, 1);
        assertEquals(1, _PermissionJNI.getPermissions(first));
        _PermissionJNI.Revert(first);
        assertFalse(_PermissionJNI.IsModified(first));

        int count = _PermissionsJNI.getCount(types);
        long added = _PermissionsJNI.Add(types, 999, 3);
        assertEquals(3, _PermissionJNI.getPermissions(added));
        assertEquals(count + 1, _PermissionsJNI.getCount(types));
        _PermissionsJNI.Revert(types);
        assertEquals(count, _PermissionsJNI.getCount(types));

        int users = _UsersJNI.getCount(_GroupJNI.getGroupUsers(group));
        assertNotEquals(0, users);  // the current user is in it
        _GroupJNI.setName(group, "Renamed");
        assertEquals("Renamed", _GroupJNI.getName(group));
        _GroupJNI.Revert(group);
        assertNotEquals("Renamed", _GroupJNI.getName(group));
    }
}
