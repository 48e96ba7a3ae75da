// The player's stored coin balance.
#pragma once

namespace Coins {

int Balance();
// Adds `amount` (a negative one spends) and answers the new balance, held at the int
// limits: a balance edited near them never wraps round.
int Add(int amount);

}  // namespace Coins
