// Test hooks of the message library (not exported).
#pragma once

namespace toolmsg {

// The receiving side takes every sender to belong to user uid (-1: the
// sender's real user, the default).
void SetPeerUidForTest(long uid);
// Messages dropped so far because their sender belonged to another user.
int DroppedMessages();

}  // namespace toolmsg
