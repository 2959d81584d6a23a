package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.jeltan.ComObject;
import com.sefton.jeltan.Jeltan;
import com.sefton.veltra.sample._SampleJNI;
import java.util.List;
import org.junit.jupiter.api.Test;

class DiscussionsTest {
    static final int E_HANDLE = 0x80070006;

    @Test
    void addTakesNullHandlesAndRevertDropsTheUnsavedDiscussion() {
        long discussions = BridgeNatives.discussions();
        int count = _DiscussionsJNI.getCount(discussions);
        assertFalse(_DiscussionsJNI.IsModified(discussions));

        long added = _DiscussionsJNI.Add(discussions, "Subject", "Message", 3, 2, 0, 0, 0);
        assertNotEquals(0, added);
        assertEquals(count + 1, _DiscussionsJNI.getCount(discussions));
        assertTrue(_DiscussionsJNI.IsModified(discussions));

        _DiscussionsJNI.Revert(discussions);
        assertEquals(count, _DiscussionsJNI.getCount(discussions));
        assertFalse(_DiscussionsJNI.IsModified(discussions));

        _DiscussionsJNI.Add(discussions, "Subject", "Message", 1, 1, 0, 0, 0);
        _DiscussionsJNI.Refresh(discussions, true);
        assertEquals(count, _DiscussionsJNI.getCount(discussions));
    }

    @Test
    void aRefusedAddOrAMistypedHandleRaisesAndTheListStays() {
        long discussions = BridgeNatives.discussions();
        int count = _DiscussionsJNI.getCount(discussions);
        assertThrows(ComException.class, () -> _DiscussionsJNI.Add(discussions, "Subject", "Message", 4, 2, 0, 0, 0));
        // A related project context is no key collection.
        long context = BridgeNatives.firstRelatedProjectContext();
        assertThrows(ComException.class, () -> _DiscussionsJNI.Add(discussions, "Subject", "Message", 2, 2, context, 0, 0));
        assertEquals(count, _DiscussionsJNI.getCount(discussions));
        ComException e = assertThrows(ComException.class, () -> _DiscussionsJNI.getCount(BridgeNatives.responses()));
        assertEquals(E_HANDLE, e.getHresult());
        assertEquals("_DiscussionsJNI.getCount", e.getSource());
    }

    @Test
    void identityItemsQueryAndTheEnumerator() {
        long discussions = BridgeNatives.discussions();
        assertEquals("Veltra40.Discussions", _DiscussionsJNI.getClassName(discussions));
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _DiscussionsJNI.getProject(discussions));
        assertNotEquals(0, _DiscussionsJNI.getApplication(discussions));
        assertNull(_DiscussionsJNI.getQuery(discussions));  // every discussion: no criteria text
        int key = _SampleJNI.getDiscussionKey(BridgeNatives.sample());
        long byKey = _DiscussionsJNI.getItem(discussions, key, 1);
        assertNotEquals(0, byKey);
        assertEquals(0, _DiscussionsJNI.getItem(discussions, -5, 1));

        List<Object> entries = Jeltan.remaining(_DiscussionsJNI.NewEnum(discussions));
        assertEquals(_DiscussionsJNI.getCount(discussions), entries.size());
        assertEquals(new ComObject(_DiscussionsJNI.getItem(discussions, 1, 2)), entries.get(0));
        assertTrue(entries.contains(new ComObject(byKey)));
    }

    @Test
    void linksPassIntsBothWaysAndAnswerBooleans() {
        long users = BridgeNatives.discussionUsers();
        int user = _SampleJNI.getUserKey(BridgeNatives.sample());
        assertEquals("Users", _DiscussionLinksJNI.getDiscussionLinkName(users));
        assertEquals(0, _DiscussionLinksJNI.getCount(users));
        assertFalse(_DiscussionLinksJNI.IsModified(users));
        assertFalse(_DiscussionLinksJNI.Delete(users, user));  // not linked

        assertTrue(_DiscussionLinksJNI.Add(users, user));
        assertEquals(1, _DiscussionLinksJNI.getCount(users));
        assertEquals(user, _DiscussionLinksJNI.getItem(users, 1, 2));
        assertEquals(user, _DiscussionLinksJNI.getItem(users, user, 1));
        assertTrue(_DiscussionLinksJNI.IsModified(users));
        assertEquals(List.of(user), Jeltan.remaining(_DiscussionLinksJNI.NewEnum(users)));
        assertThrows(ComException.class, () -> _DiscussionLinksJNI.Add(users, user));  // linked already

        assertTrue(_DiscussionLinksJNI.Delete(users, user));
        assertEquals(0, _DiscussionLinksJNI.getCount(users));
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _DiscussionLinksJNI.getProject(users));
    }

    @Test
    void responsesHoldTheStoredResponse() {
        long responses = BridgeNatives.responses();
        assertEquals("Veltra40.Responses", _ResponsesJNI.getClassName(responses));
        assertEquals(1, _ResponsesJNI.getCount(responses));
        assertFalse(_ResponsesJNI.IsModified(responses));
        assertNotEquals(0, _ResponsesJNI.getItem(responses, 1, 2));
        assertEquals(0, _ResponsesJNI.getItem(responses, 2, 2));
        List<Object> entries = Jeltan.remaining(_ResponsesJNI.NewEnum(responses));
        assertEquals(1, entries.size());
        assertEquals(_SampleJNI.getProject(BridgeNatives.sample()), _ResponsesJNI.getProject(responses));
    }
}
