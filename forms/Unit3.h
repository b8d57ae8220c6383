// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/announcer.h"
#include "controls/form.h"
#include "forms/commoncontrols.h"
#include "forms/firstuse.h"
#include "rules/game1.h"
#include "ui_Unit3.h"

// The one-dimensional game: the time box and the fire counter at the top, the
// slider on its rail, the fire and water pictures below it, the loss message,
// Start and Exit. Every event goes to the game's rules, which reach the
// controls through the window's view.
class TForm3 : public Form, public Ui::TForm3 {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // Says the start, where each fire breaks out and is put out, and the
    // loss, to a screen reader; the last control, above the others.
    Announcer* Announcer1 = nullptr;

public Q_SLOTS:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void TrackBar1Change();

private:
    // The rules' operations on this window's controls.
    class Game1View : public CommonControls<game1::View> {
    public:
        explicit Game1View(TForm3& owner) : form(owner) {}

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
        void ShowLossMessage() override;
        void HideLossMessage() override;
        bool WindowShown() override;

    private:
        // The counter in words: "Потушено: 3".
        QString PutOut();

        Form& Window() override { return form; }
        Label& Counter() override { return *form.Label5; }
        SpinEdit& TimeBox() override { return *form.SpinEdit1; }
        Timer& Clock() override { return *form.Timer1; }

        TForm3& form;
    };

    Game1View view{*this};
};

extern BuiltOnFirstUse<TForm3> Form3;
