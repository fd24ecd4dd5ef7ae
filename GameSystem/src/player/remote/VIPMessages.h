#pragma once
// The VIP questions between a player and the host: a player that lacks a
// team's VIP asks with 304 {its id, need red, need blue}; the host answers
// with one 207 {VIP net id} for each team asked about that has a VIP. The
// answers go to the header's sender, never to the id the body names. Main
// thread only.
#include <cstdint>
#include <functional>

// 304 to the host; 1 when handed to the room. Nothing is sent when neither
// team is asked about, or by the host itself.
int SendRequireHostVIPInfo(int32_t playerId, bool needRed, bool needBlue);

// On the host, a 304 from the device with the net id: the body must be
// exactly one record with flags 0 or 1 and the sender a player of the
// battle; vipOf gives a team's VIP (1 red, 2 blue; -1 none). Returns the
// number of 207 answers sent; 0 with a log line when refused (not the host,
// an unknown sender, a bad body).
int OnRequireHostVIPInfo(int32_t senderNetId, const uint8_t* body, uint32_t size,
                         const std::function<int32_t(int32_t team)>& vipOf);
