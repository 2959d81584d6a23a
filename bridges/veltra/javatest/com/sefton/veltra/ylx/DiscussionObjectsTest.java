package com.sefton.veltra.ylx;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.sefton.jeltan.ComException;
import com.sefton.veltra.sample._SampleJNI;
import org.junit.jupiter.api.Test;

class DiscussionObjectsTest {
    @Test
    void replyWritesTheNewKeyBackAndANullArrayIsLeft() {
        long discussion = BridgeNatives.discussion();
        int[] key = {7};
        long reply = _DiscussionJNI.Reply(discussion, "Re: check", "First level", key);
        assertNotEquals(7, key[0]);
        assertEquals(key[0], _ResponseJNI.getKey(reply));
        assertEquals(_DiscussionJNI.getKey(discussion), _ResponseJNI.getParentKey(reply));
        assertEquals("Veltra40.Discussion", _DiscussionJNI.getClassName(_ResponseJNI.getParent(reply)));

        long nested = _ResponseJNI.Reply(reply, "Re: Re: check", "Second level", null);
        assertEquals(key[0], _ResponseJNI.getParentKey(nested));
        assertEquals(key[0], _ResponseJNI.getKey(_ResponseJNI.getParent(nested)));
        assertTrue(_ResponseJNI.isHasResponses(reply));
        assertFalse(_ResponseJNI.IsModified(reply));

        // Response(key, 1) finds responses below the message only.
        int nestedKey = _ResponseJNI.getKey(nested);
        assertEquals(nestedKey, _ResponseJNI.getKey(_DiscussionJNI.getResponse(discussion, nestedKey, 1)));
        assertEquals(nestedKey, _ResponseJNI.getKey(_ResponseJNI.getResponse(reply, nestedKey, 1)));
        assertEquals(0, _ResponseJNI.getResponse(nested, key[0], 1));
        assertEquals(0, _ResponseJNI.getResponse(reply, key[0], 1));
    }

    @Test
    void settersPassTheirIntsAndTheCodesHaveTexts() {
        long discussion = BridgeNatives.discussion();
        _DiscussionJNI.setPriority(discussion, 3);
        _DiscussionJNI.setRestricted(discussion, 1);
        assertEquals(3, _DiscussionJNI.getPriority(discussion));
        assertEquals(1, _DiscussionJNI.getRestricted(discussion));
        assertTrue(_DiscussionJNI.IsModified(discussion));
        _DiscussionJNI.Revert(discussion);
        assertEquals(2, _DiscussionJNI.getPriority(discussion));
        assertFalse(_DiscussionJNI.IsModified(discussion));

        assertEquals("Low", _DiscussionJNI.PriorityText(discussion, 3));
        assertEquals("Closed", _DiscussionJNI.StatusText(discussion, 2));
        assertEquals("Restricted", _DiscussionJNI.RestrictedText(discussion, 1));
        assertThrows(ComException.class, () -> _DiscussionJNI.StatusText(discussion, 3));
        assertThrows(ComException.class, () -> _DiscussionJNI.setPriority(discussion, 0));
        assertFalse(_DiscussionJNI.getDateTimeAsString(discussion).isEmpty());
    }

    @Test
    void readMarksAreTheUsers() {
        long response = BridgeNatives.response();
        int user = _SampleJNI.getUserKey(BridgeNatives.sample());
        _ResponseJNI.setHasCurrentUserRead(response, true);
        assertTrue(_ResponseJNI.isHasUserRead(BridgeNatives.response(), user, 1));
        assertFalse(_ResponseJNI.isHasUserRead(response, -1, 1));  // no such user
        _ResponseJNI.setHasCurrentUserRead(response, false);
        assertFalse(_ResponseJNI.isHasUserRead(BridgeNatives.response(), user, 1));
        assertNotEquals(0, _ResponseJNI.getUsersWhoHaveReadResponse(response));
        assertThrows(ComException.class, () -> _ResponseJNI.isHasUserRead(response, user, 9));
    }

    @Test
    void refreshDropsWhatWasNotSaved() {
        long discussion = BridgeNatives.discussion();
        _DiscussionJNI.setStatus(discussion, 2);
        _DiscussionJNI.Refresh(discussion, true);
        assertEquals(1, _DiscussionJNI.getStatus(discussion));
        assertFalse(_DiscussionJNI.IsModified(discussion));
    }
}
