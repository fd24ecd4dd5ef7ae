#pragma once
// The invitations that earn stamina, apart from the product texts so that
// screens, which have a label look-up of their own, can invite without
// theirs clashing. Each opens its composer or post, then sends the
// share-gift request.

// The invitation by mail or text message.
void InviteFriendByMail();
void InviteFriendBySMS();
// The stamina post, with one share recorded.
void ShareStaminaPost();
