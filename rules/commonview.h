// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The rules' view of a game window, the part both games share (game0::View
// and game1::View add their own pictures): the fire counter, the time box, the
// game clock and the way back to the menu.
class CommonView {
public:
    virtual ~CommonView() = default;

    virtual std::string CounterCaption() = 0;
    virtual void SetCounterCaption(const std::string& caption) = 0;

    virtual std::int32_t TimeBoxValue() = 0;
    virtual void EnableTimeBox() = 0;
    virtual void DisableTimeBox() = 0;

    virtual void SetTimerInterval(std::int32_t ms) = 0;
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;

    virtual void ShowMenu() = 0;
    virtual void CloseWindow() = 0;
};
