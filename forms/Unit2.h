#pragma once

#include "controls/form.h"
#include "ui_Unit2.h"

class TForm2 : public Form, public Ui::TForm2 {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);

public Q_SLOTS:
    void Button1Click();
};

extern TForm2* Form2;
