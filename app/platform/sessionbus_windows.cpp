// SPDX-License-Identifier: GPL-3.0-or-later
// Qt on Windows uses no session bus.
#include "app/platform.h"

void StartNoSessionBus() {}
