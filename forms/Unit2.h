// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/announcer.h"
#include "controls/form.h"
#include "forms/commoncontrols.h"
#include "forms/firstuse.h"
#include "rules/game0.h"
#include "ui_Unit2.h"

// The zero-dimensional game: the lamp, the key legend, the time box, the fire
// counter, Start and Exit. Every event goes to the game's rules, which reach
// the controls through the window's view.
class TForm2 : public Form, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

    // Says the start, each fire and the loss to a screen reader; the last
    // control, above the others.
    Announcer* Announcer1 = nullptr;

    void FormKeyPress(char16_t& key) override;

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

private:
    // The rules' operations on this window's controls.
    class Game0View : public CommonControls<game0::View> {
    public:
        explicit Game0View(TForm2& owner) : form(owner) {}

        void ShowLamp() override;
        void HideLamp() override;
        void SetLampColour(std::uint32_t rgb) override;
        void ShowLossLabels() override;
        void HideLossLabels() override;
        void EnableStartButton() override;
        void DisableStartButton() override;

    private:
        Form& Window() override { return form; }
        Label& Counter() override { return *form.Label11; }
        SpinEdit& TimeBox() override { return *form.SpinEdit1; }
        Timer& Clock() override { return *form.Timer1; }

        TForm2& form;
    };

    Game0View view{*this};
};

extern BuiltOnFirstUse<TForm2> Form2;
