// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Both games keep their fire count as the text of a label. Returns the caption that follows
// `caption`: its integer value plus one, as decimal text.
//
// The caption must be an integer as ParseInt32 (rules/integertext.h) reads it; otherwise this
// throws std::runtime_error with the message "'<caption>' is not a valid integer value". The
// addition is 32-bit, so 2147483647 is followed by -2147483648.
std::string NextCount(const std::string& caption);

class CommonView;

// Counts one more fire on the window's counter caption.
void CountFire(CommonView& window);
