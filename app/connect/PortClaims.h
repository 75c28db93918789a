#pragma once
// Ports with an update, an identification or a search under way, so that a second one is not
// started on the same port. Device thread only.

class TNewDevCom;

// Marks `port` busy; false when it already was.
bool ClaimPort(TNewDevCom* port);
// Marks `port` free again (a port that is not busy is ignored).
void ReleasePort(TNewDevCom* port);
// Whether some work holds `port` busy.
bool PortClaimed(TNewDevCom* port);
