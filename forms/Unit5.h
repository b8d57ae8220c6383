// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/form.h"
#include "forms/firstuse.h"
#include "ui_Unit5.h"

// The help window: an introduction and the rules of both games in three
// read-only panes.
class TForm5 : public Form, public Ui::TForm5 {
    Q_OBJECT

public:
    explicit TForm5(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
};

extern BuiltOnFirstUse<TForm5> Form5;
