#pragma once
// Ending a modem call on a port: DTR goes off for a while and on again, which a modem set to
// hang up on DTR (&D2) takes as the end of its call. A line without modem lines (a
// pseudo-terminal) has no DTR to drop: the port is closed for that time instead, as closing a
// serial port drops DTR, and opened again with DTR and RTS on.
//
// Device thread only. The caller keeps the port alive until the hang-up has ended (the main
// window deletes its ports only after the device thread has stopped).

#include <functional>

class TNewDevCom;

// DTR off, or the port closed.
void BeginHangUp(TNewDevCom* port);
// DTR on, or the port opened again unless ForgetHangUp came first.
void EndHangUp(TNewDevCom* port);
// BeginHangUp, and `offMs` later EndHangUp and `done`.
void HangUpCall(TNewDevCom* port, int offMs, std::function<void()> done = {});
// The port is being closed for good (or deleted): a hang-up under way leaves it closed.
void ForgetHangUp(TNewDevCom* port);
