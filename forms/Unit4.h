// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form.h"
#include "forms/firstuse.h"
#include "ui_Unit4.h"

// The about window: the team's credits in the picture's speech bubble, and
// two links that open the web site and a new mail to the team.
class TForm4 : public Form, public Ui::TForm4 {
    Q_OBJECT

public:
    explicit TForm4(QWidget* parent = nullptr);

public Q_SLOTS:
    void Label5Click();
    void Label6Click();
    void Button1Click();
};

extern BuiltOnFirstUse<TForm4> Form4;
