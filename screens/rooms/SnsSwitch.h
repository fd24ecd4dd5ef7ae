#pragma once
// The build's social-network switch. It is off and nothing turns it on, so
// every social-network call stays inert: nothing is bound, no share button is
// offered and the user centre lists no networks.
bool IsSnsDisabled();
