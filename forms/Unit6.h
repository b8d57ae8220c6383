// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form.h"
#include "forms/firstuse.h"
#include "ui_Unit6.h"

// The useful-information window: a place for an advertisement and the mail
// address sponsors can write to.
class TForm6 : public Form, public Ui::TForm6 {
    Q_OBJECT

public:
    explicit TForm6(QWidget* parent = nullptr);

public Q_SLOTS:
    void Label4Click();
    void Button1Click();
};

extern BuiltOnFirstUse<TForm6> Form6;
