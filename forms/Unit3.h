#pragma once

#include "controls/firstuse.h"
#include "controls/form.h"
#include "rules/game1.h"
#include "ui_Unit3.h"

// The one-dimensional game: the time box and the fire counter at the top, the
// slider on its rail, the fire and water pictures below it, the loss message,
// Start and Exit. Every event goes to the game's rules, which reach the
// controls through this window's view operations.
class TForm3 : public Form, public Ui::TForm3, public game1::View {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // game1::View on this window's controls.
    std::int32_t SliderPosition() override;
    void SetSliderPosition(std::int32_t position) override;
    void EnableSlider() override;
    void DisableSlider() override;
    void FocusSlider() override;
    void ShowFire() override;
    void HideFire() override;
    bool FireShown() override;
    std::int32_t FireLeft() override;
    void SetFireLeft(std::int32_t left) override;
    void ShowWater() override;
    void HideWater() override;
    void SetWaterLeft(std::int32_t left) override;
    std::string CounterCaption() override;
    void SetCounterCaption(const std::string& caption) override;
    void ShowLossMessage() override;
    void HideLossMessage() override;
    std::int32_t TimeBoxValue() override;
    void EnableTimeBox() override;
    void DisableTimeBox() override;
    void SetTimerInterval(std::int32_t ms) override;
    void StartTimer() override;
    void StopTimer() override;
    void ShowMenu() override;
    void CloseWindow() override;

public Q_SLOTS:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void TrackBar1Change();
};

extern BuiltOnFirstUse<TForm3> Form3;
