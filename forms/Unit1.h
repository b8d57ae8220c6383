// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form.h"
#include "forms/firstuse.h"
#include "ui_Unit1.h"

// The main menu: five buttons open the other windows, one ends the program.
class TForm1 : public Form, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
};

extern BuiltOnFirstUse<TForm1> Form1;
