// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/game0.h"
#include "rules/game1.h"

#include <QStringList>

#include <cstdint>
#include <string>

class Form;
class Label;
class SpinEdit;
class Timer;

// A game's rules' view (RulesView: game0::View or game1::View) whose
// CommonView operations, the ones both games share, are done here once, on the
// controls every game window has: the fire counter's label, the time box and
// the game clock. The way back is the menu, the main window; closing is the
// window's own Close. Each game window's view (TForm2::Game0View,
// TForm3::Game1View) derives from this over its game's view, names those
// controls and adds its game's own operations.
template <class RulesView> class CommonControls : public RulesView {
public:
    std::string CounterCaption() final;
    void SetCounterCaption(const std::string& caption) final;
    std::int32_t TimeBoxValue() final;
    void EnableTimeBox() final;
    void DisableTimeBox() final;
    void SetTimerInterval(std::int32_t ms) final;
    void StartTimer() final;
    void StopTimer() final;
    void ShowMenu() final;
    void CloseWindow() final;

protected:
    // The window's layout builds its controls after its view, so the view
    // asks for them each time it uses them.
    virtual Form& Window() = 0;
    virtual Label& Counter() = 0;
    virtual SpinEdit& TimeBox() = 0;
    virtual Timer& Clock() = 0;
};

extern template class CommonControls<game0::View>;
extern template class CommonControls<game1::View>;

// What a screen reader says when a game is lost: the loss message in the
// words the window shows, then the count ("Вы сгорели на работе. Пожаров: 6").
QString LossSpoken(const QStringList& message, const QString& count);
