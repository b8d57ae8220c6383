// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/commoncontrols.h"

#include "controls/form.h"
#include "controls/label.h"
#include "controls/spinedit.h"
#include "controls/timer.h"
#include "forms/Unit1.h"

template <class GameView> std::string GameWindowView<GameView>::CounterCaption() {
    return Counter().caption().toStdString();
}

template <class GameView>
void GameWindowView<GameView>::SetCounterCaption(const std::string& caption) {
    Counter().setCaption(QString::fromStdString(caption));
}

template <class GameView> std::int32_t GameWindowView<GameView>::TimeBoxValue() {
    return TimeBox().value();
}

template <class GameView> void GameWindowView<GameView>::EnableTimeBox() {
    TimeBox().setEnabled(true);
}

template <class GameView> void GameWindowView<GameView>::DisableTimeBox() {
    TimeBox().setEnabled(false);
}

template <class GameView> void GameWindowView<GameView>::SetTimerInterval(std::int32_t ms) {
    Clock().setInterval(ms);
}

template <class GameView> void GameWindowView<GameView>::StartTimer() {
    Clock().setRunning(true);
}

template <class GameView> void GameWindowView<GameView>::StopTimer() {
    Clock().setRunning(false);
}

template <class GameView> void GameWindowView<GameView>::ShowMenu() {
    Form1->Show();
}

template <class GameView> void GameWindowView<GameView>::CloseWindow() {
    Window().Close();
}

template class GameWindowView<game0::View>;
template class GameWindowView<game1::View>;
